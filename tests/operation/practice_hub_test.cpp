// The practice-room hub over the course map: every activity opens over it and brings it back
// without a new load; "exit_btn" gives the map back; the global close puts nothing back.
#include <gtest/gtest.h>

#include "com/core/ResourceLoader.hpp"
#include "com/module/durudo/logicModule/GuiLvUI.hpp"
#include "com/module/durudo/operationModule/KouJueUI.hpp"
#include "com/module/durudo/operationModule/LianGongFangUI.hpp"
#include "com/module/durudo/operationModule/OperationModuleUI.hpp"
#include "com/module/durudo/operationModule/ShuShiUI.hpp"
#include "com/module/durudo/operationModule/YuYinKouSuanUI.hpp"
#include "com/module/durudo/operationModule/ZhiNengChuTiUI.hpp"
#include "operation/room_fixture.hpp"

namespace {

// `beneath`, inherited from RoomTest, is already a child of `root_` when a test starts, so its
// parent shows whether the map is on display: null while it is hidden, `root_` once it is given
// back.
class PracticeHubTest : public roomtest::RoomTest {
 protected:
  void TearDown() override {
    // The hub goes before the base class drops `beneath` and takes down its own state; otherwise
    // it would live on until the fixture object itself is destroyed.
    hub.reset();
    RoomTest::TearDown();
  }
  void open() {
    hub = rt::make<OperationModuleUI>(beneath);  // beneath: the map's clip
    // A failed ASSERT here leaves only `open()`: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(built(hub));
  }
  std::shared_ptr<OperationModuleUI> hub;
};

TEST_F(PracticeHubTest, EveryActivityOpensOverTheHubAndBringsItBack) {
  open();
  EXPECT_EQ(beneath->parent(), nullptr);
  struct Case {
    const char* button;
    // A path for `find`, which starts at the activity's own clip and goes down one child per "/".
    const char* exitPath;
    bool (*is)(const AbstractGUI*);
  };
  const Case cases[] = {
      {"shushi_btn", "exit_btn", [](const AbstractGUI* s) { return dynamic_cast<const ShuShiUI*>(s) != nullptr; }},
      {"yuyinkousuan_btn", "ui1/exit_btn",
       [](const AbstractGUI* s) { return dynamic_cast<const YuYinKouSuanUI*>(s) != nullptr; }},
      {"koujue_btn", "exit_btn", [](const AbstractGUI* s) { return dynamic_cast<const KouJueUI*>(s) != nullptr; }},
      {"liangongfang_btn", "choice/exit_btn",
       [](const AbstractGUI* s) { return dynamic_cast<const LianGongFangUI*>(s) != nullptr; }},
      {"zhinengchuti_btn", "xx_mc/exit_btn",
       [](const AbstractGUI* s) { return dynamic_cast<const ZhiNengChuTiUI*>(s) != nullptr; }},
      {"guilv_btn", "exit_btn", [](const AbstractGUI* s) { return dynamic_cast<const GuiLvUI*>(s) != nullptr; }},
  };
  // Taken before the first activity, so the check in each round compares with the loader from
  // before all of them.
  const auto hubLoader = hub->resourceLoader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    click(hub, c.button);
    auto activity = hub->activity();
    ASSERT_TRUE(activity);
    EXPECT_TRUE(c.is(activity.get()));
    ASSERT_TRUE(built(activity));
    // Only one screen is on display at a time: the hub's clip leaves its parent while the activity
    // shows.
    EXPECT_EQ(hub->uiClip()->parent(), nullptr);
    EXPECT_TRUE(onTop(activity->uiClip()));
    click(activity, c.exitPath);
    EXPECT_TRUE(activity->isClosed());
    EXPECT_EQ(hub->uiClip()->parent(), root_.get());
    EXPECT_EQ(hub->resourceLoader(), hubLoader);  // no new load
    // Leaving an activity goes back one level only, to the hub and not to the map.
    EXPECT_EQ(beneath->parent(), nullptr);
  }
  click(hub, "exit_btn");
  EXPECT_TRUE(hub->isClosed());
  EXPECT_EQ(beneath->parent(), root_.get());
}

TEST_F(PracticeHubTest, OtherNamesDoNothing) {
  open();
  const int children = root_->numChildren();
  // Dispatched on the hub's clip itself, so the target is not one of the named buttons.
  hub->uiClip()->dispatchEvent(rt::MouseEvent(rt::events::kClick));  // the background
  EXPECT_EQ(hub->activity(), nullptr);
  EXPECT_EQ(root_->numChildren(), children);
}

TEST_F(PracticeHubTest, PressesWhileAnActivityLoadsAreIgnored) {
  open();
  click(hub, "shushi_btn");
  auto first = hub->activity();
  // The first activity has not been waited for yet, so this press falls into its loading time; the
  // same pointer afterwards shows that it was not replaced.
  click(hub, "koujue_btn");
  EXPECT_EQ(hub->activity(), first);
  ASSERT_TRUE(built(first));
}

TEST_F(PracticeHubTest, TheGlobalCloseClosesActivityAndHubWithoutTheMap) {
  open();
  click(hub, "koujue_btn");
  // The cast is unchecked and relies on "koujue_btn" opening a KouJueUI, which the first test
  // establishes.
  auto chooser = std::static_pointer_cast<KouJueUI>(hub->activity());
  ASSERT_TRUE(built(chooser));
  click(chooser, "cheng_btn");
  // Now three levels are open: hub, chooser and table. The close has to reach each of them.
  ASSERT_TRUE(built(chooser->table()));
  closeAll();
  EXPECT_TRUE(chooser->table()->isClosed());
  EXPECT_TRUE(chooser->isClosed());
  EXPECT_TRUE(hub->isClosed());
  // With "exit_btn" the map would be back under `root_` here.
  EXPECT_EQ(beneath->parent(), nullptr);
  EXPECT_EQ(hub->uiClip()->parent(), nullptr);
}

}  // namespace
