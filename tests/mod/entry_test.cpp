// Entering the module: login to the maths service, the learning state, the intro, the map.
#include "mod_fixture.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/ModuleStart.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"
#include "mod.hpp"
#include "rt/net/queue_loader.hpp"

namespace {

// Drives the module from its root against the test service: adding a mod to the root starts the
// login, then the learning state is asked for, and its two numbers decide between the intro and
// the map. A test therefore sets up the service's answer before it calls enter. Results arrive
// while the loop is pumped, so the tests wait on conditions in GlobalData, the module start or
// Map1UI.
class EntryTest : public modtest::ModTest {
 protected:
  std::shared_ptr<mod> enter() {
    auto m = rt::make<mod>();
    root_->addChild(m);
    return m;
  }
  // The map object may exist before it is displayed, so being on the stage is required as well.
  bool mapShown() {
    return pumpUntil([] { return Map1UI::UI_g() && Map1UI::UI_g()->stage(); }, 4000);
  }
};

TEST_F(EntryTest, RootSetsHandlesAndRootsThenReadsTheState) {
  // A wrong value put in first shows that entering the module sets the path.
  Mark::PNAME_MODULE = "elsewhere";
  service_.learningState("7", "3");
  auto m = enter();
  EXPECT_EQ(GlobalData::UI, m);
  EXPECT_EQ(GlobalData::mainStage, stage_);
  EXPECT_EQ(Mark::PNAME_MODULE, "/appapk/sxmodule");
  EXPECT_EQ(Mark::PNAME_LIB, service_.baseUrl() + "/site/android/sxlib");
  ASSERT_TRUE(mapShown());
  EXPECT_EQ(GlobalData::i, 7u);
  EXPECT_EQ(GlobalData::j, 3u);
  const auto seen = service_.seen();
  // Further requests may follow, so the count has a lower bound and the order of the first two is
  // what matters.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "sxlogin");
  EXPECT_EQ(seen[1], "getLearningState");
  EXPECT_FALSE(m->moduleStart()->intro());
}

TEST_F(EntryTest, IntroOnlyAtCourseOneStageOne) {
  struct Case {
    const char *days, *setup;
    bool intro;
  };
  for (auto c : {Case{"1", "1", true}, Case{"1", "2", false}, Case{"2", "1", false}}) {
    service_.learningState(c.days, c.setup);
    auto m = enter();
    // j stays 0 until the state has arrived. Waiting for it first, and then for the intro or the
    // map, makes sure that the choice has been made before it is checked.
    ASSERT_TRUE(pumpUntil([&] { return m->moduleStart() && GlobalData::j != 0 && (m->moduleStart()->intro() || Map1UI::UI_g()); }))
        << c.days << "," << c.setup;
    EXPECT_EQ(m->moduleStart()->intro() != nullptr, c.intro) << c.days << "," << c.setup;
    GlobalData::EventOBJ->dispatch("0x0002");
    root_->removeChild(m.get());
    pumpFor(30);
    // Without this the next case would find the old stage number and could stop waiting before its
    // own answer has come.
    GlobalData::j = 0;
  }
}

// Skipping the intro opens the map as its end does, and the map never stands over its snapshot.
TEST_F(EntryTest, SkippedIntroLeavesNoSnapshotUnderTheMap) {
  service_.learningState("1", "1");
  auto m = enter();
  // The intro can exist before its art is built, and the button is looked up in that art.
  ASSERT_TRUE(pumpUntil([&] { return m->moduleStart() && m->moduleStart()->intro() && m->moduleStart()->intro()->isBuilt(); }));
  auto introArt = m->moduleStart()->intro()->uiClip();
  click(find(introArt, "next_btn"));
  // The click has taken the snapshot but not put it on display.
  ASSERT_TRUE(GlobalData::backgroundBitmap);
  EXPECT_EQ(GlobalData::backgroundBitmap->parent(), nullptr);
  EXPECT_EQ(introArt->parent(), nullptr);
  ASSERT_TRUE(mapShown());
  EXPECT_EQ(GlobalData::backgroundBitmap->parent(), nullptr);
}

TEST_F(EntryTest, RefusedStateShowsNoMap) {
  service_.reply("getLearningState", "<Success>0</Success><Msg>no</Msg>");
  auto m = enter();
  // Nothing signals that a map will not come, so the test pumps for a fixed time and then looks.
  pumpFor(600);
  EXPECT_FALSE(Map1UI::UI_g() && Map1UI::UI_g()->stage());
  EXPECT_FALSE(m->moduleStart()->intro());
}

// The menu's exit closes the map and the menu, and "0x0001" reaches whoever listens on the root.
TEST_F(EntryTest, MenuExitLeavesTheModule) {
  service_.learningState("7", "3");
  auto m = enter();
  int left = 0;
  m->addEventListener(UIEvent::GEXIT, rt::Listener::keyed(this, "left", [&](rt::Event&) { ++left; }));
  ASSERT_TRUE(mapShown());
  // This handle keeps the map alive after UI_g() has been emptied, so its parent can still be
  // checked.
  auto mapArt = Map1UI::UI_g();
  // The map can be on the stage before its exit button is there to be clicked.
  ASSERT_TRUE(pumpUntil([&] { return find(mapArt, "exit_btn") != nullptr; }));
  rt::net::QueueLoader other("still loading");  // any loader of the run stops with the module
  other.add("http://127.0.0.1:9/slow");
  other.start();
  ASSERT_TRUE(other.isRunning());
  click(find(mapArt, "exit_btn"));
  // Nothing is pumped after the click, so stopping the loader, the exit event and closing the map
  // all have to happen within it.
  EXPECT_FALSE(other.isRunning());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(mapArt->parent(), nullptr);
  EXPECT_FALSE(Map1UI::UI_g());
}

}  // namespace
