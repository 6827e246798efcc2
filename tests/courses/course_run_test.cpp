// A new child's first two days: course 1 from the map to its summary and closing animation with
// right answers, against the embedded learning service; the next day the service moves the child
// on and course 2 runs the same way.
#include <ctime>

#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/ModuleStart.hpp"
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"
#include "courses/arithpt_answers.hpp"
#include "courses/choice_answers.hpp"
#include "courses/counting_answers.hpp"
#include "courses/dirpt_answers.hpp"
#include "courses/picpt_answers.hpp"
#include "courses/findpt_answers.hpp"
#include "engine/engine_fixture.hpp"

namespace {

class CourseRunTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CourseFactory::setSource({});  // the courses of this build, not the engine's sample
    uid_ = login();
  }

  // Plays a practice with right answers (but for round `wrongRound`, when a scene practice),
  // waiting out spoken prompts and each outcome.
  void practise(unsigned code, unsigned wrongRound = 0) {
    auto p = waitStage<AbstractPractice>(code);
    ASSERT_TRUE(p);
    auto choice = picpttest::oracleOf(p);
    if (!choice) choice = dirpttest::oracleOf(p);
    if (!choice) choice = choicetest::oracleOf(p);
    if (!choice) choice = findpttest::oracleOf(p);
    for (unsigned round = 1; round <= p->totalRounds(); ++round) {
      std::vector<std::string> taps;
      choicetest::Target answer;
      std::optional<arithpttest::Answer> steps;
      ASSERT_TRUE(framesUntil([&] {
        if ((steps = arithpttest::answerOf(p, round != wrongRound))) return !steps->taps.empty();
        if (choice) return (answer = choice(p->uiClip(), round != wrongRound)) != nullptr;
        return !(taps = countingtest::rightTaps(p)).empty();
      }, 2000)) << "stage " << code << " round " << round;
      for (const auto& name : taps) click(find(p->uiClip(), name));
      if (answer) click(answer);
      if (steps) arithpttest::carryOut(*stage_, p->uiClip(), *steps);
      ASSERT_TRUE(p->outcomePlaying()) << "stage " << code << " round " << round;
      ASSERT_TRUE(framesUntil([&] { return !p->outcomePlaying(); }, 120));
    }
  }

  // The day's course from the map's task button to the closing animation's return.
  // `failFirst`: the stage code of a practice whose first play has round 2 wrong and is played
  // again from the failure screen.
  void runTheDaysCourse(const std::shared_ptr<rt::MovieClip>& mapClip, unsigned course, unsigned failFirst = 0) {
    auto clip = find<rt::MovieClip>(mapClip, "mc" + std::to_string(course));
    ASSERT_TRUE(clip);
    click(clip->getChild<rt::DisplayObject>("task_btn"));
    ASSERT_TRUE(pumpUntil([&] { return find(root_, "start_btn") != nullptr; }));
    click(find(root_, "start_btn"));
    waitStage<AbstractAnimation>(1);
    ASSERT_TRUE(framesUntil([&] { return screen() != nullptr; }, 800));
    press(waitScreen<AnimationAOver_ui>(), "next_btn");
    auto teaching = waitStage<AbstractTeaching>(2);
    ASSERT_TRUE(framesUntil([&] { return screen() != nullptr; }, 3000));  // every paragraph plays
    press(waitScreen<TeachingOver1_ui>(), "next_btn");
    for (unsigned code = 3; code <= 5; ++code) {
      if (code == failFirst) {
        practise(code, 2);
        auto failed = waitScreen<PracticeFailed_ui>();
        ASSERT_TRUE(failed);
        EXPECT_EQ(find<rt::TextField>(failed->uiClip(), "score2_txt")->text(), "75分");
        press(failed, "playAgain_btn");
      }
      practise(code);
      auto pass = waitScreen<PracticePass_ui>();
      ASSERT_TRUE(pass);
      press(pass, "next_btn");
    }
    press(waitScreen<CourseOver_ui>(), "next_btn");
    waitStage<AbstractAnimation>(6);
    ASSERT_TRUE(framesUntil([&] { return screen() != nullptr; }, 800));
    press(waitScreen<AnimationBOver_ui>(), "returnMainScene_btn");
    EXPECT_FALSE(CourseController::running());
  }

  long long uid_ = 0;
};

TEST_F(CourseRunTest, ANewChildLearnsCourseOneAndCourseTwoTheNextDay) {
  GlobalData::i = 1;
  GlobalData::j = 1;
  auto map = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map->isBuilt(); }));
  runTheDaysCourse(map->uiClip(), 1);
  auto state = store().learning(uid_);
  EXPECT_EQ(state.course, 1u);
  EXPECT_EQ(state.stage, 8u);
  for (unsigned k = 1; k <= 3; ++k) EXPECT_TRUE(store().time(svc::TimeKind::Practice, uid_, k)) << k;
  map->exit();

  // The next day the service gives course 2, stage 1, and the map opens on it.
  store().setLearning(uid_, {1, 8, state.finishedDay ? *state.finishedDay - 1 : 0});
  const auto firstMapArt = Map1UI::UI_g();
  auto start = std::make_shared<ModuleStart>();
  ASSERT_TRUE(pumpUntil([&] { return Map1UI::UI_g() != firstMapArt && Map1UI::UI_g()->parent(); }));
  EXPECT_EQ(GlobalData::i, 2u);
  EXPECT_EQ(GlobalData::j, 1u);
  runTheDaysCourse(Map1UI::UI_g(), 2);
  state = store().learning(uid_);
  EXPECT_EQ(state.course, 2u);
  EXPECT_EQ(state.stage, 8u);
  for (unsigned k = 4; k <= 6; ++k) EXPECT_TRUE(store().time(svc::TimeKind::Practice, uid_, k)) << k;
}

// A child on course 5 (its three practices are scene-choice and prompt-pair ones) runs it from
// the map to the closing animation.
TEST_F(CourseRunTest, CourseFiveRunsThroughItsChoicePractices) {
  store().setLearning(uid_, {5, 1, std::nullopt});
  GlobalData::i = 5;
  GlobalData::j = 1;
  auto map = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map->isBuilt(); }));
  runTheDaysCourse(map->uiClip(), 5);
  const auto state = store().learning(uid_);
  EXPECT_EQ(state.course, 5u);
  EXPECT_EQ(state.stage, 8u);
}

// The courses whose three practices are all right-or-wrong scenes, each from the map to its
// closing animation; in course 43 the second practice is failed once and played again.
TEST_F(CourseRunTest, CoursesOfScenePracticesRunFromFirstStageToLast) {
  for (unsigned course : {19u, 38u, 39u, 40u, 43u}) {
    SCOPED_TRACE(course);
    store().setLearning(uid_, {course, 1, std::nullopt});
    GlobalData::i = course;
    GlobalData::j = 1;
    auto map = rt::make<Map1UI>(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return map->isBuilt(); }));
    runTheDaysCourse(map->uiClip(), course, course == 43 ? 4 : 0);
    const auto state = store().learning(uid_);
    EXPECT_EQ(state.course, course);
    EXPECT_EQ(state.stage, 8u);
    map->exit();
  }
}

// The other authored courses (with those above, all 45), each from the map to its closing
// animation within the course-run budget of one CPU second (the embedded service counted in);
// where a stage code is given, that practice is failed once and played again.
TEST_F(CourseRunTest, EveryOtherAuthoredCourseRunsFromFirstStageToLastWithinItsBudget) {
  struct Case {
    unsigned course, failedStage;
  };
  const Case cases[] = {
      {4, 0},  {6, 0},  {7, 0},  {8, 0},  {11, 0},
      {17, 0}, {20, 0}, {21, 3}, {23, 0}, {27, 0}, {28, 0}, {37, 0}, {45, 4},
      {30, 0}, {31, 5}, {32, 0}, {35, 0}, {36, 3},
      {3, 4},  {9, 0},  {10, 0}, {12, 0}, {13, 0}, {18, 0}, {44, 0},
      {24, 0}, {26, 0}, {29, 4}, {41, 0}, {42, 0},
      {14, 0}, {15, 0}, {16, 0}, {22, 0}, {25, 0}, {33, 0}, {34, 0},
  };
  for (const Case& c : cases) {
    const unsigned course = c.course;
    SCOPED_TRACE(course);
    store().setLearning(uid_, {course, 1, std::nullopt});
    GlobalData::i = course;
    GlobalData::j = 1;
    const std::clock_t cpuBefore = std::clock();
    auto map = rt::make<Map1UI>(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return map->isBuilt(); }));
    runTheDaysCourse(map->uiClip(), course, c.failedStage);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuSeconds, 1.0);
    const auto state = store().learning(uid_);
    EXPECT_EQ(state.course, course);
    EXPECT_EQ(state.stage, 8u);
    map->exit();
  }
}

}  // namespace
