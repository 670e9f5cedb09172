#include "YarvLibrary/FreeReverb.h"

#include "tests/support/AudioMeasure.h"
#include "tests/support/ReverbDecay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <memory>
#include <vector>

namespace {

// One stereo sample through the reverb, its input kept.
std::pair<float, float> run(FreeReverb& reverb, const float in[2])
{
    float left = in[0], right = in[1];
    reverb.process(left, right);
    return {left, right};
}

constexpr double kCombLengths[] = {1115, 1188, 1277, 1355, 1422, 1491, 1556, 1616};

std::vector<float> impulseResponse(FreeReverb& reverb, size_t length)
{
    std::vector<float> out;
    out.reserve(length);
    for (size_t n = 0; n < length; ++n) {
        const float in[2] = {n == 0 ? 1.0f : 0.0f, 0.0f};
        out.push_back(run(reverb, in).first);
    }
    return out;
}

// A comb of `length` samples with feedback g loses 20 log10(g) dB per trip.
double combReverbTime(double length, double feedback) { return length * 3.0 / -std::log10(feedback); }

std::unique_ptr<FreeReverb> makeReverb(float roomSize, float damping)
{
    auto reverb = std::make_unique<FreeReverb>();
    reverb->setRoomSize(roomSize);
    reverb->setDamping(damping);
    reverb->setWet(1.0f / 3.0f);
    reverb->setDry(0.0f);
    reverb->update();
    return reverb;
}

} // namespace

// Without damping every comb decays at its own rate; the energy decay of the
// eight together follows the mean comb length, and always lies between the
// shortest and the longest comb's.
TEST(FreeReverb, UndampedDecayFollowsTheCombFeedback)
{
    double meanLength = 0.0;
    for (double length : kCombLengths)
        meanLength += length / 8.0;
    for (const float roomSize : {0.7f, 0.84f, 0.98f}) {
        SCOPED_TRACE(testing::Message() << "room size " << roomSize);
        auto reverb = makeReverb(roomSize, 0.0f);
        const double expected = combReverbTime(meanLength, roomSize);
        const double measured =
            AudioMeasure::reverbTimeSamples(impulseResponse(*reverb, size_t(expected * 0.8)));
        EXPECT_GT(measured, combReverbTime(kCombLengths[0], roomSize));
        EXPECT_LT(measured, combReverbTime(kCombLengths[7], roomSize));
        EXPECT_NEAR(measured, expected, expected * 0.08);
    }
}

// The engine's mapping of ReverbSize N: room 0.7 + 0.28 N, damping 0.4 (2 - N).
TEST(FreeReverb, LargerSizesRingLongerAndDampingShortensTheTail)
{
    double previous = 0.0;
    for (const float n : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "size " << n);
        const float roomSize = 0.7f + 0.28f * n;
        auto damped = makeReverb(roomSize, (2.0f - n) * 0.4f);
        auto undamped = makeReverb(roomSize, 0.0f);
        const size_t length = size_t(combReverbTime(1616, roomSize) * 0.8);
        const double dampedTime = AudioMeasure::reverbTimeSamples(impulseResponse(*damped, length));
        const double undampedTime = AudioMeasure::reverbTimeSamples(impulseResponse(*undamped, length));
        EXPECT_GT(dampedTime, previous * 1.5);
        EXPECT_LT(dampedTime, undampedTime);
        previous = dampedTime;
    }
}

TEST(FreeReverb, RightChannelIsTheDecorrelatedTwin)
{
    auto reverb = makeReverb(0.84f, 0.5f);
    std::vector<float> left, right;
    for (int n = 0; n < 20000; ++n) {
        const float in[2] = {n == 0 ? 0.5f : 0.0f, n == 0 ? 0.5f : 0.0f};
        const auto [l, r] = run(*reverb, in);
        left.push_back(l);
        right.push_back(r);
    }
    // The shortest comb into the all-passes: the left tail starts at 1115
    // samples, the right 23 samples later.
    EXPECT_EQ(AudioMeasure::firstAbove(left, 0.0f), 1115u);
    EXPECT_EQ(AudioMeasure::firstAbove(right, 0.0f), 1138u);
    EXPECT_NEAR(AudioMeasure::rms(left), AudioMeasure::rms(right), AudioMeasure::rms(left) * 0.2);
}

TEST(FreeReverb, DryPassesTheInputAndWetScalesTheTail)
{
    auto reverb = makeReverb(0.84f, 0.5f);
    reverb->setWet(0.0f);
    reverb->setDry(0.7f);
    reverb->update();
    for (int n = 0; n < 3000; ++n) {
        const float x = float(std::sin(n * 0.05));
        const float in[2] = {x, -0.5f * x};
        const auto [l, r] = run(*reverb, in);
        ASSERT_FLOAT_EQ(l, 0.7f * x);
        ASSERT_FLOAT_EQ(r, -0.35f * x);
    }
}

// Muting zeroes only what was written since the last mute; whatever was
// played before, a muted reverb answers exactly like a new one.
TEST(FreeReverb, MuteForgetsEverythingPlayedBefore)
{
    for (const int played : {0, 37, 600, 1200, 5000}) {
        SCOPED_TRACE(testing::Message() << played << " samples played");
        auto reverb = makeReverb(0.9f, 0.3f);
        for (int n = 0; n < played; ++n) {
            const float in[2] = {float(std::sin(n * 0.3)), float(std::cos(n * 0.7))};
            run(*reverb, in);
        }
        reverb->mute();
        if (played == 600) {
            reverb->mute();  // twice in a row is as good as once
        }
        auto fresh = makeReverb(0.9f, 0.3f);
        for (int n = 0; n < 8000; ++n) {
            const float in[2] = {n == 10 ? 1.0f : 0.0f, 0.0f};
            const auto a = run(*reverb, in);
            const auto b = run(*fresh, in);
            ASSERT_EQ(a.first, b.first) << "sample " << n;
            ASSERT_EQ(a.second, b.second) << "sample " << n;
        }
    }
}

TEST(FreeReverb, FrozenModeHoldsTheTailAndIgnoresMute)
{
    auto reverb = makeReverb(0.84f, 0.5f);
    for (int n = 0; n < 2000; ++n) {
        const float in[2] = {float(std::sin(n * 0.1)), 0.0f};
        run(*reverb, in);
    }
    reverb->setMode(1.0f);
    reverb->update();
    reverb->mute();
    const float silence[2] = {0.0f, 0.0f};
    std::vector<float> early, late;
    for (int n = 0; n < 200000; ++n) {
        const float l = run(*reverb, silence).first;
        if (n < 20000)
            early.push_back(l);
        else if (n >= 180000)
            late.push_back(l);
    }
    EXPECT_GT(AudioMeasure::rms(late), 0.5 * AudioMeasure::rms(early));
}

TEST(FreeReverb, SilenceAfterSoundEndsInExactZeros)
{
    // Room 0.84 falls 600 dB (from 20 dB over full scale to the flush level) in
    // about 10 reverberation times, 400,000 samples.
    auto reverb = makeReverb(0.84f, 0.4f);
    std::vector<float> out;
    for (int n = 0; n < 1000000; ++n) {
        const float in[2] = {n < 1000 ? 10.0f * float(std::sin(n * 0.2)) : 0.0f, 0.0f};
        const auto [l, r] = run(*reverb, in);
        if (n % 4 == 0 || n > 990000) {
            out.push_back(l);
            out.push_back(r);
        }
    }
    EXPECT_TRUE(AudioMeasure::allFinite(out));
    EXPECT_FALSE(AudioMeasure::hasDenormal(out));
    EXPECT_EQ(AudioMeasure::peak({out.end() - 1000, out.end()}), 0.0);
}
