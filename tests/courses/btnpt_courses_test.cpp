// The button-choice practices on their shipped art, tapped through the stage: what each loads and
// in which order, the prompts each play asks (two texts twice each; yesterday twice, today and
// tomorrow once; each grid cell once), four right rounds for a pass and one wrong round for 75,
// the scenes of a play, and the grid's other buttons and exit button.
#include <functional>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/courses/course10/Course.hpp"
#include "com/module/durudo/courses/course12/Course.hpp"
#include "com/module/durudo/courses/course13/Course.hpp"
#include "com/module/durudo/courses/course18/Course.hpp"
#include "com/module/durudo/courses/course25/Course.hpp"
#include "com/module/durudo/courses/course3/Course.hpp"
#include "com/module/durudo/courses/course44/Course.hpp"
#include "com/module/durudo/courses/course9/Course.hpp"
#include "courses/btnpt_answers.hpp"
#include "courses/choice_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace btnpttest;
using countingtest::frameOf;
using countingtest::named;

class ButtonCoursesTest : public coursetest::PracticeTest {
 public:
  template <class T>
  std::shared_ptr<AbstractPractice> open() {
    auto p = rt::make<T>();
    p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event& e) {
                          if (auto* ue = dynamic_cast<UIEvent*>(&e))
                            results_.push_back(std::any_cast<PracticeResult>(ue->data).score);
                        }));
    p->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "exit", [this](rt::Event&) { ++exits_; }));
    EXPECT_TRUE(built(p));
    return p;
  }

 protected:
  int exits_ = 0;
};

struct Case {
  unsigned course;
  char slot;
  std::function<std::shared_ptr<AbstractPractice>(ButtonCoursesTest&)> make;
};
template <class T>
Case of(unsigned course, char slot) {
  return {course, slot, [](ButtonCoursesTest& t) { return t.template open<T>(); }};
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      of<course3::PracticeAUI>(3, 'A'),
      of<course3::PracticeBUI>(3, 'B'),
      of<course3::PracticeCUI>(3, 'C'),
      of<course9::PracticeAUI>(9, 'A'),
      of<course9::PracticeCUI>(9, 'C'),
      of<course10::PracticeAUI>(10, 'A'),
      of<course10::PracticeBUI>(10, 'B'),
      of<course10::PracticeCUI>(10, 'C'),
      of<course12::PracticeAUI>(12, 'A'),
      of<course12::PracticeBUI>(12, 'B'),
      of<course13::PracticeBUI>(13, 'B'),
      of<course13::PracticeCUI>(13, 'C'),
      of<course18::PracticeAUI>(18, 'A'),
      of<course18::PracticeCUI>(18, 'C'),
      of<course25::PracticeBUI>(25, 'B'),
      of<course25::PracticeCUI>(25, 'C'),
      of<course44::PracticeBUI>(44, 'B'),
      of<course44::PracticeCUI>(44, 'C'),
  };
  return all;
}

std::string name(const Case& c) { return std::to_string(c.course) + " " + c.slot; }

// The loader ids of the prompt sounds, in file order, and how many texts a play draws from.
std::vector<std::string> promptIds(Family f) {
  switch (f) {
    case Family::TwoPrompts: return {"$tip1Sound", "$tip2Sound"};
    case Family::ThreeButtons: return {"$tipSound1", "$tipSound2", "$tipSound3"};
    case Family::Grid: return {"1Sound", "2Sound", "3Sound", "4Sound"};
    case Family::None: break;
  }
  return {};
}

// Each practice loads its own screen, then its own prompts tip<k>_<i>.mp3, then the eight
// feedback sounds.
TEST_F(ButtonCoursesTest, EachLoadsItsScreenThenItsPromptsThenTheFeedback) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    const Family f = familyOf(p);
    ASSERT_NE(f, Family::None);
    const auto ids = promptIds(f);
    auto& queue = p->resourceLoader()->queue();
    const auto keys = queue.keys();
    ASSERT_EQ(keys.size(), 1 + ids.size() + 8);
    EXPECT_EQ(keys[0], Mark::UI_ID);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(keys[1 + i], ids[i]);
    EXPECT_EQ(keys[1 + ids.size()], "$rightSound0");
    const std::string dir = "/courses/course" + std::to_string(c.course) + "/";
    EXPECT_TRUE(queue.isQueued(GlobalData::webModule + dir + "practice" + c.slot + ".art"));
    for (std::size_t i = 1; i <= ids.size(); ++i)
      EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3" + dir + "tip" + std::to_string(c.slot - 'A' + 1) + "_" +
                                 std::to_string(i) + ".mp3"))
          << i;
    // Two texts for the two-prompt practices, four for the others; none empty.
    const auto texts = std::dynamic_pointer_cast<PracticeTemplate>(p)->tipTexts();
    EXPECT_EQ(texts.size(), f == Family::TwoPrompts ? 2u : 4u);
    for (const auto& t : texts) EXPECT_FALSE(t.empty());
    if (f == Family::ThreeButtons) {
      EXPECT_EQ(texts[3], texts[0]);  // spoken with the first one's sound
    }
    EXPECT_GE(askedIndex(p), 0) << "the first round's prompt is not on screen";
    p->exit();
  }
}

// Four right rounds give 100; played again with round 2 wrong, 75. Every play asks its texts as
// the template says, shows each scene once (the two pictures always of both kinds), ignores a tap
// on the prompt banner and takes one answer a round.
TEST_F(ButtonCoursesTest, RightRoundsPassAWrongRoundFailsAndEachPlayAsksEveryPrompt) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    results_.clear();
    auto p = c.make(*this);
    const Family f = familyOf(p);
    const bool hasScene = named(p->uiClip(), "mc") != nullptr;
    const bool twoPictures = named(p->uiClip(), "mc1") != nullptr;
    for (const std::set<unsigned>& wrongRounds : {std::set<unsigned>{}, std::set<unsigned>{2}}) {
      std::map<int, int> asked;
      std::set<int> shown;
      for (unsigned round = 1; round <= 4; ++round) {
        ASSERT_EQ(p->currentRound(), round);
        const int k = askedIndex(p);
        ASSERT_GE(k, 0) << "round " << round << ": no prompt of the practice on screen";
        ++asked[k];
        if (hasScene) shown.insert(frameOf(p->uiClip(), "mc"));
        if (twoPictures) {
          EXPECT_NE(frameOf(p->uiClip(), "mc1") <= 2, frameOf(p->uiClip(), "mc2") <= 2) << "round " << round;
        }
        tapAt(640, 60);  // the prompt banner
        ASSERT_FALSE(p->outcomePlaying()) << "round " << round << ": a tap on the banner was judged";
        auto target = choicetest::ifReachable(named(p->uiClip(), answerOf(f, k, !wrongRounds.count(round))), p->uiClip());
        ASSERT_TRUE(target) << "round " << round << ": the answer is not on screen";
        tap(target);
        ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
        tap(target);  // a second answer in the same round counts for nothing
        loop_.advanceFrames(45);
      }
      if (hasScene) {
        EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4}));
      }
      switch (f) {
        case Family::TwoPrompts: EXPECT_EQ(asked, (std::map<int, int>{{0, 2}, {1, 2}})); break;
        case Family::ThreeButtons: EXPECT_EQ(asked, (std::map<int, int>{{0, 2}, {1, 1}, {2, 1}})); break;
        default: EXPECT_EQ(asked, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}})); break;
      }
      if (wrongRounds.empty()) p->again();
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 75}));
    p->exit();
  }
}

// On the grid every button counts: a cell that is never asked is wrong. Its exit button leaves
// and is never judged.
TEST_F(ButtonCoursesTest, OnTheGridAnyOtherCellIsWrongAndTheExitButtonLeaves) {
  for (const auto& c : {of<course44::PracticeBUI>(44, 'B'), of<course44::PracticeCUI>(44, 'C')}) {
    SCOPED_TRACE(name(c));
    results_.clear();
    exits_ = 0;
    auto p = c.make(*this);
    const auto notAsked = named(p->uiClip(), "cell11");  // row 1, column 1: asked by neither practice
    ASSERT_TRUE(notAsked);
    for (unsigned round = 1; round <= 4; ++round) {
      round == 3 ? tap(notAsked) : tap(named(p->uiClip(), answerOf(Family::Grid, askedIndex(p), true)));
      ASSERT_TRUE(p->outcomePlaying()) << "round " << round;
      loop_.advanceFrames(45);
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{75}));
    p->again();
    tap(named(p->uiClip(), "exit_btn"));
    EXPECT_FALSE(p->outcomePlaying());
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(results_.size(), 1u);
  }
}

}  // namespace
