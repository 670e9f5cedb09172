// Host values that arrive on another thread (hosts automate from their audio
// thread) reach the panel's controls only at the next idle, on the thread the
// window runs on: the real panel behind the editor controller, in a window of
// a private X server.
#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Panel/EditorConfiguration.h"
#include "Panel/EditorContentView.h"
#include "Controls/CEnvDisplay.h"
#include "source/ParameterIds.h"
#include "tests/Editor/EditorTestRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace VSTGUI;
using namespace EditorTest;
namespace Id = ParameterId;

namespace {

class PanelThreads : public ParentWindowTest {
protected:
    void SetUp() override
    {
        ParentWindowTest::SetUp();
        if (IsSkipped())
            return;
        // A user who has seen the first-run picture.
        rig.themes.settings.setFirstRunState(0.0f);
        controller = std::make_unique<ZoomableEditorController>(&rig.presetManager, &rig.core, &rig.themes.manager,
            &rig.themes.messages, &rig.themes.handler, &rig.themes.settings, &configuration);
    }
    void TearDown() override
    {
        controller.reset();
        ParentWindowTest::TearDown();
    }
    EditorContentView& panel() const { return *configuration.getContentView(); }

    EditorRig rig;
    DspDisplayBuffer displayBuffer;
    DspCurveBuffer curveBuffer;
    EditorConfiguration configuration { nullptr, &displayBuffer, &curveBuffer };
    std::unique_ptr<ZoomableEditorController> controller;
};

} // namespace

TEST_F(PanelThreads, HostValuesFromTheAudioThreadMoveThePanelAtTheNextIdleOnly)
{
    ASSERT_TRUE(controller->open(asParent(parent)));
    controller->idle();
    CControl* harmonics = panel().getControl(Id::HARMONICS);
    CControl* attack = panel().getControl(Id::ATTACK1);
    ASSERT_NE(harmonics, nullptr);
    ASSERT_NE(attack, nullptr);
    const float before = harmonics->getValue();

    std::thread audio([&] {
        for (int i = 0; i <= 1000; ++i) {
            controller->setParameter(size_t(Id::HARMONICS), 0.9f * float(i) / 1000.0f);
            controller->setParameter(size_t(Id::ATTACK1), 0.5f * float(i) / 1000.0f);
        }
    });
    audio.join();
    EXPECT_EQ(harmonics->getValue(), before) << "nothing moves on the audio thread";
    controller->idle();
    EXPECT_FLOAT_EQ(harmonics->getValue(), 0.9f);
    EXPECT_FLOAT_EQ(attack->getValue(), 0.5f);

    // Values keep coming while the window idles: each idle takes what was
    // recorded last, and the last one sent is what stays.
    std::atomic<bool> done { false };
    std::thread automation([&] {
        for (int i = 0; i < 20000; ++i)
            controller->setParameter(size_t(Id::MASTER_TUNING), float(i % 100) / 100.0f);
        controller->setParameter(size_t(Id::MASTER_TUNING), 0.25f);
        done = true;
    });
    int idles = 0;
    while (!done.load()) {
        controller->idle();
        ++idles;
    }
    automation.join();
    controller->idle();
    EXPECT_FLOAT_EQ(panel().getControl(Id::MASTER_TUNING)->getValue(), 0.25f);
    EXPECT_GT(idles, 0);
    controller->close();
}
