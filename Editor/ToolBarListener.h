#pragma once
// What the tool bar asks of the editor controller: the theme the user chose
// (an index into the appearance manager's themes), the zoom step the zoom
// control now shows (it may lie between steps), and a fresh reading of the
// theme files.

class ToolBarListener {
public:
    virtual void appearanceChosen(int themeIndex) = 0;
    virtual void zoomChanged(float zoomStep) = 0;
    virtual void reloadAppearances() = 0;

protected:
    // Never deleted through this interface: the controller owns its listener.
    ~ToolBarListener() = default;
};
