// The practices of courses 17, 18 B, 27, 37, 44 A and 45 B/C on their shipped art, tapped through
// the stage: what each loads and in which order, a play of right answers for 100, a play with one
// wrong round that fails, and what the scene does after a right and after a wrong answer.
#include <algorithm>
#include <functional>

#include "com/event/UIEvent.hpp"
#include "courses/dirpt_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace dirpttest;

class DirptPracticesTest : public coursetest::PracticeTest {
 protected:
  void tap(const Target& t) {
    ASSERT_TRUE(t);
    const rt::Rect b = t->getBounds(stage_.get());
    stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
};

using Ui = std::shared_ptr<rt::MovieClip>;
using Practice = std::shared_ptr<AbstractPractice>;
struct Case {
  unsigned course;
  char slot;
  std::function<Practice(DirptPracticesTest&)> make;
  std::vector<std::pair<std::string, std::string>> prompts;  // loader id, file below the course's prompts
  unsigned rounds;
  // Checked when a round is set up, after 20 frames of waiting.
  std::function<void(const Practice&)> before;
  // Checked right after an answer has been judged (`right`: it was the right one).
  std::function<void(const Practice&, const Target& tapped, bool right)> after;
  // How often a play asks each prompt, known by a word of it.
  std::vector<std::pair<std::string, int>> asked;
  bool remoteArt = false;  // the art from the remote module root whatever the current one is
};
template <class T>
std::function<Practice(DirptPracticesTest&)> maker() {
  return [](DirptPracticesTest& t) { return t.template open<T>(); };
}

Ui sceneOf(const Practice& p) { return named<rt::MovieClip>(p->uiClip(), "mc"); }
Ui clipIn(const Ui& in, const std::string& name) { return named<rt::MovieClip>(in, name); }

// The effect clip plays the branch of the answer.
void playsOutcome(const Ui& effect, bool right) {
  ASSERT_TRUE(effect);
  const int f = effect->currentFrame();
  if (right) EXPECT_TRUE(f >= effect->frameOfLabel("right") && f < effect->frameOfLabel("wrong")) << f;
  else EXPECT_GE(f, effect->frameOfLabel("wrong"));
}
bool resting(const Ui& effect) { return effect && effect->currentFrame() < effect->frameOfLabel("right"); }

// The odd one out: a right answer rings the thing in the scene's reveal clip, a wrong one leaves it.
void revealed(const Practice& p, const Target&, bool right) {
  EXPECT_EQ(countingtest::frameOf(sceneOf(p), "mc"), right ? 2 : 1);
  playsOutcome(clipIn(p->uiClip(), "effect"), right);
}
// Odd and even, A: the outcome on the effect clip of the scene shown.
void onSceneEffect(const Practice& p, const Target&, bool right) { playsOutcome(clipIn(sceneOf(p), "effect"), right); }
void onTopEffect(const Practice& p, const Target&, bool right) {
  auto top = std::dynamic_pointer_cast<rt::MovieClip>(p->uiClip()->getChildByName("effect"));
  playsOutcome(top, right);
}
// Odd and even, B: frames 1, 3 and 5 ask for the odd count, 2 and 4 for the even.
void tiedToParity(const Practice& p) {
  EXPECT_EQ(sceneOf(p)->currentFrame() % 2 == 1, asks(p->uiClip(), "单数")) << "frame " << sceneOf(p)->currentFrame();
}
// Odd and even, C: a right answer pairs the animals off, a wrong one leaves them at rest.
void pairedOff(const Practice& p, const Target& t, bool right) {
  onTopEffect(p, t, right);
  auto pairs = clipIn(sceneOf(p), "mc");
  ASSERT_TRUE(pairs);
  if (right) EXPECT_GE(pairs->currentFrame(), 2);
  else EXPECT_EQ(pairs->currentFrame(), 1);
}
// Heavy and light: the balance has tipped once and rests on its last frame.
void tipped(const Practice& p) {
  auto weighing = clipIn(sceneOf(p), "mc");
  ASSERT_TRUE(weighing);
  EXPECT_EQ(weighing->currentFrame(), weighing->totalFrames());
  EXPECT_FALSE(weighing->isPlaying());
}
// Its own hooks stay until the last round's answer has been judged.
void hooksUntilTheLast(const Practice& p, const Target& t, bool right) {
  onTopEffect(p, t, right);
  auto weighing = std::dynamic_pointer_cast<courses::ChoicePractice>(p);
  ASSERT_TRUE(weighing);
  if (p->currentRound() < p->totalRounds()) EXPECT_GT(weighing->ownHooks(), 0u);
  else EXPECT_EQ(weighing->ownHooks(), 0u);
}
// The scene frame that goes with the prompt on screen: prompt k, frame k + 1.
std::function<void(const Practice&)> frameOfPrompt(const std::vector<std::string>& words) {
  return [&words](const Practice& p) {
    const int k = askedOf(p->uiClip(), words);
    ASSERT_GE(k, 0);
    EXPECT_EQ(sceneOf(p)->currentFrame(), k + 1);
  };
}
// The gem: shown on a right answer, still hidden after a wrong one.
void gemShown(const Practice& p, const Target& t, bool right) {
  onTopEffect(p, t, right);
  EXPECT_EQ(countingtest::frameOf(sceneOf(p), "bh") >= 2, right);
}
// The rooms: the touched room lights up, right or wrong.
void roomLit(const Practice& p, const Target& t, bool right) {
  onTopEffect(p, t, right);
  auto room = std::dynamic_pointer_cast<rt::MovieClip>(t->parent()->self());
  ASSERT_TRUE(room);
  EXPECT_EQ(room->name().substr(0, 2), "mc");
  EXPECT_GE(room->currentFrame(), 2);
}
// The routes: the outcome plays over the route asked, whichever route was touched.
void onAskedRoute(const Practice& p, const Target& t, bool right) {
  const int k = askedOf(p->uiClip(), kCornerWords);
  ASSERT_GE(k, 0);
  playsOutcome(clipIn(p->uiClip(), "effect" + std::to_string(k)), right);
  const char touched = t->name().back();
  if (touched != '0' + k) {
    EXPECT_TRUE(resting(clipIn(p->uiClip(), std::string("effect") + touched)));
  }
}
// The bus lines: `effects` stands on the label of the line asked, its effect shows the outcome.
void onLineLabel(const Practice& p, const Target&, bool right) {
  const int k = askedOf(p->uiClip(), kLineWords);
  auto effects = clipIn(p->uiClip(), "effects");
  ASSERT_TRUE(effects);
  EXPECT_EQ(effects->currentFrameLabel(), "lable" + std::to_string(k));
  playsOutcome(clipIn(effects, "effect"), right);
}

using Asked = std::vector<std::pair<std::string, int>>;
const Asked kOddThriceEvenTwice = {{"单数", 3}, {"双数", 2}};
Asked onceEach(const std::vector<std::string>& words) {
  Asked out;
  for (const auto& w : words) out.push_back({w, 1});
  return out;
}

using Prompts = std::vector<std::pair<std::string, std::string>>;
Prompts two(char stage) {
  const std::string s(1, stage);
  return {{"$tip1Sound", "tip" + s + "_1.mp3"}, {"$tip2Sound", "tip" + s + "_2.mp3"}};
}
Prompts four(char stage, const std::string& prefix, const std::string& suffix) {
  Prompts out;
  for (int i = 1; i <= 4; ++i)
    out.push_back({prefix + std::to_string(i) + suffix, "tip" + std::string(1, stage) + "_" + std::to_string(i) + ".mp3"});
  return out;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {37, 'A', maker<course37::PracticeAUI>(), {{"$tipSound", "tip1.mp3"}}, 4, nullptr, revealed, {{"不是橘子", 4}}},
      {37, 'B', maker<course37::PracticeBUI>(), {{"$tipSound", "tip2.mp3"}}, 4, nullptr, revealed, {{"不是交通工具", 4}}},
      {37, 'C', maker<course37::PracticeCUI>(), {{"$tipSound", "tip3.mp3"}}, 4, nullptr, revealed, {{"不是小猪", 4}}},
      {17, 'A', maker<course17::PracticeAUI>(), two('1'), 5, nullptr, onSceneEffect, kOddThriceEvenTwice},
      {17, 'B', maker<course17::PracticeBUI>(), two('2'), 5, tiedToParity, onTopEffect, kOddThriceEvenTwice},
      {17, 'C', maker<course17::PracticeCUI>(), two('3'), 5, nullptr, pairedOff, kOddThriceEvenTwice},
      {18, 'B', maker<course18::PracticeBUI>(), two('2'), 4, tipped, hooksUntilTheLast, {{"重", 2}, {"轻", 2}}, true},
      {27, 'A', maker<course27::PracticeAUI>(), four('1', "$tipSound", ""), 4, frameOfPrompt(kGemWords), gemShown,
       onceEach(kGemWords)},
      {27, 'B', maker<course27::PracticeBUI>(), four('2', "$tipSound", ""), 4, frameOfPrompt(kPigWords), onSceneEffect,
       onceEach(kPigWords)},
      {27, 'C', maker<course27::PracticeCUI>(), four('3', "$tipSound", ""), 4, nullptr, onTopEffect, onceEach(kPigWords)},
      {44, 'A', maker<course44::PracticeAUI>(), four('1', "", "Sound"), 4, frameOfPrompt(kRoomWords), roomLit,
       onceEach(kRoomWords)},
      {45, 'B', maker<course45::PracticeBUI>(), four('2', "", "Sound"), 4, nullptr, onAskedRoute, onceEach(kCornerWords)},
      {45, 'C', maker<course45::PracticeCUI>(), four('3', "", "Sound"), 4, nullptr, onLineLabel, onceEach(kLineWords)},
  };
  return all;
}

std::string name(const Case& c) { return std::to_string(c.course) + " " + c.slot; }

// The screen of its own course and stage, its prompts in file order, then the feedback sounds.
TEST_F(DirptPracticesTest, EachLoadsItsScreenThenItsPromptsThenTheFeedback) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    auto& queue = p->resourceLoader()->queue();
    const auto keys = queue.keys();
    ASSERT_EQ(keys.size(), 1 + c.prompts.size() + 8);
    EXPECT_EQ(keys[0], Mark::UI_ID);
    const std::string dir = "/courses/course" + std::to_string(c.course) + "/";
    const std::string root = c.remoteArt ? GlobalData::tempModule : Mark::PNAME_MODULE;
    EXPECT_TRUE(queue.isQueued(root + dir + "practice" + c.slot + ".art"));
    for (std::size_t k = 0; k < c.prompts.size(); ++k) {
      EXPECT_EQ(keys[1 + k], c.prompts[k].first);
      EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3" + dir + c.prompts[k].second)) << c.prompts[k].second;
    }
    EXPECT_EQ(keys[1 + c.prompts.size()], "$rightSound0");
    EXPECT_EQ(p->totalRounds(), c.rounds);
    p->exit();
  }
}

// Right answers all through give 100; played again with round 2 wrong, the play fails. Each round
// takes one answer, each play asks its prompts as often as the practice says, and the scene shows
// the answer as the practice's art says.
TEST_F(DirptPracticesTest, RightAnswersPassAndOneWrongRoundFails) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    results_.clear();
    auto p = c.make(*this);
    const auto oracle = oracleOf(p);
    ASSERT_TRUE(oracle);
    for (unsigned wrongRound : {0u, 2u}) {
      std::vector<std::string> tips;
      for (unsigned round = 1; round <= c.rounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(p->currentRound(), round);
        loop_.advanceFrames(20);
        if (c.before) c.before(p);
        tips.push_back(named<rt::TextField>(p->uiClip(), "tip_txt")->text());
        const bool right = round != wrongRound;
        auto target = oracle(p->uiClip(), right);
        ASSERT_TRUE(target);
        tap(target);
        ASSERT_TRUE(p->outcomePlaying()) << "the tap was not judged";
        if (c.after) c.after(p, target, right);
        tap(target);  // a second answer in the same round counts for nothing
        loop_.advanceFrames(45);
        ASSERT_FALSE(p->outcomePlaying()) << "the round never ended";
      }
      for (const auto& [word, times] : c.asked)
        EXPECT_EQ(std::count_if(tips.begin(), tips.end(), [&](const std::string& t) { return t.find(word) != std::string::npos; }),
                  times)
            << word;
      if (wrongRound == 0) p->again();
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 100 - 100 / c.rounds}));
    p->exit();
  }
}

// The gem grid: a touch on a picture (the compass) or on the prompt is no answer; the exit button
// leaves without a judgement.
TEST_F(DirptPracticesTest, OnTheGemGridOnlyButtonsAnswer) {
  auto p = open<course27::PracticeAUI>();
  for (auto [x, y] : {std::pair{1140.0, 445.0}, std::pair{640.0, 60.0}}) {
    stage_->pointerDown(x, y);
    stage_->pointerUp(x, y);
    EXPECT_FALSE(p->outcomePlaying()) << x << "," << y;
  }
  auto closed = std::make_shared<bool>(false);
  p->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "exit", [closed](rt::Event&) { *closed = true; }));
  tap(named(p->uiClip(), "exit_btn"));
  EXPECT_TRUE(*closed);
  EXPECT_FALSE(p->outcomePlaying());
  EXPECT_TRUE(results_.empty());
}

}  // namespace
