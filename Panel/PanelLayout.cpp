/*
 * Turns compiled-in tables of positions, in panel units, into the pixel rectangles of one view
 * size and one view mode. compute gathers the control places in a scratch array in a fixed order
 * (main table, full-view overrides, echo section), scales them, and then derives the displays from
 * the same unscaled places, so a display follows the control it is tied to. The rectangles it
 * returns are fractional; copyControlRects is the later step that rounds them and hands them to
 * the caller's array. The view mode changes positions but removes no rectangle, so hiding controls
 * in the easy view depends on isFullViewOnly, which reads the same tables.
 */
#include "Panel/PanelLayout.h"

#include "Panel/PanelHeaderPlaces.h"
#include "Panel/PanelUnits.h"

#include <cmath>

namespace {

using VSTGUI::CRect;
namespace Id = ParameterId;

// Edges in panel units (left, top, right, bottom).
struct UnitRect {
    // All four are edges, not a position and a size, unlike the offsets of the echo table. A row
    // copied from one table to the other must be converted.
    double left, top, right, bottom;
};

struct ControlPlace {
    int32_t index;
    // For a row with fullViewOnly set this is the place used in the full view, because such
    // controls have no row in kFullViewPlaces.
    UnitRect easyView;
    // Affects only the answer of isFullViewOnly. compute ignores it and gives the control a
    // rectangle in both views, which is why places may overlap: LAG1 (75 to 120) covers ON1's
    // easy-view place (74 to 93.5), but the two do not share a view.
    bool fullViewOnly;
};

// Controls that stand somewhere else in the full view, where the panel has
// room for every control of their section.
struct FullViewPlace {
    int32_t index;
    UnitRect fullView;
};

// Every control outside the echo section, at its easy-view place.
const ControlPlace kControlPlaces[] = {
    { ParameterId::WAVE, { 44, 155, 85, 196 }, true },
    { ParameterId::HARMONICS, { 120, 147, 177, 204 }, true },
    { ParameterId::OCTAVE, { 159, 86, 247, 105.5 }, false },
    { ParameterId::MASTER_TUNING, { 295, 86, 372, 105.5 }, false },
    { ParameterId::ATTACK1, { 543, 61, 562.5, 163 }, false },
    { ParameterId::DECAY1, { 574.4, 61, 593.9, 163 }, false },
    { ParameterId::SUSTAIN1, { 605.8, 61, 625.3, 163 }, false },
    { ParameterId::RELEASE1, { 637.2, 61, 656.7, 163 }, false },
    { ParameterId::REPEAT1, { 686, 226, 784, 241.6 }, false },
    { ParameterId::VELOCITY_SENS1, { 597, 185, 652, 200.6 }, false },
    { ParameterId::PITCH_ENV, { 431.2, 86, 488.2, 105.5 }, false },
    { ParameterId::ADSR2_HARM, { 124.725, 219, 193.725, 238.5 }, true },
    { ParameterId::SPEED1, { 221, 422, 266, 467 }, true },
    { ParameterId::RANGE1, { 148, 422, 193, 467 }, true },
    { ParameterId::LAG1, { 75, 422, 120, 467 }, true },
    { ParameterId::ON1, { 74, 432, 93.5, 451.5 }, false },
    { ParameterId::SPEED2, { 221, 473, 266, 518 }, true },
    { ParameterId::RANGE2, { 148, 473, 193, 518 }, true },
    { ParameterId::LAG2, { 75, 473, 120, 518 }, true },
    { ParameterId::ON2, { 74, 483, 93.5, 502.5 }, false },
    { ParameterId::SPEED3, { 221, 524, 266, 569 }, true },
    { ParameterId::RANGE3, { 148, 524, 193, 569 }, true },
    { ParameterId::LAG3, { 75, 524, 120, 569 }, true },
    { ParameterId::ON3, { 74, 534, 93.5, 553.5 }, false },
    { ParameterId::STEREO, { 298, 498.5, 343, 543.5 }, true },
    { ParameterId::POLY_MONO, { 22, 86, 111, 105.5 }, false },
    { ParameterId::MEMORY, { 164, 463.5, 250, 522 }, false },
    { ParameterId::FEEDBACK_AMOUNT, { 543, 498.5, 588, 543.5 }, false },
    { ParameterId::FEEDBACK_PHASE, { 555.75, 545, 575.25, 564.5 }, false },
    { ParameterId::FEEDBACK_ATTACK, { 605.8, 461, 625.3, 563 }, false },
    { ParameterId::FEEDBACK_RELEASE, { 637.2, 461, 656.7, 563 }, false },
    { ParameterId::REVERB_SIZE, { 965, 536, 1067, 555.5 }, false },
    { ParameterId::REVERB_MIX, { 965, 559, 1067, 578.5 }, false },
    { ParameterId::REVERB_ON, { 901, 529, 920.5, 548.5 }, false },
    { ParameterId::EQ_HP_HZ, { 705.338, 362, 759.338, 381.5 }, true },
    { ParameterId::EQ_LP_HZ, { 827.338, 362, 881.338, 381.5 }, true },
    { ParameterId::EQ_BR_HZ, { 766.338, 362, 820.338, 381.5 }, true },
    { ParameterId::EQ_BR_BW, { 766.338, 386, 820.338, 405.5 }, true },
    { ParameterId::EQ_BR_GAIN, { 766.338, 338, 820.338, 357.5 }, true },
    { ParameterId::EQ_ON, { 686, 304, 705.5, 323.5 }, false },
    { ParameterId::GAIN_OUT, { 1036, 226, 1093, 283 }, false },
    { ParameterId::PAN, { 984, 226, 1029, 271 }, false },
    { ParameterId::NOISE, { 164, 165, 221, 222 }, false },
    { ParameterId::BURST_GAIN, { 360, 175.5, 480, 203.5 }, false },
    { ParameterId::LFO1_TYPE, { 32, 627, 138, 655 }, false },
    { ParameterId::LFO1_SPEED, { 146.12, 627, 196.12, 646.5 }, false },
    { ParameterId::LFO1_DELAY, { 204.24, 627, 254.24, 646.5 }, false },
    { ParameterId::LFO1_DEPTH, { 262.36, 627, 312.36, 646.5 }, false },
    { ParameterId::PB_RANGE, { 462, 627, 512, 646.5 }, false },
    { ParameterId::KT_CENTER, { 748.36, 629, 798.36, 648.5 }, false },
    { ParameterId::KT_SLOPE, { 806.48, 629, 856.48, 648.5 }, false },
    { ParameterId::KT_TO_AMPLITUDE, { 836.98, 669, 856.48, 688.5 }, false },
    { ParameterId::KT_TO_HARMONICS, { 778.86, 669, 798.36, 688.5 }, false },
    { ParameterId::HIGH_PASS_FIXED_FILTER, { 39, 269, 58.5, 288.5 }, true },
    { ParameterId::ATTACK_F, { 543, 258, 562.5, 360 }, false },
    { ParameterId::DECAY_F, { 574.4, 258, 593.9, 360 }, false },
    { ParameterId::SUSTAIN_F, { 605.8, 258, 625.3, 360 }, false },
    { ParameterId::RELEASE_F, { 637.2, 258, 656.7, 360 }, false },
    { ParameterId::REPEAT_F, { 686, 276, 784, 291.6 }, false },
    { ParameterId::VELOCITY_SENS_F, { 597, 382, 652, 397.6 }, false },
    { ParameterId::SUB_OSC, { 262, 165, 319, 222 }, false },
    { ParameterId::FREQ_FILTER, { 164, 288, 221, 345 }, false },
    { ParameterId::RESO_FILTER, { 262, 288, 319, 345 }, false },
    { ParameterId::GAIN_FILTER, { 416, 334, 448, 366 }, true },
    { ParameterId::ADSR_FILTER, { 360, 288, 417, 345 }, false },
    { ParameterId::MENU_FILTER, { 163, 300, 269, 328 }, true },
    { ParameterId::KF_FILTER, { 248, 341, 267.5, 360.5 }, true },
    { ParameterId::GLIDE, { 51, 64, 108, 80 }, false },
    { ParameterId::OSC1_MIX, { 66, 165, 123, 222 }, false },
    { ParameterId::DEPTH_SAT_LIM, { 757, 536, 859, 555.5 }, false },
    { ParameterId::OUT_BOOST_SAT_LIM, { 757, 559, 859, 578.5 }, false },
    { ParameterId::ON_OFF_SAT_LIM, { 686, 529, 705.5, 548.5 }, false },
    { ParameterId::SUB_WAVE, { 308.75, 219, 328.25, 238.5 }, true },
    { ParameterId::SUB_8VA, { 308.75, 195, 328.25, 214.5 }, true },
    { ParameterId::DUO_PITCH, { 32.725, 219, 87.725, 238.5 }, true },
    { ParameterId::EQ_GAIN, { 757, 468, 859, 487.5 }, false },
    { ParameterId::EQ_BRIGHT, { 757, 491, 859, 510.5 }, false },
    { ParameterId::ENV_TIME1, { 576.4, 207.6, 654.7, 223.2 }, false },
    { ParameterId::ENV_TIME2, { 576.4, 404.6, 654.7, 420.2 }, false },
    { ParameterId::DRY_WET_FILTER, { 34, 302, 154, 330 }, false },
    { ParameterId::BITS_SCALER, { 46, 341, 125, 357 }, true },
    { ParameterId::BURST_FILE_SELECTOR, { 360, 207.4, 466, 235.4 }, true },
    { ParameterId::BURST_RESO_FILTER, { 467, 149, 486.5, 235 }, true },
    { ParameterId::HARM_ENV_UP_OR_DOWN, { 106.725, 219, 122.725, 238.5 }, true },
    { ParameterId::GLIDE_DELAYS, { 360, 464.75, 417, 521.75 }, false },
    { ParameterId::LFO1_TARGETS, { 320.48, 627, 426.48, 655 }, false },
    { ParameterId::CC_TARGETS, { 520.12, 627, 626.12, 655 }, false },
    { ParameterId::AT_TARGETS, { 634.24, 627, 740.24, 655 }, false },
    { ParameterId::TREM_VIBR_RATE, { 146.12, 693.3, 196.12, 712.8 }, false },
    { ParameterId::TREM_VIBR_DELAY, { 204.24, 693.3, 254.24, 712.8 }, false },
    { ParameterId::TREM_VIBR_AMPLITUDE, { 298.9, 693.3, 389.9, 709.3 }, false },
    { ParameterId::TREM_VIBR_PITCH, { 431.312, 693.3, 522.312, 709.3 }, false },
    { ParameterId::TREM_VIBR_FILTER, { 563.724, 693.3, 654.724, 709.3 }, false },
    { ParameterId::OVERSAMPLE_X4, { 22, 126, 32.725, 136.725 }, true },
    { ParameterId::D_TIME_AT, { 406, 169, 463, 185 }, true },
    { ParameterId::FB_WAVE1, { 899, 90, 938, 129 }, false },
    { ParameterId::FM_WAVE1, { 1020, 90, 1059, 129 }, false },
    { ParameterId::FM_ENV, { 899, 139, 938, 178 }, false },
    { ParameterId::FM_MOD_NUMBER, { 950, 142.5, 982, 174.5 }, false },
    { ParameterId::BURST_PITCH_VELO, { 406, 189, 418.8, 201.8 }, true },
    { ParameterId::AM_MAIN_SUB, { 264, 126, 296, 142 }, true },
    { ParameterId::MATRIX_MODE, { 284, 389, 370, 447.5 }, true },
    { ParameterId::MATRIX_DAMP, { 469, 500.5, 501, 532.5 }, true },
    { ParameterId::MATRIX_PITCH, { 354, 541.5, 386, 573.5 }, true },
    { ParameterId::MATRIX_8VA_SHIFT, { 469, 541.5, 501, 573.5 }, true },
};

// These rows replace coordinates only and do not mark a control as placed, so each index here also
// needs a row in kControlPlaces; without one its rectangle would stay zero. Echo controls do not
// belong here, since the echo table is applied afterwards and would overwrite them.
const FullViewPlace kFullViewPlaces[] = {
    { ParameterId::ON1, { 32, 432, 51.5, 451.5 } },
    { ParameterId::ON2, { 32, 483, 51.5, 502.5 } },
    { ParameterId::ON3, { 32, 534, 51.5, 553.5 } },
    { ParameterId::MEMORY, { 406, 389, 492, 447.5 } },
    { ParameterId::NOISE, { 225.5, 198, 257.5, 230 } },
    { ParameterId::BURST_GAIN, { 406, 149, 463, 165 } },
    { ParameterId::SUB_OSC, { 298, 147, 339, 188 } },
    { ParameterId::FREQ_FILTER, { 289.5, 289, 346.5, 346 } },
    { ParameterId::RESO_FILTER, { 379, 289, 420, 330 } },
    { ParameterId::ADSR_FILTER, { 452.5, 289, 493.5, 330 } },
    { ParameterId::OSC1_MIX, { 221, 147, 262, 188 } },
    { ParameterId::DRY_WET_FILTER, { 188, 270, 269, 286 } },
    { ParameterId::GLIDE_DELAYS, { 469, 459.5, 501, 491.5 } },
};

// The echo section is laid out from its own origin, so that it moves as one.
constexpr double ECHO_ORIGIN_X = 894.0;
constexpr double ECHO_ORIGIN_Y = 296.0;
// Parameter index, or one of the two delay-time text fields.
constexpr int32_t DELAY1_TEXT = -1;
// Both markers are negative so that they cannot equal a parameter index. They must never be used
// to index the place arrays; compute sends them to its delayText pair instead.
constexpr int32_t DELAY2_TEXT = -2;

struct EchoPlace {
    int32_t index;
    // Offset from the echo origin, then size. DELAY_TIME1 with 91, 8, 45, 45 becomes the edges
    // 985, 304, 1030, 349.
    double x, y, width, height;
    // Where the easy view has the control bigger and elsewhere (a width of 0: the same).
    double easyX, easyY, easyWidth, easyHeight;
    // As in ControlPlace, this does not stop compute from giving the entry a rectangle in the easy
    // view.
    bool fullViewOnly;
};

const EchoPlace kEchoSectionOffsets[] = {
    { Id::MIX_TO_DELAYS, 30, 41, 32, 32, 0, 0, 0, 0, true },
    { Id::DELAY_TIME1, 91, 8, 45, 45, 0, 0, 0, 0, true },
    { Id::DELAY_TIME2, 91, 59, 45, 45, 0, 0, 0, 0, true },
    { DELAY1_TEXT, 150, 10, 54, 16, 0, 0, 0, 0, true },
    { DELAY2_TEXT, 150, 60, 54, 16, 0, 0, 0, 0, true },
    { Id::SYNC1, 150, 29, 19.5, 19.5, 0, 0, 0, 0, true },
    { Id::SYNC2, 150, 81, 19.5, 19.5, 0, 0, 0, 0, true },
    { Id::FEEDBACK_ECHO, 8, 122, 32, 32, 73, 55, 45, 45, false },
    { Id::CROSSFEED, 8, 181, 32, 32, 0, 0, 0, 0, true },
    { Id::DRY_WET_ECHO, 154, 176, 45, 45, 73, 152, 45, 45, false },
    { Id::ECHO_LR, 102, 181, 32, 32, 0, 0, 0, 0, true },
    { Id::ECHO_LP, 151, 126, 54, 19.5, 0, 0, 0, 0, true },
    { Id::ECHO_HP, 93, 126, 54, 19.5, 0, 0, 0, 0, true },
    { Id::ECHO_ANA, 59, 192, 19.5, 19.5, 0, 0, 0, 0, true },
    { Id::ECHO_PITCH, 45, 116, 45, 45, 0, 0, 0, 0, true },
    { Id::ECHO_ON_OFF, 7, 8, 19.5, 19.5, 0, 0, 0, 0, false },
};

// Positions are combined in units and pass through here once, at the end. Scaling a value that is
// already in pixels would apply the factors twice.
CRect scaled(const PanelUnits& units, const UnitRect& r)
{
    return units.rect(r.left, r.top, r.right, r.bottom);
}

// Named places that follow from the control rectangles and the info area, in units.
struct NamedPlaces {
    // The scope, its switch, its compact form and the peaks display are all derived from this
    // rectangle, so moving or widening it moves them too.
    UnitRect info { 681.5, 55, 883, 197 };
    UnitRect microTuning { 802, 208, 980, 292 };
    UnitRect microTuningButton { 990, 280, 1023, 292 };
    UnitRect viewMode { 928, 5, 1024, 29 };
    UnitRect waveDisplay { 44, 126, 86, 150 };
};

} // namespace

// The order of the steps matters: the tables must be fully applied before any display is derived,
// because the presets, the key track and the equaliser displays read their edges from the place
// array.
PanelLayout PanelLayout::compute(double viewWidth, double viewHeight, bool fullView)
{
    const PanelUnits units(viewWidth, viewHeight);
    PanelLayout layout;
    layout.fullView = fullView;

    // Still in units. placed records which indices a table has filled, so a parameter without a
    // control can be told from one with a place. The table indices are not range-checked, so each
    // must be below NUM_CONTROL_RECTS.
    UnitRect place[NUM_CONTROL_RECTS] = {};
    bool placed[NUM_CONTROL_RECTS] = {};
    for (const ControlPlace& entry : kControlPlaces) {
        place[entry.index] = entry.easyView;
        placed[entry.index] = true;
    }
    // Runs after the main table so that the full-view place wins. MEMORY, for example, moves from
    // 164, 463.5 to 406, 389; controls without a row keep the place they already have.
    if (fullView) {
        for (const FullViewPlace& entry : kFullViewPlaces)
            place[entry.index] = entry.fullView;
    }
    UnitRect delayText[2] = {};
    for (const EchoPlace& entry : kEchoSectionOffsets) {
        // A zero easyWidth means one place for both views. FEEDBACK_ECHO has 45, so in the easy
        // view it spans 967, 351 to 1012, 396, and in the full view 902, 418 to 934, 450.
        // ECHO_ON_OFF has 0 and stays at 901, 304.
        const bool bigger = !fullView && entry.easyWidth > 0.0;
        const double x = ECHO_ORIGIN_X + (bigger ? entry.easyX : entry.x);
        const double y = ECHO_ORIGIN_Y + (bigger ? entry.easyY : entry.y);
        const UnitRect r { x, y, x + (bigger ? entry.easyWidth : entry.width), y + (bigger ? entry.easyHeight : entry.height) };
        // The text fields are not parameters, so they are kept aside here and scaled further down
        // into their own two rectangles.
        if (entry.index == DELAY1_TEXT || entry.index == DELAY2_TEXT) {
            delayText[entry.index == DELAY1_TEXT ? 0 : 1] = r;
        } else {
            place[entry.index] = r;
            placed[entry.index] = true;
        }
    }
    // Indices no table filled keep their empty rectangle, which copyControlRects recognises by its
    // zero width.
    for (int32_t i = 0; i < NUM_CONTROL_RECTS; ++i) {
        if (placed[i])
            layout.controlRects[i] = scaled(units, place[i]);
    }

    const NamedPlaces named;
    const UnitRect& info = named.info;
    const double infoWidth = info.right - info.left;
    // As wide as the info area and 2 units to its right, starting 16 lower to leave room for the
    // switch above it: 885, 71 to 1086.5, 197. The switch then takes 56 to 70, and the peaks strip
    // starts at 1087.5.
    const UnitRect scope { info.right + 2.0, info.top + 16.0, info.right + 2.0 + infoWidth, info.bottom };
    layout.infoRect = scaled(units, info);
    layout.scopeRect = scaled(units, scope);
    layout.peaksRect = scaled(units, { scope.right + 1.0, info.top, scope.right + 1.0 + 15.6, info.bottom });
    layout.scopeSwitchRect = scaled(units, { scope.left, scope.top - 15.0, scope.right, scope.top - 1.0 });
    // Shares the scope's right and bottom edges but starts at 999, 135. That keeps it clear of the
    // FM controls, which end at 982 on its left and at 129 above it.
    layout.scopeRectCompact = scaled(units, { scope.left + 114.0, scope.top + 64.0, scope.right, scope.bottom });

    const UnitRect& attack1 = place[Id::ATTACK1];
    const UnitRect& release1 = place[Id::RELEASE1];
    // Follows the bottom of ENV_TIME1: 223.2 + 5 gives a strip from 228.2 to 242.2, spanning from
    // the attack slider to the release slider.
    const double env1PresetTop = place[Id::ENV_TIME1].bottom + 5.0;
    const UnitRect env1Preset { attack1.left, env1PresetTop, release1.right, env1PresetTop + 14.0 };
    layout.env1PresetRect = scaled(units, env1Preset);
    // 197 is the vertical distance between the two envelope groups in the table (ATTACK1 at 61,
    // ATTACK_F at 258). The second strip does not read the second group's places, so moving that
    // group alone means changing this number as well.
    layout.env2PresetRect = scaled(units, { env1Preset.left, env1Preset.top + 197.0, env1Preset.right, env1Preset.bottom + 197.0 });

    const UnitRect& slope = place[Id::KT_SLOPE];
    // The gap of 8.12 is the one between KT_CENTER and KT_SLOPE. The left edge becomes 864.6 and
    // the right 986.6; the bottom is fixed, so moving the slope control changes the height.
    layout.keyTrackRect = scaled(units, { slope.right + 8.12, slope.top, slope.right + 8.12 + 122.0, 686.5 });

    // Both filters are full-view-only controls, yet their places are filled in the easy view too,
    // so these edges are valid in both modes.
    const double eqLeft = place[Id::EQ_HP_HZ].left;
    const double eqRight = place[Id::EQ_LP_HZ].right;
    layout.eqShiftRect = scaled(units, { eqLeft, 357.0, eqRight, 385.0 });
    // The height is 43 in both views. The full view starts lower because EQ_BR_BW, which the easy
    // view hides, reaches down to 405.5.
    layout.eqPlotRect = fullView ? scaled(units, { eqLeft, 412.0, eqRight, 455.0 }) : scaled(units, { eqLeft, 400.0, eqRight, 443.0 });

    layout.microTuningRect = scaled(units, named.microTuning);
    layout.microTuningButtonRect = scaled(units, named.microTuningButton);
    layout.viewModeRect = scaled(units, named.viewMode);
    layout.waveDisplayRect = scaled(units, named.waveDisplay);
    layout.delay1TextRect = scaled(units, delayText[0]);
    layout.delay2TextRect = scaled(units, delayText[1]);

    // The header works from the view width in pixels as well as the units, and its rectangles are
    // stored as returned, without passing through scaled.
    const PanelHeaderPlaces header = PanelHeaderPlaces::compute(viewWidth, units);
    layout.randomiseRect = header.randomise;
    layout.helpRect = header.help;
    layout.appearanceMenuRect = header.appearanceMenu;
    return layout;
}

// Searches both tables and returns the first match, whereas compute lets the last row win. An
// index should therefore have a single row across the two tables, or the flag and the place could
// come from different rows.
bool PanelLayout::isFullViewOnly(int32_t index)
{
    for (const ControlPlace& entry : kControlPlaces) {
        if (entry.index == index)
            return entry.fullViewOnly;
    }
    for (const EchoPlace& entry : kEchoSectionOffsets) {
        if (entry.index == index)
            return entry.fullViewOnly;
    }
    return false;
}

bool PanelLayout::isScopeAreaControl(int32_t index)
{
    // An inclusive range test that relies on the numbering of the parameters: FM_WAVE1 and FM_ENV
    // must stay between these two, and a new parameter numbered inside the range would count as
    // one of them.
    return index >= Id::FB_WAVE1 && index <= Id::FM_MOD_NUMBER;
}

void PanelLayout::copyControlRects(CRect (&destination)[NUM_CONTROL_RECTS])
{
    for (int32_t i = 0; i < NUM_CONTROL_RECTS; ++i) {
        CRect& r = controlRects[i];
        // Tested before rounding, so a very narrow control that rounds to zero width is still
        // copied.
        if (r.getWidth() == 0.0)
            continue;
        // Rounding each edge on its own keeps touching rectangles touching, but equal widths can
        // differ by a pixel. At a scale of 1, DECAY1 (574.4 to 593.9) becomes 574 to 594, 20 wide,
        // while SUSTAIN1 (605.8 to 625.3) becomes 606 to 625, 19 wide. The layout's own rectangle
        // changes too, so anything that reads it afterwards sees the same whole pixels as the
        // destination.
        r(std::floor(r.left + 0.5), std::floor(r.top + 0.5), std::floor(r.right + 0.5), std::floor(r.bottom + 0.5));
        destination[i] = r;
    }
}
