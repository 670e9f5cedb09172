/*
 * Asks the user for files or a folder through a separate dialog program and collects the paths it
 * prints. runModal() drives it: the frame's file chooser answers if set, otherwise
 * findExecutable() looks for a program, an argument builder turns the settings into its command
 * line, and runProgram() starts it and reads its output. The paths gather in m_result, so settings
 * must be made before runModal() and results fetched after it.
 */
#include "Sdk/vstgui/CNewFileSelector.h"

#include "Sdk/vstgui/CFrame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace VSTGUI {

CFileExtension::CFileExtension(UTF8StringPtr description, UTF8StringPtr extension, UTF8StringPtr mimeType,
    int32_t macType)
    : m_description(description ? description : "")
    , m_extension(extension ? extension : "")
    , m_mimeType(mimeType ? mimeType : "")
    , m_macType(macType)
{
}

CNewFileSelector::CNewFileSelector(CFrame* parent, Style style)
    : m_frame(parent)
    , m_style(style)
{
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension)
{
    m_defaultExtension = extension;
    m_hasDefault = true;
    addFileExtension(extension);
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension)
{
    // Equality looks at extension and description alone, so an entry that differs only in MIME
    // type or macType is dropped.
    for (const CFileExtension& existing : m_extensions) {
        if (existing == extension)
            return;
    }
    m_extensions.push_back(extension);
}

// The pointer reaches into m_result and is no longer valid after the next runModal(). An index
// past the end gives null.
UTF8StringPtr CNewFileSelector::getSelectedFile(uint32_t index) const
{
    return index < m_result.size() ? m_result[index].c_str() : nullptr;
}

std::string CNewFileSelector::findExecutable(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty part, as in "/bin::/usr/bin", would make the candidate "/" + name at the root.
        if (folder.empty())
            continue;
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders can pass the X_OK test too, hence the check for a regular file.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::vector<std::string> CNewFileSelector::zenityArguments() const
{
    std::vector<std::string> args = {"zenity", "--file-selection"};
    if (!m_title.empty())
        args.push_back("--title=" + m_title);
    if (m_style == kSelectSaveFile)
        args.insert(args.end(), {"--save", "--confirm-overwrite"});
    if (m_style == kSelectDirectory)
        args.push_back("--directory");
    // runProgram() splits the output at line breaks, so several paths must be separated by one.
    if (m_allowMultiple && m_style == kSelectFile)
        args.insert(args.end(), {"--multiple", "--separator=\n"});
    // The slash marks the start as a folder: "/home/me" becomes "/home/me/", and a save named
    // "a.fxp" starts at "/home/me/a.fxp".
    std::string start = m_initialDirectory.empty() ? "" : m_initialDirectory + "/";
    if (m_style == kSelectSaveFile)
        start += m_defaultSaveName;
    if (!start.empty())
        args.push_back("--filename=" + start);
    for (const CFileExtension& extension : m_extensions)
        args.push_back("--file-filter=" + extension.getDescription() + " | *." + extension.getExtension());
    return args;
}

std::vector<std::string> CNewFileSelector::kdialogArguments() const
{
    std::vector<std::string> args = {"kdialog"};
    if (!m_title.empty())
        args.insert(args.end(), {"--title", m_title});
    if (m_style == kSelectSaveFile)
        args.push_back("--getsavefilename");
    else if (m_style == kSelectDirectory)
        args.push_back("--getexistingdirectory");
    else
        args.push_back("--getopenfilename");
    // A start path is passed even when no directory is set, because the filter is the next
    // positional argument and would otherwise take its place.
    std::string start = m_initialDirectory.empty() ? "." : m_initialDirectory;
    if (m_style == kSelectSaveFile && !m_defaultSaveName.empty())
        start += "/" + m_defaultSaveName;
    args.push_back(start);
    if (m_style != kSelectDirectory && !m_extensions.empty()) {
        std::string filter;
        // Two types give "*.fxp|Preset", a line break, then "*.fxb|Bank".
        for (const CFileExtension& extension : m_extensions)
            filter += (filter.empty() ? "" : "\n") + ("*." + extension.getExtension() + "|" + extension.getDescription());
        args.push_back(filter);
    }
    if (m_allowMultiple && m_style == kSelectFile)
        args.insert(args.end(), {"--multiple", "--separate-output"});
    return args;
}

bool CNewFileSelector::runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    int output[2];
    // Both pipe ends close on exec in the child. Its stdout stays open because dup2 does not carry
    // the close-on-exec flag over.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // argv borrows the strings in arguments, so they must stay unchanged until the spawn.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end must go as well: while it is open, read() would never report the end
    // of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return false;
    }
    std::string text;
    char buffer[4096];
    // Reading to the end before waitpid() keeps the child from blocking on a full pipe.
    for (;;) {
        const ssize_t got = ::read(output[0], buffer, sizeof(buffer));
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(output[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A dialog that was killed or returned a non-zero code counts as no choice, and its output is
    // dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        // The dialogs leave the extension to the user; a save gets the default one.
        if (m_style == kSelectSaveFile && m_hasDefault && !m_defaultExtension.getExtension().empty()) {
            // Only the file name is searched for a dot: "/a.b/song" with the default "fxp" becomes
            // "/a.b/song.fxp". Without a slash, npos + 1 wraps to 0 and the whole line is the
            // name.
            const std::string slash = line.substr(line.find_last_of('/') + 1);
            if (slash.find('.') == std::string::npos)
                line += "." + m_defaultExtension.getExtension();
        }
        m_result.push_back(line);
    }
    return !m_result.empty();
}

bool CNewFileSelector::runModal()
{
    // runProgram() only appends, so the old choice is cleared first, and a cancelled run leaves
    // the list empty.
    m_result.clear();
    if (m_frame && m_frame->getFileChooser()) {
        std::vector<std::string> chosen;
        const bool ok = m_frame->getFileChooser()(*this, chosen);
        if (ok)
            m_result = chosen;
        return ok && !m_result.empty();
    }
    // kdialog gets its turn only when zenity is not found, not when zenity fails or is cancelled.
    if (const std::string zenity = findExecutable("zenity"); !zenity.empty())
        return runProgram(zenity, zenityArguments());
    if (const std::string kdialog = findExecutable("kdialog"); !kdialog.empty())
        return runProgram(kdialog, kdialogArguments());
    return false;
}

} // namespace VSTGUI
