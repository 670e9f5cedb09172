/*
 * Compares the master's saw with its previous value and sets the slaves' phases when it rises
 * through zero.
 */
#include "YarvLibrary/HardSync.h"

#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/ModuleFMop.h"

void HardSync::process(BlepOscillator& master, BlepOscillator& main, ModuleFMop& op1, ModuleFMop& op2) noexcept
{
    const double v = master.saw();
    for (int i = 0; i < 3; ++i) {
        // For -0.1, 0, 0.1 the restart happens at 0; the flag then blocks a second one at 0.1.
        if (!armed[i] && v > lastValue[i] && v >= 0.0 && lastValue[i] <= 0.0) {
            armed[i] = true;
            switch (i) {
            case 0: main.phase = 0.0; break;
            case 1: op1.setPhase(0.5f); break;
            default: op2.setPhase(0.5f); break;
            }
        }
        lastValue[i] = v;
    }
    if (v > 0.0)
        armed[0] = armed[1] = armed[2] = false;
}
