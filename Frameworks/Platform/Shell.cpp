#include "Frameworks/Platform/Platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

std::string findOnPath(const char* program)
{
    const char* pathVariable = std::getenv("PATH");
    const std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = end > start ? path.substr(start, end - start) : ".";
        const std::string candidate = joinPath(folder, program);
        struct stat status {};
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

pid_t forkWithoutHandlers()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return _Fork();
#else
    return fork();
#endif
}

// Every descriptor above 2 is marked close-on-exec in the child, so the
// opener and the browser it starts hold none of the host's files, sockets or
// pipes open. close_range needs Linux 5.11 for the flag; older kernels get the
// loop up to the descriptor limit, which was read before the fork.
void closeHostDescriptorsOnExec(int descriptorLimit)
{
    if (close_range(3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    for (int descriptor = 3; descriptor < descriptorLimit; ++descriptor)
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

int descriptorLimit()
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 65536)
        return 65536;
    return int(limit.rlim_cur);
}

// Starts the program with exactly these arguments (no shell ever sees them)
// as a grandchild: the child in between exits at once and is reaped here, the
// grandchild belongs to init from then on, so the host is never blocked by a
// long-running opener nor left with a zombie. Between fork and exec only
// async-signal-safe calls run, as the host may have other threads.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it empty.
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        return false;
    const int limit = descriptorLimit();

    const pid_t child = fork();
    if (child < 0) {
        close(errorPipe[0]);
        close(errorPipe[1]);
        return false;
    }
    if (child == 0) {
        close(errorPipe[0]);
        const pid_t grandchild = forkWithoutHandlers();
        if (grandchild == 0) {
            sigset_t nothingBlocked;
            sigemptyset(&nothingBlocked);
            sigprocmask(SIG_SETMASK, &nothingBlocked, nullptr);
            struct sigaction defaultAction {};
            defaultAction.sa_handler = SIG_DFL;
            sigaction(SIGPIPE, &defaultAction, nullptr);
            sigaction(SIGCHLD, &defaultAction, nullptr);
            closeHostDescriptorsOnExec(limit);
            execv(argv[0], argv.data());
            const int error = errno;
            ssize_t ignored = write(errorPipe[1], &error, sizeof error);
            (void)ignored;
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }

    close(errorPipe[1]);
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(child, &status, 0);
    while (reaped < 0 && errno == EINTR);
    // A host that ignores SIGCHLD has the child reaped for it (ECHILD).
    bool started = reaped < 0 ? errno == ECHILD : (WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int execError = 0;
    ssize_t bytes;
    do
        bytes = read(errorPipe[0], &execError, sizeof execError);
    while (bytes < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (bytes != 0)
        started = false;
    return started;
}

bool openWithDesktop(const std::string& target)
{
    if (target.empty())
        return false;
    const std::string opener = findOnPath("xdg-open");
    if (opener.empty())
        return false;
    // xdg-open would take a leading "-" for an option.
    const std::string argument = target[0] == '-' ? "./" + target : target;
    return startDetached(opener, { argument });
}

} // namespace

bool shellOpen(const std::string& target)
{
    return openWithDesktop(target);
}

bool shellExplore(const std::string& folder)
{
    return openWithDesktop(folder);
}

void showMessageBox(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace Platform
