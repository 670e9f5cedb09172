/*
 * Checks that names are compared by the rules of the user's language, with a result of -1, 0 or 1.
 * The locale is taken from the environment, so the tests choose a language by setting variables
 * before they compare.
 */
#include "Frameworks/Platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class LocaleCompare : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LC_ALL outranks LC_COLLATE, which outranks LANG; with the first two removed, LANG
        // decides.
        unsetenv("LC_ALL");
        unsetenv("LC_COLLATE");
        setenv("LANG", "en_US.UTF-8", 1);
    }
};

} // namespace

TEST_F(LocaleCompare, LetterCaseIsIgnored)
{
    EXPECT_EQ(Platform::compareLocale("Bass", "bASS"), 0);
    EXPECT_EQ(Platform::compareLocale("Äther", "äTHER"), 0);
}

TEST_F(LocaleCompare, SortsAlphabeticallyNotByBytes)
{
    // Bytewise "B" < "a" and "Z" < "é"; a collator puts them in dictionary order.
    EXPECT_EQ(Platform::compareLocale("apple", "Banana"), -1);
    EXPECT_EQ(Platform::compareLocale("Banana", "apple"), 1);
    EXPECT_EQ(Platform::compareLocale("école", "Zebra"), -1);
    EXPECT_EQ(Platform::compareLocale("", "a"), -1);
}

TEST_F(LocaleCompare, AccentsStillCount)
{
    EXPECT_NE(Platform::compareLocale("resume", "résumé"), 0);
}

TEST_F(LocaleCompare, FollowsTheCollationLocale)
{
    // Swedish sorts "ö" after "z"; German sorts it with "o".
    setenv("LC_COLLATE", "sv_SE.UTF-8", 1);
    EXPECT_EQ(Platform::compareLocale("öl", "zebra"), 1);
    // The Swedish LC_COLLATE is still set, so the changed sign also shows that LC_ALL wins over
    // it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Platform::compareLocale("öl", "zebra"), -1);
}

TEST_F(LocaleCompare, InvalidUtf8DoesNotCrash)
{
    // These two bytes never occur in UTF-8. No particular order is expected, only a result in
    // range.
    const int result = Platform::compareLocale(std::string("\xff\xfe", 2), "a");
    EXPECT_TRUE(result >= -1 && result <= 1);
}
