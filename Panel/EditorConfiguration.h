#pragma once
// The product's half of the editor: the panel's base size and GUI font, the
// tool bar's configuration, and the content view it creates at every opening
// and deletes at closing.

#include "Editor/ZoomableEditorConfiguration.h"

class DspCurveBuffer;
class DspDisplayBuffer;
class EditorContentView;
class Modulations;

class EditorConfiguration : public ZoomableEditorConfiguration {
public:
    EditorConfiguration(Modulations* modulations, DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer);
    // Removes the font resource once for every addition, then deletes a
    // content view that still exists.
    ~EditorConfiguration() override;
    EditorConfiguration(const EditorConfiguration&) = delete;
    EditorConfiguration& operator=(const EditorConfiguration&) = delete;

    double getWidth() override { return 1111.0; }
    double getHeight() override { return 725.0; }
    const char* getFontName() override { return "Rirez"; }
    // Each call also adds the file as a font resource.
    std::string getFontFilePath() override;
    // One record for the whole process; the rectangles are copied from the
    // content view at every call, so a content view must exist.
    ToolBarConfig* getToolBarConfig() override;
    ZoomableEditorContentView* createContentView(ZoomableEditorController* controller,
        AppearanceHandler* appearanceHandler, UserSettings* settings, EditorFontSet* fontSet,
        EditorToPluginCoreInterface* pluginCore) override;
    // Deletes the view this configuration created, whichever view is named.
    void destroyContentView(ZoomableEditorContentView* view) override;

    EditorContentView* getContentView() const { return m_contentView; }
    unsigned getFontResourceCount() const { return m_fontResourceCount; }

    // Every main-menu entry except the old bank converter (32).
    static constexpr int32_t MENU_FLAGS = 95;
    static constexpr int32_t MAIN_MENU_TAG = 19002;
    static constexpr int32_t ZOOM_TAG = 19001;

private:
    static std::string fontFilePath();

    Modulations* m_modulations;
    DspDisplayBuffer* m_displayBuffer;
    DspCurveBuffer* m_curveBuffer;
    EditorContentView* m_contentView = nullptr;
    unsigned m_fontResourceCount = 0;
};
