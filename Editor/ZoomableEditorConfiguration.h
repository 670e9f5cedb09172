#pragma once
// Everything product-specific the framework's editor controller needs: the
// panel's base size, the GUI font, the tool bar's configuration, and the
// creation of the product's content view.

#include "Editor/ToolBarConfig.h"
#include "Editor/ZoomableEditorContentView.h"

#include <string>

class AppearanceHandler;
class EditorFontSet;
class EditorToPluginCoreInterface;
class UserSettings;
class ZoomableEditorController;

class ZoomableEditorConfiguration {
public:
    virtual ~ZoomableEditorConfiguration() = default;
    // Base size in pixels at zoom factor 1.0.
    virtual double getWidth() = 0;
    virtual double getHeight() = 0;
    // Family name of the GUI font, and the full path of its file.
    virtual const char* getFontName() = 0;
    virtual std::string getFontFilePath() = 0;
    virtual ToolBarConfig* getToolBarConfig() = 0;
    virtual ZoomableEditorContentView* createContentView(ZoomableEditorController* controller,
        AppearanceHandler* appearanceHandler, UserSettings* settings, EditorFontSet* fontSet,
        EditorToPluginCoreInterface* pluginCore)
        = 0;
    virtual void destroyContentView(ZoomableEditorContentView* view) = 0;
};
