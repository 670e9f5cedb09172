#include "Frameworks/Platform/Platform.h"

#include <cstdlib>
#include <memory>
#include <mutex>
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

// Making a collator costs far more than a comparison, and a sort makes
// thousands of them: one is kept for the process, made again only when the
// locale the environment names changes. ICU's compare is safe on one
// collator from several threads; the lock guards replacing it.
struct CachedCollator {
    std::mutex mutex;
    std::string localeName;
    std::shared_ptr<const icu::Collator> collator;
    bool made = false;
};

std::shared_ptr<const icu::Collator> collatorFor(const std::string& localeName)
{
    static CachedCollator cache;
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.made || cache.localeName != localeName) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = localeName.empty() ? icu::Locale::getRoot() : icu::Locale(localeName.c_str());
        std::shared_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status))
            collator.reset();
        // Secondary strength: accents still count, letter case does not.
        if (collator)
            collator->setStrength(icu::Collator::SECONDARY);
        cache.collator = collator;
        cache.localeName = localeName;
        cache.made = true;
    }
    return cache.collator;
}

} // namespace

int compareLocale(const std::string& a, const std::string& b)
{
    const std::shared_ptr<const icu::Collator> collator = collatorFor(userCollationLocale());
    if (!collator)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compareUTF8(
        icu::StringPiece(a.data(), int32_t(a.size())), icu::StringPiece(b.data(), int32_t(b.size())), status);
    if (U_FAILURE(status))
        return 0;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

} // namespace Platform
