/*
 * Passes engine calls on to twelve burst slots: loading, preparing and the resonator mode reach
 * each slot, while tuning and triggers reach just the selected one. Slot numbers from callers go
 * through limitSlot() before they index an array.
 */
#include "YarvLibrary/BurstBank.h"

#include <algorithm>

std::string BurstBank::filePath(const std::string& dataFolder, int slot)
{
    // Folder "data" and slot 4 give "data/Bursts/click1.brt"; an empty folder gives a path
    // relative to the working directory.
    std::string path = dataFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "Bursts/" + fileNames[limitSlot(slot)] + ".brt";
}

int BurstBank::loadFiles(const std::string& dataFolder, int copies)
{
    int loaded = 0;
    for (int i = 0; i < slotCount; ++i)
        loaded += m_slots[i].loadFile(filePath(dataFolder, i), copies) ? 1 : 0;
    m_currentSlot = 0;
    m_previousSlot = 0;
    return loaded;
}

void BurstBank::prepare(double sampleRate) noexcept
{
    for (BurstSlot& slot : m_slots)
        slot.prepare(sampleRate);
}

void BurstBank::setResonatorMode(int mode) noexcept
{
    for (BurstSlot& slot : m_slots)
        slot.setResonatorMode(mode);
}

void BurstBank::tuneResonator(double milliseconds, int voice) noexcept
{
    current().tuneResonator(milliseconds, voice);
}

void BurstBank::trigger(int voice) noexcept
{
    current().trigger(voice);
}

void BurstBank::selectSlot(int slot) noexcept
{
    // Limited on the way in because current() indexes without a check.
    m_currentSlot = limitSlot(slot);
}

BurstSlot& BurstBank::slot(int index) noexcept
{
    return m_slots[limitSlot(index)];
}

const BurstSlot& BurstBank::slot(int index) const noexcept
{
    return m_slots[limitSlot(index)];
}

int BurstBank::limitSlot(int index) noexcept
{
    return std::clamp(index, 0, slotCount - 1);
}
