#pragma once
// The file selector: runs zenity or kdialog when one of them is installed
// (found on PATH, started with an argument vector, no shell) and waits for
// the user's choice. The frame's file chooser, when set, answers instead.

#include "Sdk/vstgui/CBaseObject.h"

#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

class CFileExtension {
public:
    CFileExtension(UTF8StringPtr description, UTF8StringPtr extension, UTF8StringPtr mimeType = nullptr,
        int32_t macType = 0);
    const UTF8String& getDescription() const { return m_description; }
    const UTF8String& getExtension() const { return m_extension; }
    const UTF8String& getMimeType() const { return m_mimeType; }
    int32_t getMacType() const { return m_macType; }
    bool operator==(const CFileExtension& o) const { return m_extension == o.m_extension && m_description == o.m_description; }

private:
    UTF8String m_description;
    UTF8String m_extension;
    UTF8String m_mimeType;
    int32_t m_macType;
};

class CNewFileSelector : public CBaseObject {
public:
    enum Style { kSelectFile = 0, kSelectSaveFile, kSelectDirectory };

    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    // Blocks until the user has chosen or cancelled; true when something was chosen.
    bool runModal();

    void setTitle(UTF8StringPtr title) { m_title = title ? title : ""; }
    void setInitialDirectory(UTF8StringPtr path) { m_initialDirectory = path ? path : ""; }
    void setDefaultSaveName(UTF8StringPtr name) { m_defaultSaveName = name ? name : ""; }
    // Also adds the type to the list.
    void setDefaultExtension(const CFileExtension& extension);
    void addFileExtension(const CFileExtension& extension);
    void setAllowMultiFileSelection(bool state) { m_allowMultiple = state; }

    uint32_t getNumSelectedFiles() const { return static_cast<uint32_t>(m_result.size()); }
    UTF8StringPtr getSelectedFile(uint32_t index) const;

    Style getStyle() const { return m_style; }
    const UTF8String& getTitle() const { return m_title; }
    const UTF8String& getInitialDirectory() const { return m_initialDirectory; }
    const UTF8String& getDefaultSaveName() const { return m_defaultSaveName; }
    const std::vector<CFileExtension>& getExtensions() const { return m_extensions; }
    const CFileExtension* getDefaultExtension() const { return m_hasDefault ? &m_defaultExtension : nullptr; }
    bool getAllowMultiFileSelection() const { return m_allowMultiple; }

    // The argument vectors the two dialog programs are run with.
    std::vector<std::string> zenityArguments() const;
    std::vector<std::string> kdialogArguments() const;
    // The full path of an executable on PATH ("" when none).
    static std::string findExecutable(const std::string& name);

private:
    CNewFileSelector(CFrame* parent, Style style);
    bool runProgram(const std::string& program, const std::vector<std::string>& arguments);

    CFrame* m_frame;
    Style m_style;
    UTF8String m_title;
    UTF8String m_initialDirectory;
    UTF8String m_defaultSaveName;
    std::vector<CFileExtension> m_extensions;
    CFileExtension m_defaultExtension{"", ""};
    std::vector<std::string> m_result;
    bool m_hasDefault = false;
    bool m_allowMultiple = false;
};

} // namespace VSTGUI
