#pragma once
#include "YarvLibrary/BurstSlot.h"

#include <string>

// The burst exciter's twelve bursts. Each burst's samples are held once and
// every voice reads that one copy; only the eight voices that can play have
// resonators. Loading reads files and belongs to engine init, never to the
// audio path.
class BurstBank {
public:
    static constexpr int slotCount = 12;
    static constexpr const char* fileNames[slotCount] = {
        "cellonoise1", "chirp1", "chirp2", "chirp3", "click1", "pingBottle",
        "pingCymbs1", "pingCymbs2", "pluckGuitar1", "pluckGuitar2", "thumpPiano1", "tickWood1",
    };

    // dataFolder + "Bursts/" + name + ".brt".
    static std::string filePath(const std::string& dataFolder, int slot);

    // Loads every slot's file below `dataFolder` for the first `copies` voices
    // and selects slot 0; returns how many files gave samples. A missing or
    // malformed file leaves its slot silent.
    int loadFiles(const std::string& dataFolder, int copies);

    void prepare(double sampleRate) noexcept;
    void setResonatorMode(int mode) noexcept;

    // On the current slot.
    void tuneResonator(double milliseconds, int voice) noexcept;
    void trigger(int voice) noexcept;

    // Out-of-range slot numbers are limited to 0..11.
    void selectSlot(int slot) noexcept;
    int currentSlot() const noexcept { return m_currentSlot; }
    int previousSlot() const noexcept { return m_previousSlot; }
    void setPreviousSlot(int slot) noexcept { m_previousSlot = slot; }

    BurstSlot& slot(int index) noexcept;
    const BurstSlot& slot(int index) const noexcept;
    BurstSlot& current() noexcept { return m_slots[m_currentSlot]; }

private:
    static int limitSlot(int index) noexcept;

    int m_currentSlot = 0;
    int m_previousSlot = 0;
    BurstSlot m_slots[slotCount];
};
