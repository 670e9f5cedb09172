/*
 * Gives tests a scratch folder that lives as long as its object, and runs a program while
 * collecting its output through a pipe.
 */
#include "tests/Host/HostTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorin-host-XXXXXX").string();
    // mkdtemp replaces the X characters in place. On failure m_path stays empty, and the
    // destructor then removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        // The overload with an error code reports failures without throwing, as a destructor must
        // not throw.
        std::filesystem::remove_all(m_path, ignored);
    }
}

ProgramRun runProgram(const std::vector<std::string>& arguments)
{
    ProgramRun run;
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copies made by dup2 do
    // not inherit the flag.
    if (arguments.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    // Read to the end before waiting: a child that fills the pipe blocks until someone reads.
    for (;;) {
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count > 0)
            run.output.append(buffer, size_t(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    // Only a signal may interrupt the wait; any other failure would repeat forever.
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    run.exitCode = waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
