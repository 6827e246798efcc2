// The 29 right-or-wrong scene practices on their shipped art, tapped through the stage: what each
// loads and in which order, its prompt on screen, four right rounds for a pass, one wrong round
// for 75, every scene once, and taps beside the choices ignored.
#include <functional>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/course19/Course.hpp"
#include "com/module/durudo/courses/course20/Course.hpp"
#include "com/module/durudo/courses/course22/Course.hpp"
#include "com/module/durudo/courses/course23/Course.hpp"
#include "com/module/durudo/courses/course24/Course.hpp"
#include "com/module/durudo/courses/course33/Course.hpp"
#include "com/module/durudo/courses/course38/Course.hpp"
#include "com/module/durudo/courses/course39/Course.hpp"
#include "com/module/durudo/courses/course40/Course.hpp"
#include "com/module/durudo/courses/course43/Course.hpp"
#include "com/module/durudo/courses/course45/Course.hpp"
#include "courses/choice_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace choicetest;

class SceneCoursesTest : public coursetest::PracticeTest {};

struct Case {
  unsigned course;
  char slot;
  std::function<std::shared_ptr<AbstractPractice>(SceneCoursesTest&)> make;
};
template <class T>
Case of(unsigned course, char slot) {
  return {course, slot, [](SceneCoursesTest& t) { return t.template open<T>(); }};
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      of<course4::PracticeAUI>(4, 'A'),   of<course4::PracticeBUI>(4, 'B'),   of<course7::PracticeCUI>(7, 'C'),
      of<course8::PracticeAUI>(8, 'A'),   of<course8::PracticeCUI>(8, 'C'),   of<course19::PracticeAUI>(19, 'A'),
      of<course19::PracticeBUI>(19, 'B'), of<course19::PracticeCUI>(19, 'C'), of<course20::PracticeAUI>(20, 'A'),
      of<course20::PracticeCUI>(20, 'C'), of<course22::PracticeCUI>(22, 'C'), of<course23::PracticeBUI>(23, 'B'),
      of<course23::PracticeCUI>(23, 'C'), of<course24::PracticeBUI>(24, 'B'), of<course24::PracticeCUI>(24, 'C'),
      of<course33::PracticeCUI>(33, 'C'), of<course38::PracticeAUI>(38, 'A'), of<course38::PracticeBUI>(38, 'B'),
      of<course38::PracticeCUI>(38, 'C'), of<course39::PracticeAUI>(39, 'A'), of<course39::PracticeBUI>(39, 'B'),
      of<course39::PracticeCUI>(39, 'C'), of<course40::PracticeAUI>(40, 'A'), of<course40::PracticeBUI>(40, 'B'),
      of<course40::PracticeCUI>(40, 'C'), of<course43::PracticeAUI>(43, 'A'), of<course43::PracticeBUI>(43, 'B'),
      of<course43::PracticeCUI>(43, 'C'), of<course45::PracticeAUI>(45, 'A'),
  };
  return all;
}

std::string name(const Case& c) { return std::to_string(c.course) + " " + c.slot; }

// Each practice loads its own screen, then its own prompt, then the eight feedback sounds.
TEST_F(SceneCoursesTest, EachLoadsItsOwnScreenAndPrompt) {
  ASSERT_EQ(cases().size(), 29u);
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    auto& queue = p->resourceLoader()->queue();
    const auto keys = queue.keys();
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys[0], Mark::UI_ID);
    EXPECT_EQ(keys[1], "$tipSound");
    EXPECT_EQ(keys[2], "$rightSound0");
    const std::string dir = "/courses/course" + std::to_string(c.course) + "/";
    EXPECT_TRUE(queue.isQueued(GlobalData::webModule + dir + "practice" + c.slot + ".art"));
    EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3" + dir + "tip" + std::to_string(c.slot - 'A' + 1) + ".mp3"));
    // The prompt on screen is the practice's own, the one spoken in the voice table.
    const auto tip = named<rt::TextField>(p->uiClip(), "tip_txt");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), courses::scenePrompt(c.course, c.slot));
    EXPECT_FALSE(tip->text().empty());
    p->exit();
  }
}

// Four right rounds give 100 and each scene shows once; played again with one wrong round, 75.
// A tap beside the choices (the prompt banner) changes nothing; a round takes one answer.
TEST_F(SceneCoursesTest, RightRoundsPassAWrongRoundFailsAndEachSceneShowsOnce) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    results_.clear();
    auto p = c.make(*this);
    const auto oracle = oracleOf(p);
    ASSERT_TRUE(oracle);
    for (const std::set<unsigned>& wrongRounds : {std::set<unsigned>{}, std::set<unsigned>{2}}) {
      std::set<int> shown;
      for (unsigned round = 1; round <= 4; ++round) {
        ASSERT_EQ(p->currentRound(), round);
        shown.insert(frameOf(p->uiClip(), "mc"));
        tapAt(640, 60);  // the prompt banner
        ASSERT_FALSE(p->outcomePlaying()) << "round " << round << ": a tap beside the choices was judged";
        auto target = oracle(p->uiClip(), !wrongRounds.count(round));
        ASSERT_TRUE(target) << "round " << round;
        tap(target);
        ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
        tap(target);  // a second answer in the same round counts for nothing
        loop_.advanceFrames(45);
      }
      EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4}));
      if (wrongRounds.empty()) p->again();
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 75}));
    p->exit();
  }
}

}  // namespace
