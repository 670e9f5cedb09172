/*
 * Turns a table of rules into placed labels. A rule ties a text to a control, a point or a fixed
 * box, so most labels move along when their control's rectangle changes. compute runs through the
 * table three times, for the echo section, for what both views share and for the current view, and
 * place works out the geometry of a rule that was picked. The layout must already hold its control
 * rectangles, and the units must have the same scale as that layout, since scaled gaps are added
 * straight to those rectangles.
 */
#include "Panel/PanelLabels.h"

namespace {

using VSTGUI::CRect;
using VSTGUI::kCenterText;
using VSTGUI::kLeftText;
using VSTGUI::kRightText;
namespace Id = ParameterId;

// BOTH is a value for rules; the view being painted is either FULL or EASY, so comparing a rule
// with it does not pick up the shared rules by itself.
enum View { BOTH, FULL, EASY };

// Besides the geometry, the placement decides the group: the ECHO_ values send a label to the echo
// section, whatever control it names. BELOW and ECHO_BELOW share their arithmetic, as do RIGHT_OF
// and ECHO_RIGHT, so choosing between them is purely a choice of group.
enum Placement {
    // Over control k: (l, t - gap - 14, r, t - gap).
    ABOVE,
    // Under control k: (l, b + gap, r, b + gap + 14).
    BELOW,
    // A box as wide as control k, ending gap left of it.
    LEFT_OF,
    // A box as wide as control k, starting gap right of it.
    RIGHT_OF,
    // As wide as control j, over control k; a negative gap reaches below k's top.
    SPAN,
    // In the space between controls k and j, over them.
    BETWEEN,
    // Over an echo control, by a multiple of the echo's gap of 5 units.
    ECHO_ABOVE,
    // Right of an echo control, left-aligned.
    ECHO_RIGHT,
    // Under an echo control.
    ECHO_BELOW,
    // At the point (k, j) in units.
    AT_POINT,
    // The numbers of the two envelope sections, in fixed boxes.
    FIXED
};

// The rows are filled in by position, so a field added in the middle means editing every row. k
// and j are doubles because they hold either control indexes or coordinates such as 462; whole
// numbers of this size are exact in a double.
struct LabelRule {
    View view;
    const char* text;
    Placement placement;
    // Control indexes; for AT_POINT the point in units, for FIXED the box.
    double k;
    // Read for SPAN, BETWEEN and AT_POINT. In the other rows its 0 is a filler and does not mean
    // control 0.
    double j;
    // In panel units, vertical for labels over or under a control and horizontal for those beside
    // it. ECHO_ABOVE is the exception: there it is a factor, so 1.8 means 9 units. ECHO_BELOW
    // takes plain units, so its 0.8 is 0.8 units. AT_POINT and FIXED ignore it.
    double gap;
    // For labels beside a control this keeps the text near it: right-aligned on its left, and
    // mostly left-aligned on its right.
    VSTGUI::CHoriTxtAlign align;
    // Passed on unchanged to the label; set for headings such as "LFO" and "MIDI" and for the
    // texts placed at a point.
    bool caption;
};

// In units, for labels over or under a control. Labels beside a control take the control's height
// instead.
constexpr double LABEL_HEIGHT = 14.0;
constexpr double ECHO_GAP = 5.0;

// Rectangles in the comments are panel units in the easy view (full view
// where the label belongs to it).
const LabelRule kLabelRules[] = {
{ FULL, "1><2", ECHO_BELOW, Id::MIX_TO_DELAYS, 0, 0.8, kCenterText, false }, // 924 369.8 956 383.8
    { FULL, "L><R", ECHO_ABOVE, Id::ECHO_LR, 0, 1.8, kCenterText, false }, // 996 454 1028 468
    { FULL, "cross", ECHO_ABOVE, Id::CROSSFEED, 0, 1.8, kCenterText, false }, // 902 454 934 468
    { FULL, "pitch", ECHO_ABOVE, Id::ECHO_PITCH, 0, 0.8, kCenterText, false }, // 939 394 984 408
    { FULL, "LP", ECHO_ABOVE, Id::ECHO_LP, 0, 0.5, kCenterText, false }, // 1045 405.5 1099 419.5
    { FULL, "HP", ECHO_ABOVE, Id::ECHO_HP, 0, 0.5, kCenterText, false }, // 987 405.5 1041 419.5
    { FULL, "ana", ECHO_ABOVE, Id::ECHO_ANA, 0, 0.5, kCenterText, false }, // 953 471.5 972.5 485.5
    { FULL, "time", ECHO_RIGHT, Id::MIX_TO_DELAYS, 0, 12, kLeftText, false }, // 968 337 988 369
    { FULL, "1", ECHO_RIGHT, Id::DELAY_TIME1, 0, 4, kLeftText, false }, // 1034 304 1075 349
    { FULL, "2", ECHO_RIGHT, Id::DELAY_TIME2, 0, 4, kLeftText, false }, // 1034 355 1075 400
    { FULL, "sync", ECHO_RIGHT, Id::SYNC1, 0, 5, kLeftText, false }, // 1068.5 325 1083 344.5
    { FULL, "sync", ECHO_RIGHT, Id::SYNC2, 0, 5, kLeftText, false }, // 1068.5 377 1083 396.5
    { BOTH, "feed", ECHO_ABOVE, Id::FEEDBACK_ECHO, 0, 1.9, kCenterText, false }, // easy 967 327.5 1012 341.5; full 902 394.5 934 408.5
    { BOTH, "dry/wet", ECHO_ABOVE, Id::DRY_WET_ECHO, 0, 0.8, kCenterText, false }, // easy 967 430 1012 444; full 1048 454 1093 468
    { BOTH, "echobis", ECHO_RIGHT, Id::ECHO_ON_OFF, 0, 5, kLeftText, false }, // 925.5 304 940 323.5
    { BOTH, "poly delay matrix", AT_POINT, 14, 394, 0, kLeftText, true }, // (14 394)
    { BOTH, "feedback", AT_POINT, 543, 462, 0, kLeftText, true }, // (543 462)
    { BOTH, "LFO", LEFT_OF, Id::LFO1_TYPE, 0, 7, kRightText, true }, // -74 627 25 655
    { BOTH, "MIDI", LEFT_OF, Id::PB_RANGE, 0, 3.5, kRightText, true }, // 412 627 458.5 646.5
    { BOTH, "glide", LEFT_OF, Id::GLIDE, 0, 3.5, kRightText, false }, // -6 64 47.5 80
    { BOTH, "octave", ABOVE, Id::OCTAVE, 0, 5, kCenterText, false }, // 159 67 247 81
    { BOTH, "tuning", ABOVE, Id::MASTER_TUNING, 0, 5, kCenterText, false }, // 295 67 372 81
    { BOTH, "repeat", ABOVE, Id::REPEAT1, 0, 5, kCenterText, false }, // 686 207 784 221
    { BOTH, "velocity", LEFT_OF, Id::VELOCITY_SENS1, 0, 7, kRightText, false }, // 542 185 590 200.6
    { BOTH, "pitch env 2", ABOVE, Id::PITCH_ENV, 0, 5, kCenterText, false }, // 431.2 67 488.2 81
    { BOTH, "repeat", ABOVE, Id::REPEAT_F, 0, 5, kCenterText, false }, // 686 257 784 271
    { BOTH, "velocity", LEFT_OF, Id::VELOCITY_SENS_F, 0, 7, kRightText, false }, // 542 382 590 397.6
    { BOTH, "A", BELOW, Id::ATTACK1, 0, 5, kCenterText, false }, // 543 168 562.5 182
    { BOTH, "D", BELOW, Id::DECAY1, 0, 5, kCenterText, false }, // 574.4 168 593.9 182
    { BOTH, "S", BELOW, Id::SUSTAIN1, 0, 5, kCenterText, false }, // 605.8 168 625.3 182
    { BOTH, "R", BELOW, Id::RELEASE1, 0, 5, kCenterText, false }, // 637.2 168 656.7 182
    { BOTH, "A", BELOW, Id::ATTACK_F, 0, 5, kCenterText, false }, // 543 365 562.5 379
    { BOTH, "D", BELOW, Id::DECAY_F, 0, 5, kCenterText, false }, // 574.4 365 593.9 379
    { BOTH, "S", BELOW, Id::SUSTAIN_F, 0, 5, kCenterText, false }, // 605.8 365 625.3 379
    { BOTH, "R", BELOW, Id::RELEASE_F, 0, 5, kCenterText, false }, // 637.2 365 656.7 379
    { BOTH, "time1", LEFT_OF, Id::ENV_TIME1, 0, 5.25, kRightText, false }, // 498.1 207.6 571.15 223.2
    { BOTH, "time2", LEFT_OF, Id::ENV_TIME2, 0, 3.5, kRightText, false }, // 498.1 404.6 572.9 420.2
    { BOTH, "A", BELOW, Id::FEEDBACK_ATTACK, 0, 5, kCenterText, false }, // 605.8 568 625.3 582
    { BOTH, "R", BELOW, Id::FEEDBACK_RELEASE, 0, 5, kCenterText, false }, // 637.2 568 656.7 582
    { FULL, "EQ", BELOW, Id::EQ_ON, 0, 5, kCenterText, false }, // 686 328.5 705.5 342.5
    { BOTH, "reverb", BELOW, Id::REVERB_ON, 0, 5, kLeftText, false }, // 901 553.5 920.5 567.5
    { BOTH, "sat lim", BELOW, Id::ON_OFF_SAT_LIM, 0, 5, kLeftText, false }, // 686 553.5 705.5 567.5
    { BOTH, "output gain", ABOVE, Id::GAIN_OUT, 0, 5, kCenterText, false }, // 1036 207 1093 221
    { BOTH, "pan", SPAN, Id::GAIN_OUT, Id::PAN, 5, kCenterText, false }, // 984 207 1029 221
    { BOTH, "amount", ABOVE, Id::FEEDBACK_AMOUNT, 0, 5, kCenterText, false }, // 543 479.5 588 493.5
    { BOTH, "phase", BELOW, Id::FEEDBACK_PHASE, 0, 2.5, kCenterText, false }, // 555.75 567 575.25 581
    { FULL, "HP", SPAN, Id::EQ_ON, Id::EQ_HP_HZ, -20, kCenterText, false }, // 705.338 310 759.338 324
    { FULL, "BR", SPAN, Id::EQ_ON, Id::EQ_BR_HZ, -20, kCenterText, false }, // 766.338 310 820.338 324
    { FULL, "LP", SPAN, Id::EQ_ON, Id::EQ_LP_HZ, -20, kCenterText, false }, // 827.338 310 881.338 324
    { FULL, "Hz", LEFT_OF, Id::EQ_HP_HZ, 0, 3.5, kRightText, false }, // 651.338 362 701.838 381.5
    { FULL, "gain", LEFT_OF, Id::EQ_BR_GAIN, 0, 3.5, kRightText, false }, // 712.338 338 762.838 357.5
    { FULL, "BW", LEFT_OF, Id::EQ_BR_BW, 0, 3.5, kRightText, false }, // 712.338 386 762.838 405.5
    { BOTH, "add gain", LEFT_OF, Id::EQ_GAIN, 0, 14, kRightText, false }, // 655 468 743 487.5
    { BOTH, "add bright", LEFT_OF, Id::EQ_BRIGHT, 0, 3.5, kRightText, false }, // 655 491 753.5 510.5
    { BOTH, "type", ABOVE, Id::LFO1_TYPE, 0, 5, kCenterText, false }, // 32 608 138 622
    { BOTH, "speed", ABOVE, Id::LFO1_SPEED, 0, 5, kCenterText, false }, // 146.12 608 196.12 622
    { BOTH, "delay", ABOVE, Id::LFO1_DELAY, 0, 5, kCenterText, false }, // 204.24 608 254.24 622
    { BOTH, "depth", ABOVE, Id::LFO1_DEPTH, 0, 5, kCenterText, false }, // 262.36 608 312.36 622
    { BOTH, "target", ABOVE, Id::LFO1_TARGETS, 0, 5, kCenterText, false }, // 320.48 608 426.48 622
    { BOTH, "PB", ABOVE, Id::PB_RANGE, 0, 5, kCenterText, false }, // 462 608 512 622
    { BOTH, "MW", ABOVE, Id::CC_TARGETS, 0, 5, kCenterText, false }, // 520.12 608 626.12 622
    { BOTH, "AT", ABOVE, Id::AT_TARGETS, 0, 5, kCenterText, false }, // 634.24 608 740.24 622
    { BOTH, "keytrk", BETWEEN, Id::KT_CENTER, Id::KT_SLOPE, 5, kCenterText, false }, // 798.36 610 806.48 624
    { BOTH, "harm", LEFT_OF, Id::KT_TO_HARMONICS, 0, 1.75, kRightText, false }, // 759.36 669 777.11 688.5
    { BOTH, "amp", LEFT_OF, Id::KT_TO_AMPLITUDE, 0, 1.75, kRightText, false }, // 817.48 669 835.23 688.5
    { BOTH, "speed", ABOVE, Id::TREM_VIBR_RATE, 0, 5, kCenterText, false }, // 146.12 674.3 196.12 688.3
    { BOTH, "random", ABOVE, Id::TREM_VIBR_DELAY, 0, 5, kCenterText, false }, // 204.24 674.3 254.24 688.3
    { BOTH, "amp depth", ABOVE, Id::TREM_VIBR_AMPLITUDE, 0, 5, kCenterText, false }, // 298.9 674.3 389.9 688.3
    { BOTH, "pitch depth", ABOVE, Id::TREM_VIBR_PITCH, 0, 5, kCenterText, false }, // 431.312 674.3 522.312 688.3
    { BOTH, "filter depth", ABOVE, Id::TREM_VIBR_FILTER, 0, 5, kCenterText, false }, // 563.724 674.3 654.724 688.3
    { BOTH, "tremolo/vibrato", LEFT_OF, Id::TREM_VIBR_RATE, 0, 7, kRightText, false }, // 96.12 693.3 139.12 712.8
    { BOTH, "amount", ABOVE, Id::FB_WAVE1, 0, 2.5, kCenterText, false }, // 899 73.5 938 87.5
    { BOTH, "ratio", ABOVE, Id::FM_WAVE1, 0, 2.5, kCenterText, false }, // 1020 73.5 1059 87.5
    { BOTH, "env", BELOW, Id::FM_ENV, 0, 1, kCenterText, false }, // 899 179 938 193
    { BOTH, "source", BELOW, Id::FM_MOD_NUMBER, 0, 5, kCenterText, false }, // 950 179.5 982 193.5
    { BOTH, "1", FIXED, 0, 0, 0, kCenterText, false }, // 525 57 541 73
    { BOTH, "2", FIXED, 1, 0, 0, kCenterText, false }, // 525 252.5 541 268.5
    { FULL, "wave", LEFT_OF, Id::WAVE, 0, 3.5, kRightText, false }, // 3 155 40.5 196
    { FULL, "harmonics", ABOVE, Id::HARMONICS, 0, 5, kCenterText, false }, // 120 128 177 142
    { FULL, "env", BELOW, Id::HARMONICS, 0, 1.25, kCenterText, false }, // 120 205.25 177 219.25
    { BOTH, "main", ABOVE, Id::OSC1_MIX, 0, 5, kCenterText, false }, // easy 66 146 123 160; full 221 128 262 142
    { FULL, "x4", BELOW, Id::OVERSAMPLE_X4, 0, 0.5, kCenterText, false }, // 22 137.225 32.725 151.225
    { BOTH, "sub", ABOVE, Id::SUB_OSC, 0, 5, kCenterText, false }, // easy 262 146 319 160; full 298 128 339 142
    { FULL, "noise", BELOW, Id::NOISE, 0, 0.5, kCenterText, false }, // 225.5 230.5 257.5 244.5
    { FULL, "¶", LEFT_OF, Id::SUB_WAVE, 0, 3.5, kRightText, false }, // 289.25 219 305.25 238.5
    { FULL, "-12", LEFT_OF, Id::SUB_8VA, 0, 3.5, kRightText, false }, // 289.25 195 305.25 214.5
    { FULL, "duo", ABOVE, Id::DUO_PITCH, 0, 1.25, kCenterText, false }, // 32.725 203.75 87.725 217.75
    { FULL, "Bs gain", LEFT_OF, Id::BURST_GAIN, 0, 7, kRightText, false }, // 349 149 399 165
    { FULL, "Bs pitch", LEFT_OF, Id::D_TIME_AT, 0, 3.5, kRightText, false }, // 349 169 402.5 185
    { FULL, "velocity", LEFT_OF, Id::BURST_PITCH_VELO, 0, 3.5, kRightText, false }, // 393.2 189 402.5 201.8
    { FULL, "~ bits", LEFT_OF, Id::BITS_SCALER, 0, 3.5, kRightText, false }, // -33 341 42.5 357
    { FULL, "filter", LEFT_OF, Id::DRY_WET_FILTER, 0, 3.5, kRightText, false }, // 107 270 184.5 286
    { BOTH, "freq", ABOVE, Id::FREQ_FILTER, 0, 5, kCenterText, false }, // easy 164 269 221 283; full 289.5 270 346.5 284
    { BOTH, "reso", ABOVE, Id::RESO_FILTER, 0, 5, kCenterText, false }, // easy 262 269 319 283; full 379 270 420 284
    { FULL, "gain", LEFT_OF, Id::GAIN_FILTER, 0, 3.5, kRightText, false }, // 384 334 412.5 366
    { BOTH, "env", ABOVE, Id::ADSR_FILTER, 0, 5, kCenterText, false }, // easy 360 269 417 283; full 452.5 270 493.5 284
    { FULL, "HP", LEFT_OF, Id::HIGH_PASS_FIXED_FILTER, 0, 3.5, kRightText, false }, // 19.5 269 35.5 288.5
    { FULL, "keyfollow", LEFT_OF, Id::KF_FILTER, 0, 3.5, kRightText, false }, // 228.5 341 244.5 360.5
    { FULL, "st/ms", ABOVE, Id::LAG1, 0, 5, kCenterText, false }, // 75 403 120 417
    { FULL, "range", ABOVE, Id::RANGE1, 0, 5, kCenterText, false }, // 148 403 193 417
    { FULL, "speed", ABOVE, Id::SPEED1, 0, 5, kCenterText, false }, // 221 403 266 417
    { FULL, "stereo width", ABOVE, Id::STEREO, 0, 5, kCenterText, false }, // 298 479.5 343 493.5
    { FULL, "glide/smooth", LEFT_OF, Id::GLIDE_DELAYS, 0, 1.75, kRightText, false }, // 437 459.5 467.25 491.5
    { FULL, "master pitch", LEFT_OF, Id::MATRIX_PITCH, 0, 1.75, kRightText, false }, // 322 541.5 352.25 573.5
    { FULL, "octave shift", LEFT_OF, Id::MATRIX_8VA_SHIFT, 0, 3.85, kRightText, false }, // 437 541.5 465.15 573.5
    { FULL, "damp", LEFT_OF, Id::MATRIX_DAMP, 0, 1.75, kRightText, false }, // 437 500.5 467.25 532.5
    { BOTH, "1", LEFT_OF, Id::ON1, 0, 7, kRightText, false }, // easy 54.5 432 67 451.5; full 12.5 432 25 451.5
    { BOTH, "2", LEFT_OF, Id::ON2, 0, 7, kRightText, false }, // easy 54.5 483 67 502.5; full 12.5 483 25 502.5
    { BOTH, "3", LEFT_OF, Id::ON3, 0, 7, kRightText, false }, // easy 54.5 534 67 553.5; full 12.5 534 25 553.5
    { EASY, "EQ", RIGHT_OF, Id::EQ_ON, 0, 5, kCenterText, false }, // 710.5 304 725 323.5
    { EASY, "noise", ABOVE, Id::NOISE, 0, 5, kCenterText, false }, // 164 146 221 160
    { EASY, "burst gain", ABOVE, Id::BURST_GAIN, 0, 5, kCenterText, false }, // 360 156.5 480 170.5
    { EASY, "wet", ABOVE, Id::DRY_WET_FILTER, 0, 5, kCenterText, false }, // 34 283 154 297
    { EASY, "glide/smooth", ABOVE, Id::GLIDE_DELAYS, 0, 5, kCenterText, false }, // 360 445.75 417 459.75
    { EASY, "oscillators mixer", AT_POINT, 14, 135, 0, kLeftText, true }, // (14 135)
    { EASY, "filter controls", AT_POINT, 14, 266, 0, kLeftText, true }, // (14 266)
};

// In panel units and the same in both views. The k of a FIXED rule is the index here and is not
// checked, so it must be 0 or 1 unless a box is added.
const CRect kEnvelopeNumberBoxes[] = { { 525, 57, 541, 73 }, { 525, 252.5, 541, 268.5 } };

// compute uses this to keep the echo pass and the other two passes apart. A new echo placement has
// to be listed here, or its labels end up in the groups of the ordinary panel.
bool isEchoPlacement(Placement placement)
{
    return placement == ECHO_ABOVE || placement == ECHO_RIGHT || placement == ECHO_BELOW;
}

} // namespace

// The labels come out group by group: echo section, both views, current view, and within a group
// in table order. A rule yields at most one label, and none if it belongs to the other view. On a
// layout whose rectangles are still zero the labels tied to controls would gather at the top left
// corner.
std::vector<PanelLabel> PanelLabels::compute(const PanelLayout& layout, const PanelUnits& units)
{
    // Scaled once here, so labels over and under controls share one height at a given zoom.
    const double h = units.y(LABEL_HEIGHT);
    // The index is cast back from double and used unchecked, so a rule must name a control that
    // has a rectangle in the layout.
    auto control = [&layout](double index) -> const CRect& { return layout.controlRects[int32_t(index)]; };
    // A box from left to right whose bottom is gap (units) above top.
    auto over = [&](double left, double right, double top, double gap) {
        // Works upwards from the control's top edge. For "octave" the top is 86 and the gap 5, so
        // the bottom is 81 and, 14 higher, the top is 67. A negative gap moves the box down into
        // the control's height: "HP" of the equaliser has top 304 and gap -20, which gives 310 to
        // 324.
        const double bottom = top - units.y(gap);
        return CRect(left, bottom - h, right, bottom);
    };
    auto place = [&](const LabelRule& rule, PanelLabel& label) {
        // This case and the next must return before control(rule.k) is evaluated, as their k is a
        // coordinate or a box number and would pick an unrelated rectangle or read outside the
        // array.
        if (rule.placement == AT_POINT) {
            // Marks that point holds the position; rect stays empty for these labels.
            label.atPoint = true;
            label.point = units.point(rule.k, rule.j);
            return;
        }
        if (rule.placement == FIXED) {
            label.rect = units.rect(kEnvelopeNumberBoxes[int32_t(rule.k)]);
            return;
        }
        const CRect& r = control(rule.k);
        switch (rule.placement) {
        case ABOVE:
            label.rect = over(r.left, r.right, r.top, rule.gap);
            break;
        case ECHO_ABOVE:
            label.rect = over(r.left, r.right, r.top, ECHO_GAP * rule.gap);
            break;
        case SPAN:
            // The sides come from control j and the height from control k. That lines up the
            // equaliser's "HP", "BR" and "LP" at one height, measured from the EQ switch, while
            // each sits over its own knob.
            label.rect = over(control(rule.j).left, control(rule.j).right, r.top, rule.gap);
            break;
        case BETWEEN:
            // Control k must be the left one of the two, or the box gets a negative width. The
            // space can be narrower than the text: "keytrk" has a box of about 8 units, and its
            // centring puts the text in the middle of the gap.
            label.rect = over(r.right, control(rule.j).left, r.top, rule.gap);
            break;
        case BELOW:
        case ECHO_BELOW: {
            const double top = r.bottom + units.y(rule.gap);
            label.rect = CRect(r.left, top, r.right, top + h);
            break;
        }
        case LEFT_OF:
            // The far edge lies one control width out and the gap is taken off the near end, so
            // the box is narrower than the control by the gap. For "velocity" at a control 55 wide
            // starting at 597, it runs from 542 to 590. The gap must stay below the control's
            // width. A wide control can push the far edge off the view: "LFO" starts at -74, which
            // does no harm to right-aligned text.
            label.rect = CRect(r.left - r.getWidth(), r.top, r.left - units.x(rule.gap), r.bottom);
            break;
        case RIGHT_OF:
        case ECHO_RIGHT:
            // The mirror image: for the easy view's "EQ" the switch ends at 705.5 and is 19.5
            // wide, so the box runs from 710.5 to 725.
            label.rect = CRect(r.right + units.x(rule.gap), r.top, r.right + r.getWidth(), r.bottom);
            break;
        // Handled above; they are named so that the switch covers the whole enum and, having no
        // default, lets a compiler warn about a placement added later. Without a case of its own
        // such a label would keep an empty rectangle.
        case AT_POINT:
        case FIXED:
            break;
        }
    };

    std::vector<PanelLabel> labels;
    const View viewMode = layout.fullView ? FULL : EASY;
    auto add = [&](PanelLabel::Group group, bool echo, View view) {
        for (const LabelRule& rule : kLabelRules) {
            // The echo pass takes shared and view-specific rules together, as they form one group;
            // the other passes want an exact match, so that shared rules are not added a second
            // time with the current view's. In the easy view the echo group comes down to "feed",
            // "dry/wet" and "echobis".
            const bool inView = echo ? (rule.view == BOTH || rule.view == viewMode) : rule.view == view;
            // Testing the placement as well keeps echo rules out of the later passes, where
            // "feed", being BOTH, would otherwise appear again.
            if (isEchoPlacement(rule.placement) != echo || !inView)
                continue;
            // Filled in by position, so it depends on the order of PanelLabel's fields. The
            // rectangle and the point start empty, and place sets one of them.
            PanelLabel label { rule.text, group, false, CRect(), VSTGUI::CPoint(), rule.align, rule.caption };
            place(rule, label);
            labels.push_back(label);
        }
    };
    add(PanelLabel::ECHO_SECTION, true, viewMode);
    add(PanelLabel::BOTH_VIEWS, false, BOTH);
    // The group and the view filter have to name the same view, so both are taken from
    // layout.fullView.
    add(layout.fullView ? PanelLabel::FULL_VIEW : PanelLabel::EASY_VIEW, false, viewMode);
    return labels;
}
