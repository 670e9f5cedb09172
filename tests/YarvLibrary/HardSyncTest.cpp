/*
 * Runs a master oscillator beside a saw and two FM operators, and checks that hard sync locks
 * these slaves to the master's period. One step reads the saw, ticks both operators and only then
 * lets the sync act, so a restart shows in the phases at once but in the saw one step later. The
 * first test compares output one master period apart, the second inspects the phases right after
 * each step.
 */
#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/HardSync.h"
#include "YarvLibrary/ModuleFMop.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct SyncedVoice {
    BlepOscillator master, main;
    ModuleFMop op1, op2;
    HardSync sync;

    SyncedVoice(double rate, double masterHz, double slaveHz)
    {
        // Oscillator increments are cycles per sample, so 187.5 Hz at 48000 Hz gives 1/256.
        master.increment = masterHz / rate;
        main.increment = slaveHz / rate;
        for (ModuleFMop* op : {&op1, &op2}) {
            op->prepare(float(rate));
            op->reset();
            op->setFrequency(float(slaveHz));
        }
    }

    // The main saw and op1 after the wave and the sync of each step.
    void step(float& saw, float& sine)
    {
        saw = float(main.saw());
        sine = op1.tick();
        op2.tick();
        sync.process(master, main, op1, op2);
    }
};

} // namespace

TEST(HardSync, SlavesRepeatAtTheMasterPeriod)
{
    // Master period 256 samples exactly; the slaves run 2.51 times faster.
    const double rate = 48000, masterHz = rate / 256;
    SyncedVoice voice(rate, masterHz, masterHz * 2.51);
    std::vector<float> saw(256 * 40), sine(256 * 40);
    for (size_t n = 0; n < saw.size(); ++n)
        voice.step(saw[n], sine[n]);
    // Two master periods are skipped to let the start settle; unsynced slaves would be 0.51 cycles
    // off after 256 samples.
    for (size_t n = 512; n + 256 < saw.size(); ++n) {
        ASSERT_NEAR(saw[n], saw[n + 256], 1e-9) << n;
        ASSERT_NEAR(sine[n], sine[n + 256], 1e-4) << n;
    }
    // The synced saw sounds at the master's pitch, not its own.
    EXPECT_LT(AudioMeasure::inharmonicFraction(saw, rate, masterHz), 1e-4);
    EXPECT_GT(AudioMeasure::toneAmplitude(saw, rate, masterHz), 0.1);
}

TEST(HardSync, RestartsAtTheMastersUpwardZeroCrossing)
{
    const double rate = 48000, masterHz = rate / 256;
    SyncedVoice voice(rate, masterHz, 1000.0);
    int restarts = 0;
    double lastMaster = 0.0;
    for (int n = 0; n < 256 * 10; ++n) {
        float saw, sine;
        voice.step(saw, sine);
        const double masterValue = voice.sync.lastValue[0];
        // A phase of exactly 0 marks a restart; 2560 samples hold ten master periods, hence ten
        // restarts.
        if (voice.main.phase == 0.0) {
            ++restarts;
            EXPECT_GE(masterValue, 0.0);
            EXPECT_LE(lastMaster, 0.0);
            EXPECT_EQ(voice.op1.phase(), 0.5f);
            EXPECT_EQ(voice.op2.phase(), 0.5f);
        }
        lastMaster = masterValue;
    }
    EXPECT_EQ(restarts, 10);
}
