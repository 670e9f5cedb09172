/*
 * Feeds known samples one at a time into a display buffer and checks what a reader gets back:
 * window peaks, the scope ring and the controller read-outs. Peaks and read-outs are handed over
 * through ready flags that a read lowers, and unread peaks hold the window still, so the tests
 * count samples exactly and read at chosen moments. The last test covers the status text of the
 * curve buffer.
 */
#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DisplayBuffer : public ::testing::Test {
protected:
    void feed(int count, float left, float right)
    {
        for (int i = 0; i < count; ++i)
            buffer->addSample(left, right, 0, 0, 0);
    }
    std::unique_ptr<DspDisplayBuffer> buffer = std::make_unique<DspDisplayBuffer>();
};

} // namespace

TEST_F(DisplayBuffer, PeaksArePublishedOnceAfterAFullWindow)
{
    // 1000 + 1 + 23 samples make 1024, one short of closing the window. The largest left value,
    // 0.75, sits in the single odd sample and the largest right value, 0.5, in the run before it,
    // so the channels must be tracked apart.
    feed(1000, 0.25f, 0.5f);
    buffer->addSample(0.75f, 0.125f, 0, 0, 0);
    feed(23, 0.0f, 0.0f);
    EXPECT_FALSE(buffer->arePeaksReady());
    // The 1025th sample closes the window without being compared itself.
    buffer->addSample(0.9f, 0.9f, 0, 0, 0);
    ASSERT_TRUE(buffer->arePeaksReady());
    EXPECT_EQ(buffer->getWindowCounter(), 0);

    // Unread peaks stop the window: the counter stands still.
    feed(3000, 1.0f, 1.0f);
    EXPECT_EQ(buffer->getWindowCounter(), 0);
    float left = 0, right = 0;
    buffer->readPeaks(left, right);
    EXPECT_FLOAT_EQ(left, 0.75f);
    EXPECT_FLOAT_EQ(right, 0.5f);
    EXPECT_FALSE(buffer->arePeaksReady());
}

TEST_F(DisplayBuffer, NegativeSamplesAloneGiveZeroPeaks)
{
    // Peaks start from zero and compare signed values, so -0.8 does not count as 0.8. Presetting
    // left and right to 1 shows that the read really writes zeros.
    feed(1025, -0.8f, -0.3f);
    float left = 1, right = 1;
    buffer->readPeaks(left, right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
}

TEST_F(DisplayBuffer, ScopeRingWrapsAfter4096Samples)
{
    for (int i = 0; i < DspDisplayBuffer::SCOPE_SIZE; ++i)
        buffer->addSample(0.5f, 0.0f, 0, 0, 0);
    int32_t writeIndex = -1;
    const std::atomic<float>* scope = buffer->getScope(writeIndex);
    // The index stays at 4096 once the last slot is filled and wraps on the next write: sample
    // 4097 goes to slot 0 and leaves the index at 1.
    EXPECT_EQ(writeIndex, 4096);
    EXPECT_FLOAT_EQ(scope[4095].load(), 0.5f * 1.4f);
    buffer->addSample(-0.25f, 0.0f, 0, 0, 0);
    buffer->getScope(writeIndex);
    EXPECT_EQ(writeIndex, 1);
    EXPECT_FLOAT_EQ(scope[0].load(), -0.25f * 1.4f);
}

TEST_F(DisplayBuffer, ReadoutsAppearTwoSamplesIntoEachWindow)
{
    buffer->addSample(0, 0, 10, 20, -30);
    EXPECT_FALSE(buffer->areReadoutsReady());
    buffer->addSample(0, 0, 11, 21, -31);
    ASSERT_TRUE(buffer->areReadoutsReady());
    uint8_t aftertouch = 0, modWheel = 0;
    int32_t bend = 0;
    buffer->readReadouts(aftertouch, modWheel, bend);
    EXPECT_EQ(aftertouch, 11);
    EXPECT_EQ(modWheel, 21);
    EXPECT_EQ(bend, -31);

    // An editor reading at every idle sees the next read-outs two samples into the next window.
    for (int sample = 3; sample <= 1025 + 1; ++sample) {
        // Samples 3 to 1025 finish the first window and 1026 opens the second, so 1027 is the one
        // that publishes. The peaks have to be read at 1025, or the window would stand still.
        buffer->addSample(0, 0, uint8_t(sample % 128), 0, sample);
        EXPECT_FALSE(buffer->areReadoutsReady()) << sample;
        if (buffer->arePeaksReady()) {
            float l, r;
            buffer->readPeaks(l, r);
        }
    }
    buffer->addSample(0, 0, 99, 98, 1027);
    ASSERT_TRUE(buffer->areReadoutsReady());
    buffer->readReadouts(aftertouch, modWheel, bend);
    EXPECT_EQ(aftertouch, 99);
    EXPECT_EQ(bend, 1027);
}

TEST_F(DisplayBuffer, ClearReadoutsKeepsTheFlagsSoZerosAreReadOnce)
{
    feed(1025, 0.5f, 0.5f);
    buffer->addSample(0, 0, 1, 1, 1);
    buffer->addSample(0, 0, 5, 6, 7);
    ASSERT_TRUE(buffer->areReadoutsReady());
    buffer->clearReadouts();
    EXPECT_TRUE(buffer->arePeaksReady());
    EXPECT_TRUE(buffer->areReadoutsReady());
    float left = 1, right = 1;
    buffer->readPeaks(left, right);
    uint8_t aftertouch = 1, modWheel = 1;
    int32_t bend = 1;
    buffer->readReadouts(aftertouch, modWheel, bend);
    EXPECT_EQ(left + right, 0.0f);
    EXPECT_EQ(aftertouch + modWheel + bend, 0);
}

TEST(CurveBuffer, StatusTextIsAlwaysTerminatedInside128Bytes)
{
    auto curve = std::make_unique<DspCurveBuffer>();
    char status[DspCurveBuffer::STATUS_SIZE];
    curve->copyMtsStatus(status);
    EXPECT_STREQ(status, "");
    // 300 characters are cut to 127 plus the terminator. The shorter text set afterwards must show
    // nothing of the long one's tail.
    curve->setMtsStatus(std::string(300, 'x').c_str());
    curve->copyMtsStatus(status);
    EXPECT_EQ(std::string(status), std::string(127, 'x'));
    curve->setMtsStatus("Tuned by MTS-ESP");
    curve->copyMtsStatus(status);
    EXPECT_STREQ(status, "Tuned by MTS-ESP");
}
