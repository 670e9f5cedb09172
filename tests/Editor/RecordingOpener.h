#pragma once
// A stand-in xdg-open first on PATH that records what it was asked to open;
// PATH is restored when it goes.

#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

class RecordingOpener {
public:
    RecordingOpener()
    {
        const std::string record = m_folder.file("opened.txt");
        const std::string opener = m_folder.write("bin/xdg-open",
            "#!/bin/sh\nprintf '%s' \"$1\" > '" + record + ".part'\nmv '" + record + ".part' '" + record + "'\n");
        EXPECT_EQ(::chmod(opener.c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        // The system folders stay behind it for the shell's own tools.
        ::setenv("PATH", (m_folder.file("bin") + ":" + m_savedPath + ":/usr/bin:/bin").c_str(), 1);
    }
    ~RecordingOpener() { ::setenv("PATH", m_savedPath.c_str(), 1); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // What the opener was given, once it ran (empty after 5 s without).
    std::string waitForOpened() const
    {
        std::string opened;
        for (int i = 0; i < 500 && opened.empty(); ++i) {
            std::ifstream file(m_folder.file("opened.txt"));
            std::stringstream text;
            text << file.rdbuf();
            opened = text.str();
            if (opened.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return opened;
    }

private:
    TemporaryFolder m_folder;
    std::string m_savedPath;
};
