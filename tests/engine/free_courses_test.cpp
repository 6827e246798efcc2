// The free course choice from the course map, against the embedded service: eight tiles a page
// loaded once, the last page, the spoken titles, a replay in free mode left in the middle with
// the learning state put back on both sides, and a page that cannot load.
#include "engine_fixture.hpp"

#include "rt/audio/sound.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/freeCourses/FreeCoursesUI.hpp"
#include "com/module/durudo/freeCourses/FCManager.hpp"
#include "com/module/durudo/freeCourses/FreeMode.hpp"
#include "com/module/durudo/freeCourses/TeachingOver_ui.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"
#include "com/utility/SoundUnit.hpp"

namespace enginetest {
namespace {

class FreeCoursesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    uid_ = login();
  }
  std::shared_ptr<FreeCoursesUI> openList(unsigned i = 1, unsigned j = 1) {
    GlobalData::i = i;
    GlobalData::j = j;
    map_ = rt::make<Map1UI>(nullptr);
    EXPECT_TRUE(pumpUntil([&] { return map_->isBuilt(); }));
    click(find(map_->uiClip(), "freeCourses_btn"));
    std::shared_ptr<FreeCoursesUI> list;
    EXPECT_TRUE(pumpUntil([&] {
      list = std::dynamic_pointer_cast<FreeCoursesUI>(map_->hubScreen());
      return list && list->isBuilt();
    }));
    return list;
  }
  // "第N课" on the tile in slot k, or "" for an empty holder.
  static std::string tileIn(const std::shared_ptr<FreeCoursesUI>& list, unsigned k) {
    auto con = find<rt::MovieClip>(list->uiClip(), "con" + std::to_string(k));
    if (!con || con->numChildren() == 0) return "";
    auto tile = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(con->getChildAt(0));
    for (int c = 0; tile && c < tile->numChildren(); ++c)
      if (auto t = std::dynamic_pointer_cast<rt::TextField>(tile->getChildAt(c))) return t->text();
    return "?";
  }
  static bool shown(const std::shared_ptr<FreeCoursesUI>& list, const std::string& name) {
    auto d = find(list->uiClip(), name);
    return d && d->visible();
  }
  static std::string pageText(const std::shared_ptr<FreeCoursesUI>& list) {
    return find<rt::TextField>(list->uiClip(), "page_txt")->text();
  }
  void page(const std::shared_ptr<FreeCoursesUI>& list, const char* button) {
    click(find(list->uiClip(), button));
    ASSERT_TRUE(pumpUntil([&] { return !list->resourceLoader()->batchRunning(); }));
  }
  static void pointAt(const rt::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kMouseOver);
    target->dispatchEvent(e);
  }
  // Frames run (the stages play) until the course run shows a between-stage screen of this type.
  template <class T>
  bool screenShown() {
    return framesUntil([] {
      auto run = CourseController::running();
      auto s = run ? std::dynamic_pointer_cast<T>(run->currentScreen()) : nullptr;
      return s && s->isBuilt();
    }, 900);
  }
  bool onTopIs(const std::shared_ptr<rt::DisplayObject>& d) const {
    return d && root_->numChildren() > 0 && root_->getChildAt(root_->numChildren() - 1) == d;
  }
  std::vector<std::pair<std::string, std::string>> stateWrites() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& s : proxy_->seen("upDataLearningState")) {
      pugi::xml_document doc;
      doc.load_string(s.body.c_str());
      out.emplace_back(doc.child("root").child("i").text().get(), doc.child("root").child("j").text().get());
    }
    return out;
  }

  long long uid_ = 0;
  std::shared_ptr<Map1UI> map_;
};

TEST_F(FreeCoursesTest, EightTilesAPageEachPageLoadedOnceToTheLastOfThirteen) {
  auto list = openList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(onTopIs(list->uiClip()));
  EXPECT_FALSE(map_->uiClip()->parent());
  EXPECT_EQ(pageText(list), "1/13");
  EXPECT_FALSE(shown(list, "s_btn"));
  EXPECT_TRUE(shown(list, "x_btn"));
  for (unsigned k = 1; k <= 8; ++k) {
    EXPECT_EQ(tileIn(list, k), "第" + std::to_string(k) + "课") << k;
    EXPECT_EQ(find<rt::MovieClip>(list->uiClip(), "s" + std::to_string(k))->currentFrame(), 2);
  }

  page(list, "x_btn");
  EXPECT_EQ(list->loadOkPage(), 2u);
  EXPECT_EQ(tileIn(list, 1), "第9课");
  page(list, "s_btn");
  EXPECT_EQ(tileIn(list, 1), "第1课");
  EXPECT_FALSE(shown(list, "s_btn"));
  // Page 2 again: laid out at once from what was loaded, no second load.
  click(find(list->uiClip(), "x_btn"));
  EXPECT_FALSE(list->resourceLoader()->batchRunning());
  EXPECT_EQ(tileIn(list, 8), "第16课");
  EXPECT_EQ(list->loadOkPage(), 2u);

  for (unsigned p = 3; p <= 13; ++p) page(list, "x_btn");
  EXPECT_EQ(pageText(list), "13/13");
  EXPECT_FALSE(shown(list, "x_btn"));
  EXPECT_TRUE(shown(list, "s_btn"));
  for (unsigned k = 1; k <= 5; ++k) EXPECT_EQ(tileIn(list, k), "第" + std::to_string(96 + k) + "课") << k;
  for (unsigned k = 6; k <= 8; ++k)
    for (const char* part : {"btn", "con", "s"}) EXPECT_FALSE(shown(list, part + std::to_string(k))) << part << k;
  click(find(list->uiClip(), "x_btn"));  // hidden and past the end: nothing happens
  EXPECT_EQ(list->currentPage(), 13u);

  click(find(list->uiClip(), "exit_btn"));
  EXPECT_TRUE(list->isClosed());
  EXPECT_TRUE(onTopIs(map_->uiClip()));
}

TEST_F(FreeCoursesTest, PointingAtATileSpeaksItsTitleAndStopsTheOneBefore) {
  auto list = openList();
  ASSERT_TRUE(list);
  pointAt(find(list->uiClip(), "btn3"));
  auto first = list->titleSound();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->sound(), list->resourceLoader()->getSound("bt3"));
  ASSERT_TRUE(first->channel() && first->channel()->playing());
  pointAt(find(list->uiClip(), "btn4"));
  EXPECT_FALSE(first->channel()->playing());
  EXPECT_EQ(list->titleSound()->sound(), list->resourceLoader()->getSound("bt4"));
  pointAt(find(list->uiClip(), "x_btn"));  // not a tile: the title plays on
  EXPECT_TRUE(list->titleSound()->channel()->playing());
}

// A replay left in the middle (by the practice's exit) brings the list back with the learning
// state as it was, on the client and in the service, whatever the client held.
TEST_F(FreeCoursesTest, AReplayLeftInTheMiddlePutsTheLearningStateBack) {
  struct Case {
    svc::LearningState stored;
    unsigned i, j, course;
    std::pair<std::string, std::string> written;
  };
  const long long finishedOn = 19990;
  const Case cases[] = {
      {{5, 4, std::nullopt}, 5, 4, 2, {"5", "4"}},     // the day's course under way, another replayed
      {{2, 8, finishedOn}, 2, 6, 2, {"2", "8"}},        // the day's course itself, finished today
      {{101, 9, std::nullopt}, 102, 6, 1, {"101", "9"}},  // after the certificate
  };
  for (const auto& c : cases) {
    store().setLearning(uid_, c.stored);
    auto list = openList(c.i, c.j);
    ASSERT_TRUE(list);
    page(list, "x_btn");
    page(list, "s_btn");  // the list comes back on the page the child left
    proxy_->forget();
    sampleCourses_.insert(c.course);
    click(find(list->uiClip(), "btn" + std::to_string(c.course)));
    EXPECT_TRUE(GlobalData::isFree);
    EXPECT_EQ(GlobalData::i, c.course);
    EXPECT_EQ(GlobalData::j, 1u);
    EXPECT_FALSE(list->uiClip()->parent());
    auto run = CourseController::running();
    ASSERT_TRUE(run);
    // Through the opening animation and the teaching to practice A, which the child leaves.
    ASSERT_TRUE(screenShown<AnimationAOver_ui>());
    click(find(run->currentScreen()->uiClip(), "next_btn"));
    ASSERT_TRUE(screenShown<TeachingOver1_ui>());
    click(find(run->currentScreen()->uiClip(), "next_btn"));
    std::shared_ptr<AbstractPractice> practice;
    ASSERT_TRUE(until([&] {
      practice = std::dynamic_pointer_cast<AbstractPractice>(run->stage(3));
      return practice && practice->isBuilt() && practice->uiClip()->parent();
    }));
    click(find(practice->uiClip(), "exit_btn"));

    ASSERT_TRUE(until([&] { return !CourseController::running() && list->uiClip()->parent(); }));
    EXPECT_TRUE(onTopIs(list->uiClip()));
    EXPECT_EQ(list->currentPage(), 1u);
    EXPECT_FALSE(GlobalData::isFree);
    EXPECT_FALSE(GlobalData::mcFree);
    EXPECT_EQ(GlobalData::i, c.i);
    EXPECT_EQ(GlobalData::j, c.j);
    ASSERT_TRUE(pumpUntil([&] { return !stateWrites().empty(); }));
    EXPECT_EQ(stateWrites(), (std::vector{c.written})) << "stored " << c.stored.course << "/" << c.stored.stage;
    pumpFor(100);
    const auto now = store().learning(uid_);
    EXPECT_EQ(now.course, c.stored.course);
    EXPECT_EQ(now.stage, c.stored.stage);
    EXPECT_EQ(now.finishedDay, c.stored.finishedDay);
    EXPECT_FALSE(find(root_, "error_txt"));
    list->exit();
    map_->exit();
  }
}

// A course that cannot run in this build ends its replay at once, before the controller is
// even returned: the end signal must already be heard.
TEST_F(FreeCoursesTest, AReplayThatCannotRunEndsAtOnceWithTheListBack) {
  store().setLearning(uid_, {5, 4, std::nullopt});
  auto list = openList(5, 4);
  ASSERT_TRUE(list);
  sampleCourses_.erase(3);  // no stages for course 3
  click(find(list->uiClip(), "btn3"));
  EXPECT_FALSE(CourseController::running());
  EXPECT_FALSE(list->replaying());
  EXPECT_FALSE(GlobalData::isFree);
  EXPECT_EQ(GlobalData::i, 5u);
  EXPECT_EQ(GlobalData::j, 4u);
  EXPECT_TRUE(list->uiClip()->parent());
  ASSERT_TRUE(pumpUntil([&] { return find(root_, "error_txt") != nullptr; }));
  click(find(root_, "close_btn"));
  EXPECT_EQ(store().learning(uid_).stage, 4u);
}

TEST_F(FreeCoursesTest, TheStateWrittenAfterAReplayIsWhatTheServiceHolds) {
  using State = std::optional<std::pair<unsigned, unsigned>>;
  struct Case {
    unsigned i, j;
    State want;
  };
  for (auto c : {Case{7, 1, std::pair{7u, 1u}}, Case{7, 5, std::pair{7u, 5u}}, Case{7, 6, std::pair{7u, 8u}},
                 Case{7, 8, std::pair{7u, 8u}}, Case{101, 6, std::pair{101u, 9u}}, Case{101, 9, std::pair{101u, 9u}},
                 Case{102, 6, std::pair{101u, 9u}}, Case{0, 0, std::nullopt}, Case{7, 0, std::nullopt},
                 Case{7, 7, std::nullopt}, Case{7, 9, std::nullopt}, Case{103, 1, std::nullopt}})
    EXPECT_EQ(FreeMode::serviceState(c.i, c.j), c.want) << c.i << "/" << c.j;
}

TEST_F(FreeCoursesTest, APageThatCannotLoadIsNotShownAndLoadsNextTime) {
  auto list = openList();
  ASSERT_TRUE(list);
  const std::string lib = Mark::PNAME_LIB;
  Mark::PNAME_LIB = GlobalData::siteRoot + "android/nowhere";
  click(find(list->uiClip(), "x_btn"));
  ASSERT_TRUE(pumpUntil([&] { return list->resourceLoader()->batchFailed(); }));
  EXPECT_EQ(list->currentPage(), 1u);
  EXPECT_EQ(pageText(list), "1/13");
  EXPECT_EQ(tileIn(list, 1), "第1课");
  EXPECT_FALSE(shown(list, "s_btn"));
  EXPECT_EQ(list->loadOkPage(), 1u);

  Mark::PNAME_LIB = lib;
  page(list, "x_btn");
  EXPECT_EQ(pageText(list), "2/13");
  EXPECT_EQ(tileIn(list, 1), "第9课");
}

// The older teaching-only replay (no screen opens it): the teaching from the remote root, again
// as often as asked, and an end on the fixed remote root with nothing sent to the service.
TEST_F(FreeCoursesTest, TheTeachingOnlyReplayPlaysAgainAndEndsOnTheRemoteRoot) {
  proxy_->forget();
  auto replay = rt::make<FCManager>(1);
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);
  int ends = 0;
  static_cast<IIndeModule&>(*replay).addEventListener(UIEvent::MODULE_EXIT,
                                                      rt::Listener::keyed(this, "fc", [&](rt::Event&) { ++ends; }));
  auto endShown = [&] { return replay->endScreen() && replay->endScreen()->isBuilt(); };
  ASSERT_TRUE(framesUntil(endShown, 900));
  int shows = 0;
  replay->teaching()->asModule()->addEventListener(
      UIEvent::MODULE_INTO_STAGE, rt::Listener::keyed(this, "fcShown", [&](rt::Event&) { ++shows; }));
  click(find(replay->endScreen()->uiClip(), "teachingAgain_btn"));
  EXPECT_FALSE(replay->endScreen());
  ASSERT_TRUE(framesUntil(endShown, 900));
  EXPECT_EQ(shows, 1);  // the same teaching, shown and played through again
  Mark::PNAME_MODULE = GlobalData::localModule;
  auto teaching = replay->teaching();
  click(find(replay->endScreen()->uiClip(), "exit_btn"));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(replay->hasEnded());
  EXPECT_FALSE(teaching->resourceLoader());  // released
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::tempModule);
  EXPECT_TRUE(proxy_->seen("upDataLearningState").empty());
  EXPECT_TRUE(proxy_->seen("recordPracticeTime").empty());

  sampleCourses_.erase(3);
  auto none = rt::make<FCManager>(3);  // no teaching in this build: over at once
  EXPECT_TRUE(none->hasEnded());
}

}  // namespace
}  // namespace enginetest
