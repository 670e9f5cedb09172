#pragma once
// What the editor shows of the sound, written by the engine once per output
// sample and read by the editor at idle. Peaks and MIDI read-outs are single
// slot mailboxes: the engine fills a slot and sets its flag last (release);
// the editor sees the flag (acquire), reads, and clears it; the engine leaves
// a slot alone while its flag is set. The scope ring is copied without a flag
// (a copy may mix two neighbouring blocks; it is only shown). Every field is
// an atomic so that the two threads never race on memory, at the price of
// nothing on the audio path (relaxed stores are plain stores).

#include <atomic>
#include <cstdint>

class DspDisplayBuffer {
public:
    static constexpr int32_t SCOPE_SIZE = 4096;
    static constexpr int32_t PEAK_WINDOW = 1024;
    // The scope shows the left channel a little louder than it plays.
    static constexpr float SCOPE_GAIN = 1.4f;

    DspDisplayBuffer() { clear(); }
    DspDisplayBuffer(const DspDisplayBuffer&) = delete;
    DspDisplayBuffer& operator=(const DspDisplayBuffer&) = delete;

    void clear();

    // The engine's feed; constant time, no call, no allocation.
    void addSample(float left, float right, uint8_t aftertouch, uint8_t modWheel, int32_t pitchBend) noexcept;

    // The editor's reads; each clears its flag.
    void readPeaks(float& left, float& right);
    void readReadouts(uint8_t& aftertouch, uint8_t& modWheel, int32_t& pitchBend);
    bool arePeaksReady() const { return m_peaksReady.load(std::memory_order_acquire); }
    bool areReadoutsReady() const { return m_readoutsReady.load(std::memory_order_acquire); }

    // The ring and, through writeIndex, the position of its next write (0..4096).
    const std::atomic<float>* getScope(int32_t& writeIndex) const;
    // The same as a plain copy of SCOPE_SIZE samples.
    void copyScope(float* destination, int32_t& writeIndex) const;

    // Zeroes the published peaks and the read-outs; the flags stay, so an
    // editor that has not read them yet reads zeros once.
    void clearReadouts() noexcept;

    int32_t getWindowCounter() const { return m_windowCounter.load(std::memory_order_relaxed); }

private:
    std::atomic<float> m_peakLeft;
    std::atomic<float> m_peakRight;
    float m_windowMaxLeft;
    float m_windowMaxRight;
    std::atomic<uint8_t> m_aftertouchReadout;
    std::atomic<uint8_t> m_modWheelReadout;
    std::atomic<int32_t> m_pitchBendReadout;
    std::atomic<bool> m_peaksReady;
    std::atomic<bool> m_readoutsReady;
    std::atomic<float> m_scope[SCOPE_SIZE];
    std::atomic<int32_t> m_scopeWriteIndex;
    std::atomic<int32_t> m_windowCounter;
};
