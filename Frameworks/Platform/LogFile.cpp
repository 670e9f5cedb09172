/*
 * Keeps the process-wide product name and writes message lists to text files. The name is guarded
 * by a mutex and goes into the time-stamped log file names; appending and replacing share one
 * writer that differs only in the open mode.
 */
#include "Frameworks/Platform/LogFile.h"

#include "Frameworks/Platform/MessageList.h"

#include <ctime>
#include <fstream>
#include <mutex>

namespace Platform {

namespace {

// The product name is the one process-wide value of this layer; instances
// created on different host threads may set it at the same time.
struct ProductName {
    std::mutex mutex;
    std::string name;
};

ProductName& productName()
{
    static ProductName product;
    return product;
}

} // namespace

void setProductName(const char* name)
{
    ProductName& product = productName();
    std::lock_guard<std::mutex> lock(product.mutex);
    // Null is stored as empty text, since a std::string must not be built from a null pointer.
    product.name = name ? name : "";
}

std::string getProductName()
{
    ProductName& product = productName();
    std::lock_guard<std::mutex> lock(product.mutex);
    return product.name;
}

std::string makeLogFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // Fills the caller's own struct, where localtime would share one static result between
    // threads.
    localtime_r(&now, &local);
    char timeText[80];
    const size_t length = std::strftime(timeText, sizeof timeText, "%Y-%m-%d-%H-%M-%S", &local);
    return getProductName() + "-Messages-" + std::string(timeText, length) + ".txt";
}

namespace {

bool writeLinesOpenedAs(const MessageList& messages, const std::string& path, std::ios::openmode mode)
{
    // An empty list still creates the file, or empties it under trunc, and counts as success.
    std::ofstream file(path, std::ios::out | mode);
    if (!file.is_open())
        return false;
    for (const std::string& line : messages.copyLines())
        file << line << '\n';
    // Flushed before the state is read, so a write error still held back by buffering shows in the
    // result.
    file.flush();
    return bool(file);
}

} // namespace

bool writeLines(const MessageList& messages, const std::string& path)
{
    return writeLinesOpenedAs(messages, path, std::ios::app);
}

bool replaceWithLines(const MessageList& messages, const std::string& path)
{
    return writeLinesOpenedAs(messages, path, std::ios::trunc);
}

} // namespace Platform
