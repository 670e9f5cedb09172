// The main thread (host chunks) and the editor's thread (themes) may report
// problems at the same moment; no entry may be lost or torn.

#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/Platform/MessageList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

TEST(MessageListStress, AppendsFromTwoThreadsAreAllKeptWhole)
{
    MessageList messages;
    auto report = [&messages](const char* who) {
        for (int i = 0; i < 2000; ++i) {
            LogLine(messages) << who << " line " << i;
            (void)messages.size();
        }
    };
    std::thread main(report, "main");
    std::thread editor(report, "editor");
    main.join();
    editor.join();

    ASSERT_EQ(messages.size(), 4000u);
    const std::vector<std::string> lines = messages.copyLines();
    const std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), 4000u);
    EXPECT_EQ(distinct.count("editor line 1999"), 1u);
}
