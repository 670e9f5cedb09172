// The editor controller while a host automates and changes programs on its
// audio thread and the GUI thread idles, closes and opens the window again:
// the other thread only records, so the ThreadSanitizer build of this test
// must find no race, and after the last change the view and the menus show
// exactly what came last.

#include "Editor/ToolBar.h"
#include "Sdk/vstgui/COptionMenu.h"

#include "tests/Editor/EditorTestRig.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace EditorTest;

namespace {

constexpr auto RUN_TIME = std::chrono::milliseconds(1500);

// On a loaded machine the loop runs on until both threads did the least work
// the checks need, for at most a minute.
bool running(std::chrono::steady_clock::time_point start, bool enoughDone)
{
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return elapsed < RUN_TIME || (!enoughDone && elapsed < std::chrono::minutes(1));
}

float finalValue(size_t index)
{
    return 0.03125f * float(index + 1);
}

} // namespace

TEST(EditorControllerStress, HostValuesAndProgramChangesFromTheAudioThreadWhileTheWindowIdles)
{
    XDisplay& x = XDisplay::shared();
    if (!x.available())
        GTEST_SKIP() << "Xvfb is not available";
    const Window parent = x.makeParent();
    {
        EditorRig rig;
        ZoomableEditorController& controller = rig.make();
        ASSERT_TRUE(controller.open(asParent(parent)));

        std::atomic<bool> stop { false };
        std::atomic<bool> finish { false };
        std::atomic<int> audioRounds { 0 };
        std::thread audio([&] {
            uint32_t round = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                controller.setParameter(round % SMALL_TABLE_SIZE, float(round % 1000) / 1000.0f);
                if (round % 32 == 0)
                    controller.programChanged(round % 64 == 0 ? 0 : 1, (round / 32) % 2);
                audioRounds.store(int(++round), std::memory_order_relaxed);
            }
            // The last word, once the GUI thread holds the window open for good.
            while (!finish.load(std::memory_order_acquire))
                std::this_thread::yield();
            for (size_t i = 0; i < SMALL_TABLE_SIZE; ++i)
                controller.setParameter(i, finalValue(i));
            controller.programChanged(1, 2);
        });

        const auto start = std::chrono::steady_clock::now();
        int idles = 0, reopenings = 0;
        while (running(start, idles > 300 && reopenings > 5 && audioRounds.load() > 20000)) {
            controller.idle();
            if (++idles % 50 == 0) {
                controller.close();
                ASSERT_TRUE(controller.open(asParent(parent)));
                ++reopenings;
            }
        }
        stop = true;
        finish.store(true, std::memory_order_release);
        audio.join();
        EXPECT_GT(idles, 300);
        EXPECT_GT(reopenings, 5);
        EXPECT_GT(audioRounds.load(), 20000);

        rig.log.values.clear();
        controller.idle();
        std::vector<float> shown(SMALL_TABLE_SIZE, -1.0f);
        for (const auto& [index, value] : rig.log.values) {
            ASSERT_GE(index, 0);
            ASSERT_LT(size_t(index), SMALL_TABLE_SIZE);
            shown[size_t(index)] = value;
        }
        for (size_t i = 0; i < SMALL_TABLE_SIZE; ++i)
            EXPECT_EQ(shown[i], finalValue(i)) << i;
        ToolBar& toolBar = controller.getToolBar();
        EXPECT_EQ(toolBar.getCategoryMenu()->getValue(), 1.0f);
        EXPECT_EQ(toolBar.getProgramMenu()->getValue(), 2.0f);
        controller.close();
    }
    x.destroy(parent);
}
