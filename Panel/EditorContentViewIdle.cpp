// The content view's idle refresh: engine displays, hover help and the
// first-run message. Runs at every host idle, so it allocates nothing and
// marks a view dirty only when what it shows changed.
#include "Panel/EditorContentView.h"

#include "Controls/CEnvDisplay.h"
#include "Controls/CPlotDisplay.h"
#include "Controls/CSimpleLabel.h"
#include "Controls/CStereoPeaksView.h"
#include "Controls/CStereoWavsView.h"
#include "Controls/CToolTip.h"
#include "Editor/cCustomDialogue.h"
#include "Editor/ModalViews.h"
#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Panel/EditorConfiguration.h"
#include "Panel/PanelHelpTexts.h"
#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/COptionMenu.h"

#include <cstring>

using namespace VSTGUI;

namespace {

namespace Id = ParameterId;

constexpr const char* FIRST_RUN_PICTURE = "Docs+PNGs/first_run_msg.png";
// Pop-up menus below this tag are the modulation target menus.
constexpr int32_t TARGET_MENU_TAGS = 4;

// Compares at most LINE_SIZE - 1 characters per line, leaving the last byte, the terminator's
// place, out of it. One differing line is enough for updateHoverHelp to replace the whole text.
bool sameText(const ToolTipText& a, const ToolTipText& b)
{
    for (int line = 0; line < ToolTipText::NUM_LINES; ++line) {
        if (std::strncmp(a.lines[line], b.lines[line], ToolTipText::LINE_SIZE - 1) != 0)
            return false;
    }
    return true;
}

// The box from the top-left corner of the first rectangle to the bottom-right
// corner of the second.
CRect spanOf(const CRect& first, const CRect& last)
{
    // Spans the gap between the two rectangles as well, so a row of sliders counts as one area.
    // The result is only a proper box when the first lies above and to the left of the last.
    return CRect(first.left, first.top, last.right, last.bottom);
}

} // namespace

// A label is null until the panel has created it, so a caller checks the result even for 0 to 2.
CSimpleLabel* EditorContentView::getReadoutLabel(int32_t readout) const
{
    switch (readout) {
    case 0:
        return m_aftertouchLabel;
    case 1:
        return m_modWheelLabel;
    case 2:
        return m_pitchBendLabel;
    default:
        return nullptr;
    }
}

void EditorContentView::idle()
{
    // Without a frame nothing below runs, and the first-run flag stays set until an idle that has
    // one.
    if (!m_frame)
        return;
    // The help comes before the first-run message, so the message's modal view can first hold the
    // help back at the next idle.
    updateHoverHelp(m_frame);
    readEngineDisplays();
    handleFirstRun();
}

void EditorContentView::readEngineDisplays()
{
    if (m_displayBuffer) {
        if (m_peaks && m_displayBuffer->arePeaksReady()) {
            float left = 0.0f;
            float right = 0.0f;
            m_displayBuffer->readPeaks(left, right);
            m_peaks->setLevels(left, right);
        }
        // The three readouts are fetched in one call, so they are read only when all three labels
        // exist; with one missing, none is updated.
        if (m_aftertouchLabel && m_modWheelLabel && m_pitchBendLabel && m_displayBuffer->areReadoutsReady()) {
            uint8_t aftertouch = 0;
            uint8_t modWheel = 0;
            int32_t pitchBend = 0;
            m_displayBuffer->readReadouts(aftertouch, modWheel, pitchBend);
            m_aftertouchLabel->setIntValue(aftertouch);
            m_modWheelLabel->setIntValue(modWheel);
            m_pitchBendLabel->setIntValue(pitchBend);
        }
        if (m_scope) {
            int32_t writeIndex = 0;
            // The ring holds atomics and is handed on with its write index, which tells setSamples
            // where the newest sample lies. The index also serves as the change mark: equal to the
            // last copy means nothing to do, and the -1 set for a new view forces the first copy.
            const std::atomic<float>* ring = m_displayBuffer->getScope(writeIndex);
            // A ring that was not written since the last copy shows the same.
            if (writeIndex != m_lastScopeIndex) {
                m_scope->setSamples(ring, writeIndex);
                m_lastScopeIndex = writeIndex;
            }
        }
    }
    if (m_curveBuffer) {
        if (m_eqPlot) {
            const float* shown = m_eqPlot->getCurve();
            // The first point that differs hands over the whole curve and ends the search. The
            // relaxed loads put no order between points, so a copy made while the engine writes
            // may mix old and new ones; the next idle finds the difference and copies again.
            for (size_t i = 0; i < CPlotDisplay::CURVE_POINTS; ++i) {
                if (m_curveBuffer->m_curve[i].load(std::memory_order_relaxed) != shown[i]) {
                    m_eqPlot->setCurve(m_curveBuffer->m_curve);
                    break;
                }
            }
        }
        if (m_statusLabel) {
            // The status is copied to the stack first, so the comparison and setText both work on
            // one unchanging text.
            char status[DspCurveBuffer::STATUS_SIZE];
            m_curveBuffer->copyMtsStatus(status);
            if (std::strcmp(status, m_statusLabel->getText()) != 0)
                m_statusLabel->setText(status);
        }
    }
}

void EditorContentView::handleFirstRun()
{
    // The settings are read once per window: a user who has seen the message
    // costs no file read at every idle.
    if (!m_firstRunPending)
        return;
    // Cleared before the settings are looked at, so missing settings or a state of 0 also end the
    // matter for this window.
    m_firstRunPending = false;
    if (!m_settings || m_settings->getFirstRunState() == 0)
        return;
    showFirstRunMessage(m_frame);
    // Stored as soon as the message is up, without waiting for it to be dismissed, so that the
    // next window reads 0 and stays quiet.
    m_settings->setFirstRunState(0.0f);
}

bool EditorContentView::showFirstRunMessage(CFrame* frame)
{
    if (!frame)
        return false;
    // The dialogue is given the frame's full size and whichever modal view is already up.
    auto* dialogue = new cCustomDialogue(frame->getViewSize(), nullptr, nullptr, 0, nullptr, frame->getModalView());
    dialogue->setPicture(FIRST_RUN_PICTURE);
    ModalViews::show(frame, dialogue);
    return true;
}

int32_t EditorContentView::envelopeAreaAt(const CPoint& where) const
{
    // These are the rectangles of the last background build, so the areas follow zoom and view
    // mode without any work here.
    const CRect* rects = m_layout.controlRects;
    // Each envelope's area is the span from attack to release plus its preset switch, tested apart
    // because it is not part of that span. Envelope 1 is tested first and would win where the two
    // overlap.
    if (spanOf(rects[Id::ATTACK1], rects[Id::RELEASE1]).pointInside(where) || m_layout.env1PresetRect.pointInside(where))
        return 1;
    if (spanOf(rects[Id::ATTACK_F], rects[Id::RELEASE_F]).pointInside(where) || m_layout.env2PresetRect.pointInside(where))
        return 2;
    return 0;
}

void EditorContentView::showEnvelopeDisplays(int32_t envelope)
{
    // Both displays appear together for either envelope; the number only decides which one is
    // thin.
    const bool shown = envelope != 0;
    for (CEnvDisplay* display : { m_envDisplay1, m_envDisplay2 }) {
        if (!display)
            continue;
        // For envelope 2, the display labelled 1 becomes thin and the one labelled 2 is drawn in
        // full. While hidden, a display keeps the form it had.
        const bool thin = shown && display->getLabelNumber() != envelope;
        if (display->isVisible() != shown) {
            display->setVisible(shown);
            display->setDirty(true);
        }
        if (shown && display->isThin() != thin)
            display->setThin(thin);
    }
    // The help box must be visible exactly when the displays are not, so equal states mean it has
    // to be switched. The pointer is not tested here: updateHoverHelp returns early without a help
    // box.
    if (m_toolTip->isVisible() == shown) {
        m_toolTip->setVisible(!shown);
        m_toolTip->setDirty(true);
    }
}

void EditorContentView::updateHoverHelp(CFrame* frame)
{
    // A held mouse button freezes the help and the envelope displays, so dragging a slider out of
    // its area does not swap views in mid-edit. A modal view does the same.
    if (!frame || !m_toolTip || frame->getModalView() || frame->getCurrentMouseButtons().getButtonState() != 0)
        return;
    const ToolTipText* text = &PanelHelpTexts::defaultText();
    CPoint where;
    // The fixed rectangles are tested before the view lookup and win over any view inside them. If
    // the frame cannot tell the mouse position, the default text is used and the envelope displays
    // stay as they are.
    if (frame->getCurrentMouseLocation(where)) {
        if (m_layout.microTuningRect.pointInside(where))
            text = &PanelHelpTexts::toolEntry(PanelHelpTexts::MICRO_TUNING_ENTRY);
        else if (m_layout.helpRect.pointInside(where))
            text = &PanelHelpTexts::toolEntry(PanelHelpTexts::HELP_LABEL_ENTRY);
        else if (m_layout.appearanceMenuRect.pointInside(where))
            text = &PanelHelpTexts::toolEntry(PanelHelpTexts::THEME_MENU_ENTRY);
        else if (CView* view = frame->getViewAt(where, true, true)) {
            // The meter and the scope are recognised by pointer, before any tag is looked at.
            if (view == m_peaks)
                text = &PanelHelpTexts::parameterEntry(PanelHelpTexts::PEAK_METER_ENTRY);
            else if (view == m_scope)
                text = &PanelHelpTexts::toolEntry(PanelHelpTexts::SCOPE_ENTRY);
            else if (auto* control = dynamic_cast<CControl*>(view)) {
                const int32_t tag = control->getTag();
                // This test must come first: a target menu's tag, such as 2, also lies in the
                // parameter range below and would get that parameter's help instead.
                if (tag < TARGET_MENU_TAGS && control->isTypeOf("COptionMenu"))
                    text = &PanelHelpTexts::targetMenuText();
                else if (tag >= 0 && tag < PanelLayout::NUM_CONTROL_RECTS)
                    text = &PanelHelpTexts::forParameter(tag);
                else if (tag == EditorConfiguration::ZOOM_TAG)
                    text = &PanelHelpTexts::toolEntry(PanelHelpTexts::ZOOM_ENTRY);
                else if (tag == EditorConfiguration::MAIN_MENU_TAG)
                    text = &PanelHelpTexts::toolEntry(PanelHelpTexts::MAIN_MENU_ENTRY);
            }
        }
        // Wherever the mouse is: the envelope displays take the help box's
        // place over an envelope's area and give it back everywhere else.
        showEnvelopeDisplays(envelopeAreaAt(where));
    }
    if (!sameText(*text, m_toolTip->getLines())) {
        m_toolTip->setLines(*text);
        m_toolTip->setDirty(true);
    }
}
