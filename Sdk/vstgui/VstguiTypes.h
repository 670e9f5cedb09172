/*
 * Defines value types for points, rectangles, colours, button states and draw modes, with the
 * enumerations that belong to them. The in-place methods of points and rectangles return the
 * object itself, so calls can be chained, while + and - on points give new values. A rectangle
 * stores its four edges and derives width, height and centre from them on demand. Button states
 * and draw modes wrap an int32_t of flag bits and answer questions by masking. Input is not
 * checked, so a rectangle may hold inverted edges until normalize() puts them in order.
 */
#pragma once
// Geometry, colour and event value types of the GUI kit, under the kit's own
// names. Coordinates are doubles; a view's rectangle is given in its
// parent's coordinates.

#include "Sdk/vst2/VstAbi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace VSTGUI {

using CCoord = double;
using UTF8String = std::string;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;

// Serves as a position and also as a size or distance; CRect takes it in both roles.
struct CPoint {
    CCoord x = 0.0;
    CCoord y = 0.0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}

    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& by) { return offset(by.x, by.y); }
    // Overwrites both coordinates, where offset() adds to them.
    CPoint& operator()(CCoord px, CCoord py)
    {
        x = px;
        y = py;
        return *this;
    }
    // Compares the doubles exactly, so values reached by different arithmetic can differ: 0.1 +
    // 0.2 does not equal 0.3.
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
    CPoint operator+(const CPoint& other) const { return CPoint(x + other.x, y + other.y); }
    CPoint operator-(const CPoint& other) const { return CPoint(x - other.x, y - other.y); }
    CPoint& operator+=(const CPoint& other) { return offset(other); }
    CPoint& operator-=(const CPoint& other) { return offset(-other.x, -other.y); }
};

// Because edges are stored, changing left or top alone also changes the width or height.
struct CRect {
    CCoord left = 0.0;
    CCoord top = 0.0;
    CCoord right = 0.0;
    CCoord bottom = 0.0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // The second argument is a size, not the opposite corner: origin (10, 20) with size (30, 40)
    // gives the edges 10, 20, 40, 60.
    CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    // Takes four edges, not an origin with a width and height.
    CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }

    // Negative while the edges are inverted; call normalize() first where that matters.
    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CCoord width() const { return getWidth(); }
    CCoord height() const { return getHeight(); }
    // Keeps the left edge and moves the right one.
    CRect& setWidth(CCoord w)
    {
        right = left + w;
        return *this;
    }
    CRect& setHeight(CCoord h)
    {
        bottom = top + h;
        return *this;
    }
    CPoint getTopLeft() const { return CPoint(left, top); }
    CPoint getTopRight() const { return CPoint(right, top); }
    CPoint getBottomLeft() const { return CPoint(left, bottom); }
    CPoint getBottomRight() const { return CPoint(right, bottom); }
    CPoint getCenter() const { return CPoint(left + getWidth() / 2.0, top + getHeight() / 2.0); }
    CPoint getSize() const { return CPoint(getWidth(), getHeight()); }
    // Moves just this corner. Right and bottom stay, so the size changes; moveTo() shifts the
    // whole rectangle instead.
    CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    // The top-left corner stays fixed, so a position must be set before the size if both change.
    CRect& setSize(const CPoint& size)
    {
        right = left + size.x;
        bottom = top + size.y;
        return *this;
    }

    // Opposite edges move by the same amount, which keeps the size.
    CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& by) { return offset(by.x, by.y); }
    // Moves the rectangle so that its top-left corner is at (x, y).
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    // Takes the amount off each side, so the width shrinks by twice dx: 0..10 inset by 3 becomes
    // 3..7. Inset by 6 it becomes 6..4, which is inverted and counts as empty.
    CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
    // Swaps inverted edges, after which width and height are not negative: 6..4 becomes 4..6.
    CRect& normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }
    // Each edge to the nearest whole number, halves away from zero.
    CRect& makeIntegral()
    {
        // The edges are rounded separately, so the size can change: 0.4..1.6 is 1.2 wide and
        // becomes 0..2, 2 wide.
        left = std::round(left);
        top = std::round(top);
        right = std::round(right);
        bottom = std::round(bottom);
        return *this;
    }
    // Zero or negative extent in one direction is enough, so inverted rectangles are empty too.
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges inside, right and bottom edges outside.
    bool pointInside(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: 0..10
    // and 10..20 fail at 10 > 10.
    bool rectOverlap(const CRect& o) const
    {
        return right > o.left && left < o.right && bottom > o.top && top < o.bottom;
    }
    // Cuts this rectangle down to the part it shares with the other one.
    CRect& bound(const CRect& o)
    {
        left = std::max(left, o.left);
        top = std::max(top, o.top);
        right = std::min(right, o.right);
        bottom = std::min(bottom, o.bottom);
        // Without common ground the edges would cross. 0..10 bound to 20..30 gives left 20 and
        // right 10; right is then pulled to 20, leaving zero width rather than a negative one.
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
        return *this;
    }
    // Grows to the smallest rectangle that holds both.
    CRect& unite(const CRect& o)
    {
        // An empty rectangle adds nothing. Otherwise a default one at (0, 0) would stretch the
        // result to the origin.
        if (o.isEmpty())
            return *this;
        // Starting from empty, the other rectangle is taken whole, so a default CRect can be used
        // to gather a union.
        if (isEmpty())
            return *this = o;
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
        return *this;
    }
};

// Colour channels are 8 bits each; alpha 255 is opaque.
struct CColor {
    // A default colour is opaque white.
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint8_t alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : red(r), green(g), blue(b), alpha(a) {}
    CColor& operator()(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        red = r;
        green = g;
        blue = b;
        alpha = a;
        return *this;
    }
    bool operator==(const CColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const CColor& o) const { return !(*this == o); }
    // The norm functions map 0..255 onto 0.0..1.0, so 255 gives exactly 1.0 and 127 about 0.498.
    double normRed() const { return red / 255.0; }
    double normGreen() const { return green / 255.0; }
    double normBlue() const { return blue / 255.0; }
    double normAlpha() const { return alpha / 255.0; }
};

// White with alpha 0; it differs from kWhiteCColor in alpha alone, and the two compare unequal.
constexpr CColor kTransparentCColor(255, 255, 255, 0);
constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kWhiteCColor(255, 255, 255, 255);
constexpr CColor kGreyCColor(127, 127, 127, 255);
constexpr CColor kRedCColor(255, 0, 0, 255);
constexpr CColor kGreenCColor(0, 255, 0, 255);
constexpr CColor kBlueCColor(0, 0, 255, 255);
constexpr CColor kYellowCColor(255, 255, 0, 255);
constexpr CColor kMagentaCColor(255, 0, 255, 255);
constexpr CColor kCyanCColor(0, 255, 255, 255);

// Mouse buttons and modifier keys of one event.
enum CButton : int32_t {
    // Each value is one bit, so buttons and modifiers combine in a single integer.
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
};

// Converts implicitly from an int32_t, while & and | give back plain integers rather than another
// state.
class CButtonState {
public:
    CButtonState(int32_t state = 0) : m_state(state) {}
    int32_t operator()() const { return m_state; }
    CButtonState& operator=(int32_t state)
    {
        m_state = state;
        return *this;
    }
    bool operator==(const CButtonState& o) const { return m_state == o.m_state; }
    bool operator!=(const CButtonState& o) const { return m_state != o.m_state; }
    int32_t operator&(int32_t mask) const { return m_state & mask; }
    int32_t operator|(int32_t mask) const { return m_state | mask; }
    // Strips modifiers and the double-click bit: kLButton | kShift is 18 and yields 2, which is
    // kLButton.
    int32_t getButtonState() const { return m_state & (kLButton | kMButton | kRButton | kButton4 | kButton5); }
    int32_t getModifierState() const { return m_state & (kShift | kControl | kAlt | kApple); }
    // Tests one bit, so it is also true while other buttons or modifiers are set.
    bool isLeftButton() const { return (m_state & kLButton) != 0; }
    bool isRightButton() const { return (m_state & kRButton) != 0; }
    bool isDoubleClick() const { return (m_state & kDoubleClick) != 0; }

private:
    int32_t m_state;
};

// Compare results by name: kMouseEventNotHandled is 2 and would count as true in a plain
// condition.
enum CMouseEventResult {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents,
};

enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY };

// Names cursors without reference to a window system; the X11 back end translates them in
// cursorShape().
enum CCursorType {
    kCursorDefault = 0,
    kCursorWait,
    kCursorHSize,
    kCursorVSize,
    kCursorSizeAll,
    kCursorNESWSize,
    kCursorNWSESize,
    kCursorCopy,
    kCursorNotAllowed,
    kCursorHand,
};

enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };

// Draw-mode bits: kAliasing is 0; kNonIntegralMode keeps coordinates as
// given instead of moving lines onto pixel centres.
enum CDrawModeFlags : int32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
    kNonIntegralMode = 0x00010000,
};

class CDrawMode {
public:
    CDrawMode(int32_t mode = kAliasing) : m_mode(mode) {}
    int32_t operator()() const { return m_mode; }
    bool antiAliased() const { return (m_mode & kAntiAliasing) != 0; }
    // True when the flag is absent, so the default mode 0 is integral and not anti-aliased.
    bool integral() const { return (m_mode & kNonIntegralMode) == 0; }
    bool operator==(const CDrawMode& o) const { return m_mode == o.m_mode; }

private:
    int32_t m_mode;
};

// Faces combine as bits. kNormalFace is 0, so it cannot be tested with a mask, only by comparing.
enum CTxtFace : int32_t {
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4,
};

// Styles shared by the kit's controls (sliders, value displays, menus).
enum CControlStyle : int32_t {
    // The values are separate bits, to be combined with |. Bit 14 has no name here.
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kShadowText = 1 << 2,
    kLeft = 1 << 3,
    kRight = 1 << 4,
    kTop = 1 << 5,
    kBottom = 1 << 6,
    k3DIn = 1 << 7,
    k3DOut = 1 << 8,
    kPopupStyle = 1 << 9,
    kCheckStyle = 1 << 10,
    kMultipleCheckStyle = 1 << 11,
    kNoTextStyle = 1 << 12,
    kNoDrawStyle = 1 << 13,
    kRoundRectStyle = 1 << 15,
    kNoFrame = 1 << 16,
};

// A key as the host's editor calls and our own window deliver it: the
// interface's own record (character is the Unicode code point, 0 for keys
// without one; virt one of the VKEY codes below; modifier a set of MODIFIER
// bits). One type for both, so an editor hands the host's keys on unchanged
// and a file that sees both the interface and the kit has one meaning of
// each name.
using ::VstKeyCode;
using ::VstModifierKey;
using ::MODIFIER_SHIFT;
using ::MODIFIER_ALTERNATE;
using ::MODIFIER_COMMAND;
using ::MODIFIER_CONTROL;

// Numbering starts at 1, which leaves 0 to mean no virtual key, as virtualKeyOf() in the X11 back
// end returns it. The values follow on from each other, so an entry inserted in the middle would
// renumber those after it and break agreement with the codes a host sends.
enum VstVirtualKey : unsigned char {
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE,
};

} // namespace VSTGUI
