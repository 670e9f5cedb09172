#pragma once
// Sets an environment variable (or removes it, with a null value) for one
// scope and puts back what was there before.

#include <cstdlib>
#include <string>

class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_hadOld = true;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    EnvironmentScope(const char* name, const std::string& value) : EnvironmentScope(name, value.c_str()) {}
    ~EnvironmentScope()
    {
        if (m_hadOld)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};
