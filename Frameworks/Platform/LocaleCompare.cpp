#include "Frameworks/Platform/Platform.h"

#include <cstdlib>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace Platform {

namespace {

// The collation locale as the C library would choose it: LC_ALL, then
// LC_COLLATE, then LANG. "de_DE.UTF-8@euro" becomes the ICU name "de_DE".
std::string userCollationLocale()
{
    const char* names[] = { "LC_ALL", "LC_COLLATE", "LANG" };
    for (const char* variable : names) {
        const char* value = std::getenv(variable);
        if (value && value[0]) {
            std::string locale(value);
            locale = locale.substr(0, locale.find_first_of(".@"));
            if (locale == "C" || locale == "POSIX")
                return "";
            return locale;
        }
    }
    return "";
}

} // namespace

int compareLocale(const std::string& a, const std::string& b)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::string localeName = userCollationLocale();
    const icu::Locale locale = localeName.empty() ? icu::Locale::getRoot() : icu::Locale(localeName.c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator)
        return 0;
    // Secondary strength: accents still count, letter case does not.
    collator->setStrength(icu::Collator::SECONDARY);
    const UCollationResult result = collator->compareUTF8(
        icu::StringPiece(a.data(), int32_t(a.size())), icu::StringPiece(b.data(), int32_t(b.size())), status);
    if (U_FAILURE(status))
        return 0;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

} // namespace Platform
