// The sums, money and sorting practices of courses 30 to 36 on their shipped art, answered
// through the stage as a child would: what each loads and from which root, four right rounds for
// a pass and one wrong round for 75, the sums within the practice's range, the keypad of the
// price practice and the box of the drag practices.
#include <functional>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/courses/course30/Course.hpp"
#include "com/module/durudo/courses/course31/Course.hpp"
#include "com/module/durudo/courses/course32/Course.hpp"
#include "com/module/durudo/courses/course33/Course.hpp"
#include "com/module/durudo/courses/course34/Course.hpp"
#include "com/module/durudo/courses/course35/Course.hpp"
#include "com/module/durudo/courses/course36/Course.hpp"
#include "courses/arithpt_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace arithpttest;

class ArithptCoursesTest : public coursetest::PracticeTest {
 protected:
  void finishRound() { loop_.advanceFrames(45); }
};

enum class Kind { Sum, Price, Pick, Drag };

struct Case {
  unsigned course;
  char slot;
  Kind kind;
  int numMax;     // sums: the largest number
  int cards;      // sums: the cards on screen
  bool remote;    // the art comes from the remote root whatever the current one
  std::vector<std::pair<std::string, std::string>> prompts;  // file below the course folder, id
  std::function<std::shared_ptr<AbstractPractice>(ArithptCoursesTest&)> make;
};

template <class T>
Case sum(unsigned course, char slot, int numMax, int cards, bool remote) {
  return {course, slot, Kind::Sum, numMax, cards, remote, {{"tip.mp3", "$tipSound"}},
          [](ArithptCoursesTest& t) { return t.template open<T>(); }};
}
template <class T>
Case four(unsigned course, char slot, Kind kind) {
  std::vector<std::pair<std::string, std::string>> prompts;
  for (int k = 1; k <= 4; ++k)
    prompts.emplace_back("tip" + std::to_string(slot - 'A' + 1) + "_" + std::to_string(k) + ".mp3", std::to_string(k) + "Sound");
  return {course, slot, kind, 0, 0, false, prompts, [](ArithptCoursesTest& t) { return t.template open<T>(); }};
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      sum<course30::PracticeAUI>(30, 'A', 5, 3, true),
      sum<course30::PracticeBUI>(30, 'B', 5, 3, true),
      sum<course30::PracticeCUI>(30, 'C', 5, 3, true),
      sum<course31::PracticeAUI>(31, 'A', 10, 3, false),
      sum<course31::PracticeBUI>(31, 'B', 10, 3, false),
      sum<course31::PracticeCUI>(31, 'C', 10, 3, false),
      sum<course32::PracticeAUI>(32, 'A', 20, 3, false),
      sum<course32::PracticeBUI>(32, 'B', 20, 4, true),
      sum<course32::PracticeCUI>(32, 'C', 20, 2, true),
      four<course33::PracticeAUI>(33, 'A', Kind::Drag),
      four<course34::PracticeAUI>(34, 'A', Kind::Drag),
      {34, 'C', Kind::Price, 0, 0, false, {{"tip3.mp3", "$tipSound"}},
       [](ArithptCoursesTest& t) { return t.open<course34::PracticeCUI>(); }},
      four<course35::PracticeAUI>(35, 'A', Kind::Pick),
      four<course35::PracticeBUI>(35, 'B', Kind::Pick),
      four<course35::PracticeCUI>(35, 'C', Kind::Pick),
      four<course36::PracticeAUI>(36, 'A', Kind::Drag),
      four<course36::PracticeBUI>(36, 'B', Kind::Drag),
      four<course36::PracticeCUI>(36, 'C', Kind::Drag),
  };
  return all;
}

std::string name(const Case& c) { return std::to_string(c.course) + " " + c.slot; }

// The scene or the card frame shown now, for "every scene once".
int sceneOf(const Ui& ui) {
  for (const char* clip : {"mc", "effects"})
    if (auto mc = named<rt::MovieClip>(ui, clip)) return mc->currentFrame();
  return 0;
}

// The cards of a sum round: numbers from 0 to numMax, all different, one of them the result.
void checkCards(const Case& c, const Ui& ui) {
  const auto result = sumOnScreen(ui);
  ASSERT_TRUE(result);
  EXPECT_GE(*result, 0);
  EXPECT_LE(*result, c.numMax);
  auto tm = named<rt::TextField>(ui, "tm_txt");
  const std::string q = tm->text();
  EXPECT_EQ(q.substr(q.size() - 2), "=?");
  EXPECT_LE(std::stoi(q), c.numMax) << q;
  const auto cards = cardsOnScreen(ui);
  ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.cards));
  std::set<int> numbers;
  int withResult = 0;
  for (const auto& card : cards) {
    const int n = std::stoi(cardNumber(card));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, c.numMax);
    numbers.insert(n);
    withResult += n == *result;
  }
  EXPECT_EQ(numbers.size(), cards.size()) << "two cards show the same number";
  EXPECT_EQ(withResult, 1);
  // Where the cards move about, the answer stands on the card the scene's label names.
  if (auto effects = named<rt::MovieClip>(ui, "effects")) {
    auto answer = named<rt::MovieClip>(effects, effects->currentLabel());
    ASSERT_TRUE(answer) << effects->currentLabel();
    EXPECT_EQ(cardNumber(answer), std::to_string(*result));
  }
}

// Each practice loads its screen from its root, then its prompts, then the eight feedback sounds.
// The current module root is the local one here, so the practices that name the remote root
// show it.
TEST_F(ArithptCoursesTest, EachLoadsItsScreenFromItsRootThenItsPrompts) {
  ASSERT_EQ(cases().size(), 18u);
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    ASSERT_TRUE(p->isBuilt());
    auto& queue = p->resourceLoader()->queue();
    const auto keys = queue.keys();
    ASSERT_EQ(keys.size(), 1 + c.prompts.size() + 8);
    EXPECT_EQ(keys[0], Mark::UI_ID);
    const std::string dir = "/courses/course" + std::to_string(c.course) + "/";
    const std::string root = c.remote ? GlobalData::tempModule : Mark::PNAME_MODULE;
    EXPECT_TRUE(queue.isQueued(root + dir + "practice" + c.slot + ".art"));
    for (std::size_t k = 0; k < c.prompts.size(); ++k) {
      EXPECT_EQ(keys[1 + k], c.prompts[k].second);
      EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3" + dir + c.prompts[k].first)) << c.prompts[k].first;
    }
    EXPECT_EQ(keys[1 + c.prompts.size()], "$rightSound0");
    p->exit();
  }
}

// Four right rounds give 100 and each scene shows once; played again with round 2 wrong, 75. A
// tap beside the answers (the prompt banner) is not judged, a second answer in a round counts
// for nothing, and every sum stays within the practice's range.
TEST_F(ArithptCoursesTest, RightRoundsPassAWrongRoundFailsAndSumsKeepTheirRange) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    results_.clear();
    auto p = c.make(*this);
    auto tip = named<rt::TextField>(p->uiClip(), "tip_txt");
    ASSERT_TRUE(tip);
    for (const std::set<unsigned>& wrongRounds : {std::set<unsigned>{}, std::set<unsigned>{2}}) {
      std::set<int> shown;
      for (unsigned round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(p->currentRound(), round);
        EXPECT_FALSE(tip->text().empty());
        EXPECT_NE(tip->text().find("小朋友"), std::string::npos);
        if (c.kind == Kind::Sum) checkCards(c, p->uiClip());
        if (c.kind != Kind::Sum || named(p->uiClip(), "effects")) shown.insert(sceneOf(p->uiClip()));
        tapAt(640, 60);  // the prompt banner
        ASSERT_FALSE(p->outcomePlaying()) << "a tap beside the answers was judged";
        const auto answer = answerOf(p, !wrongRounds.count(round));
        ASSERT_TRUE(answer);
        carryOut(*stage_, p->uiClip(), *answer);
        ASSERT_TRUE(p->outcomePlaying()) << "the answer was not judged";
        carryOut(*stage_, p->uiClip(), {{}, {answer->taps.back()}});  // a second answer counts for nothing
        finishRound();
      }
      if (c.kind != Kind::Sum || named(p->uiClip(), "effects")) {
        EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4}));
      }
      if (wrongRounds.empty()) p->again();
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 75}));
    p->exit();
  }
}

// Over many plays the sums of the 5-range practices use the whole range, their two wrong cards
// always find free numbers, and subtractions never go below 0; in 30 A the middle card takes the
// result about half the time.
TEST_F(ArithptCoursesTest, SumsWithinFiveUseTheRangeAndAlwaysDealThreeNumbers) {
  for (const auto& c : cases()) {
    if (c.kind != Kind::Sum || c.numMax != 5) continue;
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    std::set<int> results;
    bool minus = false, plus = false;
    int middle = 0;
    for (int play = 0; play < 25; ++play) {
      for (unsigned round = 1; round <= 4; ++round) {
        checkCards(c, p->uiClip());
        if (auto cards = std::dynamic_pointer_cast<courses::CardSumPractice>(p)) middle += cards->answerCard() == "d2";
        results.insert(*sumOnScreen(p->uiClip()));
        const std::string q = named<rt::TextField>(p->uiClip(), "tm_txt")->text();
        (q.find('-') != std::string::npos ? minus : plus) = true;
        carryOut(*stage_, p->uiClip(), *answerOf(p, true));
        finishRound();
      }
      p->again();
    }
    EXPECT_TRUE(minus && plus);
    EXPECT_GE(results.size(), 5u) << "the results of 100 sums within 5 keep to a few numbers";
    if (c.slot == 'A') {
      EXPECT_GT(middle, 30);
      EXPECT_LT(middle, 70);
    }
    p->exit();
  }
}

// The keypad shows the last key touched alone, clear shows 0 again, and confirming 0 against a
// price of another digit is wrong and ends the round; a tap on the goods does nothing.
TEST_F(ArithptCoursesTest, ThePriceKeypadHoldsOneDigitAndConfirmJudgesIt) {
  results_.clear();
  auto p = open<course34::PracticeCUI>();
  auto ui = p->uiClip();
  auto display = named<rt::TextField>(ui, "xs_txt");
  ASSERT_TRUE(display);
  EXPECT_EQ(display->text(), "0");
  tap(named(ui, "btn3"));
  tap(named(ui, "btn5"));
  EXPECT_EQ(display->text(), "5");
  tap(named(ui, "quxiao"));
  EXPECT_EQ(display->text(), "0");
  tap(named(ui, "mc"));
  EXPECT_FALSE(p->outcomePlaying());
  auto mc = named<rt::MovieClip>(ui, "mc");
  ASSERT_NE(mc->currentLabel(), "0");
  tap(named(ui, "queding"));
  ASSERT_TRUE(p->outcomePlaying());
  EXPECT_EQ(named<rt::MovieClip>(ui, "effect")->currentLabel(), "wrong");
  finishRound();
  EXPECT_EQ(p->currentRound(), 2u);
  EXPECT_EQ(display->text(), "0") << "a new round starts from 0";
  // Every scene's label is one digit: the price a child can key in.
  for (int f = 1; f <= 4; ++f) {
    mc->gotoAndStop(f);
    EXPECT_EQ(mc->currentLabel().size(), 1u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(mc->currentLabel()[0])));
  }
  p->exit();
}

// In a drag practice an empty box is wrong while the scene has targets, and a thing let go half
// outside the box springs back home and does not count.
TEST_F(ArithptCoursesTest, TheBoxCountsOnlyWhatLiesWhollyInside) {
  for (const auto& c : cases()) {
    if (c.kind != Kind::Drag) continue;
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    auto ui = p->uiClip();
    auto effect = named<rt::MovieClip>(ui, "effect");
    tap(named(ui, "queding"));
    ASSERT_TRUE(p->outcomePlaying());
    EXPECT_EQ(effect->currentLabel(), "wrong") << "an empty box";
    finishRound();
    // Round 2: every target but the last in; the last let go across the box's edge.
    auto answer = answerOf(p, true);
    ASSERT_TRUE(answer && !answer->drops.empty());
    auto last = answer->drops.back();
    answer->drops.pop_back();
    carryOut(*stage_, ui, {answer->drops, {}});
    const rt::Rect b = named(ui, "kuang")->getBounds(stage_.get());
    const rt::Rect from = last->getBounds(stage_.get());
    const rt::Point home{last->x(), last->y()};
    stage_->pointerDown(from.x + from.width / 2, from.y + from.height / 2);
    stage_->pointerMove(b.x + 10, b.y + b.height / 2);
    stage_->pointerUp(b.x + 10, b.y + b.height / 2);
    EXPECT_TRUE(last->x() == home.x && last->y() == home.y) << "not back home";
    tap(named(ui, "queding"));
    ASSERT_TRUE(p->outcomePlaying());
    EXPECT_EQ(effect->currentLabel(), "wrong") << "a target half outside counted";
    p->exit();
  }
}

}  // namespace
