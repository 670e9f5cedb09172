// The host asks for values and their texts from its own thread while the
// audio thread renders and applies values (the plug-in core hands those to
// the audio thread): every read must see whole values.

#include "tests/Engine/EngineRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace EngineTest;

TEST(EngineThreads, TextsAndValuesAreReadWhileTheAudioThreadWorks)
{
    Rig rig(44100.0, defaults());
    std::atomic<bool> done { false };
    std::thread reader([&] {
        char text[64];
        size_t reads = 0;
        while (!done.load()) {
            for (size_t index = 0; index < VstSynth::NUM_PARAMETERS; ++index) {
                rig.engine->getParameterDisplay(index, text, sizeof(text));
                const float value = rig.engine->getParameter(index);
                EXPECT_TRUE(value >= 0.0f && value <= 1.0f);
                ++reads;
            }
            char status[DspCurveBuffer::STATUS_SIZE];
            rig.curve.copyMtsStatus(status);
            float curve = 0.0f;
            for (const std::atomic<float>& point : rig.curve.m_curve)
                curve += point.load(std::memory_order_relaxed);
            EXPECT_TRUE(std::isfinite(curve));
        }
        EXPECT_GT(reads, 0u);
    });
    for (int block = 0; block < 60; ++block) {
        using namespace ParameterId;
        for (size_t index : { MASTER_TUNING, PITCH_ENV, EQ_HP_HZ, EQ_BR_HZ, EQ_BR_GAIN, LFO1_DEPTH, MENU_FILTER,
                 DUO_PITCH, LFO1_TARGETS, ECHO_PITCH, TUNE_C })
            rig.set(index, float((block * 7 + int(index)) % 11) / 10.0f);
        rig.render(256, { noteOn(0, 48 + block % 24), noteOff(200, 48 + (block + 12) % 24), { 10, 0xB0, 1, 90 } }, 256);
    }
    done.store(true);
    reader.join();
}
