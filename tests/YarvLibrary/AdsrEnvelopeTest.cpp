/*
 * Runs the envelope one tick at a time and compares its step counts, levels and states with
 * closed-form values. Each test sets up an envelope through makeEnvelope, starts it with noteOn
 * and then advances it with tick, directly or through stepsIn and render. Both helpers take the
 * envelope by reference, so successive calls continue the same note. The curves rest on one model:
 * the attack is a straight line, while decay and release shrink the gap to a target 0.0001 below
 * their end level by a factor of 11 per set time. Expected durations follow from that as
 * logarithms to base 11.
 */
#include "YarvLibrary/AdsrEnvelope.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The rate is given before the times, which are in seconds. The envelope comes back with no note
// started.
AdsrEnvelope makeEnvelope(float rate, float attack, float decay, float sustain, float release)
{
    AdsrEnvelope envelope;
    envelope.prepare(rate);
    envelope.setAttack(attack);
    envelope.setDecay(decay);
    envelope.setSustain(sustain);
    envelope.setRelease(release);
    envelope.setVelocitySensitivity(0.0f); // every velocity gives a gain of about 1
    return envelope;
}

// Steps until the envelope leaves `state`.
int stepsIn(AdsrEnvelope& envelope, int state, int limit = 50000000)
{
    // The state is read before each tick, so the count includes the tick that leaves the state. At
    // the limit the loop gives up with the state unchanged, which is why callers check the state
    // afterwards.
    int steps = 0;
    while (envelope.getState() == state && steps < limit) {
        envelope.tick();
        ++steps;
    }
    return steps;
}

std::vector<float> render(AdsrEnvelope& envelope, size_t count)
{
    std::vector<float> out(count);
    for (float& x : out)
        x = envelope.tick();
    return out;
}

// Times are in seconds, sustain is a level from 0 to 1, and rate is in ticks per second.
struct TimingCase { float rate, attack, decay, sustain, release; };
class AdsrTiming : public testing::TestWithParam<TimingCase> {};

} // namespace

TEST_P(AdsrTiming, SegmentsTakeTheirTimesAndShapes)
{
    const TimingCase c = GetParam();
    AdsrEnvelope envelope = makeEnvelope(c.rate, c.attack, c.decay, c.sustain, c.release);
    envelope.noteOn(127);
    EXPECT_NEAR(envelope.velocityGain(), 1.0f, 1e-6f);

    // Attack: a straight line from 0 to 1 in the attack time.
    std::vector<float> attack;
    while (envelope.getState() == AdsrEnvelope::ATTACK)
        attack.push_back(envelope.tick());
    // 0.01 s at 44100 gives 441 steps of 1/441 each. The lower bound of 1 stands for an attack too
    // short to fill a single tick.
    const double attackSteps = std::max(1.0, double(c.attack) * c.rate);
    // (Float sums of the increment drift by a step or two over long attacks.)
    EXPECT_NEAR(double(attack.size()), attackSteps, attackSteps * 2e-4 + 1.0);
    // The last difference is left out: that step is cut off at 1.0 and may be shorter than the
    // others.
    for (size_t i = 1; i + 1 < attack.size(); ++i)
        ASSERT_NEAR(attack[i] - attack[i - 1], 1.0 / attackSteps, 1e-5) << i;
    EXPECT_EQ(attack.back(), 1.0f);

    // Decay: the gap to (sustain - 0.0001) shrinks elevenfold per decay time.
    const double floor = c.sustain - 0.0001;
    // With a decay of 0.2 s at 44100 and a sustain of 0.5, this is 8820 steps. The gap to 0.4999
    // falls from 0.5001 to about 0.0455, so the level should then be near 0.545.
    const int decaySteps = int(std::lround(double(c.decay) * c.rate));
    double level = 1.0;
    for (int i = 0; i < decaySteps && envelope.getState() == AdsrEnvelope::DECAY; ++i)
        level = envelope.tick();
    EXPECT_NEAR((level - floor) / (1.0 - floor), 1.0 / 11.0, 0.002);
    // ... and settles on the sustain. (The timing of the last 0.0001 of the
    // approach is set by float rounding of the level when decays are long:
    // it may rest a few ten-thousandths above the sustain. The end of a decay
    // to silence is timed in TinySustainIsSilenceAndEndsWithoutNoteOff.)
    for (int i = 0; i < 10 * decaySteps && envelope.getState() == AdsrEnvelope::DECAY; ++i)
        envelope.tick();
    EXPECT_NEAR(envelope.level(), c.sustain, 0.001);

    // Release: towards -0.0001, elevenfold per release time.
    const double start = envelope.level();
    envelope.noteOff();
    const int releaseSteps = int(std::lround(double(c.release) * c.rate));
    for (int i = 0; i < releaseSteps; ++i)
        level = envelope.tick();
    EXPECT_NEAR((level + 0.0001) / (start + 0.0001), 1.0 / 11.0, 0.002);
    // The release ends when the level reaches 0.0001, a gap of 0.0002 to the target. From 0.5 that
    // takes ln(0.5001 / 0.0002) / ln(11), about 3.26 release times.
    const double toIdle = double(c.release) * c.rate * std::log((start + 0.0001) / 0.0002) / std::log(11.0);
    const int rest = stepsIn(envelope, AdsrEnvelope::RELEASE);
    // The ticks already spent on the first release time belong to the same segment, so they are
    // added to the rest.
    EXPECT_NEAR(double(releaseSteps + rest), toIdle, toIdle * 0.002 + 2.0);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::IDLE);
    EXPECT_EQ(envelope.tick(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, AdsrTiming, testing::Values(
    TimingCase{44100, 0.01f, 0.2f, 0.5f, 0.3f}, TimingCase{48000, 0.5f, 1.0f, 0.05f, 2.0f},
    TimingCase{96000, 0.002f, 0.05f, 0.8f, 0.1f}, TimingCase{192000, 0.1f, 0.3f, 0.25f, 0.05f}));

TEST(AdsrEnvelope, ZeroTimesTakeOneStep)
{
    AdsrEnvelope envelope = makeEnvelope(44100, 0, 0, 0.6f, 0);
    envelope.noteOn(127);
    EXPECT_EQ(envelope.tick(), 1.0f);
    // The tick that reaches the peak also changes the state, so the state read after a tick names
    // the segment the next tick will run.
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::DECAY);
    envelope.tick();
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::SUSTAIN);
    EXPECT_FLOAT_EQ(envelope.tick(), 0.6f);
    envelope.noteOff();
    EXPECT_EQ(envelope.tick(), 0.0f);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::IDLE);
}

TEST(AdsrEnvelope, TinySustainIsSilenceAndEndsWithoutNoteOff)
{
    AdsrEnvelope envelope = makeEnvelope(44100, 0.001f, 0.1f, 0.0005f, 0.5f);
    // A sustain of 0.0005 reads back as exactly 0: levels this small are treated as silence.
    EXPECT_EQ(envelope.sustain(), 0.0f);
    envelope.noteOn(100);
    stepsIn(envelope, AdsrEnvelope::ATTACK);
    const int steps = stepsIn(envelope, AdsrEnvelope::DECAY);
    // With a silent sustain the decay leads straight to IDLE, without passing through SUSTAIN.
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::IDLE);
    // The decay towards -0.0001 crosses 0.0001 after log11(1.0001 / 0.0002) decay times.
    const double expected = 0.1 * 44100 * std::log(1.0001 / 0.0002) / std::log(11.0);
    // The logarithm gives about 3.55 decay times, or some 15660 steps at 4410 steps per decay
    // time.
    EXPECT_NEAR(steps, expected, expected * 0.002 + 2);
}

TEST(AdsrEnvelope, RepeatsRunTheAttackDecayCycleAgain)
{
    struct Case { int mode; int cycles; };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.mode);
        AdsrEnvelope envelope = makeEnvelope(44100, 0.01f, 0.05f, 0.5f, 0.2f);
        // Modes 0, 1 and 2 give one, two and three attack-decay cycles in total; mode 3, used in
        // the next test, never stops by itself.
        envelope.setRepeat(true, c.mode);
        envelope.noteOn(127);
        // Cycles are counted from state changes between ticks, so the starting state must be read
        // after the note-on and before the first tick.
        int peaks = 0, previous = envelope.getState();
        // Starts above any possible output, so the first repeat replaces it. It stays at 2.0 when
        // there is no repeat, hence the condition on the final checks.
        float lowestBeforeRepeat = 2.0f;
        std::vector<float> out;
        for (int i = 0; i < 44100; ++i) {
            out.push_back(envelope.tick());
            const int state = envelope.getState();
            if (previous == AdsrEnvelope::ATTACK && state == AdsrEnvelope::DECAY)
                ++peaks;
            if (previous == AdsrEnvelope::DECAY && state == AdsrEnvelope::ATTACK)
                lowestBeforeRepeat = std::min(lowestBeforeRepeat, out.back());
            previous = state;
        }
        EXPECT_EQ(peaks, c.cycles);
        EXPECT_EQ(envelope.getState(), AdsrEnvelope::SUSTAIN);
        EXPECT_FLOAT_EQ(out.back(), 0.5f);
        if (c.cycles > 1) {
            // A repeat starts when the level first comes within 0.01 of the sustain.
            EXPECT_LE(lowestBeforeRepeat, 0.51f);
            EXPECT_GT(lowestBeforeRepeat, 0.5f);
        }
    }
}

TEST(AdsrEnvelope, EndlessRepeatsLoopUntilReleasedAtTheCycleRate)
{
    const float rate = 48000, attack = 0.02f, decay = 0.1f;
    AdsrEnvelope envelope = makeEnvelope(rate, attack, decay, 0.0f, 0.05f);
    // The sustain is 0, yet the envelope does not fall idle: the repeat sets in at 0.01, well
    // before the decay reaches its end at 0.0001.
    envelope.setRepeat(true, 3);
    envelope.noteOn(127);
    std::vector<int> peaksAt;
    int previous = envelope.getState();
    for (int i = 0; i < int(rate) * 3; ++i) {
        envelope.tick();
        if (previous == AdsrEnvelope::ATTACK && envelope.getState() == AdsrEnvelope::DECAY)
            peaksAt.push_back(i);
        previous = envelope.getState();
    }
    ASSERT_GT(peaksAt.size(), 5u);
    // Each cycle: the decay from 1 to 0.01 (towards -0.0001), then the attack
    // from there back to 1 at the increment set at the note-on.
    const double decaySteps = decay * rate * std::log(1.0001 / 0.0101) / std::log(11.0);
    // A repeated attack covers only 0.99 of the range, 950.4 of the 960 steps. With about 9199
    // decay steps the period is close to 10149 ticks.
    const double attackSteps = (1.0 - 0.01) * attack * rate;
    // The first peak is skipped because its attack began from 0. From peaksAt[1] to the last peak
    // there are size - 2 periods, and averaging them evens out the rounding to whole ticks.
    const double period = double(peaksAt.back() - peaksAt[1]) / double(peaksAt.size() - 2);
    EXPECT_NEAR(period, decaySteps + attackSteps, 3.0);
    envelope.noteOff();
    stepsIn(envelope, AdsrEnvelope::RELEASE);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::IDLE);
}

TEST(AdsrEnvelope, VelocityGainFollowsTheSensitivity)
{
    struct Case { float sensitivity; int velocity; float gain; };
    // The rows fit (velocity / 127)^2 * s + (1 - s), with s held between 0.001 and 0.999. Velocity
    // 64 at full sensitivity gives 0.254 * 0.999 + 0.001, about 0.255.
    const Case cases[] = {
        // Velocity 0 at full sensitivity leaves 1 - 0.999 = 0.001 less a float
        // rounding, which falls under the 0.001 floor: silent.
        {1.0f, 127, 1.0f}, {1.0f, 0, 0.0f}, {0.0f, 0, 0.999f}, {0.0f, 127, 1.0f},
        {1.0f, 64, float((64.0 / 127) * (64.0 / 127) * 0.999 + 0.001)}, {0.5f, 32, float((32.0 / 127) * (32.0 / 127) * 0.5 + 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensitivity << " " << c.velocity);
        // A zero attack and a full sustain put the level at 1 on the first tick, so that output is
        // the velocity gain alone.
        AdsrEnvelope envelope = makeEnvelope(44100, 0, 1, 1, 1);
        envelope.setVelocitySensitivity(c.sensitivity);
        envelope.noteOn(c.velocity);
        EXPECT_NEAR(envelope.velocityGain(), c.gain, 1e-5f);
        EXPECT_NEAR(envelope.tick(), c.gain, 1e-5f);
    }
}

TEST(AdsrEnvelope, ReattackFadesFromTheHeldOutputWithoutAJump)
{
    const float rate = 44100, attack = 0.05f;
    AdsrEnvelope envelope = makeEnvelope(rate, attack, 0.1f, 0.7f, 0.5f);
    envelope.setRetriggerMode(true);
    envelope.noteOn(127);
    render(envelope, 20000);
    envelope.noteOff();
    // 3000 of the 22050 release steps shrink the gap by 11^(-3000 / 22050), about 0.72, so the
    // level falls from 0.7 to roughly 0.505. The new note therefore starts in mid-release.
    render(envelope, 3000);
    const float held = envelope.output();
    ASSERT_GT(held, 0.2f);
    envelope.noteOn(90);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::REATTACK);
    const float first = envelope.tick();
    EXPECT_FLOAT_EQ(first, held);
    // A plain attack from the same level, for the curve the fade must join.
    const float increment = envelope.attackIncrement();
    const float gain = envelope.velocityGain();
    // Starts at 1 because the tick that returned the held output already belonged to the fade.
    int steps = 1;
    float last = first, biggestStep = 0.0f;
    while (envelope.getState() == AdsrEnvelope::REATTACK) {
        const float x = envelope.tick();
        biggestStep = std::max(biggestStep, std::fabs(x - last));
        last = x;
        ++steps;
    }
    // The increment spreads the remaining distance, 1 - held, over the whole attack time. The held
    // level thus cancels out, leaving 0.98 * 2205, about 2161 steps.
    const double fadeSteps = (1.0 - held) * 0.98 / increment;
    EXPECT_NEAR(steps, fadeSteps, 2.0);
    EXPECT_NEAR(steps, 0.98 * attack * rate, 3.0); // 98 % of the attack time, from any level
    EXPECT_LT(biggestStep, 0.002f); // a line, never a jump
    // Then the attack goes on from where the fade left the level.
    const float next = envelope.tick();
    // By now the attack has covered about 98 % of the way from the held level to 1, near 0.99
    // before the velocity gain.
    EXPECT_NEAR(next, (held + increment * float(steps + 1)) * gain, 0.01f);
    EXPECT_LT(std::fabs(next - last), 0.01f);
}

TEST(AdsrEnvelope, ReattackAtFullLevelCarriesOnInsteadOfNaN)
{
    AdsrEnvelope envelope = makeEnvelope(44100, 0, 0.2f, 1.0f, 0.3f);
    envelope.setRetriggerMode(true);
    envelope.noteOn(127);
    EXPECT_EQ(envelope.tick(), 1.0f);
    envelope.noteOff(); // releasing, level still exactly 1.0
    ASSERT_EQ(envelope.getState(), AdsrEnvelope::RELEASE);
    envelope.noteOn(127);
    ASSERT_EQ(envelope.getState(), AdsrEnvelope::REATTACK);
    // No distance is left to climb, so the increment is 0. The fade length used in the test above,
    // (1 - held) * 0.98 / increment, would be 0 / 0 here.
    EXPECT_EQ(envelope.attackIncrement(), 0.0f);
    const auto out = render(envelope, 2000);
    EXPECT_TRUE(AudioMeasure::allFinite(out));
    // With the sustain at 1 as well, fade, attack and decay all lie at full level, so any dip
    // shows up as a failure.
    for (float x : out)
        ASSERT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::SUSTAIN);
}

TEST(AdsrEnvelope, HoldKeepsTheNoteUntilReleased)
{
    AdsrEnvelope envelope = makeEnvelope(44100, 0.001f, 0.01f, 0.4f, 0.1f);
    envelope.setHold(true);
    envelope.noteOn(127);
    render(envelope, 5000);
    envelope.noteOff();
    // The gate closes at note-off even though hold keeps the note sounding.
    EXPECT_FALSE(envelope.gate());
    render(envelope, 20000);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::SUSTAIN);
    EXPECT_FLOAT_EQ(envelope.output(), 0.4f);
    // Switching hold off while the gate is closed starts the release at once, without a further
    // note-off or tick.
    envelope.setHold(false);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::RELEASE);
    stepsIn(envelope, AdsrEnvelope::RELEASE);
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::IDLE);
    // A held envelope that has already faded below 0.001 stops at note-off.
    AdsrEnvelope quiet = makeEnvelope(44100, 0.001f, 0.01f, 0.0f, 0.1f);
    quiet.setHold(true);
    quiet.noteOn(127);
    // No tick has run since the note-on, so the level is still at the start of its attack and
    // there is nothing to hold.
    quiet.noteOff();
    EXPECT_EQ(quiet.getState(), AdsrEnvelope::IDLE);
}

TEST(AdsrEnvelope, NoteOffDuringAttackReleasesFromTheCurrentLevel)
{
    AdsrEnvelope envelope = makeEnvelope(44100, 0.1f, 0.1f, 0.5f, 0.1f);
    envelope.noteOn(127);
    // 2205 ticks are half of the 4410-step attack, so the line has reached 0.5.
    const float reached = render(envelope, 2205).back();
    EXPECT_NEAR(reached, 0.5f, 0.001f);
    envelope.noteOff();
    EXPECT_EQ(envelope.getState(), AdsrEnvelope::RELEASE);
    EXPECT_LT(envelope.tick(), reached);
}

TEST(AdsrEnvelope, ExtremeSettingsStayFiniteInRangeAndDenormalFree)
{
    for (float rate : {0.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f}) {
        for (float time : {0.0f, 1e-6f, 1.0f, 30.0f}) {
            for (float sustain : {0.0f, 1.0f}) {
                for (int velocity : {0, 127}) {
                    SCOPED_TRACE(testing::Message() << rate << " " << time << " " << sustain << " " << velocity);
                    AdsrEnvelope envelope = makeEnvelope(rate, time, time, sustain, time);
                    envelope.setVelocitySensitivity(1.0f);
                    // Retriggering, endless repeats and a second note-on after only 100 release
                    // ticks take the envelope through its fade and repeat paths as well as the
                    // plain segments.
                    envelope.setRetriggerMode(true);
                    envelope.setRepeat(true, 3);
                    envelope.noteOn(velocity);
                    auto out = render(envelope, 3000);
                    envelope.noteOff();
                    auto tail = render(envelope, 100);
                    out.insert(out.end(), tail.begin(), tail.end());
                    envelope.noteOn(velocity);
                    tail = render(envelope, 3000);
                    out.insert(out.end(), tail.begin(), tail.end());
                    ASSERT_TRUE(AudioMeasure::allFinite(out));
                    ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                    // Decay to silence and release aim at -0.0001, so a level not stopped in time
                    // would show up as a negative output.
                    ASSERT_GE(*std::min_element(out.begin(), out.end()), 0.0f);
                    ASSERT_LE(AudioMeasure::peak(out), 1.0);
                }
            }
        }
    }
}
