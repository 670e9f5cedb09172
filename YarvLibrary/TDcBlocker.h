#pragma once

#include "YarvLibrary/TFirstrOrderFilterKernel.h"

// A zero at DC and a pole at 0.95: removes offset completely, corner near
// 360 Hz at 44.1 kHz (the reverb only needs its tail kept free of drift).
class TDcBlocker : public TFirstrOrderFilterKernel {
public:
    TDcBlocker() noexcept;
};
