#pragma once
// Switches the whole process to a locale that writes and reads "0,5" for one
// half, as a host running in a German or French locale may do, and restores
// the previous locale at the end of the scope. Uses de_DE.UTF-8 when the system
// has it (that also changes the C library's LC_NUMERIC); else a C++ locale with
// a comma decimal point, which is what the C++ streams see either way.

#include <clocale>
#include <locale>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        const char* previousC = std::setlocale(LC_ALL, nullptr);
        m_previousC = previousC ? previousC : "C";
        std::locale commaLocale(std::locale::classic(), new CommaPunctuation);
        try {
            commaLocale = std::locale("de_DE.UTF-8");
            m_usesSystemLocale = true;
        } catch (const std::exception&) {
        }
        m_previous = std::locale::global(commaLocale);
    }
    ~CommaDecimalLocale()
    {
        std::locale::global(m_previous);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool usesSystemLocale() const { return m_usesSystemLocale; }

private:
    struct CommaPunctuation : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale m_previous;
    std::string m_previousC;
    bool m_usesSystemLocale = false;
};
