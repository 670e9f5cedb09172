/*
 * Gathers what the editor shows from a per-sample feed. Each sample goes into the scope ring, and
 * m_windowCounter times both the peak measurement and the capture of the MIDI read-outs. Published
 * peaks stop that counter until readPeaks() clears their flag, so an editor that leaves the peaks
 * unread gets no new read-outs either.
 */
#include "Frameworks/Core/DspDisplayBuffer.h"

namespace {
constexpr auto relaxed = std::memory_order_relaxed;
}

// The two window maxima are plain floats that addSample() also writes, so this must not run at the
// same time as addSample().
void DspDisplayBuffer::clear()
{
    m_peakLeft.store(0.0f, relaxed);
    m_peakRight.store(0.0f, relaxed);
    m_windowMaxLeft = 0.0f;
    m_windowMaxRight = 0.0f;
    m_aftertouchReadout.store(0, relaxed);
    m_modWheelReadout.store(0, relaxed);
    m_pitchBendReadout.store(0, relaxed);
    m_peaksReady.store(false, relaxed);
    m_readoutsReady.store(false, relaxed);
    for (std::atomic<float>& sample : m_scope)
        sample.store(0.0f, relaxed);
    m_scopeWriteIndex.store(0, relaxed);
    m_windowCounter.store(0, relaxed);
}

void DspDisplayBuffer::addSample(float left, float right, uint8_t aftertouch, uint8_t modWheel,
    int32_t pitchBend) noexcept
{
    int32_t writeIndex = m_scopeWriteIndex.load(relaxed);
    // The wrap waits for the next write, so readers can see an index of 4096 after the last cell
    // was filled; it means the same place as 0.
    if (writeIndex >= SCOPE_SIZE)
        writeIndex = 0;
    m_scope[writeIndex].store(left * SCOPE_GAIN, relaxed);
    m_scopeWriteIndex.store(writeIndex + 1, relaxed);

    if (!m_peaksReady.load(std::memory_order_acquire)) {
        const int32_t counter = m_windowCounter.load(relaxed);
        m_windowCounter.store(counter + 1, relaxed);
        // Counter values 0 to 1023 measure 1024 samples; the next call finds 1024 and publishes,
        // and its own sample enters no window.
        if (counter < PEAK_WINDOW) {
            // Signed comparison: only positive excursions count.
            if (left >= m_windowMaxLeft)
                m_windowMaxLeft = left;
            if (right >= m_windowMaxRight)
                m_windowMaxRight = right;
        } else {
            m_peakLeft.store(m_windowMaxLeft, relaxed);
            m_peakRight.store(m_windowMaxRight, relaxed);
            m_windowMaxLeft = 0.0f;
            m_windowMaxRight = 0.0f;
            m_windowCounter.store(0, relaxed);
            m_peaksReady.store(true, std::memory_order_release);
        }
    }

    // The counter reads 2 just after the second sample of a window, so the read-outs are taken at
    // most once per window. If their flag is cleared later than that, they wait for the next
    // window.
    if (!m_readoutsReady.load(std::memory_order_acquire) && m_windowCounter.load(relaxed) == 2) {
        m_aftertouchReadout.store(aftertouch, relaxed);
        m_modWheelReadout.store(modWheel, relaxed);
        m_pitchBendReadout.store(pitchBend, relaxed);
        m_readoutsReady.store(true, std::memory_order_release);
    }
}

void DspDisplayBuffer::readPeaks(float& left, float& right)
{
    left = m_peakLeft.load(relaxed);
    right = m_peakRight.load(relaxed);
    // Cleared only after both copies, because from here on the engine may measure and overwrite
    // the slots. The method does not test the flag itself; callers ask arePeaksReady() first.
    m_peaksReady.store(false, std::memory_order_release);
}

void DspDisplayBuffer::readReadouts(uint8_t& aftertouch, uint8_t& modWheel, int32_t& pitchBend)
{
    aftertouch = m_aftertouchReadout.load(relaxed);
    modWheel = m_modWheelReadout.load(relaxed);
    pitchBend = m_pitchBendReadout.load(relaxed);
    m_readoutsReady.store(false, std::memory_order_release);
}

const std::atomic<float>* DspDisplayBuffer::getScope(int32_t& writeIndex) const
{
    writeIndex = m_scopeWriteIndex.load(relaxed);
    return m_scope;
}

void DspDisplayBuffer::copyScope(float* destination, int32_t& writeIndex) const
{
    writeIndex = m_scopeWriteIndex.load(relaxed);
    for (int32_t i = 0; i < SCOPE_SIZE; ++i)
        destination[i] = m_scope[i].load(relaxed);
}

// The running window maxima and the counter are left alone, so a window in progress still
// publishes its peaks.
void DspDisplayBuffer::clearReadouts() noexcept
{
    m_peakLeft.store(0.0f, relaxed);
    m_peakRight.store(0.0f, relaxed);
    m_aftertouchReadout.store(0, relaxed);
    m_modWheelReadout.store(0, relaxed);
    m_pitchBendReadout.store(0, relaxed);
}
