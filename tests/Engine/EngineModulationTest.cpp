/*
 * Checks what moves a note away from its plain pitch and level: key tracking, the mod wheel, LFOs,
 * vibrato and the pitch envelope. The key-tracking curves and the wheel are read directly from the
 * engine's getters and its parameter display. The others are heard: a note is rendered, cut into
 * short windows, and the loudest and quietest or highest and lowest windows are compared.
 * Parameter values come from turning the engine's own scaling round, so a change to that scaling
 * means changing the numbers here.
 */
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

// The curve is 1 + (key - centre) x (7 slope - 3.5) / 127. At slope 0.5 the factor is 0, so every
// key must give 1 wherever the centre is.
TEST(EngineModulation, TheLinearKeyTrackingCurve)
{
    Rig rig;
    rig.set(ParameterId::CURVE_TYPE_KT, 1.0f); // linear
    rig.set(ParameterId::KT_SLOPE, 0.5f);
    for (int key = 0; key < 128; ++key)
        EXPECT_FLOAT_EQ(rig.engine->keyTrack(key), 1.0f) << key;
    // Centre 20 and slope 1 give 3.5 / 127 per key. Key 127 would reach 1 + 107 x 3.5 / 127 = 3.95
    // and is held at the ceiling of 2; key 0 gives 0.449 and key 40 gives 1.551, both inside the
    // limits.
    rig.set(ParameterId::KT_CENTER, 0.0f); // centre key 20
    rig.set(ParameterId::KT_SLOPE, 1.0f);
    EXPECT_FLOAT_EQ(rig.engine->keyTrack(127), 2.0f);
    EXPECT_NEAR(rig.engine->keyTrack(0), 1.0f - 20.0f * 3.5f / 127.0f, 1e-4f);
    EXPECT_NEAR(rig.engine->keyTrack(40), 1.0f + 20.0f * 3.5f / 127.0f, 1e-4f);
}

// Slope 0.5 is flat here too. Away from it the curve runs between 2 and 0.1, and slopes 0 and 1
// are mirror images: the first favours low keys, the second high ones.
TEST(EngineModulation, TheSmoothKeyTrackingCurve)
{
    Rig rig;
    rig.set(ParameterId::CURVE_TYPE_KT, 0.0f); // smooth
    rig.set(ParameterId::KT_CENTER, 0.5f);     // centre 60
    rig.set(ParameterId::KT_SLOPE, 0.5f);
    for (int key = 0; key < 128; ++key)
        EXPECT_FLOAT_EQ(rig.engine->keyTrack(key), 1.0f) << key;
    rig.set(ParameterId::KT_SLOPE, 0.0f);
    EXPECT_NEAR(rig.engine->keyTrack(10), 2.0f, 1e-3f);
    EXPECT_NEAR(rig.engine->keyTrack(110), 0.1f, 1e-6f);
    // At the centre the normal density with deviation 0.4.
    EXPECT_NEAR(rig.engine->keyTrack(60), 0.9973557f, 1e-5f);
    // The same two keys as above with their results exchanged.
    rig.set(ParameterId::KT_SLOPE, 1.0f);
    EXPECT_NEAR(rig.engine->keyTrack(10), 0.1f, 1e-6f);
    EXPECT_NEAR(rig.engine->keyTrack(110), 2.0f, 1e-3f);
}

// The rig applies its program before switching the engine on, as a host that
// loads a chunk first does; the resume must keep the program's key tracking.
TEST(EngineModulation, AResumeKeepsTheProgramsKeyTrackingOnTheAmplitude)
{
    Values flat = plainSine();
    flat[ParameterId::POLY_MONO] = 0.0f;
    Values tracked = flat;
    tracked[ParameterId::KT_TO_AMPLITUDE] = 1.0f;
    tracked[ParameterId::CURVE_TYPE_KT] = 1.0f; // linear
    tracked[ParameterId::KT_CENTER] = 0.5f;     // key 60
    tracked[ParameterId::KT_SLOPE] = 0.75f;
    // Renders a note, drops the first 8192 samples with the attack and measures the next 8192. The
    // note-off falls on the last sample, so no release gets into the measurement; the extra second
    // empties the rig.
    auto level = [](Rig& rig, int key) {
        const auto stereo = rig.render(8192 + 8192, { noteOn(0, key), noteOff(16383, key) });
        rig.render(44100);
        return AudioMeasure::rms(tail(rig.mono(stereo), 8192));
    };
    for (const int key : { 36, 60, 84 }) {
        SCOPED_TRACE(key);
        // Both rigs differ only in key tracking, so dividing their levels cancels everything else
        // that shapes the note.
        Rig plain(44100.0, flat);
        Rig withTracking(44100.0, tracked);
        withTracking.engine->resume();
        // Linear curve: 1 + (key - centre) x (7 slope - 3.5) / 127 on the velocity gain.
        const double expected = 1.0 + (key - 60) * (7.0 * 0.75 - 3.5) / 127.0;
        // Worked through: the slope gives 7 x 0.75 - 3.5 = 1.75, so key 84 expects 1 + 24 x 1.75 /
        // 127 = 1.331, key 60 exactly 1 and key 36 0.669. A resume that lost the tracking would
        // give 1 for all three.
        EXPECT_NEAR(level(withTracking, key) / level(plain, key), expected, 0.02 * expected);
    }
}

TEST(EngineModulation, TheModWheelFillsTheLfoDepthUpToOne)
{
    Rig rig;
    // Choices are picked by a fraction: entry k of a list whose last entry is n has the value k /
    // n, so this is entry 2 of 0 to 9.
    rig.set(ParameterId::LFO1_TARGETS, 2.0f / 9.0f); // LFO1 on "noise"
    rig.set(ParameterId::LFO1_DEPTH, 0.2f);
    rig.set(ParameterId::CC_TARGETS, 4.0f / 5.0f);   // wheel on "LFO depth"
    EXPECT_EQ(rig.modulations.getCurrentTarget(2), 7u);
    // Simply added, a depth of 0.2 and a full wheel would make 1.2; the display has to stop at
    // 1.00.
    rig.render(64, { controller(0, 1, 127) });
    char text[32];
    rig.engine->getParameterDisplay(ParameterId::LFO1_DEPTH, text, sizeof(text));
    EXPECT_STREQ(text, "1.00");
    // With the wheel back at 0 the programmed depth returns, so the wheel must not have
    // overwritten the parameter itself.
    rig.render(64, { controller(0, 1, 0) });
    rig.engine->getParameterDisplay(ParameterId::LFO1_DEPTH, text, sizeof(text));
    EXPECT_STREQ(text, "0.20");
}

TEST(EngineModulation, LfoOnTheAmplitudeSwingsTheLevel)
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    values[ParameterId::LFO1_TARGETS] = 4.0f / 9.0f;                      // "amplitude"
    values[ParameterId::LFO1_DEPTH] = 1.0f;                               // full depth
    values[ParameterId::LFO1_TYPE] = 0.0f;                                // triangle
    // The speed is 0.01 + 24.99 x value squared, solved here for the value: 2 Hz needs about
    // 0.282.
    values[ParameterId::LFO1_SPEED] = std::sqrt((2.0f - 0.01f) / 24.99f); // 2 Hz
    Rig rig(44100.0, values);
    const auto stereo = rig.render(44100 * 2, { noteOn(0, 69) });
    const std::vector<float> mono = rig.mono(stereo);
    // Windows of 10 ms: the loudest and the quietest differ by far more than a steady note would.
    double loudest = 0.0, quietest = 1e9;
    // The first half second is skipped to get past the attack. The 1.5 s left hold three LFO
    // periods, so both the top and the bottom of the swing are met several times.
    for (size_t start = 22050; start + 441 <= mono.size(); start += 441) {
        const double level = AudioMeasure::rms(std::vector<float>(mono.begin() + long(start), mono.begin() + long(start + 441)));
        loudest = std::max(loudest, level);
        quietest = std::min(quietest, level);
    }
    EXPECT_GT(loudest, 10.0 * quietest);
}

TEST(EngineModulation, VibratoBendsThePitchBothWays)
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    // The same square law as the LFO's speed; 5 Hz comes out at about 0.447.
    values[ParameterId::TREM_VIBR_RATE] = std::sqrt((5.0f - 0.01f) / 24.99f); // 5 Hz
    values[ParameterId::TREM_VIBR_PITCH] = 1.0f;                              // 5 semitones
    Rig rig(44100.0, values);
    const auto stereo = rig.render(44100, { noteOn(0, 69) });
    const std::vector<float> mono = rig.mono(stereo);
    double lowest = 1e9, highest = 0.0;
    // A window of 50 ms is a quarter of a vibrato period and overlaps the next by half. Each
    // reading averages the moving pitch and so misses the full 5 semitones, which is why one
    // semitone either way is asked for.
    for (size_t start = 4410; start + 2205 <= mono.size(); start += 1102) {
        const double hz = AudioMeasure::zeroCrossingFrequency(
            std::vector<float>(mono.begin() + long(start), mono.begin() + long(start + 2205)), 44100.0);
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    EXPECT_GT(highest, 440.0 * std::pow(2.0, 1.0 / 12.0));
    EXPECT_LT(lowest, 440.0 * std::pow(2.0, -1.0 / 12.0));
}

TEST(EngineModulation, ThePitchEnvelopeMovesTheNoteByItsDepthTimesTheFilterEnvelope)
{
    // Depth 96 x value - 48 semitones, times the filter envelope: held at full
    // sustain it moves the note by the whole depth; on its way up by less.
    struct Case { float pitchEnvelope; double semitones; };
    // For example 0.5 + 12 / 96 = 0.625, and 96 x 0.625 - 48 = 12 semitones.
    const Case cases[] = { { 0.5f + 12.0f / 96.0f, 12.0 }, { 0.5f - 12.0f / 96.0f, -12.0 }, { 0.5f + 7.0f / 96.0f, 7.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.semitones << " semitones");
        Values values = plainSine();
        values[ParameterId::PITCH_ENV] = c.pitchEnvelope;
        values[ParameterId::SUSTAIN_F] = 1.0f;
        // Without velocity sensitivity the filter envelope keeps its full height, so the depth
        // alone sets the distance.
        values[ParameterId::VELOCITY_SENS_F] = 0.0f;
        values[ParameterId::ATTACK_F] = 0.5f; // half a second up
        Rig rig(44100.0, values);
        const std::vector<float> mono = rig.mono(rig.render(3 * 44100, { noteOn(0, 69, 127) }));
        // Measures 200 ms from the given second on; start + 8820 must stay within the 132300
        // samples rendered, as it does for 2.5 s, which ends at 119070.
        const auto hzAt = [&](double seconds) {
            const long start = long(seconds * 44100.0);
            return AudioMeasure::zeroCrossingFrequency(
                std::vector<float>(mono.begin() + start, mono.begin() + start + 8820), 44100.0);
        };
        const double held = 440.0 * std::pow(2.0, c.semitones / 12.0);
        EXPECT_NEAR(AudioMeasure::cents(hzAt(2.5), held), 0.0, 3.0);
        // From 0.1 to 0.3 s the half-second attack is still under way, so the pitch must have left
        // 440 Hz without having arrived.
        const double rising = AudioMeasure::cents(hzAt(0.1), 440.0);
        EXPECT_GT(std::fabs(rising), 20.0);
        EXPECT_LT(std::fabs(rising), std::fabs(100.0 * c.semitones) - 20.0);
        // The product is positive only if the pitch moves the way the depth points, which covers
        // rising and falling cases alike.
        EXPECT_GT(rising * c.semitones, 0.0);
    }
}
