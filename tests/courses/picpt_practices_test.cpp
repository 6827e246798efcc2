// The picture-choice, spoken-number and two-prompt practices of courses 14, 15, 16, 20, 21, 22, 23
// and 28 on their shipped art, tapped through the stage as a child would: all rounds right pass,
// one wrong round fails, and each practice's own rules (which effect clip an answer plays on, what
// is asked once per play, which scene a number comes with, the hooks hung on the art).
#include <functional>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/utility/SoundMerge.hpp"
#include "courses/picpt_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using namespace picpttest;

class PicturePracticesTest : public coursetest::PracticeTest {
 protected:
  // A tap at the middle of what is drawn: what covers the element takes the tap instead.
  void tap(const Target& target) {
    ASSERT_TRUE(target);
    const rt::Rect b = target->getBounds(stage_.get());
    stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }

  Target answer(const std::shared_ptr<AbstractPractice>& p, bool right) {
    auto t = oracleOf(p)(p->uiClip(), right);
    EXPECT_TRUE(t) << "no answer offered";
    return t;
  }

  // Frames go by until the outcome has ended: the next round has just been set up.
  void settle(const std::shared_ptr<AbstractPractice>& p) {
    for (int f = 0; f < 100 && p->outcomePlaying(); ++f) loop_.advanceFrames(1);
  }

  // Plays every round, wrong in `wrongRounds`; `eachRound` sees the screen before the tap.
  void play(const std::shared_ptr<AbstractPractice>& p, std::set<unsigned> wrongRounds = {},
            const std::function<void()>& eachRound = nullptr) {
    ASSERT_TRUE(oracleOf(p));
    const std::size_t before = results_.size();
    const unsigned rounds = p->totalRounds();
    for (unsigned round = 1; round <= rounds && results_.size() == before; ++round) {
      ASSERT_EQ(p->currentRound(), round);
      auto target = answer(p, !wrongRounds.count(round));
      ASSERT_TRUE(target) << "round " << round;
      if (eachRound) eachRound();
      tap(target);
      ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
      settle(p);
    }
  }

  std::string tip(const std::shared_ptr<AbstractPractice>& p) { return tipOf(p->uiClip()); }
  std::shared_ptr<rt::MovieClip> clip(const std::shared_ptr<AbstractPractice>& p, const std::string& name) {
    return named<rt::MovieClip>(p->uiClip(), name);
  }
};

using Maker = std::function<std::shared_ptr<AbstractPractice>(PicturePracticesTest&)>;
template <class T>
Maker maker() {
  return [](PicturePracticesTest& t) -> std::shared_ptr<AbstractPractice> { return t.template open<T>(); };
}

// What each practice queues, in order: its art, its prompt sounds, its number words, then the
// base's feedback sounds. Opened on the local module root they all build (the local copies are
// there); 20 B alone takes its art from the remote root whatever the current one is.
TEST_F(PicturePracticesTest, EachLoadsItsArtPromptsAndNumberWordsInOrder) {
  Mark::PNAME_MODULE = GlobalData::localModule;
  struct Case {
    const char* name;
    Maker make;
    std::string art;
    std::vector<std::pair<std::string, std::string>> sounds;  // id, file below the library's mp3 folder
  };
  const auto words = [](std::vector<int> ns, std::vector<std::pair<std::string, std::string>> head) {
    for (int n : ns) head.emplace_back(std::to_string(n) + "Sound", std::to_string(n) + ".mp3");
    return head;
  };
  const auto pair = [](unsigned course, int stage) {
    const std::string dir = "courses/course" + std::to_string(course) + "/tip" + std::to_string(stage);
    return std::vector<std::pair<std::string, std::string>>{{"$tip1Sound", dir + "_1.mp3"}, {"$tip2Sound", dir + "_2.mp3"}};
  };
  const auto one = [](unsigned course, int stage) {
    return std::vector<std::pair<std::string, std::string>>{
        {"$tipSound", "courses/course" + std::to_string(course) + "/tip" + std::to_string(stage) + ".mp3"}};
  };
  const std::string local = GlobalData::localModule + "/courses/";
  const std::vector<Case> cases = {
      {"14 B", maker<course14::PracticeBUI>(), local + "course14/practiceB.art", words({1, 2, 3, 4, 5}, pair(14, 2))},
      {"15 A", maker<course15::PracticeAUI>(), local + "course15/practiceA.art", words({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, pair(15, 1))},
      {"15 C", maker<course15::PracticeCUI>(), local + "course15/practiceC.art", words({6, 7, 8, 9, 10}, pair(15, 3))},
      {"16 A", maker<course16::PracticeAUI>(), local + "course16/practiceA.art", words({2, 4, 6, 8, 9}, pair(16, 1))},
      {"20 B", maker<course20::PracticeBUI>(), GlobalData::tempModule + "/courses/course20/practiceB.art", one(20, 2)},
      {"22 B", maker<course22::PracticeBUI>(), local + "course22/practiceB.art", one(22, 2)},
      {"23 A", maker<course23::PracticeAUI>(), local + "course23/practiceA.art", one(23, 1)},
      {"21 A", maker<course21::PracticeAUI>(), local + "course21/practiceA.art", pair(21, 1)},
      {"21 B", maker<course21::PracticeBUI>(), local + "course21/practiceB.art", pair(21, 2)},
      {"21 C", maker<course21::PracticeCUI>(), local + "course21/practiceC.art", pair(21, 3)},
      {"28 A", maker<course28::PracticeAUI>(), local + "course28/practiceA.art", pair(28, 1)},
      {"28 B", maker<course28::PracticeBUI>(), local + "course28/practiceB.art", pair(28, 2)},
      {"28 C", maker<course28::PracticeCUI>(), local + "course28/practiceC.art", pair(28, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make(*this);
    ASSERT_TRUE(p->isBuilt());
    auto& queue = p->resourceLoader()->queue();
    const auto keys = queue.keys();
    ASSERT_EQ(keys.size(), 1 + c.sounds.size() + 8);
    EXPECT_EQ(keys[0], Mark::UI_ID);
    EXPECT_TRUE(queue.isQueued(c.art)) << c.art;
    for (std::size_t k = 0; k < c.sounds.size(); ++k) {
      EXPECT_EQ(keys[1 + k], c.sounds[k].first);
      EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3/" + c.sounds[k].second)) << c.sounds[k].second;
    }
    EXPECT_EQ(keys[1 + c.sounds.size()], "$rightSound0");
    EXPECT_FALSE(tip(p).empty());
    p->exit();
  }
}

// Every practice: all rounds right give 100; played again with round 3 wrong, less and no pass.
TEST_F(PicturePracticesTest, AllRoundsRightPassAndOneWrongRoundFails) {
  const std::vector<std::tuple<const char*, Maker, unsigned, unsigned>> cases = {
      // name, practice, rounds, score with one wrong round
      {"14 B", maker<course14::PracticeBUI>(), 5, 80}, {"15 A", maker<course15::PracticeAUI>(), 5, 80},
      {"15 C", maker<course15::PracticeCUI>(), 5, 80}, {"16 A", maker<course16::PracticeAUI>(), 5, 80},
      {"20 B", maker<course20::PracticeBUI>(), 4, 75}, {"21 A", maker<course21::PracticeAUI>(), 4, 75},
      {"21 B", maker<course21::PracticeBUI>(), 4, 75}, {"21 C", maker<course21::PracticeCUI>(), 4, 75},
      {"22 B", maker<course22::PracticeBUI>(), 4, 75}, {"23 A", maker<course23::PracticeAUI>(), 4, 75},
      {"28 A", maker<course28::PracticeAUI>(), 4, 75}, {"28 B", maker<course28::PracticeBUI>(), 4, 75},
      {"28 C", maker<course28::PracticeCUI>(), 4, 75},
  };
  for (const auto& [name, make, rounds, failed] : cases) {
    SCOPED_TRACE(name);
    results_.clear();
    auto p = make(*this);
    ASSERT_TRUE(p->isBuilt());
    EXPECT_EQ(p->totalRounds(), rounds);
    play(p);
    ASSERT_EQ(results_, std::vector<unsigned>{100});
    p->again();
    play(p, {3});
    EXPECT_EQ(results_, (std::vector<unsigned>{100, failed}));
    p->exit();
  }
}

// The spoken-number practices ask every number of their list once a play (15 A: five distinct
// nests of ten), show it in the prompt between their two pieces and speak three sounds.
TEST_F(PicturePracticesTest, SpokenNumbersAreAskedOnceAPlayInThePromptAndTheVoice) {
  const std::vector<std::tuple<const char*, Maker, std::set<int>>> cases = {
      {"14 B", maker<course14::PracticeBUI>(), {1, 2, 3, 4, 5}},
      {"15 A", maker<course15::PracticeAUI>(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"15 C", maker<course15::PracticeCUI>(), {6, 7, 8, 9, 10}},
      {"16 A", maker<course16::PracticeAUI>(), {2, 4, 6, 8, 9}},
  };
  for (const auto& [name, make, range] : cases) {
    SCOPED_TRACE(name);
    auto p = make(*this);
    for (int play = 0; play < 2; ++play) {
      std::set<int> asked;
      play == 0 ? (void)0 : p->again();
      this->play(p, {2}, [&] {
        const int n = askedNumber(p->uiClip());
        EXPECT_TRUE(range.count(n)) << n;
        EXPECT_TRUE(asked.insert(n).second) << n << " asked twice";
        EXPECT_EQ(static_cast<int>(std::dynamic_pointer_cast<courses::NumberPromptPractice>(p)->destNum()), n);
      });
      EXPECT_EQ(asked.size(), 5u);
    }
    p->exit();
  }
  // 16 A puts the number between Chinese quotation marks.
  auto c16 = open<course16::PracticeAUI>();
  const int n = askedNumber(c16->uiClip());
  EXPECT_NE(tip(c16).find("“" + std::to_string(n) + "”"), std::string::npos) << tip(c16);
}

// 14 B and 15 C: the button of another number is wrong; 15 C plays either outcome on the row asked.
TEST_F(PicturePracticesTest, NumberButtonsJudgeByTheNumberAndRowsShowTheOutcome) {
  auto c14 = open<course14::PracticeBUI>();
  const int n = askedNumber(c14->uiClip());
  EXPECT_EQ(clip(c14, "mc")->currentFrame(), n);  // the scene of stop n
  auto effect = named<rt::MovieClip>(clip(c14, "mc"), "effect");
  tap(named(c14->uiClip(), "btn" + std::to_string(n % 5 + 1)));
  loop_.advanceFrames(2);
  EXPECT_EQ(effect->currentLabel(), "wrong");
  EXPECT_EQ(c14->score(), 0u);
  settle(c14);
  tap(answer(c14, true));
  EXPECT_EQ(c14->score(), 20u);
  c14->exit();

  auto c15 = open<course15::PracticeCUI>();
  for (int round = 0; round < 2; ++round) {
    const int row = askedNumber(c15->uiClip());
    auto wrong = answer(c15, false);
    const std::string touched = "effect" + wrong->name().substr(3);
    ASSERT_NE(touched, "effect" + std::to_string(row));
    tap(round == 0 ? wrong : answer(c15, true));
    loop_.advanceFrames(2);
    EXPECT_EQ(clip(c15, "effect" + std::to_string(row))->currentLabel(), round == 0 ? "wrong" : "right");
    EXPECT_EQ(clip(c15, touched)->currentLabel(), "normal");
    settle(c15);
  }
  c15->exit();
}

// 15 A: only the nest asked decides; exactly one card shows its animal, the other two show two
// different other animals; a tap on a nest or on the prompt changes nothing.
TEST_F(PicturePracticesTest, NestCardsHoldOneMatchAndTheCardTouchedShowsTheOutcome) {
  auto p = open<course15::PracticeAUI>();
  auto c15 = std::dynamic_pointer_cast<course15::PracticeAUI>(p);
  for (int play = 0; play < 3; ++play) {
    if (play) p->again();
    this->play(p, {}, [&] {
      const int n = askedNumber(p->uiClip());
      const int animal = clip(p, "t" + std::to_string(n))->currentFrame();
      EXPECT_EQ(static_cast<int>(c15->destFrame()), animal);
      std::multiset<int> shown;
      for (int k = 1; k <= 3; ++k) shown.insert(clip(p, "mc" + std::to_string(k))->currentFrame());
      EXPECT_EQ(shown.count(animal), 1u);
      EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);
    });
  }
  p->again();
  tap(named(p->uiClip(), "t1"));
  tap(named(p->uiClip(), "tip_txt"));
  EXPECT_FALSE(p->outcomePlaying());
  auto wrong = answer(p, false);
  auto* card = wrong->parent();
  tap(wrong);
  loop_.advanceFrames(2);
  EXPECT_EQ(clip(p, "effect" + card->name().substr(2))->currentLabel(), "wrong");
}

// 16 A: a number always comes with its own scene (9 with frame 4, 6 with frame 5); a right answer
// shows the number line, a wrong one leaves it hidden.
TEST_F(PicturePracticesTest, NeighbourNumbersComeWithTheirSceneAndShowTheLineWhenRight) {
  const std::map<int, int> frameOf = {{2, 1}, {4, 2}, {8, 3}, {9, 4}, {6, 5}};
  auto p = open<course16::PracticeAUI>();
  for (int play = 0; play < 3; ++play) {
    if (play) p->again();
    for (unsigned round = 1; round <= 5; ++round) {
      auto mc = clip(p, "mc");
      EXPECT_EQ(mc->currentFrame(), frameOf.at(askedNumber(p->uiClip())));
      auto show = named<rt::MovieClip>(mc, "show_mc");
      EXPECT_EQ(show->currentFrame(), 1);
      const bool right = round % 2 == 1;
      tap(answer(p, right));
      EXPECT_EQ(show->currentFrame(), right ? 2 : 1);
      settle(p);
    }
  }
}

// 20 B, 22 B, 23 A: where the outcome plays, and what else the answer moves.
TEST_F(PicturePracticesTest, PictureChoicesPlayTheirOwnEffectClips) {
  // 22 B: the rabbit touched plays the outcome, right or wrong; the others rest.
  auto c22 = open<course22::PracticeBUI>();
  for (bool right : {false, true}) {
    auto target = answer(c22, right);
    auto* rabbit = dynamic_cast<rt::MovieClip*>(target->parent());
    ASSERT_TRUE(rabbit);
    tap(target);
    loop_.advanceFrames(2);
    for (const char* e : {"effect1", "effect2", "effect3"}) {
      auto fx = named<rt::MovieClip>(clip(c22, "mc"), e);
      EXPECT_EQ(fx->currentLabel(), fx.get() == rabbit ? (right ? "right" : "wrong") : "normal") << e;
    }
    settle(c22);
  }
  c22->exit();

  // 23 A: every wrong answer plays the one top-level wrongEffect, a right one the scene's rightEffect.
  auto c23 = open<course23::PracticeAUI>();
  for (bool right : {false, false, true}) {
    tap(answer(c23, right));
    loop_.advanceFrames(2);
    EXPECT_EQ(clip(c23, "wrongEffect")->currentLabel(), right ? "normal" : "wrong");
    EXPECT_EQ(named<rt::MovieClip>(clip(c23, "mc"), "rightEffect")->currentLabel(), right ? "right" : "normal");
    settle(c23);
  }
  c23->exit();

  // 20 B: a wrong answer leaves the scene's animation at rest, a right one plays it once, after
  // which it rests again on its own hook; the hooks go with the last answer.
  auto p = open<course20::PracticeBUI>();
  auto c20 = std::dynamic_pointer_cast<course20::PracticeBUI>(p);
  auto inner = [&] { return named<rt::MovieClip>(clip(p, "mc"), "mc"); };
  EXPECT_EQ(c20->ownHooks(), 1u);
  tap(named(p->uiClip(), "tip_txt"));
  EXPECT_FALSE(p->outcomePlaying());
  tap(answer(p, false));
  loop_.advanceFrames(3);
  EXPECT_EQ(inner()->currentFrame(), 1);
  EXPECT_EQ(clip(p, "effect")->currentLabel(), "wrong");
  settle(p);
  auto animation = inner();
  tap(answer(p, true));
  loop_.advanceFrames(3);
  EXPECT_GT(animation->currentFrame(), 1);
  loop_.advanceFrames(animation->totalFrames() - 4);  // its last frame, before the tick has ended
  EXPECT_EQ(animation->currentFrame(), 1);
  EXPECT_FALSE(animation->isPlaying());
  settle(p);
  for (int round = 3; round <= 4; ++round) {
    tap(answer(p, true));
    settle(p);
  }
  EXPECT_EQ(c20->ownHooks(), 0u);
  p->again();
  EXPECT_EQ(c20->ownHooks(), 1u);
  tap(named(p->uiClip(), "exit_btn"));
  EXPECT_TRUE(p->isClosed());
  EXPECT_EQ(c20->ownHooks(), 0u);
}

// The two-prompt practices ask each prompt twice a play and judge by the prompt, not the side.
TEST_F(PicturePracticesTest, TwoPromptPracticesAskEachPromptTwice) {
  for (const auto& [name, make] : std::vector<std::pair<const char*, Maker>>{
           {"21 A", maker<course21::PracticeAUI>()}, {"28 C", maker<course28::PracticeCUI>()}}) {
    SCOPED_TRACE(name);
    auto p = make(*this);
    std::map<std::string, int> asked;
    play(p, {}, [&] { ++asked[tip(p)]; });
    EXPECT_EQ(asked.size(), 2u);
    for (const auto& [text, times] : asked) EXPECT_EQ(times, 2) << text;
    p->exit();
  }
}

}  // namespace
