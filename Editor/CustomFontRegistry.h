#pragma once
// Fonts the editor brings along without installing them: the GUI font file
// beside the plug-in is made known to fontconfig for this process only, as an
// application font. There is one registry per process, made on first request
// and kept until the library unloads; it is safe to use from the threads on
// which hosts create instances.
//
// Font resources: every addition of a font file is matched by one removal.
// fontconfig can only clear its application fonts as a whole, so the last
// removal of a file clears them and adds back every file that is still held
// (by a resource, by the registry, or by anyone else in the process).

#include "Sdk/vstgui/CBaseObject.h"

#include <map>
#include <mutex>
#include <string>

class ICustomFontRegistry : public VSTGUI::CBaseObject {
public:
    // The file (UTF-8 path) becomes the family `name`; an earlier family of
    // that name is replaced. False, with the families unchanged, when
    // fontconfig cannot read the file.
    virtual bool registerFont(const std::string& name, const std::string& filePath) = 0;
};

class CustomFontRegistry final : public ICustomFontRegistry {
public:
    bool registerFont(const std::string& name, const std::string& filePath) override;
    // Exact, case-sensitive.
    bool hasFont(const std::string& name) const;
    bool isEmpty() const;
    // The file a registered family came from ("" when none).
    std::string fileOfFont(const std::string& name) const;
    // Whether the last registerFont could add its file.
    bool lastStatus() const;

    // The resource count of a file: additions not yet removed.
    bool addFontResource(const std::string& filePath);
    bool removeFontResource(const std::string& filePath);
    unsigned getResourceCount(const std::string& filePath) const;

    // The process's registry (never null), kept until the library unloads.
    static CustomFontRegistry* instance();

private:
    CustomFontRegistry() = default;
    ~CustomFontRegistry() override = default;

    bool holdFile(const std::string& filePath);
    void releaseFile(const std::string& filePath);

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_families;
    std::map<std::string, unsigned> m_resourceCounts;
    std::map<std::string, unsigned> m_holds;
    bool m_lastStatus = true;
};

// The form the editor controller calls.
CustomFontRegistry* getCustomFontRegistry();

// The system's font resources, as the editor configuration and the content
// view add and remove the GUI font file; results may be ignored.
bool addFontResource(const std::string& filePath);
bool removeFontResource(const std::string& filePath);
