#pragma once
// Helpers for tests that run programs or need a scratch folder.

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its content.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct ProgramRun {
    int exitCode = -1; // -1 when the program could not start or did not exit normally
    std::string output; // standard output and standard error together
};

// Starts the program with this argument vector (no shell involved) and waits for it.
ProgramRun runProgram(const std::vector<std::string>& arguments);
