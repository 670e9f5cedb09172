/*
 * Builds a synthesiser engine, lets it start, change rate or program, suspend and resume, then
 * checks its state and the samples it renders. Most tests fill a set of parameter values, hand it
 * to a Rig, render stretches with timed MIDI events, and read the engine's getters or measure the
 * mono mix. A render leaves its voices, echo and envelopes behind for the next one, so the order
 * of calls within a test is part of what it checks. Two tests also build a second engine on the
 * rig's display, curve and modulations, and must call initState and init themselves.
 */
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"
#include "tests/support/ResidentPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace EngineTest;

namespace {

// Measures the half-open range from..to on a copy. The iterators are not checked, so the caller
// must keep from <= to <= samples.size().
double rmsBetween(const std::vector<float>& samples, size_t from, size_t to)
{
    return AudioMeasure::rms(std::vector<float>(samples.begin() + long(from), samples.begin() + long(to)));
}

// One NaN or infinite coefficient is enough to spoil a filter's output for good, since a1 and a2
// feed earlier output back in, so all five have to pass.
bool finiteSection(const BiquadFilter& s)
{
    return std::isfinite(s.b0) && std::isfinite(s.b1) && std::isfinite(s.b2) && std::isfinite(s.a1)
        && std::isfinite(s.a2);
}

} // namespace

// A host that never changes the rate from 44.1 kHz must still get a working
// limiter, echo and reverb: the rate set-up runs in init.
TEST(EngineLifecycle, AtTheStartingRateTheMasterChainIsSetUp)
{
    Values values = plainSine();
    values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;                                  // limiter on
    values[ParameterId::ECHO_ON_OFF] = 1.0f;                                     // echo on
    // With sync off the delay values below are read as times; with it on they would be read as
    // note lengths that follow the host's tempo.
    values[ParameterId::SYNC1] = values[ParameterId::SYNC2] = 0.0f;
    values[ParameterId::DELAY_TIME1] = values[ParameterId::DELAY_TIME2] = 0.25f; // 500 ms
    values[ParameterId::FEEDBACK_ECHO] = 0.0f;
    values[ParameterId::RELEASE1] = 0.0f;                                        // no release
    Rig rig(44100.0, values);
    // One second of sound with a note of 2205 samples, 50 ms, so the note is long over when its
    // repeat at about 500 ms arrives.
    const auto stereo = rig.render(44100, { noteOn(0, 69), noteOff(2205, 69) });
    const std::vector<float> mono = rig.mono(stereo);
    // This has to stop the test here: std::max in the loop below keeps its first argument when the
    // second is NaN, so a broken window would be passed over unnoticed.
    ASSERT_TRUE(AudioMeasure::allFinite(mono));
    // Out of the silence after the note its repeat comes back (the echo glides
    // to its time, so where exactly is the echo's business).
    const double note = rmsBetween(mono, 0, 2205);
    // From 100 to 200 ms: the note ended at 50 ms and the repeat is not due yet, so this is the
    // level the repeat must stand out from.
    const double gap = rmsBetween(mono, 4410, 8820);
    double repeat = 0.0;
    // Windows as long as the note, side by side. A window that would run past the end is left out;
    // here 16 fit exactly, the last starting at sample 41895.
    for (size_t start = 8820; start + 2205 <= mono.size(); start += 2205)
        repeat = std::max(repeat, rmsBetween(mono, start, start + 2205));
    EXPECT_GT(note, 0.001);
    EXPECT_GT(repeat, 10.0 * gap);
}

// The values 0.5 and 1.0 each select a reverb. The limiter runs at its extremes at the same time,
// so a set-up missed in either stage would show as a non-finite or silent output.
TEST(EngineLifecycle, BothReverbsAndTheLimiterRunAtTheStartingRate)
{
    for (const float reverb : { 0.5f, 1.0f }) {
        SCOPED_TRACE(reverb);
        Values values = plainSine();
        values[ParameterId::REVERB_ON] = reverb;
        values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;
        values[ParameterId::DEPTH_SAT_LIM] = 1.0f;     // deepest threshold
        values[ParameterId::OUT_BOOST_SAT_LIM] = 1.0f; // full boost
        Rig rig(44100.0, values);
        const auto stereo = rig.render(44100, { noteOn(0, 69), noteOff(2205, 69) });
        const std::vector<float> mono = rig.mono(stereo);
        ASSERT_TRUE(AudioMeasure::allFinite(mono));
        // The reverb's tail outlasts the note's release.
        EXPECT_GT(rmsBetween(mono, 11025, 22050), 1e-4);
    }
}

// Two rules meet here: a NaN is replaced by the parameter's default, while any other value outside
// 0 to 1 is moved to the nearer end.
TEST(EngineLifecycle, DecodedValuesAreLimitedAndNotANumberReadsAsTheDefault)
{
    Rig rig;
    rig.set(ParameterId::OCTAVE, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rig.engine->getParameter(ParameterId::OCTAVE), VstSynth::defaultValue(ParameterId::OCTAVE));
    EXPECT_EQ(rig.engine->octaveFactor(), 1.0f);
    // 9 is stored as 1, the top of the range, which is one octave up and so a factor of 2.
    rig.set(ParameterId::OCTAVE, 9.0f);
    EXPECT_EQ(rig.engine->getParameter(ParameterId::OCTAVE), 1.0f);
    EXPECT_EQ(rig.engine->octaveFactor(), 2.0f);
    rig.set(ParameterId::PB_RANGE, -4.0f);
    EXPECT_EQ(rig.engine->bendRange(), 0.0);
    // Infinity is not a NaN, so it is limited like any large value: it acts as 1, which is 2.5
    // semitones up, a ratio of about 1.155.
    rig.set(ParameterId::MASTER_TUNING, std::numeric_limits<float>::infinity());
    EXPECT_NEAR(rig.engine->masterTuningRatio(), std::pow(2.0, 2.5 / 12.0), 1e-5);
    // The default here is 0.98, not an end of the range, so the result tells the default apart
    // from a value merely limited to 0 or 1.
    rig.set(ParameterId::VELOCITY_SENS_F, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rig.engine->getParameter(ParameterId::VELOCITY_SENS_F), 0.98f);
}

TEST(EngineLifecycle, TheEqualisersFirstSettingsAreFiniteOneValueAtATime)
{
    // The rig supplies the display, curve and modulations that the second engine is built on, so
    // it must outlive that engine; being declared first, it is destroyed last.
    Rig rig;
    // A fresh engine whose settings are still 0 gets the equaliser values one by one.
    auto fresh = std::make_unique<VstSynth>(&rig.display, &rig.curve, &rig.modulations);
    fresh->initState();
    fresh->init();
    // After each single change the other settings are still what they were, so every half-finished
    // combination on the way must already give usable filters and a drawable curve.
    for (int index : { ParameterId::EQ_HP_HZ, ParameterId::EQ_LP_HZ, ParameterId::EQ_BR_HZ, ParameterId::EQ_BR_BW,
             ParameterId::EQ_BR_GAIN }) {
        SCOPED_TRACE(index);
        fresh->setParameter(size_t(index), 0.0f);
        for (int section = 0; section < 6; ++section)
            EXPECT_TRUE(finiteSection(fresh->equaliserSection(section))) << section;
        // Each point is atomic and is loaded once, so both checks judge the same value. ASSERT
        // ends the test at the first bad point instead of repeating the failure along the curve.
        for (const std::atomic<float>& point : rig.curve.m_curve) {
            const float value = point.load();
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, 0.0f);
        }
    }
}

TEST(EngineLifecycle, TheCurveOfTheDefaultEqualiserIsFlatInTheMiddleAndFallsAtTheEnds)
{
    Rig rig;
    // The first and last points of the curve, where the high pass and low pass pull the response
    // down.
    const float low = rig.curve.m_curve[0].load();
    const float high = rig.curve.m_curve[511].load();
    // Around 1 kHz, away from the band reject at 50 x 240^0.25 = 197 Hz.
    const float middle = rig.curve.m_curve[300].load();
    EXPECT_NEAR(middle, 1.0f, 0.05f);
    EXPECT_LT(low, 0.9f);
    EXPECT_LT(high, 0.9f);
    // The default corner frequencies, 20 Hz and 20 kHz. The tolerance grows with the value because
    // neighbouring floats near 20000 are already about 0.002 apart.
    EXPECT_NEAR(rig.engine->equaliserSetting(0), 20.0f, 1e-3f);
    EXPECT_NEAR(rig.engine->equaliserSetting(1), 20000.0f, 0.5f);
}

// A beat lasts 60 / tempo seconds, so zero, negative, NaN and infinite tempos give no usable
// length. The engine must go on with 100 and leave the synchronised delay exactly where it was.
TEST(EngineLifecycle, AHostTempoThatCannotTimeABeatKeepsTheLastValidOne)
{
    Values values = defaults();
    values[ParameterId::ECHO_ON_OFF] = 1.0f;
    values[ParameterId::SYNC1] = 1.0f;       // synchronised
    values[ParameterId::DELAY_TIME1] = 1.0f; // 32/32: one bar
    Rig rig(44100.0, values);
    // The new tempo reaches the engine with the next rendered block, so each change of rig.tempo
    // in this test is followed by a short render before anything is read.
    rig.tempo = 100.0;
    rig.render(64);
    const double delay = rig.engine->echo().delaySamples(0);
    EXPECT_EQ(rig.engine->validTempo(), 100.0);
    for (const double tempo : { 0.0, -30.0, std::nan(""), std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(tempo);
        rig.tempo = tempo;
        rig.render(64);
        EXPECT_EQ(rig.engine->validTempo(), 100.0);
        EXPECT_EQ(rig.engine->echo().delaySamples(0), delay);
    }
    // A valid tempo after the bad ones must be taken up again. At 150 a bar is two thirds as long
    // as at 100, so the delay has to shrink.
    rig.tempo = 150.0;
    rig.render(64);
    EXPECT_LT(rig.engine->echo().delaySamples(0), delay);
}

TEST(EngineLifecycle, AProgramChangeResetsTheVoicesAndFadesIn)
{
    Rig rig(44100.0, plainSine());
    // The note is still held when the program changes, so the idle envelopes below come from the
    // reset and not from a release.
    rig.render(8192, { noteOn(0, 69) });
    rig.applyProgram();
    for (int v = 0; v < VstSynth::VOICE_SLOTS; ++v)
        EXPECT_EQ(rig.engine->amplitudeEnvelope(v).getState(), AdsrEnvelope::IDLE);
    EXPECT_EQ(rig.engine->fadeInGain(), 0.0f);
    rig.render(500);
    // The fade is linear over about 1000 samples: half way after 500, with a tolerance of 0.01
    // worth some ten samples.
    EXPECT_NEAR(rig.engine->fadeInGain(), 0.5f, 0.01f);
    rig.render(502);
    // Compared exactly, because the gain must land on 1 after 1002 samples rather than stop a
    // rounding error short of it.
    EXPECT_EQ(rig.engine->fadeInGain(), 1.0f);
}

TEST(EngineLifecycle, SuspendSilencesEveryEnvelopeAndResumeForgetsTheEcho)
{
    Values values = plainSine();
    values[ParameterId::ECHO_ON_OFF] = 1.0f;
    values[ParameterId::SYNC1] = 0.0f;
    values[ParameterId::DELAY_TIME1] = values[ParameterId::DELAY_TIME2] = 0.25f;
    values[ParameterId::DRY_WET_ECHO] = 1.0f;
    Rig rig(44100.0, values);
    // Both notes are held and have already fed the echo, so there are open envelopes for suspend
    // to close and a full delay line for resume to forget.
    rig.render(4096, { noteOn(0, 69), noteOn(0, 72) });
    rig.engine->suspend();
    for (int v = 0; v < VstSynth::VOICE_SLOTS; ++v) {
        EXPECT_EQ(rig.engine->amplitudeEnvelope(v).getState(), AdsrEnvelope::IDLE);
        EXPECT_EQ(rig.engine->filterEnvelope(v).getState(), AdsrEnvelope::IDLE);
        EXPECT_EQ(rig.engine->feedbackEnvelope(v).getState(), AdsrEnvelope::IDLE);
    }
    rig.engine->resume();
    // One second without events is longer than the 500 ms echo time, so anything left in the delay
    // line would be heard within it.
    const auto after = rig.render(44100);
    EXPECT_LT(AudioMeasure::peak(rig.mono(after)), 1e-4);
}

// The text and the connected flag are separate pieces of shared state and have to tell the same
// story.
TEST(EngineLifecycle, WithoutAnMtsMasterTheStatusSaysNotConnected)
{
    Rig rig;
    rig.render(16);
    char status[DspCurveBuffer::STATUS_SIZE];
    rig.curve.copyMtsStatus(status);
    EXPECT_STREQ(status, "MTS-ESP - not connected -");
    EXPECT_FALSE(rig.curve.m_mtsConnected.load());
}

TEST(EngineLifecycle, ABlockOfNoSamplesWritesNothing)
{
    Rig rig;
    // 7 is a marker: an engine that cleared or filled its outputs despite the zero length would
    // overwrite it.
    float left = 7.0f;
    float right = 7.0f;
    float* outputs[2] = { &left, &right };
    rig.engine->processBlock(nullptr, outputs, 0);
    EXPECT_EQ(left, 7.0f);
    EXPECT_EQ(right, 7.0f);
}

// Rates below 44.1 kHz run at 44.1 kHz inside. Asking for the same low rate again therefore
// changes nothing, and the held note must survive it, while a real change of rate resets the
// voices.
TEST(EngineLifecycle, ALowHostRateAskedForAgainChangesNothing)
{
    Rig rig(22050.0, plainSine());
    EXPECT_EQ(rig.engine->getSampleRate(), 44100.0);
    rig.render(4096, { noteOn(0, 69) });
    rig.engine->setSampleRate(22050.0);
    EXPECT_EQ(rig.engine->getSampleRate(), 44100.0);
    EXPECT_NE(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::IDLE);
    rig.engine->setSampleRate(96000.0);
    EXPECT_EQ(rig.engine->getSampleRate(), 96000.0);
    EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::IDLE);
    // Coming from 96 kHz shows that a NaN falls back to 44.1 kHz and does not simply keep the last
    // rate.
    rig.engine->setSampleRate(std::nan(""));
    EXPECT_EQ(rig.engine->getSampleRate(), 44100.0);
}

namespace {

// The mean keeps the sign of the samples, so the two halves of a wave cancel and a constant offset
// remains. count must not be 0, and from + count must stay within the samples.
double meanOf(const std::vector<float>& samples, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += samples[i];
    return sum / double(count);
}

} // namespace

// The limiter's boost saturates off centre; whatever that leaves at silence
// must not reach the output as a step at a note's start, on the first note
// nor after any kind of voice reset.
TEST(EngineLifecycle, WithTheLimitersBoostANoteStartsWithoutADcStep)
{
    Values values = defaults();
    values[ParameterId::POLY_MONO] = 0.0f;
    values[ParameterId::ON1] = values[ParameterId::ON2] = values[ParameterId::ON3] = 0.0f;
    values[ParameterId::REVERB_ON] = 0.0f;
    values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;
    values[ParameterId::OUT_BOOST_SAT_LIM] = 1.0f;
    Rig rig(44100.0, values);
    // 441 samples hold about 4.4 periods at 440 Hz, enough for the tone to average out mostly
    // while a step at the start would stay in the mean.
    const size_t tenMs = 441;

    // One way to bring the voices back to their start. The name labels a failure; the functions
    // hold the rig by reference, so they may not be called after it is gone.
    struct Reset {
        const char* name;
        std::function<void()> apply;
    };
    // The order counts: "first note" does nothing and needs a rig that has not played yet. The
    // program change renders 2048 samples afterwards, longer than the fade-in of about 1000, so
    // the fade cannot hide a step.
    const Reset resets[] = {
        { "first note", [] {} },
        { "all sound off", [&] { rig.render(64, { controller(0, 120, 0) }); } },
        { "mono and back", [&] {
             // No block is rendered between the two switches, so the next note meets whatever the
             // pair of changes left behind.
             rig.set(ParameterId::POLY_MONO, 1.0f);
             rig.set(ParameterId::POLY_MONO, 0.0f);
         } },
        { "program change", [&] { rig.applyProgram(); rig.render(2048); } },
        { "suspend and resume", [&] { rig.engine->suspend(); rig.engine->resume(); } },
    };
    for (const Reset& reset : resets) {
        SCOPED_TRACE(reset.name);
        reset.apply();
        const auto stereo = rig.render(8192, { noteOn(0, 69, 100), noteOff(4096, 69) });
        // A silent output would pass the checks on the mean, so the note must first prove that it
        // sounds.
        EXPECT_GT(AudioMeasure::peak(stereo.first), 0.003);
        // The first and the second 10 ms are judged apart, so an offset that appears only after
        // the onset is caught too.
        for (const std::vector<float>* channel : { &stereo.first, &stereo.second }) {
            EXPECT_LT(std::fabs(meanOf(*channel, 0, tenMs)), 0.005);
            EXPECT_LT(std::fabs(meanOf(*channel, tenMs, tenMs)), 0.005);
        }
        // A second of silence lets the note and the limiter settle, so the next reset does not
        // inherit this one's tail.
        rig.render(44100);
    }
}

// Hosts send values again unchanged while they play automation back: the
// sound must be exactly what it would have been without the repeats.
TEST(EngineLifecycle, AValueSentAgainUnchangedLeavesTheSoundAlone)
{
    struct Case {
        size_t index;
        float value;
    };
    // Switches are listed in both positions, since repeating "on" and repeating "off" can take
    // different paths through the engine.
    const Case cases[] = {
        { ParameterId::POLY_MONO, 0.0f },
        { ParameterId::POLY_MONO, 1.0f },
        { ParameterId::ECHO_ON_OFF, 1.0f },
        { ParameterId::ECHO_ON_OFF, 0.0f },
        { ParameterId::OVERSAMPLE_X4, 1.0f },
        { ParameterId::OVERSAMPLE_X4, 0.0f },
        { ParameterId::WAVE, 0.0f },
        { ParameterId::REPEAT1, 0.6f },
        { ParameterId::REPEAT_F, 0.3f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.value);
        Values values = plainSine();
        values[ParameterId::FB_WAVE1] = 0.4f; // some FM, so the operators' phases are heard
        values[ParameterId::SYNC1] = values[ParameterId::SYNC2] = 0.0f;
        values[ParameterId::DELAY_TIME1] = values[ParameterId::DELAY_TIME2] = 0.05f;
        values[ParameterId::SUSTAIN1] = 0.5f;
        // Written last, so the case's value wins over plainSine's. Both rigs start with it, which
        // makes the later set a true repeat.
        values[c.index] = c.value;
        Rig reference(44100.0, values);
        Rig repeated(44100.0, values);
        // Key 60 stays down through both renders, so there is a running voice that an unwanted
        // reset would disturb.
        const std::vector<MidiEvent> chord = { noteOn(0, 60), noteOn(0, 64), noteOff(6000, 64) };
        const auto expectedStart = reference.render(8192, chord);
        const auto actualStart = repeated.render(8192, chord);
        // If the rigs already differed here, a difference after the repeat would say nothing about
        // the repeat.
        ASSERT_EQ(actualStart.first, expectedStart.first);
        repeated.set(c.index, c.value);
        const auto expected = reference.render(8192);
        const auto actual = repeated.render(8192);
        // Guards against comparing silence with silence.
        EXPECT_GT(AudioMeasure::peak(expected.first), 0.001);
        EXPECT_EQ(actual.first, expected.first);
        EXPECT_EQ(actual.second, expected.second);
    }
}

// The delay rings are left unwritten until used: a host's resume gives them
// memory, so no block takes a first-touch page fault in them.
TEST(EngineLifecycle, AResumeGivesEveryPageOfTheEngineItsMemory)
{
    Rig rig;
    // A new engine is needed because the rig's own has already been switched on, and with that its
    // pages have been given memory.
    auto fresh = std::make_unique<VstSynth>(&rig.display, &rig.curve, &rig.modulations);
    fresh->initState();
    fresh->init();
    fresh->setSampleRate(48000.0);
    const size_t bytes = sizeof(VstSynth);
    // Shows that there is something for resume to do: more than a tenth of the pages must still be
    // missing. With 4096-byte pages, an object of 8 MiB would have 2048 pages and need over 204
    // missing.
    EXPECT_GT(ResidentPages::missing(fresh.get(), bytes), bytes / ResidentPages::pageSize() / 10);
    fresh->resume();
    EXPECT_EQ(ResidentPages::missing(fresh.get(), bytes), 0u);
    // A second round must not hand any page back.
    fresh->suspend();
    fresh->resume();
    EXPECT_EQ(ResidentPages::missing(fresh.get(), bytes), 0u);
}
