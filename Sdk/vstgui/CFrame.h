#pragma once
// The frame: the top container, bound to a window of the host. It routes
// mouse, wheel and key events to its views (the modal view alone while one
// is set), keeps the focus view and the cursor, fires timers and redraws the
// invalid region at idle. Drawing always goes into the frame's back buffer
// (an image surface): with an X11 window the buffer is then copied to the
// window; without one the buffer is the result (tests and offscreen use).

#include "Sdk/vstgui/CVSTGUITimer.h"
#include "Sdk/vstgui/CViewContainer.h"

#include <functional>
#include <memory>

namespace VSTGUI {

class CFrame;
class COptionMenu;
class CNewFileSelector;

// The host's knob mode (effSetEditKnobMode), the interface's own values.
using CKnobMode = ::VstKnobMode;
using ::kCircularMode;
using ::kRelativCircularMode;
using ::kLinearMode;

// What the frame asks of the plug-in's editor.
class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return kCircularMode; }
    virtual void beginEdit(int32_t /*index*/) {}
    virtual void endEdit(int32_t /*index*/) {}
    // The frame resizes only when this answers true.
    virtual bool beforeSizeChange(const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }
    virtual CFrame* getFrame() const { return m_frame; }

protected:
    CFrame* m_frame = nullptr;
};

enum class PlatformType { kDefaultNative = 0, kX11Window };

// A window the frame lives in.
class IPlatformFrame {
public:
    virtual ~IPlatformFrame() = default;
    // Reads the window's pending events and hands them to the frame.
    virtual void processEvents() = 0;
    // Copies the given frame areas of the back buffer to the window.
    virtual void present(const std::vector<CRect>& areas, const IPlatformBitmap& backBuffer) = 0;
    virtual bool setSize(const CRect& size) = 0;
    virtual void setCursor(CCursorType cursor) = 0;
    // Handles events until done() answers true; false when the window is gone.
    virtual bool runModalLoop(const std::function<bool()>& done) = 0;
    virtual void takeKeyboardFocus() {}
    virtual void* getNativeWindow() const = 0;
};

class CFrame : public CViewContainer {
public:
    static constexpr uint32_t kDoubleClickTimeMs = 400;
    static constexpr CCoord kDoubleClickDistance = 4.0;

    CFrame(const CRect& size, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    // Opens an X11 child window of the given parent window (its id).
    bool open(void* parentWindow, PlatformType type = PlatformType::kDefaultNative);
    // Closes the window only; the frame itself goes with its last reference.
    void close();
    bool isOpen() const { return m_platform != nullptr; }
    void* getSystemWindow() const { return m_platform ? m_platform->getNativeWindow() : nullptr; }
    IPlatformFrame* getPlatformFrame() const { return m_platform.get(); }
    // For tests: a window made elsewhere.
    void setPlatformFrame(std::unique_ptr<IPlatformFrame> platform) { m_platform = std::move(platform); }

    VSTGUIEditorInterface* getEditor() const { return m_editor; }

    // Reads window events, fires timers, invalidates dirty views and redraws.
    void idle();
    // Draws the invalid region into the back buffer (and to the window).
    void render();
    // Fires due timers and redraws; what a nested event loop does between events.
    void serviceTimersAndRedraw();
    const IPlatformBitmap* getBackBuffer() const { return m_backBuffer; }

    // Asks the editor, then the window; false when either refuses or the size
    // is already the frame's.
    bool setSize(CCoord width, CCoord height);

    // At most one modal view; a new one is refused while one is set. The
    // frame holds one counted reference to its modal view: setting a view
    // takes one, setting null (or removing the view, or the frame's end)
    // releases it. Whoever made the view decides whether it keeps its own.
    // A press outside the modal view goes to its onMouseDownOutside and then
    // to the views under it only when that closed the modal view.
    bool setModalView(CView* view);
    CView* getModalView() const { return m_modalView; }

    void setFocusView(CView* view);
    CView* getFocusView() const { return m_focusView; }

    void setCursor(CCursorType cursor);
    CCursorType getCursor() const { return m_cursor; }

    // The last mouse position inside the frame; false when unknown.
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const { return m_currentButtons; }

    void beginEdit(int32_t tag);
    void endEdit(int32_t tag);

    // A view shown above everything, modal view included (open pop-up lists).
    void setPopupView(CView* view);
    CView* getPopupView() const { return m_popupView; }
    bool runModalLoop(const std::function<bool()>& done);

    // Timers whose listener is not a view of this frame.
    void addTimer(CVSTGUITimer* timer);
    void removeTimer(CVSTGUITimer* timer);
    // The clock timers and double-clicks are measured with (milliseconds).
    void setTimeSource(std::function<uint64_t()> clock) { m_clock = std::move(clock); }
    uint64_t now() const;

    void setTextRectRule(ITextRectRule* rule) { m_textRule = rule; }
    ITextRectRule* getTextRectRule() const { return m_textRule; }

    // Test hooks. A menu chooser picks the entry a pop-up list would return
    // (-1: closed without a choice); a file chooser answers for a file selector.
    using MenuChooser = std::function<int32_t(COptionMenu& menu)>;
    using FileChooser = std::function<bool(CNewFileSelector& selector, std::vector<std::string>& chosen)>;
    void setMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }
    const MenuChooser& getMenuChooser() const { return m_menuChooser; }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    const FileChooser& getFileChooser() const { return m_fileChooser; }

    // Events from the window (or a test), in frame coordinates. Double-clicks
    // are made here from two presses of one button close in time and place.
    void platformOnMouseDown(const CPoint& where, CButtonState buttons, uint64_t timeMs);
    void platformOnMouseUp(const CPoint& where, CButtonState buttons);
    void platformOnMouseMoved(const CPoint& where, CButtonState buttons);
    void platformOnMouseExited();
    void platformOnWheel(const CPoint& where, CMouseWheelAxis axis, float distance, CButtonState buttons);
    int32_t platformOnKeyDown(VstKeyCode& key);
    int32_t platformOnKeyUp(VstKeyCode& key);

    // CView and CViewContainer.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
        const CButtonState& buttons) override;
    using CViewContainer::onWheel;
    int32_t onKeyDown(VstKeyCode& key) override;
    int32_t onKeyUp(VstKeyCode& key) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidRect(const CRect& rect) override;
    void invalid() override { invalidRect(m_size); }
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return nullptr; }

    // Told by views.
    void onViewRemoved(CView* view);
    void onViewHidden(CView* view);
    const std::vector<CView*>& getMouseViews() const { return m_mouseViews; }

private:
    void checkMouseViews(const CPoint& where, const CButtonState& buttons);
    void clearMouseViews(bool sendExit);
    void fireTimers();
    CMouseEventResult routeToModalView(CPoint& where, const CButtonState& buttons);

    VSTGUIEditorInterface* m_editor;
    std::unique_ptr<IPlatformFrame> m_platform;
    CView* m_modalView = nullptr;
    CView* m_focusView = nullptr;
    CView* m_popupView = nullptr;
    CView* m_modalMouseDownView = nullptr;
    std::vector<CView*> m_mouseViews;
    std::vector<CRect> m_invalidRects;
    std::vector<CVSTGUITimer*> m_timers;
    SharedPointer<IPlatformBitmap> m_backBuffer;
    std::function<uint64_t()> m_clock;
    ITextRectRule* m_textRule = nullptr;
    MenuChooser m_menuChooser;
    FileChooser m_fileChooser;
    CCursorType m_cursor = kCursorDefault;
    CPoint m_mousePosition;
    bool m_mousePositionKnown = false;
    CButtonState m_currentButtons;
    CPoint m_lastPressPosition;
    uint64_t m_lastPressTimeMs = 0;
    int32_t m_lastPressButton = 0;
    bool m_inIdle = false;
};

// Creates the X11 window of a frame; defined by the X11 back end.
std::unique_ptr<IPlatformFrame> createX11PlatformFrame(CFrame* frame, unsigned long parentWindow);

} // namespace VSTGUI
