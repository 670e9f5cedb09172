#include "YarvLibrary/StereoCompressor.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Steady-state output peak for a sine of the given peak level.
double outputPeakDb(StereoCompressor& comp, double rate, double inputDb)
{
    const double amplitude = std::pow(10.0, inputDb / 20.0);
    comp.restart();
    std::vector<float> out;
    for (int n = 0; n < int(rate); ++n) {
        float l = float(amplitude * std::sin(2.0 * M_PI * 1000.0 * n / rate));
        float r = -l;
        comp.process(l, r);
        if (n > int(rate) / 2)
            out.push_back(l);
    }
    return AudioMeasure::toDecibels(AudioMeasure::peak(out));
}

} // namespace

// The echo's settings: -26 dB, 10:1, make-up 9.976 (about +20 dB). With a
// near-instant attack and a 2 s release the gain holds at the peak's excess,
// so the peak lies on the static curve.
TEST(StereoCompressor, PeakLevelFollowsTheStaticCurve)
{
    for (const double rate : {44100.0, 192000.0}) {
        StereoCompressor comp;
        comp.prepare(rate);
        comp.setThreshold(-26.0);
        comp.setRatio(0.1);
        comp.setMakeup(9.976f);
        const double makeupDb = 20.0 * std::log10(9.976);
        for (double inputDb = -50.0; inputDb <= 6.0; inputDb += 8.0) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, input " << inputDb << " dB");
            const double curveDb = inputDb <= -26.0 ? inputDb : -26.0 + 0.1 * (inputDb + 26.0);
            EXPECT_NEAR(outputPeakDb(comp, rate, inputDb), curveDb + makeupDb, 0.05);
        }
    }
}

TEST(StereoCompressor, ChannelsAreCompressedIndependently)
{
    StereoCompressor comp;
    comp.setThreshold(-20.0);
    comp.setRatio(0.5);
    comp.setMakeup(1.0f);
    float l = 0.0f, r = 0.0f;
    for (int n = 0; n < 1000; ++n) {
        l = 1.0f;   // 20 dB over: 10 dB down
        r = 0.01f;  // below the threshold: untouched
        comp.process(l, r);
    }
    EXPECT_NEAR(AudioMeasure::toDecibels(l), -10.0, 0.01);
    EXPECT_FLOAT_EQ(r, 0.01f);
}
