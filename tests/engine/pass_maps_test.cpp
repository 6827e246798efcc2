// The pass maps and the number-planet screen from the course map, against the embedded service:
// course frames by band, the day's task read afresh, the maps given up when the course starts,
// the module root they leave behind, and a refused or failed reading of the learning state.
#include "engine_fixture.hpp"

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/passModule/MathPlanetUI.hpp"
#include "com/module/durudo/passModule/PassMaps.hpp"
#include "com/module/durudo/passModule/PracticeListUI.hpp"
#include "com/module/durudo/taskModule/TaskUI.hpp"
#include "screen_wiring.hpp"

namespace enginetest {
namespace {

class PassMapsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    wireScreens();  // a refused reply opens the maths error popup
    uid_ = login();
  }
  void openMap(unsigned i, unsigned j = 1) {
    GlobalData::i = i;
    GlobalData::j = j;
    map_ = rt::make<Map1UI>(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt(); }));
  }
  // Clicks a button of the map (or a screen) and waits for the screen it opens.
  template <class T>
  std::shared_ptr<T> open(const std::shared_ptr<AbstractGUI>& from, const std::string& button) {
    click(find(from->uiClip(), button));
    std::shared_ptr<T> s;
    EXPECT_TRUE(pumpUntil([&] {
      s = std::dynamic_pointer_cast<T>(from == map_ ? map_->hubScreen() : planetMap());
      return s && s->isBuilt();
    })) << button;
    return s;
  }
  std::shared_ptr<AbstractGUI> planetMap() const { return planet_ ? planet_->passMap() : nullptr; }
  static int frameOf(const std::shared_ptr<AbstractGUI>& s, unsigned course) {
    auto clip = find<rt::MovieClip>(s->uiClip(), "mc" + std::to_string(course));
    return clip ? clip->currentFrame() : -1;
  }
  bool onTopIs(const std::shared_ptr<rt::DisplayObject>& d) const {
    return d && root_->numChildren() > 0 && root_->getChildAt(root_->numChildren() - 1) == d;
  }
  std::shared_ptr<TaskUI> waitTask(const std::shared_ptr<AbstractPass>& pass) {
    EXPECT_TRUE(pumpUntil([&] { return pass->task() && pass->task()->isBuilt(); }));
    return pass->task();
  }

  long long uid_ = 0;
  std::shared_ptr<Map1UI> map_;
  std::shared_ptr<MathPlanetUI> planet_;
};

TEST_F(PassMapsTest, EachAgeBandMapShowsItsCoursesDoneCurrentOrLockedAndGivesTheMapBack) {
  struct Case {
    const char* button;
    unsigned i, first, last;
  };
  for (auto c : {Case{"pass1_btn", 5, 1, 13}, Case{"pass2_btn", 5, 14, 28}, Case{"pass3_btn", 102, 29, 45},
                 Case{"pass3_btn", 37, 29, 45}}) {
    openMap(c.i);
    auto pass = open<AbstractPass>(map_, c.button);
    ASSERT_TRUE(pass) << c.button;
    EXPECT_EQ(pass->courseRange()[0], c.first);
    EXPECT_EQ(pass->courseRange()[1], c.last);
    EXPECT_FALSE(pass->isMP());
    EXPECT_TRUE(onTopIs(pass->uiClip()));
    EXPECT_FALSE(map_->uiClip()->parent());
    for (unsigned n = c.first; n <= c.last; ++n)
      EXPECT_EQ(frameOf(pass, n), n < c.i ? 1 : n == c.i ? 2 : 3) << c.button << " i " << c.i << " course " << n;
    EXPECT_EQ(frameOf(pass, c.last + 1), -1);  // no clip of another band
    // Set once: a later change of the course does not redraw the map.
    GlobalData::i = c.first;
    EXPECT_EQ(frameOf(pass, c.last), c.last < c.i ? 1 : c.last == c.i ? 2 : 3);
    click(find(pass->uiClip(), "exit_btn"));
    EXPECT_TRUE(pass->isClosed());
    EXPECT_TRUE(onTopIs(map_->uiClip()));
    map_->exit();
  }
}

TEST_F(PassMapsTest, TheDaysTaskReadsTheServiceAndStartingItLeavesTheMapForTheCourse) {
  store().setLearning(uid_, {2, 3, std::nullopt});
  openMap(2, 1);  // the client's stage is stale: the service says practice A
  auto pass = std::dynamic_pointer_cast<AbstractPass>(open<Pass1UI>(map_, "pass1_btn"));
  ASSERT_TRUE(pass);
  auto mc2 = find<rt::MovieClip>(pass->uiClip(), "mc2");
  click(find(mc2, "task_btn"));
  EXPECT_FALSE(pass->uiClip()->parent());  // frozen while the state is read
  auto task = waitTask(pass);
  ASSERT_TRUE(task);
  EXPECT_EQ(GlobalData::j, 3u);
  EXPECT_EQ(find<rt::MovieClip>(task->uiClip(), "btns_mc")->currentFrame(), 2);

  // Closing the task screen gives the live map back.
  click(find(task->uiClip(), "exit_btn"));
  EXPECT_FALSE(pass->task());
  EXPECT_TRUE(onTopIs(pass->uiClip()));

  // Entering the course gives the map up; the course controller brings the course map back.
  click(find(mc2, "task_btn"));
  task = waitTask(pass);
  ASSERT_TRUE(task);
  click(find(task->uiClip(), "continue_btn"));
  EXPECT_TRUE(pass->abandoned());
  EXPECT_TRUE(pass->isClosed());
  auto practice = std::dynamic_pointer_cast<AbstractPractice>(CourseController::running()->stage(3));
  ASSERT_TRUE(until([&] { return practice && practice->isBuilt() && practice->uiClip()->parent(); }));
  EXPECT_FALSE(pass->uiClip()->parent());
  click(find(practice->uiClip(), "exit_btn"));
  ASSERT_TRUE(until([&] { return !CourseController::running(); }));
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  EXPECT_FALSE(pass->uiClip()->parent());
}

TEST_F(PassMapsTest, ThePlanetScreenOpensItsFourMapsFromTheRemoteRootAndLeavesItThere) {
  struct Case {
    const char* button;
    unsigned first, last;
  };
  openMap(60);
  planet_ = open<MathPlanetUI>(map_, "mp_btn");
  ASSERT_TRUE(planet_);
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);
  for (auto c : {Case{"btn1", 46, 59}, Case{"btn2", 60, 73}, Case{"btn3", 74, 87}, Case{"btn4", 88, 101}}) {
    auto pass = open<AbstractPass>(planet_, c.button);
    ASSERT_TRUE(pass) << c.button;
    EXPECT_TRUE(pass->isMP());
    EXPECT_EQ(pass->courseRange()[0], c.first);
    EXPECT_EQ(pass->courseRange()[1], c.last);
    EXPECT_EQ(frameOf(pass, c.first), c.first < 60 ? 1 : c.first == 60 ? 2 : 3) << c.button;
    EXPECT_FALSE(planet_->uiClip()->parent());
    click(find(pass->uiClip(), "exit_btn"));
    EXPECT_TRUE(onTopIs(planet_->uiClip())) << c.button;
  }
  click(find(planet_->uiClip(), "exit_btn"));
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);
}

TEST_F(PassMapsTest, TheDaysTaskFromAPlanetMapClearsThePlanetScreenToo) {
  store().setLearning(uid_, {88, 3, std::nullopt});
  openMap(88, 3);
  planet_ = open<MathPlanetUI>(map_, "mp_btn");
  auto pass = open<AbstractPass>(planet_, "btn4");
  ASSERT_TRUE(pass);
  click(find(find<rt::MovieClip>(pass->uiClip(), "mc88"), "task_btn"));
  auto task = waitTask(pass);
  ASSERT_TRUE(task);
  click(find(task->uiClip(), "continue_btn"));
  EXPECT_TRUE(planet_->cleared());
  EXPECT_TRUE(planet_->isClosed());
  EXPECT_TRUE(pass->isClosed());
  auto practice = std::dynamic_pointer_cast<AbstractPractice>(CourseController::running()->stage(3));
  ASSERT_TRUE(until([&] { return practice && practice->isBuilt() && practice->uiClip()->parent(); }));
  click(find(practice->uiClip(), "exit_btn"));
  ASSERT_TRUE(until([&] { return !CourseController::running(); }));
  // After the course the child is on the course map, with neither the planets nor their map.
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  EXPECT_FALSE(planet_->uiClip()->parent());
  EXPECT_FALSE(pass->uiClip()->parent());
}

// A course clip's practice button opens that course's practice room over the frozen pass map,
// whatever the clip's frame; closing the room, or a room that cannot load, gives the map back.
TEST_F(PassMapsTest, APracticeButtonOpensItsCoursesRoomOverTheFrozenMap) {
  openMap(20);
  auto pass = open<Pass2UI>(map_, "pass2_btn");
  ASSERT_TRUE(pass);
  auto clip = find<rt::MovieClip>(pass->uiClip(), "mc15");  // done: below the current course
  ASSERT_TRUE(clip && find(clip, "practice_btn"));
  click(find(clip, "practice_btn"));
  auto room = pass->practiceRoom();
  ASSERT_TRUE(room);
  ASSERT_TRUE(pumpUntil([&] { return room->isBuilt() && room->uiClip()->parent(); }));
  EXPECT_EQ(room->courseID(), 15u);
  EXPECT_FALSE(pass->uiClip()->parent());
  click(find(room->uiClip(), "exit_btn"));
  EXPECT_FALSE(pass->practiceRoom());
  EXPECT_TRUE(onTopIs(pass->uiClip()));

  proxy_->breakNext("getPracticeName", 1);
  click(find(clip, "practice_btn"));
  ASSERT_TRUE(pumpUntil([&] { return pass->uiClip()->parent() != nullptr; }));
  EXPECT_FALSE(pass->practiceRoom());
}

TEST_F(PassMapsTest, ARefusedOrFailedReadingOfTheStateOpensNoTaskScreen) {
  enum Fault { Refused, NotXml };
  for (Fault fault : {Refused, NotXml}) {
    openMap(3);
    auto pass = open<AbstractPass>(map_, "pass1_btn");
    ASSERT_TRUE(pass);
    if (fault == Refused) GlobalData::UID = "999999";  // an account the service does not know
    else proxy_->breakNext("getLearningState", 1);
    click(find(find<rt::MovieClip>(pass->uiClip(), "mc3"), "task_btn"));
    if (fault == Refused) {
      ASSERT_TRUE(pumpUntil([&] { return find(root_, "error_txt") != nullptr; }));
      click(find(root_, "close_btn"));
    } else {
      ASSERT_TRUE(pumpUntil([&] { return pass->resourceLoader()->batchFailed(); }));
    }
    pumpFor(100);
    EXPECT_FALSE(pass->task()) << fault;
    EXPECT_FALSE(pass->uiClip()->parent()) << fault;  // stays frozen
    EXPECT_EQ(GlobalData::i, 3u) << fault;
    GlobalData::UID = std::to_string(uid_);
    pass->exit();
    map_->exit();
  }
}

}  // namespace
}  // namespace enginetest
