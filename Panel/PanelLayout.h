#pragma once
// Where every control and display of the synth panel sits, in view pixels, for
// one view size and one view mode. The panel has no layout file: the places
// are compiled in, in panel units (1111 x 725), and scaled to the view. The
// background painter computes the layout and paints its frames and labels
// around it, so the controls placed at these rectangles always meet the
// picture under them.

#include "Sdk/vstgui/VstguiTypes.h"
#include "source/ParameterIds.h"

#include <cstdint>

struct PanelLayout {
    static constexpr int32_t NUM_CONTROL_RECTS = ParameterId::COUNT;

    // The whole layout for a view of that size (pixels) in that view mode
    // (true: the full view, false: the easy view). shadows stays false: the
    // painter sets it from the theme.
    static PanelLayout compute(double viewWidth, double viewHeight, bool fullView);
    // Controls that the easy view hides; false for parameters without a control.
    static bool isFullViewOnly(int32_t index);
    // The FM controls that take the oscilloscope's place while it is hidden.
    static bool isScopeAreaControl(int32_t index);

    // Rounds every control rectangle of non-zero width in place to whole
    // pixels (each edge floor(edge + 0.5)) and copies it to the same index of
    // destination; entries of zero width leave the destination's entry alone.
    void copyControlRects(VSTGUI::CRect (&destination)[NUM_CONTROL_RECTS]);

    // Index = parameter index; all zero where the panel has no control for it.
    VSTGUI::CRect controlRects[NUM_CONTROL_RECTS];
    VSTGUI::CRect scopeRectCompact;
    VSTGUI::CRect scopeRect;
    VSTGUI::CRect env1PresetRect;
    VSTGUI::CRect env2PresetRect;
    VSTGUI::CRect keyTrackRect;
    VSTGUI::CRect peaksRect;
    VSTGUI::CRect infoRect;
    VSTGUI::CRect eqPlotRect;
    VSTGUI::CRect microTuningRect;
    VSTGUI::CRect viewModeRect;
    VSTGUI::CRect waveDisplayRect;
    VSTGUI::CRect scopeSwitchRect;
    VSTGUI::CRect delay1TextRect;
    VSTGUI::CRect delay2TextRect;
    VSTGUI::CRect eqShiftRect;
    VSTGUI::CRect microTuningButtonRect;
    // The tool bar's three places: theme menu, help label, randomiser pad.
    VSTGUI::CRect appearanceMenuRect;
    VSTGUI::CRect helpRect;
    VSTGUI::CRect randomiseRect;
    // The theme draws soft shadows under the knobs.
    bool shadows = false;
    bool fullView = false;
};
