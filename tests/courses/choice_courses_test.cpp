// The scene-choice and prompt-pair practices of courses 4 to 13 on their shipped art, tapped
// through the stage as a child would: four right rounds pass, one wrong round fails, and each
// practice's own rules (scenes shown once, prompts tied to scenes, the phases of a round in which
// nothing can be answered, the hooks the practices hang on the art themselves).
#include <functional>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/utility/SoundUnit.hpp"
#include "courses/choice_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace choicetest;

class ChoiceCoursesTest : public coursetest::PracticeTest {
 protected:
  // A tap at the middle of what is drawn, down and up on the stage: what covers the element, or
  // input switched off, takes the tap instead.
  void tap(const Target& target) {
    ASSERT_TRUE(target);
    const rt::Rect b = target->getBounds(stage_.get());
    stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }

  // Frames go by until the screen offers the answer.
  Target waitAnswer(const std::shared_ptr<AbstractPractice>& p, const Oracle& oracle, bool right) {
    Target t;
    for (int f = 0; f < 200 && !(t = oracle(p->uiClip(), right)); ++f) loop_.advanceFrames(1);
    return t;
  }

  // Plays the four rounds, wrong in `wrongRounds`; `eachRound` sees the screen before the tap.
  void play(const std::shared_ptr<AbstractPractice>& p, std::set<unsigned> wrongRounds = {},
            const std::function<void()>& eachRound = nullptr) {
    const auto oracle = oracleOf(p);
    ASSERT_TRUE(oracle);
    const std::size_t before = results_.size();
    for (unsigned round = 1; round <= 4 && results_.size() == before; ++round) {
      ASSERT_EQ(p->currentRound(), round);
      auto target = waitAnswer(p, oracle, !wrongRounds.count(round));
      ASSERT_TRUE(target) << "round " << round << ": no answer offered";
      if (eachRound) eachRound();
      tap(target);
      ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
      loop_.advanceFrames(45);
    }
  }

  // Frames go by until the outcome has ended: the next round has just been set up.
  void settle(const std::shared_ptr<AbstractPractice>& p) {
    for (int f = 0; f < 100 && p->outcomePlaying(); ++f) loop_.advanceFrames(1);
  }

  std::string tip(const std::shared_ptr<AbstractPractice>& p) {
    auto t = named<rt::TextField>(p->uiClip(), "tip_txt");
    return t ? t->text() : std::string();
  }
};

using Maker = std::function<std::shared_ptr<AbstractPractice>(ChoiceCoursesTest&)>;
template <class T>
Maker maker() {
  return [](ChoiceCoursesTest& t) -> std::shared_ptr<AbstractPractice> { return t.template open<T>(); };
}

// Every practice: four right rounds give 100; played again with round 3 wrong, 75 and no pass.
TEST_F(ChoiceCoursesTest, FourRightRoundsPassAndOneWrongRoundFails) {
  const std::vector<std::pair<const char*, Maker>> cases = {
      {"4 C", maker<course4::PracticeCUI>()},   {"5 A", maker<course5::PracticeAUI>()},
      {"5 B", maker<course5::PracticeBUI>()},   {"5 C", maker<course5::PracticeCUI>()},
      {"6 A", maker<course6::PracticeAUI>()},   {"6 B", maker<course6::PracticeBUI>()},
      {"6 C", maker<course6::PracticeCUI>()},   {"7 A", maker<course7::PracticeAUI>()},
      {"7 B", maker<course7::PracticeBUI>()},   {"8 B", maker<course8::PracticeBUI>()},
      {"9 B", maker<course9::PracticeBUI>()},   {"11 A", maker<course11::PracticeAUI>()},
      {"11 B", maker<course11::PracticeBUI>()}, {"11 C", maker<course11::PracticeCUI>()},
      {"12 C", maker<course12::PracticeCUI>()}, {"13 A", maker<course13::PracticeAUI>()},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    results_.clear();
    auto p = make(*this);
    ASSERT_TRUE(p->isBuilt());
    play(p);
    ASSERT_EQ(results_, std::vector<unsigned>{100});
    p->again();
    play(p, {3});
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 75}));
    p->exit();
  }
}

// Scenes drawn by list pick show each of the four once; scenes tied to a prompt always come with it.
TEST_F(ChoiceCoursesTest, ScenesShowOnceAndTiedPromptsComeWithTheirScene) {
  struct Case {
    const char* name;
    Maker make;
    const char* sceneClip;
    std::set<int> frames;
    // The prompt each frame must come with (a word of it), when the scene is tied to it.
    std::map<int, std::string> tied;
    // Prompts a play asks: one fixed prompt, two asked twice each, or four once each.
    std::size_t prompts;
  };
  const std::set<int> four{1, 2, 3, 4};
  const std::vector<Case> cases = {
      {"4 C", maker<course4::PracticeCUI>(), "mc", four, {}, 1},
      {"5 A", maker<course5::PracticeAUI>(), "mc", four, {{1, "一只"}, {2, "许多"}, {3, "一只"}, {4, "许多"}}, 2},
      {"5 C", maker<course5::PracticeCUI>(), "mc", {1, 2, 3, 4}, {{1, "许多"}, {2, "一本"}, {3, "许多"}, {4, "一本"}}, 2},
      {"6 A", maker<course6::PracticeAUI>(), "btns", {2, 3, 4, 5}, {}, 1},
      {"6 B", maker<course6::PracticeBUI>(), "mc", four, {}, 1},
      {"7 A", maker<course7::PracticeAUI>(), "effects", four, {}, 1},
      {"8 B", maker<course8::PracticeBUI>(), "mc", four, {}, 1},
      {"9 B", maker<course9::PracticeBUI>(), "mc", four, {}, 2},
      {"11 A", maker<course11::PracticeAUI>(), "mc", four, {}, 2},
      {"13 A", maker<course13::PracticeAUI>(), "mc", four, {{1, "房子左边"}, {2, "房子右边"}, {3, "大树左边"}, {4, "大树右边"}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make(*this);
    std::multiset<int> shown;
    std::map<std::string, int> prompts;
    play(p, {}, [&] {
      const int f = frameOf(p->uiClip(), c.sceneClip);
      shown.insert(f);
      ++prompts[tip(p)];
      if (c.tied.count(f)) {
        EXPECT_NE(tip(p).find(c.tied.at(f)), std::string::npos) << "frame " << f << ": " << tip(p);
      }
    });
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), c.frames);
    EXPECT_EQ(shown.size(), 4u);
    ASSERT_EQ(prompts.size(), c.prompts);
    for (const auto& [text, times] : prompts) EXPECT_EQ(times, static_cast<int>(4 / c.prompts)) << text;
    p->exit();
  }
}

// What the answer plays besides the effect: the judged clip is the one holding the tapped button,
// the reactions and the scene's own animations follow the answer.
TEST_F(ChoiceCoursesTest, AnswersPlayTheirOwnEffectAndTheScenesReaction) {
  // The wrong answer's effect is the clip around the tapped button; its neighbour stays at rest.
  for (const auto& [name, make] : std::vector<std::pair<const char*, Maker>>{
           {"4 C", maker<course4::PracticeCUI>()}, {"5 C", maker<course5::PracticeCUI>()},
           {"11 B", maker<course11::PracticeBUI>()}}) {
    SCOPED_TRACE(name);
    auto p = make(*this);
    auto target = waitAnswer(p, oracleOf(p), false);
    ASSERT_TRUE(target);
    auto* holder = dynamic_cast<rt::MovieClip*>(target->parent());
    ASSERT_TRUE(holder);
    auto* scene = holder->parent();
    const std::string other = holder->name() == "effect1" ? "effect2" : "effect1";
    tap(target);
    loop_.advanceFrames(2);
    EXPECT_EQ(holder->currentLabel(), "wrong");
    EXPECT_EQ(scene->getChild<rt::MovieClip>(other)->currentLabel(), "normal");
    p->exit();
  }

  // 4 C: the character cheers a right row and shakes its head at a wrong one.
  auto c4 = open<course4::PracticeCUI>();
  auto people = named<rt::MovieClip>(c4->uiClip(), "people");
  EXPECT_EQ(people->currentFrame(), 1);
  tap(waitAnswer(c4, oracleOf(c4), true));
  loop_.advanceFrames(1);
  EXPECT_EQ(people->currentLabel(), "right");
  loop_.advanceFrames(45);
  tap(waitAnswer(c4, oracleOf(c4), false));
  loop_.advanceFrames(1);
  EXPECT_EQ(people->currentLabel(), "wrong");
  c4->exit();

  // 5 A: both reactions play with the answer and come back to rest on frame 1 on their own hooks,
  // which go once the last answer is judged.
  auto c5 = open<course5::PracticeAUI>();
  EXPECT_GT(c5->ownHooks(), 0u);
  for (unsigned round = 1; round <= 4; ++round) {
    tap(waitAnswer(c5, oracleOf(c5), round != 2));
    loop_.advanceFrames(1);
    for (const char* f : {"f1", "f2"}) EXPECT_EQ(frameOf(c5->uiClip(), f) > 1, true) << f << " round " << round;
    loop_.advanceFrames(45);
    if (round == 4) continue;  // the hooks went with the last answer
    for (const char* f : {"f1", "f2"}) EXPECT_EQ(frameOf(c5->uiClip(), f), 1) << f << " round " << round;
  }
  EXPECT_EQ(c5->ownHooks(), 0u);
  c5->again();
  EXPECT_GT(c5->ownHooks(), 0u);  // played again, the hooks are hung again
  tap(named(c5->uiClip(), "exit_btn"));
  EXPECT_TRUE(c5->isClosed());
  EXPECT_EQ(c5->ownHooks(), 0u);

  // 6 B and 8 B: a right answer plays the scene's animation, a wrong one leaves it at rest.
  for (const auto& [name, make] : std::vector<std::pair<const char*, Maker>>{
           {"6 B", maker<course6::PracticeBUI>()}, {"8 B", maker<course8::PracticeBUI>()}}) {
    SCOPED_TRACE(name);
    auto p = make(*this);
    auto inner = [&] { return named<rt::MovieClip>(named<rt::MovieClip>(p->uiClip(), "mc"), "mc"); };
    tap(waitAnswer(p, oracleOf(p), false));
    loop_.advanceFrames(3);
    EXPECT_EQ(inner()->currentFrame(), 1);
    loop_.advanceFrames(45);
    EXPECT_EQ(inner()->currentFrame(), 1);  // the next scene's animation rests too
    tap(waitAnswer(p, oracleOf(p), true));
    loop_.advanceFrames(3);
    EXPECT_GT(inner()->currentFrame(), 1);
    p->exit();
  }

  // 6 C: a right answer shows the chosen cake in `sw`.
  auto c6 = open<course6::PracticeCUI>();
  auto sw = named<rt::MovieClip>(c6->uiClip(), "sw");
  EXPECT_EQ(sw->currentFrame(), 1);
  auto cake = waitAnswer(c6, oracleOf(c6), true);
  const std::string label = dynamic_cast<rt::MovieClip*>(cake->parent())->currentFrameLabel();
  tap(cake);
  EXPECT_EQ(sw->currentFrameLabel(), label);
  loop_.advanceFrames(45);
  EXPECT_EQ(sw->currentFrame(), 1);  // each round starts with nothing shown
}

// The phases of a round in which nothing can be answered: the board drawing (6 A), the food
// dropping (5 B), the light moving (9 B). Taps then change nothing, the exit button's neither.
TEST_F(ChoiceCoursesTest, NothingCanBeAnsweredBeforeTheSceneIsReady) {
  {
    SCOPED_TRACE("6 A");
    auto p = open<course6::PracticeAUI>();
    auto ui = p->uiClip();
    auto board = named<rt::MovieClip>(ui, "blackboard");
    for (unsigned round = 1; round <= 4; ++round) {
      EXPECT_FALSE(named(ui, "rightBtn")) << round;
      EXPECT_FALSE(named(ui, "effect")) << round;  // off the display while the board draws
      tap(board);
      EXPECT_FALSE(p->outcomePlaying());
      auto answer = waitAnswer(p, oracleOf(p), true);
      ASSERT_TRUE(answer) << round;
      EXPECT_EQ(board->currentFrameLabel(), "stop");
      EXPECT_TRUE(named(ui, "effect"));
      tap(answer);
      settle(p);
    }
    EXPECT_EQ(results_.back(), 100u);
    EXPECT_EQ(p->ownHooks(), 0u);
    p->exit();
  }
  {
    SCOPED_TRACE("5 B");
    auto p = open<course5::PracticeBUI>();
    auto ui = p->uiClip();
    auto mc = named<rt::MovieClip>(ui, "mc");
    std::set<bool> drop1Many;
    for (unsigned round = 1; round <= 4; ++round) {
      // The drop: no prompt, no exit button, no food to tap.
      EXPECT_FALSE(named(ui, "tip_mc")) << round;
      EXPECT_FALSE(named(ui, "exit_btn")) << round;
      loop_.advanceFrames(5);
      tap(named(mc, "btn1"));
      tap(named(mc, "btn2"));
      EXPECT_FALSE(p->outcomePlaying()) << round;
      const int d1 = named<rt::MovieClip>(mc, "drop1")->currentFrame();
      const int d2 = named<rt::MovieClip>(mc, "drop2")->currentFrame();
      EXPECT_NE(d1 <= 4, d2 <= 4) << d1 << " " << d2;  // one amount of each
      drop1Many.insert(d1 <= 4);
      auto answer = waitAnswer(p, oracleOf(p), round != 4);
      ASSERT_TRUE(answer) << round;
      EXPECT_TRUE(named(ui, "tip_mc"));
      EXPECT_TRUE(named(ui, "exit_btn"));
      EXPECT_EQ(named<rt::MovieClip>(mc, "aircraft")->currentFrame(), 1);
      tap(answer);
      settle(p);
    }
    EXPECT_EQ(results_.back(), 75u);
    EXPECT_EQ(p->ownHooks(), 0u);
    p->exit();
  }
  {
    SCOPED_TRACE("9 B");
    auto p = open<course9::PracticeBUI>();
    auto ui = p->uiClip();
    for (unsigned round = 1; round <= 4; ++round) {
      loop_.advanceFrames(3);
      auto light = named<rt::MovieClip>(named<rt::MovieClip>(ui, "mc"), "light");
      ASSERT_LT(light->currentFrame(), light->totalFrames());
      tap(named(ui, "exit_btn"));
      tap(named(ui, "bai_btn"));
      tap(named(ui, "hei_btn"));
      EXPECT_FALSE(p->isClosed());
      EXPECT_FALSE(p->outcomePlaying());
      auto answer = waitAnswer(p, oracleOf(p), true);
      ASSERT_TRUE(answer);
      EXPECT_EQ(light->currentFrame(), light->totalFrames());
      loop_.advanceFrames(10);
      EXPECT_EQ(light->currentFrame(), light->totalFrames());  // it stays there
      tap(answer);
      settle(p);
    }
    EXPECT_EQ(results_.back(), 100u);
  }
}

// The mole game on the virtual clock: each round one mole comes up in front of the mascot and one
// behind it and rests; a tapped mole plays its animation and rests; any hole of the asked row
// answers; the game's stop hooks go with the last answer.
TEST_F(ChoiceCoursesTest, MoleGameTimesItsMolesAndJudgesByRow) {
  auto p = open<course12::PracticeCUI>();
  auto ui = p->uiClip();
  auto hole = [&](int h) { return named<rt::MovieClip>(ui, "mc" + std::to_string(h)); };
  const std::size_t hooks = p->ownHooks();
  EXPECT_EQ(hooks, 12u);
  for (unsigned round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    loop_.advanceFrames(17);  // frame 2 to 19
    std::vector<int> up;
    for (int h = 1; h <= 6; ++h)
      if (hole(h)->currentFrame() > 1) up.push_back(h);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_LE(up[0], 3);
    EXPECT_GE(up[1], 4);
    loop_.advanceFrames(20);
    for (int h : up) EXPECT_EQ(hole(h)->currentFrame(), 19) << h;
    // Round 2 taps the other row's mole.
    auto answer = waitAnswer(p, oracleOf(p), round != 2);
    ASSERT_TRUE(answer);
    auto* tapped = dynamic_cast<rt::MovieClip*>(answer->parent());
    tap(answer);
    EXPECT_TRUE(p->outcomePlaying());
    EXPECT_EQ(p->score(), round == 1 ? 25u : 25u * (round - 1));
    EXPECT_EQ(tapped->currentFrameLabel(), "animation");
    loop_.advanceFrames(11);  // past frame 40, the round not over yet
    if (round < 4) {
      EXPECT_EQ(tapped->currentFrame(), 40);
    }
    loop_.advanceFrames(34);
  }
  EXPECT_EQ(p->ownHooks(), 0u);
  EXPECT_EQ(results_, std::vector<unsigned>{75});
  p->again();
  EXPECT_EQ(p->ownHooks(), hooks);
  tap(named(ui, "exit_btn"));
  EXPECT_TRUE(p->isClosed());
  EXPECT_EQ(p->ownHooks(), 0u);
}

}  // namespace
