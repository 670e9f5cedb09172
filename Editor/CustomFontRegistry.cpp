/*
 * Counts who needs each font file and keeps it among fontconfig's application fonts while that
 * count is above zero. Named families and plain font resources are recorded separately, but both
 * take their holds through holdFile and give them back through releaseFile, so a file shared by
 * the two stays until both let go. The public methods take the mutex; the two hold methods do not,
 * and rely on the caller having it.
 */
#include "Editor/CustomFontRegistry.h"

#include "Sdk/vstgui/CFontDesc.h"

#include <fontconfig/fontconfig.h>

#include <set>
#include <vector>

namespace {

// The pointer is valid only while the string lives unchanged.
const FcChar8* fcText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// The files of fontconfig's application fonts, whoever added them.
std::vector<std::string> applicationFontFiles(FcConfig* config)
{
    std::vector<std::string> files;
    std::set<std::string> seen;
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    // The set can be null when there are no application fonts, hence the test in the loop.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file) {
            const std::string path = reinterpret_cast<const char*>(file);
            // A file with several faces appears once per face; it is listed once, in its first
            // position. The path was copied because the text belongs to the pattern.
            if (seen.insert(path).second)
                files.push_back(path);
        }
    }
    return files;
}

} // namespace

CustomFontRegistry* CustomFontRegistry::instance()
{
    // Created once, thread-safely, and released when the library unloads: the
    // families must stay as long as any instance of the library can draw, and
    // a host that unloads the library must get the memory back.
    struct Holder {
        CustomFontRegistry* registry = new CustomFontRegistry();
        ~Holder() { registry->forget(); }
    };
    static Holder holder;
    return holder.registry;
}

CustomFontRegistry* getCustomFontRegistry()
{
    return CustomFontRegistry::instance();
}

bool CustomFontRegistry::holdFile(const std::string& filePath)
{
    // This creates an entry with count 0 for a new path, so the failure branch below has to erase
    // it again. Later holds just raise the count and leave fontconfig alone.
    unsigned& holds = m_holds[filePath];
    if (holds == 0) {
        // An unreadable file is refused here, before fontconfig sees it.
        int count = 0;
        FcPattern* query = FcFreeTypeQuery(fcText(filePath), 0, nullptr, &count);
        const bool readable = query != nullptr;
        if (query)
            FcPatternDestroy(query);
        if (!readable || FcConfigAppFontAddFile(FcConfigGetCurrent(), fcText(filePath)) != FcTrue) {
            m_holds.erase(filePath);
            return false;
        }
    }
    ++holds;
    return true;
}

void CustomFontRegistry::releaseFile(const std::string& filePath)
{
    const auto held = m_holds.find(filePath);
    if (held == m_holds.end())
        return;
    if (--held->second > 0)
        return;
    m_holds.erase(held);
    FcConfig* config = FcConfigGetCurrent();
    // Fontconfig can only drop its application fonts all together, so the list is read before the
    // clearing and everything but this file is added back, including fonts that others added.
    std::vector<std::string> keep = applicationFontFiles(config);
    FcConfigAppFontClear(config);
    for (const std::string& file : keep) {
        if (file != filePath)
            FcConfigAppFontAddFile(config, fcText(file));
    }
}

bool CustomFontRegistry::registerFont(const std::string& name, const std::string& filePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The new hold is taken before the earlier one is released. Registering the same name and file
    // again takes the count from 1 to 2 and back to 1, so the file is not dropped in between. If
    // the hold fails, an earlier registration of the name stays as it was.
    m_lastStatus = !filePath.empty() && holdFile(filePath);
    if (!m_lastStatus)
        return false;
    const auto earlier = m_families.find(name);
    if (earlier != m_families.end()) {
        // A copy is needed: releaseFile takes a reference, and the stored path is overwritten on
        // the next line.
        const std::string earlierFile = earlier->second;
        earlier->second = filePath;
        releaseFile(earlierFile);
    } else {
        m_families.emplace(name, filePath);
    }
    // The kit looks the exact name up before it asks fontconfig.
    VSTGUI::FontRegistry::setFamilyFile(name.c_str(), filePath.c_str());
    return true;
}

bool CustomFontRegistry::hasFont(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_families.count(name) != 0;
}

bool CustomFontRegistry::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_families.empty();
}

std::string CustomFontRegistry::fileOfFont(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto family = m_families.find(name);
    // Returned by value, so the result stays valid after the lock is gone; an unknown name gives
    // an empty string.
    return family == m_families.end() ? std::string() : family->second;
}

bool CustomFontRegistry::lastStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastStatus;
}

bool CustomFontRegistry::addFontResource(const std::string& filePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (filePath.empty() || !holdFile(filePath))
        return false;
    // Counted apart from m_holds, so that removeFontResource cannot give back a hold that a family
    // took.
    ++m_resourceCounts[filePath];
    return true;
}

bool CustomFontRegistry::removeFontResource(const std::string& filePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto count = m_resourceCounts.find(filePath);
    // For a file held by one family and one resource, the first removal takes the holds from 2 to
    // 1 and the next returns false here.
    if (count == m_resourceCounts.end())
        return false;
    if (--count->second == 0)
        m_resourceCounts.erase(count);
    releaseFile(filePath);
    return true;
}

unsigned CustomFontRegistry::getResourceCount(const std::string& filePath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto count = m_resourceCounts.find(filePath);
    // Looks up with find, so asking about an unknown file adds no entry.
    return count == m_resourceCounts.end() ? 0u : count->second;
}

bool addFontResource(const std::string& filePath)
{
    return CustomFontRegistry::instance()->addFontResource(filePath);
}

bool removeFontResource(const std::string& filePath)
{
    return CustomFontRegistry::instance()->removeFontResource(filePath);
}
