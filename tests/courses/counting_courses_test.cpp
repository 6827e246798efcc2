// The practices of the counting courses 1 and 2 on their shipped art, tapped through the stage as
// a child would: five right rounds pass, one wrong round fails, and each kind's own rules.
#include <functional>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/courses/course1/Course.hpp"
#include "com/module/durudo/courses/course2/Course.hpp"
#include "courses/counting_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace countingtest;
using Answer = std::function<std::vector<std::string>(const std::shared_ptr<rt::MovieClip>& ui)>;

class CountingCoursesTest : public coursetest::PracticeTest {
 protected:
  // A tap at the middle of what is drawn, down and up on the stage: what covers the instance, or
  // input switched off, takes the tap instead.
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    const rt::Rect b = target->getBounds(stage_.get());
    stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  void tap(const std::shared_ptr<AbstractPractice>& p, const std::string& name) { tap(find(p->uiClip(), name)); }

  // Plays the rounds out: `answer` names what to tap for a right answer; in `wrongRounds` the
  // taps go to a wrong button instead (by `wrongFor`).
  void play(const std::shared_ptr<AbstractPractice>& p, const Answer& answer,
            const std::function<std::vector<std::string>(const std::shared_ptr<rt::MovieClip>&,
                                                         const std::vector<std::string>&)>& wrongFor,
            std::set<unsigned> wrongRounds = {}) {
    const std::size_t before = results_.size();
    for (unsigned round = 1; round <= 5 && results_.size() == before; ++round) {
      ASSERT_EQ(p->currentRound(), round);
      auto taps = answer(p->uiClip());
      if (wrongRounds.count(round)) taps = wrongFor(p->uiClip(), taps);
      for (auto& name : taps) tap(p, name);
      ASSERT_TRUE(p->outcomePlaying()) << "round " << round;
      loop_.advanceFrames(40);
    }
  }

  // Runs the virtual clock (sounds end on it) until the condition holds, at most `ms`.
  bool runUntil(const std::function<bool()>& cond, int ms = 20000) {
    for (int t = 0; t < ms && !cond(); t += 50) loop_.advance(50);
    return cond();
  }
};

TEST_F(CountingCoursesTest, ScenePracticesPassWithFiveRightAndFailWithOneWrong) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AbstractPractice>()> make;
    Answer answer;
    char prefix;
    int first;
  };
  const std::vector<Case> cases = {
      {"course1 A", [this] { return open<course1::PracticeAUI>(); }, course1A, 's', 1},
      {"course2 A", [this] { return open<course2::PracticeAUI>(); }, course2A, 's', 1},
      {"course1 C", [this] { return open<course1::PracticeCUI>(); }, course1C, 't', 1},
      {"course2 C", [this] { return open<course2::PracticeCUI>(); }, course2C, 't', 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    results_.clear();
    auto p = c.make();
    ASSERT_TRUE(p->isBuilt());
    auto wrongFor = [&](const std::shared_ptr<rt::MovieClip>& ui, const std::vector<std::string>& taps) {
      return otherNumber(ui, taps, c.prefix, c.first);
    };
    play(p, c.answer, wrongFor);
    ASSERT_EQ(results_, std::vector<unsigned>{100});
    p->again();
    play(p, c.answer, wrongFor, {3});
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 80}));
    p->exit();
  }
}

TEST_F(CountingCoursesTest, CountingScenesShowEachAmountOnce) {
  auto a = open<course1::PracticeAUI>();
  std::set<std::string> shown;
  play(a, [&](const std::shared_ptr<rt::MovieClip>& ui) {
    auto taps = course1A(ui);
    shown.insert(taps.at(0));
    int visible = 0;
    for (int k = 1; k <= 5; ++k) visible += find(ui, "effect" + std::to_string(k)) ? 1 : 0;
    EXPECT_EQ(visible, 1);
    return taps;
  }, nullptr);
  EXPECT_EQ(shown.size(), 5u);
  a->exit();

  auto b = open<course2::PracticeAUI>();
  std::set<int> frames;
  play(b, [&](const std::shared_ptr<rt::MovieClip>& ui) {
    frames.insert(frameOf(ui, "fish"));
    return course2A(ui);
  }, nullptr);
  EXPECT_EQ(frames, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(CountingCoursesTest, MatchingMovesHighlightsUntilAPairAndTicksRightPictures) {
  auto p = open<course1::PracticeCUI>();
  auto ui = p->uiClip();
  auto kuangOf = [&](const std::string& card) { return frameOf(find<rt::MovieClip>(ui, card), "kuang"); };
  tap(p, "s1");
  tap(p, "s2");  // two number cards in a row only move the highlight
  EXPECT_EQ(kuangOf("sz1"), 1);
  EXPECT_EQ(kuangOf("sz2"), 2);
  EXPECT_FALSE(p->outcomePlaying());
  // Match sz2 with its picture.
  const int f = find<rt::MovieClip>(ui, "sz2")->currentFrame();
  std::string picture;
  for (int k = 1; k <= 5; ++k)
    if (find<rt::MovieClip>(ui, "tp" + std::to_string(k))->currentFrame() == f) picture = "tp" + std::to_string(k);
  tap(p, "t" + picture.substr(2));
  EXPECT_TRUE(p->outcomePlaying());
  EXPECT_EQ(p->score(), 20u);
  EXPECT_EQ(frameOf(find<rt::MovieClip>(ui, picture), "gouzi"), 2);
  EXPECT_EQ(kuangOf("sz2"), 1);
  loop_.advanceFrames(40);
  // The matched picture takes no more taps.
  tap(p, "t" + picture.substr(2));
  EXPECT_EQ(kuangOf(picture), 1);
}

TEST_F(CountingCoursesTest, SpokenNumbersWaitForThePromptAskEachNumberOnceAndRepeatOnRequest) {
  auto p = open<course2::PracticeBUI>();
  // While the prompt plays nothing takes a tap, the exit button neither.
  EXPECT_EQ(p->askedNumber(), 0u);
  tap(p, "exit_btn");
  tap(p, "s6");
  EXPECT_FALSE(p->isClosed());
  EXPECT_FALSE(p->outcomePlaying());
  ASSERT_TRUE(runUntil([&] { return p->askedNumber() != 0; }));

  const unsigned first = p->askedNumber();
  tap(p, "listenAgain_btn");
  EXPECT_EQ(p->askedNumber(), first);
  EXPECT_EQ(p->currentRound(), 1u);

  std::set<unsigned> asked;
  for (unsigned round = 1; round <= 5; ++round) {
    ASSERT_TRUE(runUntil([&] { return p->askedNumber() != 0; }));
    const unsigned n = p->askedNumber();
    asked.insert(n);
    // Round 2 answered wrong: the number is used up all the same.
    const unsigned tapped = round == 2 ? (n == 10 ? 6 : n + 1) : n;
    tap(p, "s" + std::to_string(tapped));
    if (round != 2) {
      EXPECT_GT(find<rt::MovieClip>(p->uiClip(), "m" + std::to_string(n))->currentFrame(), 1);  // the frog hops
    }
    loop_.advanceFrames(40);
  }
  EXPECT_EQ(asked, (std::set<unsigned>{6, 7, 8, 9, 10}));
  EXPECT_EQ(results_, std::vector<unsigned>{80});
}

}  // namespace
