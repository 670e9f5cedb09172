#pragma once
// A selector for a list of named entries: the middle third is a pop-up menu
// showing the current entry, the left and right thirds step to the previous
// and next entry with wrap-around. The value is index / (entry count - 1);
// a menu of one entry or none stays at 0.
//
// It keeps eight colours of its own, which its owner sets again after a
// theme change: c0 arrow background, c1 the three-bar glyph, c3 hovered
// arrow background and resting chevrons, c4 hovered chevrons and menu text,
// c6 menu background; c2, c5 and c7 are kept but not drawn.

#include "Sdk/vstgui/COptionMenu.h"

class CKickTwiceMenu : public VSTGUI::CControl {
public:
    static constexpr int NUM_COLOURS = 8;

    CKickTwiceMenu(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    CKickTwiceMenu(const CKickTwiceMenu& other);
    ~CKickTwiceMenu() override = default;

    virtual VSTGUI::CMenuItem* addEntry(VSTGUI::UTF8StringPtr title, int32_t index = -1, int32_t flags = 0);
    virtual int32_t getCurrentIndex() const;
    virtual VSTGUI::CMenuItem* getEntry(int32_t index) const;
    virtual int32_t getNbEntries() const;
    virtual bool setCurrent(int32_t index, bool countSeparator = true);

    void setColours(const VSTGUI::CColor colours[NUM_COLOURS]);
    const VSTGUI::CColor& getColour(int index) const { return m_colours[index]; }
    // The menu draws with a copy of its own, sized to the control.
    void setMenuFont(VSTGUI::CFontRef font);
    VSTGUI::CFontRef getMenuFont() const { return m_menu->getFont(); }
    void setEnabled(bool state);
    bool isEnabled() const { return m_enabled; }
    bool isHoveredLeft() const { return m_hoverLeft; }
    bool isHoveredRight() const { return m_hoverRight; }
    VSTGUI::COptionMenu& getMenu() const { return *m_menu; }

    const VSTGUI::CRect& leftThird() const { return m_leftRect; }
    const VSTGUI::CRect& middleThird() const { return m_middleRect; }
    const VSTGUI::CRect& rightThird() const { return m_rightRect; }

    void setValue(float value) override;
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CKickTwiceMenu(*this); }

private:
    static constexpr double MENU_HEIGHT = 0.7;
    static constexpr double BAR_FRACTION = 0.3;
    static constexpr double FONT_SIZE = 0.55;

    void computeRects();
    // Index / last index; 0 for a menu of fewer than two entries.
    float valueOfIndex(int32_t index) const;
    void step(int32_t delta);
    VSTGUI::CMouseEventResult openList();
    void drawChevrons(VSTGUI::CDrawContext& context, const VSTGUI::CRect& third, bool pointLeft, bool hovered) const;
    void markDirty() { CView::setDirty(true); }

    VSTGUI::SharedPointer<VSTGUI::COptionMenu> m_menu;
    VSTGUI::CRect m_leftRect;
    VSTGUI::CRect m_rightRect;
    VSTGUI::CRect m_middleRect;
    VSTGUI::CRect m_menuRect;
    VSTGUI::CRect m_cachedSize;
    VSTGUI::CColor m_colours[NUM_COLOURS];
    int32_t m_lastIndex = -1;
    bool m_hoverLeft = false;
    bool m_hoverRight = false;
    bool m_enabled = true;
};
