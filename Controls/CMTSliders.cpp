/*
 * Shows twelve note offsets as cells and bars and turns mouse and wheel input into tagged edits of
 * one slider. A press on a note lends the slider that note's tag and value and forwards the mouse
 * to it; the release copies the slider's value back into m_values and brings the grid back.
 * m_cents is a whole-number copy of m_values, refreshed by drawing and by the reset, rotate and
 * preset clicks. Hit testing uses the rectangles of the last draw. The slider is attached by hand,
 * so its painting, dirty state and mouse input all pass through this view.
 */
#include "Controls/CMTSliders.h"

#include "Controls/CSliderFlat.h"
#include "Editor/EditorFontSet.h"
#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

const char* const CMTSliders::kNoteNames[NOTES] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Indexed by note like kNoteNames. The E entry of -14 cents, for example, becomes the value 86 x
// 0.005 = 0.43 when the preset is loaded.
const int CMTSliders::kPureTonesCents[NOTES] = {0, 12, 4, -6, -14, -2, -10, 2, 14, -16, 17, -12};

namespace {

// The drawing unit as a share of the view's width. Fonts, title positions and corner boxes are
// multiples of it, so they do not react to a change of height alone.
constexpr double UNIT_SHARE = 0.00235;
constexpr float CENTS_SNAP = 1e-3f;

// The inverse of centsOf for whole cents: -100 gives 0, 0 gives 0.5 and +100 gives 1.
float valueOfCents(int cents)
{
    return float(cents + 100) * 0.005f;
}

} // namespace

CMTSliders::CMTSliders(const CRect& size, IControlListener* listener, const int32_t (&tags)[NOTES],
    EditorFontSet* fonts, const ControlColourBlock* colours)
    : CView(size)
    , m_colours(colours)
    , m_fontSet(fonts)
{
    std::memcpy(m_tags, tags, sizeof m_tags);
    // The values start at 0, so every entry starts at -100 cents until the owner sets the notes
    // and a draw refreshes the cents.
    for (int note = 0; note < NOTES; ++note)
        m_cents[note] = centsOf(m_values[note]);
    // Must run before the slider is built, because getSliderRect and the slider's size argument
    // read the cached width and height.
    cacheSize();
    m_slider = new CSliderFlat(getSliderRect(), listener, m_tags[0], 0.5 * m_height, fonts, colours);
    // Attached from the start: attached() and removed() both detach the slider first and then
    // attach it again, so they count on finding it attached.
    m_slider->attached(this);
    m_slider->setVisible(false);
    m_slider->setMouseEnabled(false);
    if (m_fontSet)
        m_fontSet->getFont();
}

// The two font copies are left out; sizedFont makes them anew at the first draw of the copy.
CMTSliders::CMTSliders(const CMTSliders& other)
    : CView(other)
    , m_selected(other.m_selected)
    , m_editing(other.m_editing)
    , m_slider(other.m_slider)
    , m_rotateRect(other.m_rotateRect)
    , m_presetRect(other.m_presetRect)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_unit(other.m_unit)
    , m_colours(other.m_colours)
    , m_fontSet(other.m_fontSet)
{
    std::memcpy(m_values, other.m_values, sizeof m_values);
    std::memcpy(m_cents, other.m_cents, sizeof m_cents);
    std::memcpy(m_tags, other.m_tags, sizeof m_tags);
    std::copy(other.m_cellRects, other.m_cellRects + NOTES, m_cellRects);
    std::copy(other.m_barRects, other.m_barRects + NOTES, m_barRects);
    // Takes a reference for this copy, to match the forget() that each destructor calls on the
    // shared slider.
    m_slider->remember();
}

CMTSliders::~CMTSliders()
{
    if (m_slider->isAttached())
        m_slider->removed(this);
    m_slider->forget();
}

// Converts to cents, snaps to a whole number when very close and otherwise cuts the fraction off.
// 0.498 is -0.4 cents and gives 0; 0.4925 is -1.5 cents and gives -1.
int CMTSliders::centsOf(float value)
{
    const float cents = value * 200.0f - 100.0f;
    const float whole = std::round(cents);
    if (std::fabs(cents - whole) < CENTS_SNAP)
        return int(whole);
    return int(cents);
}

void CMTSliders::setNoteValue(int note, float value)
{
    if (note < 0 || note >= NOTES)
        return;
    // The listener is not told, and m_cents keeps its old number until the next drawSliders. The
    // value is stored as given, without a range check.
    m_values[note] = value;
    setDirty(true);
}

void CMTSliders::setSliderLabel(const char* text)
{
    m_slider->setLabel(text);
    m_slider->setDirty(true);
    setDirty(true);
}

void CMTSliders::cacheSize()
{
    m_width = getViewSize().getWidth();
    m_height = getViewSize().getHeight();
    m_unit = UNIT_SHARE * m_width;
}

// The middle half of the width and the lower half of the height, from the cached size: a 400 x 200
// view at the origin gives (100, 100, 300, 200).
CRect CMTSliders::getSliderRect() const
{
    const CRect& box = getViewSize();
    return CRect(box.left + 0.25 * m_width, box.top + 0.5 * m_height, box.left + 0.75 * m_width, box.top + m_height);
}

// Refreshes only the cached size. The cells and bars follow at the next draw, and the slider is
// moved at the next press on a note.
void CMTSliders::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
    cacheSize();
    setDirty(true);
}

void CMTSliders::setVisible(bool state)
{
    CView::setVisible(state);
    setDirty(true);
}

// The slider's flag counts only while editing, since draw() does not paint the slider otherwise
// and a leftover flag would keep this view dirty.
bool CMTSliders::isDirty() const
{
    // The slider is no child of a container: its changes show through this view.
    return CView::isDirty() || (m_editing && m_slider->isDirty());
}

bool CMTSliders::attached(CView* parent)
{
    if (!CView::attached(parent))
        return false;
    // Attached again so that the slider's edits reach the frame's editor.
    m_slider->removed(this);
    m_slider->attached(this);
    return true;
}

bool CMTSliders::removed(CView* parent)
{
    // An open edit is closed first, while the slider is still attached and this view can still
    // reach the frame to reset the cursor.
    if (m_editing)
        endEditing();
    m_slider->removed(this);
    const bool wasAttached = CView::removed(parent);
    m_slider->attached(this);
    return wasAttached;
}

// Places the notes on a grid of 6.5 by 6.5 cells. Odd notes sit half a column to the right and one
// row up, so in a 650 x 325 view at the origin C gets (0, 275, 100, 325), C# gets (50, 225, 150,
// 275), and B ends exactly at the right edge. All bars share one top and height above both rows;
// being 0.4 of a column wide with centres 0.5 apart, they never overlap.
void CMTSliders::layout()
{
    const CRect& box = getViewSize();
    const double a = m_height / 6.5;
    const double b = m_width / 6.5;
    for (int note = 0; note < NOTES; ++note) {
        const bool upper = note % 2 == 1;
        const double column = upper ? (note - 1) / 2 + 0.5 : note / 2;
        const double left = box.left + column * b;
        const double bottom = upper ? box.bottom - a : box.bottom;
        m_cellRects[note] = CRect(left, bottom - a, left + b, bottom);
        const double centre = left + 0.5 * b;
        m_barRects[note] = CRect(centre - 0.2 * b, box.bottom - 4.5 * a, centre + 0.2 * b, box.bottom - 2.0 * a);
    }
    const double box32 = 32.0 * m_unit;
    m_rotateRect = CRect(box.left, box.top, box.left + box32, box.top + box32);
    m_presetRect = CRect(box.right - box32, box.top, box.right, box.top + box32);
}

void CMTSliders::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const double u = m_unit;
    // Laid out at every draw, before anything reads the rectangles, so that the mouse handlers
    // test what is on screen.
    layout();
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect clip(box.left - 1.0, box.top, box.right + 1.0, box.bottom);
    // Intersected with the clip found on entry, so the extra unit at each side cannot paint
    // outside the area being redrawn. The old clip is put back at the end.
    clip.bound(oldClip);
    context->setClipRect(clip);
    context->setFillColor(m_colours->controlBackground);
    context->drawRect(CRect(box.left, box.top, box.right, box.top + 102.0 * u), kDrawFilled);

    if (m_editing) {
        context->setDrawMode(kAliasing);
        context->setLineWidth(1.0);
        context->setFrameColor(m_colours->highlightFrame);
        context->setFontColor(m_colours->activeValueFont);
        context->setFont(sizedFont(m_textFont, 29.0 * u));
        char title[64];
        // Indexes the names with m_selected, so that must be a note from 0 to 11 whenever
        // m_editing is set; -1 is for the grid only.
        std::snprintf(title, sizeof title, "Change offset for  %s  notes", kNoteNames[m_selected]);
        TextAnchor::drawString(*context, title, CPoint(box.left + 14.0 * u, box.top + 29.0 * u), TEXT_ANCHOR_KIT);
        TextAnchor::drawString(*context, "drag up-down or left-right ", CPoint(box.left + 14.0 * u, box.top + 56.0 * u),
            TEXT_ANCHOR_KIT);
        m_slider->drawRect(context, m_slider->getViewSize());
    } else {
        context->setFontColor(m_colours->activeValueFont);
        context->setFont(sizedFont(m_titleFont, 26.0 * u));
        context->drawString("microtuning", CRect(box.left, box.top, box.right, box.top + 29.0 * u), kCenterText);
        // Has to come before the corner labels: they are drawn with the text font and size that
        // drawSliders leaves in the context.
        drawSliders(*context);
        context->setDrawMode(kAntiAliasing);
        context->setFillColor(m_colours->sliderTrackBack);
        context->drawRect(m_rotateRect, kDrawFilled);
        context->drawRect(m_presetRect, kDrawFilled);
        context->drawString(">>", m_rotateRect, kCenterText);
        context->drawString("PT", m_presetRect, kCenterText);
    }
    context->setClipRect(oldClip);
    setDirty(false);
}

void CMTSliders::drawSliders(CDrawContext& context)
{
    const double u = m_unit;
    const double a = m_height / 6.5;
    context.setDrawMode(kAliasing);
    context.setLineWidth(1.0);
    context.setLineStyle(kLineSolid);
    context.setFrameColor(m_colours->highlightFrame);
    context.setFontColor(m_colours->activeValueFont);
    context.setFont(sizedFont(m_textFont, 29.0 * u));
    for (int note = 0; note < NOTES; ++note) {
        context.setFillColor(m_colours->controlBackground);
        context.drawRect(m_cellRects[note], kDrawFilledAndStroked);
        m_cents[note] = centsOf(m_values[note]);
        char cents[16];
        std::snprintf(cents, sizeof cents, "%d", m_cents[note]);
        context.drawString(cents, m_cellRects[note], kCenterText);
        // Goes by the shown cents, so 0.498 counts as zero here, while the marker width below asks
        // for exactly 0.5.
        context.setFillColor(m_cents[note] == 0 ? m_colours->sliderTrackFront : m_colours->controlBackground);
        context.drawRect(m_barRects[note], kDrawFilledAndStroked);
    }
    // The zero line runs through the middle of the first bar and fits all of them, because layout
    // gives them the same height and position.
    const double middle = m_barRects[0].top + 0.5 * m_barRects[0].getHeight();
    context.drawLine(CPoint(m_barRects[0].left, middle), CPoint(m_barRects[NOTES - 1].right, middle));

    context.setDrawMode(kAntiAliasing);
    context.setFrameColor(m_colours->controlActive);
    for (int note = 0; note < NOTES; ++note) {
        const CRect& bar = m_barRects[note];
        const float value = m_values[note];
        // The marker of an untuned note is thinner.
        context.setLineWidth(value == 0.5f ? u + 0.5 : u + 2.0);
        // Value 0 puts the marker on the bar's bottom edge and value 1 stops just short of the
        // top: with a = 50 the bar is 125 high and the marker offsets are 125 and 2.5.
        const double y = bar.top + 2.5 * a * (1.0 - 0.98 * value);
        const double centre = bar.left + 0.5 * bar.getWidth();
        context.drawLine(CPoint(bar.left + 1.0, y), CPoint(bar.right - 1.0, y));
        context.drawLine(CPoint(centre, middle), CPoint(centre, y));
    }
    // Each name centred over its bar, in a size at which the widest ("C#")
    // keeps a gap to its neighbours, whose bars stand half a cell apart.
    const double pitch = 0.5 * m_width / 6.5;
    const double gap = std::max(1.0, 2.0 * u);
    double size = 29.0 * u;
    context.setFont(sizedFont(m_textFont, size));
    const double widest = context.getStringWidth("C#");
    // In a 650 wide view the pitch is 50 and the gap about 3.1, so a measured width of 60 scales
    // the size by 46.9 / 60, from 44.3 to about 34.7. A zero width is left alone, as it would be
    // the divisor.
    if (widest > pitch - gap && widest > 0.0) {
        size *= (pitch - gap) / widest;
        context.setFont(sizedFont(m_textFont, size));
    }
    for (int note = 0; note < NOTES; ++note) {
        const CRect& bar = m_barRects[note];
        const double width = context.getStringWidth(kNoteNames[note]);
        TextAnchor::drawString(context, kNoteNames[note],
            CPoint(bar.left + 0.5 * bar.getWidth() - 0.5 * width, bar.top - 2.0), TEXT_ANCHOR_KIT);
    }
}

CFontRef CMTSliders::sizedFont(SharedPointer<CFontDesc>& copy, double size)
{
    if (!m_fontSet)
        return nullptr;
    CFontRef shared = m_fontSet->getFont();
    // Each slot keeps one font object, remade only when the font set's name changes. Sizing a slot
    // again alters the same object that an earlier call returned.
    if (!copy || copy->getName() != shared->getName())
        copy = owned(new CFontDesc(shared->getName().c_str(), size, kNormalFace));
    copy->setSize(size);
    return copy;
}

// Tests bar and cell of each note in ascending order, and the first match wins.
int CMTSliders::noteAt(const CPoint& where) const
{
    for (int note = 0; note < NOTES; ++note)
        if (m_barRects[note].pointInside(where) || m_cellRects[note].pointInside(where))
            return note;
    return -1;
}

// Leaves the slider with this note's tag and value, so whoever uses the slider next must set both
// first, as onMouseDown and onWheel do.
void CMTSliders::reportValue(int note)
{
    // The tag first, so that begin and end edit both name the note's parameter.
    m_slider->setTag(m_tags[note]);
    m_slider->beginEdit();
    m_slider->setValue(m_values[note]);
    m_slider->valueChanged();
    m_slider->endEdit();
}

void CMTSliders::reportAll()
{
    for (int note = 0; note < NOTES; ++note)
        reportValue(note);
}

// Closes the slider's edit and restores the grid state, but does not store the slider's value;
// onMouseUp does that before calling.
void CMTSliders::endEditing()
{
    m_slider->endEdit();
    m_slider->setMouseEnabled(false);
    m_slider->setVisible(false);
    m_editing = false;
    setMouseEnabled(true);
    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorDefault);
}

CMouseEventResult CMTSliders::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Tested before the button, so Ctrl resets with any button and anywhere in the view. All
    // twelve values are in place before the first report, so a listener that reads them back sees
    // the finished set.
    if (buttons.getModifierState() & kControl) {
        m_editing = false;
        for (int note = 0; note < NOTES; ++note) {
            m_values[note] = 0.5f;
            m_cents[note] = 0;
        }
        invalid();
        reportAll();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;
    if (m_rotateRect.pointInside(where)) {
        const float lastValue = m_values[NOTES - 1];
        const int lastCents = m_cents[NOTES - 1];
        // Runs downward so that each source is read before it is overwritten. With C 0, C# 12 and
        // B -12, the result is C -12, C# 0 and D 12.
        for (int note = NOTES - 1; note > 0; --note) {
            m_values[note] = m_values[note - 1];
            m_cents[note] = m_cents[note - 1];
        }
        m_values[0] = lastValue;
        m_cents[0] = lastCents;
        invalid();
        reportAll();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (m_presetRect.pointInside(where)) {
        for (int note = 0; note < NOTES; ++note) {
            // The cents are written along with the values, so getCents is right even before the
            // next draw.
            m_cents[note] = kPureTonesCents[note];
            m_values[note] = valueOfCents(kPureTonesCents[note]);
        }
        invalid();
        reportAll();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const int note = noteAt(where);
    if (note < 0)
        return kMouseEventNotHandled;

    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorSizeAll);
    m_editing = true;
    invalid();
    m_selected = note;
    // Tag and value go in before the mouse-down opens the edit; otherwise the listener would hear
    // it under the tag of the note used before.
    m_slider->setTag(m_tags[note]);
    m_slider->setValue(m_values[note]);
    m_slider->setMouseEnabled(true);
    m_slider->setViewSize(getSliderRect());
    m_slider->setMouseableArea(getSliderRect());
    m_slider->setVisible(true);
    // The slider's own mouse-down begins the one edit of this gesture.
    const CMouseEventResult down = m_slider->onMouseDown(where, buttons);
    if (down == kMouseDownEventHandledButDontNeedMovedOrUpEvents) {
        // A double click set the default and closed the gesture already;
        // a move would only drag the value back to where it was.
        m_values[note] = m_slider->getValue();
        // Undoes the editing state by hand instead of calling endEditing, whose endEdit would be a
        // second end for a gesture that is already closed.
        m_selected = -1;
        m_editing = false;
        m_slider->setMouseEnabled(false);
        m_slider->setVisible(false);
        if (CFrame* frame = getFrame())
            frame->setCursor(kCursorDefault);
        invalid();
        return down;
    }
    m_slider->valueChanged();
    // Off for the length of the drag; endEditing turns it on again, and without that the view
    // would stay deaf to clicks.
    setMouseEnabled(false);
    return m_slider->onMouseMoved(where, buttons);
}

CMouseEventResult CMTSliders::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!m_editing)
        return kMouseEventNotHandled;
    // During the drag only the slider holds the new value; getNoteValue returns the old one until
    // the button is released.
    const CMouseEventResult result = m_slider->onMouseMoved(where, buttons);
    if (m_slider->isDirty())
        invalid();
    return result;
}

CMouseEventResult CMTSliders::onMouseUp(CPoint&, const CButtonState&)
{
    if (m_editing) {
        m_slider->valueChanged();
        // The value must be stored before m_selected is cleared, since that is the only record of
        // which note was dragged.
        if (m_selected >= 0)
            m_values[m_selected] = m_slider->getValue();
        m_selected = -1;
        endEditing();
    }
    invalid();
    return kMouseEventHandled;
}

bool CMTSliders::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
    const CButtonState& buttons)
{
    // During a drag the wheel is ignored, because the slider is then lent to the dragged note.
    const int note = m_editing ? -1 : noteAt(where);
    if (note < 0)
        return false;
    m_slider->setTag(m_tags[note]);
    m_slider->setValue(m_values[note]);
    // The slider is normally closed to the mouse, so it is opened just for this one step.
    m_slider->setMouseEnabled(true);
    m_slider->onWheel(where, axis, distance, buttons);
    m_slider->setMouseEnabled(false);
    if (m_slider->getValue() != m_values[note]) {
        m_values[note] = m_slider->getValue();
        invalid();
    }
    // A wheel turn over a note counts as handled even when the value did not move, for instance at
    // the end of the range.
    return true;
}

bool CMTSliders::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CMTSliders") == 0 || CView::isTypeOf(name);
}
