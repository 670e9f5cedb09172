/*
 * Checks how MtsEspLibrary picks its path and what it answers when loading fails or the library
 * offers no master. Apart from the static path choice, each test builds its own object from a path
 * instead of using the shared instance.
 */
#include "Sdk/mtsesp/MtsEspLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(MtsEspLibrary, IsLookedForInItsLinuxPlaceUnlessTheEnvironmentNamesAnAbsolutePath)
{
    // Null stands for an unset variable and gives the default; an empty string is set but not
    // absolute, so it gives no path.
    EXPECT_EQ(MtsEspLibrary::chooseLibraryPath(nullptr), "/usr/local/lib/libMTS.so");
    EXPECT_EQ(MtsEspLibrary::chooseLibraryPath("/opt/tuning/libMTS.so"), "/opt/tuning/libMTS.so");
    EXPECT_EQ(MtsEspLibrary::chooseLibraryPath("libMTS.so"), "") << "no search of the library path";
    EXPECT_EQ(MtsEspLibrary::chooseLibraryPath("./libMTS.so"), "");
    EXPECT_EQ(MtsEspLibrary::chooseLibraryPath(""), "");
}

TEST(MtsEspLibrary, WhatIsNoLibraryStaysUnloadedAndAnswersOffline)
{
    // The process id keeps test runs at the same time from sharing this file.
    const auto notALibrary =
        (std::filesystem::path(::testing::TempDir()) / ("libMTS-" + std::to_string(::getpid()) + ".so")).string();
    std::ofstream(notALibrary) << "not a shared object\n";
    for (const std::string& path : {std::string(), std::string("/nonexistent/libMTS.so"), notALibrary}) {
        SCOPED_TRACE(path);
        const MtsEspLibrary library(path);
        EXPECT_FALSE(library.isLoaded());
        EXPECT_FALSE(library.registerClient());
        library.deregisterClient();
        EXPECT_FALSE(library.hasMaster());
        EXPECT_EQ(library.tuningTable(), nullptr);
        EXPECT_EQ(library.scaleName(), nullptr);
        EXPECT_FALSE(library.shouldFilterNote(60, -1));
    }
    std::filesystem::remove(notALibrary);
}

TEST(MtsEspLibrary, ALibraryWithoutMastersNeverHasOne)
{
    const MtsEspLibrary library(QUORIN_TEST_MTS_NO_MASTER);
    ASSERT_TRUE(library.isLoaded());
    // A tuning table alone doesn't mean there is a master: here it exists while hasMaster stays
    // false.
    EXPECT_NE(library.tuningTable(), nullptr);
    EXPECT_TRUE(library.registerClient());
    library.deregisterClient();
    EXPECT_FALSE(library.hasMaster());
    EXPECT_EQ(library.scaleName(), nullptr);
    EXPECT_FALSE(library.shouldFilterNote(60, -1));
}

} // namespace
