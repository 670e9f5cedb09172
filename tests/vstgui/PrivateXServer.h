#pragma once
// A private Xvfb server for tests that need real X11 windows: it picks its
// own display number (-displayfd), becomes $DISPLAY for the process, and is
// stopped with the object. Tests skip when Xvfb is not installed.

#include "Sdk/vstgui/CNewFileSelector.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class PrivateXServer {
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The screen is large enough for the editor's biggest zoom step.
    bool start(const std::string& screen = "640x480x24")
    {
        const std::string xvfb = VSTGUI::CNewFileSelector::findExecutable("Xvfb");
        if (xvfb.empty())
            return false;
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = { "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp" };
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // None of the test runner's pipes: a server that outlives its test
        // must not keep the runner waiting for the end of our output.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&m_pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            m_pid = 0;
            return false;
        }
        std::string number;
        pollfd descriptor { fds[0], POLLIN, 0 };
        while (::poll(&descriptor, 1, 10000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        ::setenv("DISPLAY", m_display.c_str(), 1);
        return true;
    }
    ~PrivateXServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};
