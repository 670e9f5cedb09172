#include "Frameworks/Platform/LogFile.h"

#include "Frameworks/Platform/MessageList.h"

#include <ctime>
#include <fstream>
#include <mutex>

namespace Platform {

namespace {

// The product names are the one process-wide value of this layer; instances
// created on different host threads may set them at the same time.
struct ProductNames {
    std::mutex mutex;
    std::string effectName;
    std::string productName;
};

ProductNames& productNames()
{
    static ProductNames names;
    return names;
}

} // namespace

void setProductNames(const char* effectName, const char* productName)
{
    ProductNames& names = productNames();
    std::lock_guard<std::mutex> lock(names.mutex);
    names.effectName = effectName ? effectName : "";
    names.productName = productName ? productName : "";
}

std::string getProductName()
{
    ProductNames& names = productNames();
    std::lock_guard<std::mutex> lock(names.mutex);
    return names.productName;
}

std::string makeLogFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char timeText[80];
    const size_t length = std::strftime(timeText, sizeof timeText, "%Y-%m-%d-%H-%M-%S", &local);
    std::string productName;
    {
        ProductNames& names = productNames();
        std::lock_guard<std::mutex> lock(names.mutex);
        productName = names.productName;
    }
    return productName + "-Messages-" + std::string(timeText, length) + ".txt";
}

bool writeLines(const MessageList& messages, const std::string& path)
{
    std::ofstream file(path, std::ios::out | std::ios::app);
    if (!file.is_open())
        return false;
    for (const std::string& line : messages.copyLines())
        file << line << '\n';
    file.flush();
    return bool(file);
}

} // namespace Platform
