#include "YarvLibrary/DelayRing.h"
#include "YarvLibrary/MatrixDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>

TEST(DelayRing, ReadsBackWhatWasWrittenThatManySamplesAgo)
{
    auto ring = std::make_unique<DelayRing<1024>>();
    for (int i = 0; i < 3000; ++i)
        ring->write(float(i));
    for (const int delay : {1, 2, 17, 1000})
        EXPECT_FLOAT_EQ(ring->readBehind(delay), float(3000 - delay)) << delay;
}

TEST(DelayRing, ClearSilencesEverythingWrittenBeforeIt)
{
    auto ring = std::make_unique<DelayRing<1024>>();
    for (int i = 0; i < 5000; ++i)
        ring->write(1.0f + float(i % 7));
    ring->clear();
    for (double delay = 0.0; delay < 1024.0; delay += 0.37)
        ASSERT_EQ(ring->readBehind(delay), 0.0f) << delay;
    // Fresh samples read back as if the ring had been zeroed first: the taps
    // that reach behind the clear count as 0.
    for (int i = 0; i < 10; ++i)
        ring->write(2.0f);
    EXPECT_FLOAT_EQ(ring->readBehind(5.0), 2.0f);
    EXPECT_FLOAT_EQ(ring->readBehind(10.0), 2.0f);
    EXPECT_FLOAT_EQ(ring->readBehind(11.0), 0.0f);
    // Halfway over the edge of the fresh part: Catmull-Rom weights
    // -1/16, 9/16, 9/16, -1/16 with two taps at 0.
    EXPECT_NEAR(ring->readBehind(10.5), 2.0f * (9.0f / 16.0f - 1.0f / 16.0f), 1e-6f);
    // Once written all the way round, everything is live again.
    for (int i = 0; i < 1024; ++i)
        ring->write(3.0f);
    EXPECT_FLOAT_EQ(ring->readBehind(1023.0), 3.0f);
}

// The read error of a sine through a fractional delay equals the error of the
// Catmull-Rom kernel's frequency response against a pure delay.
// Every sample written is 1, so any read inside the ring, interpolated or not, is 1.
TEST(DelayRing, ANonFiniteOrRunawayDelayStillReadsTheRing)
{
    auto ring = std::make_unique<DelayRing<1024>>();
    for (int i = 0; i < 1500; ++i)
        ring->write(1.0f);
    const double inf = std::numeric_limits<double>::infinity();
    for (const double delay : {std::nan(""), inf, -inf, 1e300, -1e300, 1e6 + 0.5})
        EXPECT_NEAR(ring->readBehind(delay), 1.0f, 1e-6f) << delay;
}

TEST(MatrixDelayLine, HermiteReadErrorMatchesTheKernelTheory)
{
    constexpr double kPi = 3.14159265358979323846;
    auto line = std::make_unique<MatrixDelayLine>();
    line->setSmoothing(1.0);
    for (const double cyclesPerSample : {0.01, 0.05, 0.15}) {
        for (const double fraction : {0.25, 0.5}) {
            SCOPED_TRACE(std::to_string(cyclesPerSample) + " / " + std::to_string(fraction));
            const double delay = 300.0 + fraction;
            line->setLength(delay + 2.0);
            const double omega = 2.0 * kPi * cyclesPerSample;
            double errorSquares = 0.0;
            int count = 0;
            for (int n = 0; n < 20000; ++n) {
                const float value = line->read(0.0);
                line->write(float(std::sin(omega * n)));
                if (n > 1000) {
                    const double exact = std::sin(omega * (n - delay));
                    errorSquares += (value - exact) * (value - exact);
                    ++count;
                }
            }
            const double measured = std::sqrt(2.0 * errorSquares / count);
            const double t = 1.0 - fraction; // position of the read between taps j and j+1
            const double w[4] = {(-t * t * t + 2 * t * t - t) / 2, (3 * t * t * t - 5 * t * t + 2) / 2,
                                 (-3 * t * t * t + 4 * t * t + t) / 2, (t * t * t - t * t) / 2};
            std::complex<double> kernel = 0.0;
            for (int k = 0; k < 4; ++k)
                kernel += w[k] * std::polar(1.0, -omega * (int(delay) + 2 - k)); // taps 302 .. 299 samples back
            const double theory = std::abs(kernel - std::polar(1.0, -omega * delay));
            EXPECT_NEAR(measured, theory, 0.05 * theory + 2e-6);
        }
    }
}
