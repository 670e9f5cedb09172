#pragma once
// Draws one gallery entry in each of its states side by side in an offscreen
// frame (value 0, 0.5 and 1, hovered at 0.5, and disabled at 0.5 where the
// class has that look), writes the picture as a PNG and checks it: every
// state's picture has more than one colour, and value 0 and value 1 differ
// (for the classes that draw their value).

#include "tools/gallery/GalleryEntry.h"

#include "Sdk/vstgui/CFrame.h"

#include <string>
#include <vector>

namespace Gallery {

enum class State { VALUE_0, VALUE_HALF, VALUE_1, HOVERED, DISABLED };

const char* stateName(State state);

struct StatePicture {
    State state;
    VSTGUI::CRect rect;
};

class Renderer : public VSTGUI::VSTGUIEditorInterface, public VSTGUI::IControlListener {
public:
    Renderer(AppearanceHandler& handler, EditorFontSet& fonts) : m_kit{handler, fonts, *this} {}

    // Builds the entry's frame at the zoom factor and draws it; the frame
    // stays until the next build.
    void build(const Entry& entry, double zoom, const VSTGUI::CColor& background);
    ~Renderer() override;

    bool writePNG(const std::string& path) const;
    // The problems found, one line each; empty when the pictures pass.
    std::vector<std::string> check() const;

    VSTGUI::CFrame* getFrame() const { return m_frame; }
    const std::vector<StatePicture>& getPictures() const { return m_pictures; }
    const std::vector<VSTGUI::CView*>& getViews() const { return m_views; }

    void valueChanged(VSTGUI::CControl*) override {}

private:
    Kit m_kit;
    const Entry* m_entry = nullptr;
    VSTGUI::CFrame* m_frame = nullptr;
    std::vector<StatePicture> m_pictures;
    std::vector<VSTGUI::CView*> m_views;
};

} // namespace Gallery
