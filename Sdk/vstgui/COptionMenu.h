#pragma once
// Option menus: a value display showing its current entry; a click opens the
// list of entries as a view above everything else in our own window (no
// system menu) and waits for a choice in a nested event loop. The frame's
// menu chooser, when set, answers instead (tests). The value is the current
// entry's index, separators counted.

#include "Sdk/vstgui/CParamDisplay.h"

namespace VSTGUI {

class CMenuItem : public CBaseObject {
public:
    enum Flags : int32_t { kNoFlags = 0, kDisabled = 1 << 0, kTitle = 1 << 1, kChecked = 1 << 2, kSeparator = 1 << 3 };

    explicit CMenuItem(UTF8StringPtr title, int32_t tag = -1, int32_t flags = kNoFlags);

    void setTitle(UTF8StringPtr title) { m_title = title ? title : ""; }
    const UTF8String& getTitle() const { return m_title; }
    void setTag(int32_t tag) { m_tag = tag; }
    int32_t getTag() const { return m_tag; }
    void setEnabled(bool state) { state ? m_flags &= ~kDisabled : m_flags |= kDisabled; }
    bool isEnabled() const { return (m_flags & kDisabled) == 0; }
    void setChecked(bool state) { state ? m_flags |= kChecked : m_flags &= ~kChecked; }
    bool isChecked() const { return (m_flags & kChecked) != 0; }
    void setIsTitle(bool state) { state ? m_flags |= kTitle : m_flags &= ~kTitle; }
    bool isTitle() const { return (m_flags & kTitle) != 0; }
    bool isSeparator() const { return (m_flags & kSeparator) != 0; }
    bool isTypeOf(IdStringPtr name) const override;

private:
    UTF8String m_title;
    int32_t m_tag;
    int32_t m_flags;
};

class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
        CBitmap* backgroundWhenClicked = nullptr, int32_t style = 0);
    COptionMenu(const COptionMenu& other);

    // The menu takes over the item's reference. Only addSeparator (or the
    // separator flag) makes a separator: an entry titled "-" is a plain entry,
    // since menus list presets and themes by name and their indices must
    // stay the managers' indices.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addEntry(UTF8StringPtr title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(m_items.size()); }
    CMenuItem* getEntry(int32_t index) const;
    CMenuItem* getCurrent() const { return getEntry(m_currentIndex); }
    // Without counting separators, the index among the real entries.
    int32_t getCurrentIndex(bool countSeparator = false) const;
    bool setCurrent(int32_t index, bool countSeparator = true);
    bool checkEntry(int32_t index, bool state);
    bool checkEntryAlone(int32_t index);
    bool isCheckEntry(int32_t index) const;
    int32_t getLastResult() const { return m_lastResult; }

    // Opens the list and waits for the choice; true when an entry was chosen
    // (it becomes current and the listener is told inside an edit).
    virtual bool popup();
    // Where the open list lies and where its entries are, in frame coordinates.
    CRect getPopupRect();
    CRect getPopupEntryRect(int32_t index);
    CCoord getPopupEntryHeight() const;

    void setValue(float value) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void takeFocus() override {}
    void looseFocus() override {}

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new COptionMenu(*this); }

private:
    bool choose(int32_t index);

    std::vector<SharedPointer<CMenuItem>> m_items;
    SharedPointer<CBitmap> m_backgroundWhenClicked;
    int32_t m_currentIndex = -1;
    int32_t m_lastResult = -1;
};

} // namespace VSTGUI
