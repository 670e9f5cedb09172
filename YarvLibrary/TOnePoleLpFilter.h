#pragma once

#include "YarvLibrary/TFirstrOrderFilterKernel.h"

// One-pole low-pass with unity gain at DC once its pole is set; passes the
// signal unchanged until then.
class TOnePoleLpFilter : public TFirstrOrderFilterKernel {
public:
    TOnePoleLpFilter() noexcept;
    // b0 = 1 - pole, a1 = pole.
    void setPole(float pole) noexcept;
};
