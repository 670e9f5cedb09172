// The tool bar inside the open editor: built at every opening from the
// rectangles of the content view opened just before, wired to the
// controller's listener, following program changes at idle only, and fresh
// after a close and a new opening.

#include "Controls/CKickTwiceZoom.h"
#include "Controls/CRandWidget.h"
#include "Editor/ToolBar.h"
#include "Sdk/vstgui/COptionMenu.h"
#include "tests/Editor/EditorTestRig.h"
#include "tests/PresetManager/TempFolder.h"

#include <thread>

using namespace VSTGUI;
using namespace EditorTest;

namespace {

// Notes whether the content view was open when the tool bar's record was read.
class LayoutConfiguration : public FakeConfiguration {
public:
    explicit LayoutConfiguration(ContentViewLog& log) : FakeConfiguration(log), m_log(log)
    {
        m_config.mainMenuTag = 19002;
        m_config.zoomTag = 19001;
        m_config.appearanceMenuRect = CRect(900, 6, 990, 38);
        m_config.helpRect = CRect(1000, 12, 1050, 32);
        m_config.randomiseRect = CRect(1060, 10, 1130, 34);
        m_config.menuFlags = 95;
    }
    ToolBarConfig* getToolBarConfig() override
    {
        readWithViewOpen.push_back(view() != nullptr && m_log.opens > m_log.closes);
        return &m_config;
    }

    std::vector<bool> readWithViewOpen;

private:
    ContentViewLog& m_log;
    ToolBarConfig m_config;
};

std::string preset(const std::string& name)
{
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name
        + "\nParams:\n  Wave: 0.25\n";
}

class EditorToolBar : public ParentWindowTest {
protected:
    void SetUp() override
    {
        ParentWindowTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* file : {"Bass/Deep.yaml", "Bass/Round.yaml", "Pads/Warm.yaml", "Pads/Wide.yaml"}) {
            const std::string name = std::string(file).substr(std::string(file).find('/') + 1);
            presets.write("Factory/" + std::string(file), preset(name.substr(0, name.size() - 5)));
        }
        presetManager.loadAll(presets.file("Factory"), presets.file("User"));
        presetManager.selectProgram(0, 0);
        controller = new ZoomableEditorController(&presetManager, &rig.core, &rig.themes.manager,
            &rig.themes.messages, &rig.themes.handler, &rig.themes.settings, &configuration);
    }
    void TearDown() override
    {
        delete controller;
        ParentWindowTest::TearDown();
    }
    void click(const CPoint& where)
    {
        time += 1000;
        controller->getFrame()->platformOnMouseDown(where, CButtonState(kLButton), time);
        controller->getFrame()->platformOnMouseUp(where, CButtonState(kLButton));
    }

    EditorRig rig;
    TempFolder presets;
    PresetManager presetManager{rig.programFactory};
    LayoutConfiguration configuration{rig.log};
    ZoomableEditorController* controller = nullptr;
    uint64_t time = 0;
};

} // namespace

TEST_F(EditorToolBar, IsBuiltAtOpeningFromTheRectanglesOfTheOpenView)
{
    ASSERT_TRUE(controller->open(asParent(parent)));
    EXPECT_EQ(configuration.readWithViewOpen, std::vector<bool>{true});
    ToolBar& toolBar = controller->getToolBar();
    CFrame* frame = controller->getFrame();
    ASSERT_NE(toolBar.getZoomControl(), nullptr);
    EXPECT_EQ(toolBar.getZoomControl()->getFrame(), frame);
    EXPECT_EQ(toolBar.getZoomControl()->getTag(), 19001);
    EXPECT_EQ(toolBar.getMainMenu()->getTag(), 19002);
    // The default step 2: factor 1.22, the zoom control at the frame's right edge.
    EXPECT_FLOAT_EQ(toolBar.getZoomFactor(), 1.22f);
    const double right = frame->getViewSize().right;
    EXPECT_NEAR(toolBar.getZoomControl()->getViewSize().left, right - 53 * 1.22f, 1e-4);
    EXPECT_EQ(toolBar.getZoomControl()->getValue(), 2.0f);
    EXPECT_EQ(toolBar.getAppearanceMenu()->getViewSize(), CRect(900, 6, 990, 38));
    ASSERT_NE(toolBar.getRandomiser(), nullptr);
    EXPECT_EQ(toolBar.getRandomiser()->getViewSize(), CRect(1060, 10, 1130, 34));
    // The content view's own views come first, the tool bar above them.
    EXPECT_EQ(frame->getView(0)->getViewSize(), CRect(100, 50, 200, 80));
    EXPECT_EQ(toolBar.getCategoryMenu()->getNbEntries(), 2);
    EXPECT_EQ(toolBar.getCategoryMenu()->getCurrent()->getTitle(), "Bass");
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrent()->getTitle(), "Deep");
}

TEST_F(EditorToolBar, TheZoomControlResizesTheWindowThroughTheController)
{
    ASSERT_TRUE(controller->open(asParent(parent)));
    ToolBar& toolBar = controller->getToolBar();
    const CRect zoom = toolBar.getZoomControl()->getViewSize();
    click(CPoint(zoom.right - 4, zoom.top + 4));
    EXPECT_EQ(rig.themes.settings.getSkin(), 3.0f);
    ASSERT_EQ(rig.core.sizeRequests.size(), 1u);
    EXPECT_EQ(rig.core.sizeRequests[0], std::make_pair(1555, 1014));
    // The menus take the large font at the new scale; the click was one edit
    // of the zoom control's tag, which the plug-in core leaves unreported.
    EXPECT_FLOAT_EQ(float(toolBar.getCategoryMenu()->getFont()->getSize()), 16.0f * 1.40f);
    EXPECT_EQ(rig.core.edits, (std::vector<std::string>{"begin 19001", "end 19001"}));

    // Once drawn at the new size, the next press steps on from the step shown.
    controller->idle();
    const CRect grown = toolBar.getZoomControl()->getViewSize();
    click(CPoint(grown.right - 4, grown.top + 4));
    EXPECT_EQ(rig.themes.settings.getSkin(), 4.0f);
}

TEST_F(EditorToolBar, AProgramChangeFromAnotherThreadReachesTheMenusAtIdle)
{
    ASSERT_TRUE(controller->open(asParent(parent)));
    ToolBar& toolBar = controller->getToolBar();
    presetManager.selectProgram(1, 1);
    std::thread host([this] { controller->programChanged(1, 1); });
    host.join();
    EXPECT_EQ(toolBar.getCategoryMenu()->getCurrentIndex(), 0) << "nothing changes before idle";
    controller->idle();
    EXPECT_EQ(toolBar.getCategoryMenu()->getCurrentIndex(), 1);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrentIndex(), 1);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrent()->getTitle(), "Wide");
}

TEST_F(EditorToolBar, ANewOpeningBuildsAFreshToolBarInTheNewFrame)
{
    ASSERT_TRUE(controller->open(asParent(parent)));
    const int32_t views = controller->getFrame()->getNbViews();
    controller->close();
    ASSERT_TRUE(controller->open(asParent(parent)));
    EXPECT_EQ(controller->getFrame()->getNbViews(), views);
    EXPECT_EQ(controller->getToolBar().getZoomControl()->getFrame(), controller->getFrame());
    EXPECT_EQ(configuration.readWithViewOpen, (std::vector<bool>{true, true}));
    controller->idle();
    controller->close();
}
