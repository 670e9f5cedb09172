#pragma once
// The saved form of the diagnostic log and the product name it is stamped with.

#include <string>

class MessageList;

namespace Platform {

// Stored once per process when the plug-in is created, for the log file name.
void setProductName(const char* productName);
std::string getProductName();

// Product name + "-Messages-" + local time "%Y-%m-%d-%H-%M-%S" + ".txt".
std::string makeLogFileName();

// Appends every entry with a line break; an existing file keeps its content.
// False when the file did not open or a write failed.
bool writeLines(const MessageList& messages, const std::string& path);
// The same into a file whose old content is dropped: for a file the user
// chose to replace.
bool replaceWithLines(const MessageList& messages, const std::string& path);

} // namespace Platform
