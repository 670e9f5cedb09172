/*
 * Plays notes through a rig in poly and mono mode and checks which voice takes which key, how the
 * envelopes move and what is heard. Helpers supply a plain sine in either mode, count the voices
 * still sounding and measure a level once the attack has passed. Most tests pair a look at the
 * voice's state right after an event with a measurement of the samples, as either alone could hide
 * a fault in the other. The last test cuts one event list into many block sizes and demands
 * identical samples.
 */
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace {

Values polySine()
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f; // poly
    return values;
}

Values monoSine()
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 1.0f; // mono legato
    return values;
}

// Adds 1 for each voice whose amplitude envelope is not idle, so voices in their release count as
// sounding.
int soundingVoices(const VstSynth& engine)
{
    int count = 0;
    for (int v = 0; v < VstSynth::VOICE_SLOTS; ++v)
        count += engine.amplitudeEnvelope(v).getState() != AdsrEnvelope::IDLE;
    return count;
}

// Renders settle + frames samples and measures only the last part. Event times count from the
// start of the settling stretch, and the rig keeps its notes afterwards, so successive calls build
// on each other.
double level(Rig& rig, int32_t frames, const std::vector<MidiEvent>& events = {}, int32_t settle = 4096)
{
    const auto stereo = rig.render(settle + frames, events);
    return AudioMeasure::rms(tail(rig.mono(stereo), size_t(settle)));
}

} // namespace

TEST(EngineNotes, EightNotesSoundAtOnceAndTheNinthStealsTheOldest)
{
    Rig rig(44100.0, polySine());
    EXPECT_EQ(rig.engine->polyphony(), 8);
    std::vector<MidiEvent> chord;
    // The keys start ten samples apart, which gives the voices distinct ages: 48 on voice 0 is the
    // oldest, 69 on voice 7 the youngest.
    for (int i = 0; i < 8; ++i)
        chord.push_back(noteOn(i * 10, 48 + 3 * i));
    rig.render(4096, chord);
    EXPECT_EQ(soundingVoices(*rig.engine), 8);
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(rig.engine->voiceNote(v), 48 + 3 * v);

    // The ninth note takes over voice 0 and leaves voice 1 with key 51, so the count stays at
    // eight.
    const auto stereo = rig.render(16384, { noteOn(0, 90) });
    EXPECT_EQ(soundingVoices(*rig.engine), 8);
    EXPECT_EQ(rig.engine->voiceNote(0), 90);
    EXPECT_EQ(rig.engine->voiceNote(1), 51);
    const std::vector<float> sound = tail(rig.mono(stereo), 4096);
    // The state alone would not show whether the old key still sounds, so the spectrum is asked
    // too. The first 4096 samples are dropped to leave out the change-over.
    const double stolenHz = rig.engine->noteFrequency(90);
    EXPECT_GT(AudioMeasure::toneAmplitude(sound, 44100.0, stolenHz), 0.01);
    EXPECT_LT(AudioMeasure::toneAmplitude(sound, 44100.0, rig.engine->noteFrequency(48)), 0.001);
}

TEST(EngineNotes, KeysAreFoldedIntoTheMiddleRange)
{
    Rig rig(44100.0, polySine());
    // Keys 12 and 116 are the ends of the range and stay as they are. Keys beyond them move by an
    // octave: 5 becomes 17 and 120 becomes 108.
    rig.render(64, { noteOn(0, 5), noteOn(1, 120), noteOn(2, 12), noteOn(3, 116) });
    EXPECT_EQ(rig.engine->voiceNote(0), 17);
    EXPECT_EQ(rig.engine->voiceNote(1), 108);
    EXPECT_EQ(rig.engine->voiceNote(2), 12);
    EXPECT_EQ(rig.engine->voiceNote(3), 116);
}

TEST(EngineNotes, MonoLegatoGlidesWithoutANewAttackAndBack)
{
    Values values = monoSine();
    values[ParameterId::GLIDE] = 0.5f; // a glide of about 10 Hz
    Rig rig(44100.0, values);
    EXPECT_EQ(rig.engine->polyphony(), 1);
    const double low = rig.engine->noteFrequency(60);
    const double high = rig.engine->noteFrequency(72);

    auto settled = rig.render(44100, { noteOn(0, 60) });
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(tail(rig.mono(settled), 22050), 44100.0), low),
        0.0, 1.0);

    // Shortly after the legato key the pitch lies between the two notes.
    const auto early = rig.render(2205, { noteOn(0, 72) });
    // A legato key may move the pitch but must not start the envelope again.
    EXPECT_NE(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::ATTACK);
    // Some 1200 samples are left after the first 1000. The bounds keep 5 per cent away from either
    // note: about 275 to 497 Hz for a glide from 262 to 523 Hz.
    const double between = AudioMeasure::zeroCrossingFrequency(tail(rig.mono(early), 1000), 44100.0);
    EXPECT_GT(between, low * 1.05);
    EXPECT_LT(between, high * 0.95);
    const auto late = rig.render(44100);
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(tail(rig.mono(late), 22050), 44100.0), high),
        0.0, 1.0);

    // Key 60 is still down, so letting go of 72 glides back to it and the envelope stays in
    // sustain.
    const auto back = rig.render(44100, { noteOff(0, 72) });
    EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::SUSTAIN);
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(tail(rig.mono(back), 22050), 44100.0), low),
        0.0, 1.0);

    // With the last held key gone the line is at last released.
    rig.render(64, { noteOff(0, 60) });
    EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::RELEASE);
}

TEST(EngineNotes, MonoNoteOffOfAKeyNotHeldLeavesTheLineAlone)
{
    Rig rig(44100.0, monoSine());
    rig.render(4096, { noteOn(0, 60), noteOn(10, 64) });
    // Neither 70 nor 71 was ever pressed, so key 64 must go on sounding.
    rig.render(4096, { noteOff(0, 70), noteOff(10, 71) });
    EXPECT_EQ(rig.engine->voiceNote(0), 64);
    EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::SUSTAIN);
}

TEST(EngineNotes, MonoKeyTrackingOnTheAmplitudeIsAppliedOnceWhenTheEnvelopesStart)
{
    Values values = monoSine();
    values[ParameterId::KT_TO_AMPLITUDE] = 1.0f; // key tracking on the amplitude
    values[ParameterId::KT_SLOPE] = 0.0f;        // falling towards the top
    values[ParameterId::CURVE_TYPE_KT] = 1.0f;   // linear curve
    Rig rig(44100.0, values);
    // The first key of the line starts the envelopes and so fixes the gain.
    const double first = level(rig, 8192, { noteOn(0, 40) });
    const double expected = rig.engine->keyTrack(40);
    EXPECT_GT(expected, 1.0); // below the centre the curve rises
    std::vector<float> levels;
    // No key is released, so each new one is legato. Five keys change the curve by 5 x 3.5 / 127 =
    // 0.14, well beyond the tolerance of 0.02, so a gain taken again from a later key would show.
    for (int key : { 45, 50, 55, 60 })
        levels.push_back(float(level(rig, 8192, { noteOn(0, key) })));
    for (float legato : levels)
        EXPECT_NEAR(legato / first, 1.0, 0.02);
}

TEST(EngineNotes, TheHoldPedalKeepsReleasedKeysSounding)
{
    // Controller 64 is MIDI's sustain pedal and 66 its sostenuto pedal. Here both hold a key that
    // is struck after the pedal went down.
    for (int pedal : { 64, 66 }) {
        SCOPED_TRACE(pedal);
        Rig rig(44100.0, polySine());
        rig.render(2048, { controller(0, pedal, 127), noteOn(10, 60), noteOff(1000, 60) });
        EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::SUSTAIN);
        rig.render(64, { controller(0, pedal, 0) });
        EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::RELEASE);
    }
}

TEST(EngineNotes, AllNotesOffReleasesAndAllSoundOffSilencesAtOnce)
{
    Rig rig(44100.0, polySine());
    rig.render(4096, { noteOn(0, 60), noteOn(0, 64), noteOn(0, 67) });
    // Controller 123 lets the notes go through their normal release, while 120 further down leaves
    // every voice idle within the block.
    rig.render(64, { controller(0, 123, 0) });
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(rig.engine->amplitudeEnvelope(v).getState(), AdsrEnvelope::RELEASE);

    rig.render(4096, { noteOn(0, 60), noteOn(0, 64) });
    const auto stereo = rig.render(4096, { controller(0, 120, 0) });
    EXPECT_EQ(soundingVoices(*rig.engine), 0);
    // The voices are idle already; the output is judged from sample 2048 on, which leaves room for
    // what is still on its way through the later stages.
    EXPECT_LT(AudioMeasure::peak(tail(rig.mono(stereo), 2048)), 1e-4);
}

TEST(EngineNotes, AfterTheLastNoteTheOutputIsExactlyZero)
{
    for (const bool withReverb : { false, true }) {
        SCOPED_TRACE(withReverb);
        Values values = polySine();
        values[ParameterId::RELEASE1] = 0.2f; // short release
        if (withReverb)
            values[ParameterId::REVERB_ON] = 0.5f;
        Rig rig(44100.0, values);
        rig.render(8192, { noteOn(0, 60), noteOff(4096, 60) });
        // The detector judges windows of 1024 samples; the tail decides how many.
        int32_t rendered = 0;
        // The limit of 20 s turns an engine that never falls asleep into a failed check instead of
        // an endless loop.
        while (rig.engine->isActive() && rendered < 44100 * 20) {
            rig.render(1024);
            rendered += 1024;
        }
        EXPECT_FALSE(rig.engine->isActive());
        if (!withReverb) {
            EXPECT_LT(rendered, 44100);
        }
        // Once inactive the engine must write true zeros, not merely very small values, and the
        // note after that must wake it again.
        const auto stereo = rig.render(44100);
        EXPECT_EQ(AudioMeasure::peak(stereo.first), 0.0);
        EXPECT_EQ(AudioMeasure::peak(stereo.second), 0.0);
        EXPECT_GT(AudioMeasure::peak(rig.render(4096, { noteOn(0, 60) }).first), 0.01);
    }
}

TEST(EngineNotes, VelocityShapesTheLevelBySensitivity)
{
    Rig loud(44100.0, polySine());
    Rig soft(44100.0, polySine());
    const double ratio = level(soft, 16384, { noteOn(0, 69, 64) }) / level(loud, 16384, { noteOn(0, 69, 127) });
    // For velocity 64 this is 0.5039 squared x 0.999 + 0.001 = 0.255; for 127 it is exactly 1, so
    // the ratio of the two levels is this gain.
    const double gain = (64.0 / 127.0) * (64.0 / 127.0) * 0.999 + 0.001;
    EXPECT_NEAR(ratio, gain, 0.02);

    Values flat = polySine();
    flat[9] = 0.0f; // no velocity sensitivity
    Rig even(44100.0, flat);
    Rig evenLoud(44100.0, flat);
    // Without sensitivity, velocities 20 and 127 must give the same level within 1 per cent.
    EXPECT_NEAR(level(even, 16384, { noteOn(0, 69, 20) }) / level(evenLoud, 16384, { noteOn(0, 69, 127) }), 1.0, 0.01);
}

TEST(EngineNotes, OutputGainIsTheSquareOfItsValue)
{
    Values half = polySine();
    Values full = polySine();
    full[40] = 1.0f;
    Rig a(44100.0, half);
    Rig b(44100.0, full);
    const double ratio = level(b, 16384, { noteOn(0, 69) }, 16384) / level(a, 16384, { noteOn(0, 69) }, 16384);
    // 12.04 dB is a factor of 4 in level, the square of a doubled value.
    EXPECT_NEAR(AudioMeasure::toDecibels(ratio), 12.04, 0.1);
}

TEST(EngineNotes, PanSharesTheLevelBetweenTheSides)
{
    for (const float pan : { 0.0f, 0.25f, 0.5f, 1.0f }) {
        SCOPED_TRACE(pan);
        Values values = polySine();
        values[ParameterId::PAN] = pan;
        Rig rig(44100.0, values);
        const auto stereo = rig.render(16384, { noteOn(0, 69) });
        const double left = AudioMeasure::rms(tail(stereo.first, 8192));
        const double right = AudioMeasure::rms(tail(stereo.second, 8192));
        // The sides share the level linearly: a pan of 0.25 leaves 0.75 of the sum on the left,
        // and 1 puts all of it on the right.
        EXPECT_NEAR(left / (left + right), 1.0 - pan, 0.005);
    }
}

TEST(EngineNotes, MonoKeyStruckTwiceIsReleasedByItsOneNoteOff)
{
    // A host that stops sends one note-off per key, however many note-ons it sent.
    Values values = monoSine();
    values[ParameterId::RELEASE1] = 0.2f;
    Rig rig(44100.0, values);
    // The second note-on for key 60 must not be remembered as another held key, or the one
    // note-off would leave the line sounding.
    rig.render(4096, { noteOn(0, 60), noteOn(100, 60), noteOff(2000, 60) });
    // Nearly 2100 samples after the note-off the envelope may be in release or already idle;
    // either is right, only sustain is not.
    EXPECT_NE(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::SUSTAIN);
    const auto stereo = rig.render(44100);
    EXPECT_EQ(AudioMeasure::peak(tail(rig.mono(stereo), 22050)), 0.0);
}

TEST(EngineNotes, MonoKeyPressedWhileTheLineReleasesAfterAllNotesOffSoundsAtOnce)
{
    Values values = monoSine();
    values[ParameterId::RELEASE1] = 0.5f; // the line takes about 0.17 s to die away
    Rig rig(44100.0, values);
    const double held = level(rig, 8192, { noteOn(0, 60) });
    // Ten milliseconds into the release the line is still audible but holds no key, which is the
    // state the next note-on has to recognise.
    rig.render(441, { controller(0, 123, 0) });
    EXPECT_EQ(rig.engine->amplitudeEnvelope(0).getState(), AdsrEnvelope::RELEASE);
    // 0.3 s later the released line would be silent; the new key must be at full level.
    const auto stereo = rig.render(13230 + 4096, { noteOn(0, 64) });
    // Skips 13230 samples, 0.3 s, so an envelope that had gone on releasing instead of opening
    // again would be measured near silence.
    const double late = AudioMeasure::rms(tail(rig.mono(stereo), 13230));
    EXPECT_NEAR(late / held, 1.0, 0.05);
    EXPECT_EQ(rig.engine->voiceNote(0), 64);
}

TEST(EngineNotes, WithGlideTheFirstNoteStartsAtItsOwnPitch)
{
    Values values = monoSine();
    values[ParameterId::GLIDE] = 0.8f; // about 0.3 s to reach a new pitch
    Rig rig(44100.0, values);
    const auto stereo = rig.render(4410, { noteOn(0, 69) });
    // From 10 ms on: well inside the time a glide from elsewhere would take.
    const std::vector<float> early = tail(rig.mono(stereo), 441);
    // The 90 ms measured hold about 40 periods of 440 Hz; a glide from any other pitch would pull
    // their average away by more than 5 cents.
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(early, 44100.0), 440.0), 0.0, 5.0);
}

TEST(EngineNotes, ANoteOnWithVelocityZeroIsANoteOff)
{
    for (const bool monoMode : { true, false }) {
        SCOPED_TRACE(monoMode);
        Values values = monoMode ? monoSine() : polySine();
        values[ParameterId::RELEASE1] = 0.2f;
        Rig byNoteOff(44100.0, values);
        Rig byVelocityZero(44100.0, values);
        const auto expected = byNoteOff.render(44100, { noteOn(0, 60), noteOff(8192, 60) });
        // Status 0x90 with velocity 0 is MIDI's other way to write a note-off. Sent at the same
        // sample, it must give the same output bit for bit, in both modes.
        const auto actual = byVelocityZero.render(44100, { noteOn(0, 60), { 8192, 0x90, 60, 0 } });
        EXPECT_EQ(actual.first, expected.first);
        EXPECT_EQ(actual.second, expected.second);
        // The release must have ended by sample 32768; the check on the peak after it makes sure
        // that the equal outputs were not just silence.
        EXPECT_EQ(AudioMeasure::peak(tail(actual.first, 32768)), 0.0);
        EXPECT_GT(AudioMeasure::peak(actual.first), 0.01);
    }
}

TEST(EngineNotes, AfterAllSoundOffANoteOpensFromSilence)
{
    Values values = polySine();
    values[ParameterId::ATTACK1] = 0.8f; // about 0.43 s to full level
    Rig rig(44100.0, values);
    // The second half of the render lies beyond the attack, so its peak is the level the new note
    // is measured against.
    const double full = AudioMeasure::peak(tail(rig.mono(rig.render(44100, { noteOn(0, 69) })), 22050));
    rig.render(4096, { controller(0, 120, 0) });
    // An envelope that kept its old height through all sound off would start this note near full
    // level.
    const auto stereo = rig.render(441, { noteOn(0, 69) });
    // 10 ms into a 0.43 s attack the level is a few per cent of full.
    EXPECT_LT(AudioMeasure::peak(rig.mono(stereo)), 0.05 * full);
}

// The engine renders whole stretches between events: cut into blocks of any
// size, the same notes, controllers and bends give the same samples, so each
// event still lands on its own sample. (An event at a block's first sample
// is taken one sample later than one a sample into a block, so no event but
// the first falls on a block's start here.)
TEST(EngineBlocks, EveryBlockSizeRendersTheSameSamples)
{
    Values values = defaults();
    values[ParameterId::POLY_MONO] = 0.0f;
    values[ParameterId::ECHO_ON_OFF] = 1.0f;
    values[ParameterId::EQ_ON] = 1.0f;
    values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;
    values[ParameterId::LFO1_TARGETS] = 4.0f / 9.0f; // amplitude
    values[ParameterId::LFO1_DEPTH] = 0.7f;
    // The list also holds mod wheel moves, channel pressure (0xD0) and a pitch bend (0xE0). The
    // bend's high byte is 90, where 64 is the centre, so it raises the pitch while notes are held.
    const std::vector<MidiEvent> events = { noteOn(0, 48), noteOn(5, 55, 70), noteOn(101, 60, 90),
        controller(302, 1, 100), { 509, 0xD0, 90, 0 }, noteOn(1003, 64, 110), { 2039, 0xE0, 0, 90 },
        noteOff(2053, 48), noteOff(3001, 55), noteOn(4093, 67, 60), controller(5003, 1, 0), noteOff(6007, 60),
        noteOff(6007, 64), noteOff(7001, 67) };
    const int32_t frames = 8192;
    Rig reference(44100.0, values);
    const auto expected = reference.render(frames, events, 512);
    // Tiny blocks, both neighbours of 256, a size that does not divide 8192 evenly (1000 leaves a
    // last block of 192) and one of half the length.
    for (const int32_t blockSize : { 3, 7, 255, 256, 257, 1000, 4096 }) {
        SCOPED_TRACE(blockSize);
        Rig rig(44100.0, values);
        const auto rendered = rig.render(frames, events, blockSize);
        // Counts the frames in which either side differs, so a failure reports one number rather
        // than thousands of lines.
        size_t differing = 0;
        for (size_t i = 0; i < expected.first.size(); ++i)
            differing += rendered.first[i] != expected.first[i] || rendered.second[i] != expected.second[i];
        EXPECT_EQ(differing, 0u);
    }
}
