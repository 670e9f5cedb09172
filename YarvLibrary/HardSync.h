#pragma once

struct BlepOscillator;
class ModuleFMop;

// Hard sync of the sounding oscillators to a master sawtooth at the plain
// voice frequency: at each upward zero crossing of the master the main
// oscillator restarts at phase 0 and both FM operators at their zero crossing.
// The voice runs it after the wave in each sub-step, only while the harmonic
// factor differs from exactly 1.
struct HardSync {
    // One flag and one previous master value per slave: main, op1, op2.
    bool armed[3] = {false, false, false};
    double lastValue[3] = {0.0, 0.0, 0.0};

    void reset() noexcept
    {
        for (int i = 0; i < 3; ++i) {
            armed[i] = false;
            lastValue[i] = 0.0;
        }
    }

    void process(BlepOscillator& master, BlepOscillator& main, ModuleFMop& op1, ModuleFMop& op2) noexcept;
};
