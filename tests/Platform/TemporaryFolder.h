#pragma once
// A fresh folder under /tmp, removed with everything in it at the end of the test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/quorin-test-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relativeName) const { return m_path + "/" + relativeName; }

    // Writes a file, making its folders first.
    std::string write(const std::string& relativeName, const std::string& content = "") const
    {
        const std::string fullPath = file(relativeName);
        std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
        std::ofstream(fullPath, std::ios::binary) << content;
        return fullPath;
    }

private:
    std::string m_path;
};
