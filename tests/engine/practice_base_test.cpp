// The practice base on the sample course's practice: rounds, scores, one answer a round, the
// clock, the feedback sounds, effect clips, replay, exit and the global close.
#include "engine_fixture.hpp"

#include "com/event/UIEvent.hpp"

namespace enginetest {
namespace {

// The listeners set in open() count completions and exits across all practices a test opens, so a
// test that opens several resets the counters in between.
class PracticeBaseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    login();
  }
  // Listens before the loop is pumped, so no event of the practice can be missed.
  std::shared_ptr<SamplePractice> open(unsigned rounds, std::optional<std::string> rightUrl = std::nullopt) {
    auto p = rt::make<SamplePractice>(rounds, std::move(rightUrl));
    p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event& e) {
      ++completions_;
      completedAt_ = loop_.nowMs();
      // The pointer form of any_cast gives null for another type instead of throwing, and result_
      // then keeps its earlier value.
      if (auto* r = std::any_cast<PracticeResult>(&e.data)) result_ = *r;
    }));
    p->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "exit", [this](rt::Event&) { ++exits_; }));
    EXPECT_TRUE(pumpUntil([&] { return p->isBuilt(); })) << "the practice never showed";
    return p;
  }
  int completions_ = 0, exits_ = 0;
  int64_t completedAt_ = 0;
  PracticeResult result_;
};

TEST_F(PracticeBaseTest, ScoreGrowsByTheRoundShareAndOnlyAHundredPasses) {
  struct Case {
    unsigned rounds;
    std::vector<bool> answers;
    std::vector<unsigned> shown;
    unsigned score;
  };
  // A round is worth 100 divided by the rounds, rounded down: three rounds give 33 each and end at
  // 99. A wrong answer shows no score, so four answers with one wrong leave three entries.
  const Case cases[] = {
      {4, {true, true, true, true}, {25, 50, 75, 100}, 100},
      {3, {true, true, true}, {33, 66, 99}, 99},
      {4, {true, false, true, true}, {25, 50, 75}, 75},
      {5, {false, false, false, false, false}, {}, 0},
  };
  for (const auto& c : cases) {
    completions_ = 0;
    auto p = open(c.rounds);
    for (bool a : c.answers) answer(p, a);
    EXPECT_EQ(completions_, 1) << c.rounds << " rounds";
    EXPECT_EQ(p->shownScores, c.shown);
    EXPECT_EQ(result_.score, c.score);
    EXPECT_EQ(p->clears, 1);  // practiceClear before completion
    p->exit();
  }
}

TEST_F(PracticeBaseTest, OneAnswerARoundAndInputClosedWhileTheOutcomePlays) {
  auto p = open(4);
  auto rightBtn = find(p->uiClip(), "right_btn");
  // A bare click, unlike answer(), returns while the outcome is still playing, which is the state
  // examined here.
  click(rightBtn);
  EXPECT_FALSE(p->uiClip()->mouseEnabled());
  EXPECT_FALSE(p->uiClip()->mouseChildren());
  // A real second tap meets closed input; a dispatched one is not judged either.
  stage_->pointerDown(460, 520);
  stage_->pointerUp(460, 520);
  click(rightBtn);
  // Exit is closed during the outcome as well, so exits_ stays 0.
  click(find(p->uiClip(), "exit_btn"));
  EXPECT_EQ(p->score(), 25u);
  EXPECT_EQ(exits_, 0);
  ASSERT_TRUE(framesUntil([&] { return !p->outcomePlaying(); }, 120));
  EXPECT_TRUE(p->uiClip()->mouseChildren());
  EXPECT_EQ(p->currentRound(), 2u);
  // A click on no answer is ignored and leaves the round open.
  click(find(p->uiClip(), "picture"));
  EXPECT_FALSE(p->outcomePlaying());
  EXPECT_EQ(p->currentRound(), 2u);
}

TEST_F(PracticeBaseTest, TimeRunsFromTheFirstRoundToTheLastOutcomesEnd) {
  auto p = open(4);
  // The clock starts when the practice shows, so the 1500 ms of thinking belong to the result,
  // which must match the measured span exactly.
  const int64_t start = loop_.nowMs();
  loop_.advance(1500);  // the child thinks before the first answer
  for (int k = 0; k < 4; ++k) answer(p, true);
  ASSERT_EQ(completions_, 1);
  EXPECT_GT(completedAt_ - start, 1500);
  EXPECT_DOUBLE_EQ(result_.time, static_cast<double>(completedAt_ - start));
  // The snapshot stands in for the art.
  EXPECT_TRUE(GlobalData::backgroundBitmap && GlobalData::backgroundBitmap->parent() == root_.get());
}

TEST_F(PracticeBaseTest, AgainStartsAFreshPlayWithTheEffectHookedAnew) {
  auto p = open(4);
  // Only the second answer is wrong, so three rounds of 25 give 75.
  for (int k = 0; k < 4; ++k) answer(p, k != 1);
  ASSERT_EQ(result_.score, 75u);
  // The ten seconds between the plays must not be counted in the second play's time.
  loop_.advance(10000);
  p->again();
  EXPECT_EQ(p->score(), 0u);
  EXPECT_EQ(p->currentRound(), 1u);
  EXPECT_EQ(p->inits, 2);
  const int64_t start = loop_.nowMs();
  for (int k = 0; k < 4; ++k) answer(p, true);  // the end labels end rounds again
  EXPECT_EQ(completions_, 2);
  EXPECT_EQ(result_.score, 100u);
  EXPECT_DOUBLE_EQ(result_.time, static_cast<double>(completedAt_ - start));
}

TEST_F(PracticeBaseTest, AnEffectRegisteredEveryRoundIsHookedOnce) {
  auto p = rt::make<SamplePractice>(4);
  p->registerEveryRound = true;
  p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event&) { ++completions_; }));
  ASSERT_TRUE(pumpUntil([&] { return p->isBuilt(); }));
  // Counted before the first answer, so a script booked again in a later round would raise the
  // number.
  const auto scripts = p->bookedScriptCount();
  for (int k = 0; k < 3; ++k) answer(p, true);
  EXPECT_EQ(p->effectCount(), 1u);
  EXPECT_EQ(p->bookedScriptCount(), scripts);
  answer(p, true);
  // An effect hooked twice would end two rounds per outcome and complete the practice too early.
  EXPECT_EQ(completions_, 1);  // one round end per outcome: no round was skipped
}

// Without a clip there is no end label to close the round, so the practice must move on by itself
// and still count each answer.
TEST_F(PracticeBaseTest, AnAnswerWithoutAnEffectClipStillEndsItsRound) {
  auto p = rt::make<SamplePractice>(4);
  p->noEffect = true;
  p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event&) { ++completions_; }));
  ASSERT_TRUE(pumpUntil([&] { return p->isBuilt(); }));
  for (int k = 0; k < 4; ++k) answer(p, true);
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(p->score(), 100u);
}

TEST_F(PracticeBaseTest, FeedbackSoundsAreDrawnFromTheSharedFourOrThePracticesOwn) {
  // round(r * 3): 0 and 3 at the ends, 1 and 2 in the middle.
  const std::pair<double, const char*> draws[] = {{0.15, "$rightSound0"}, {0.45, "$rightSound1"}, {0.55, "$rightSound2"},
                                                  {0.95, "$rightSound3"}};
  // Ten rounds leave room for the five answers below without completing the practice.
  auto p = open(10);
  for (const auto& [r, id] : draws) {
    // The value is copied into the lambda by name because C++17 does not let a lambda capture a
    // structured binding directly. 0.45 gives 1.35 and sound 1; 0.55 gives 1.65 and sound 2.
    loop_.setRandomSource([r = r] { return r; });
    answer(p, true);
    EXPECT_EQ(p->lastRightSoundId(), id) << r;
  }
  // The source still returns 0.95, so the wrong sound is number 3 as well.
  answer(p, false);
  EXPECT_EQ(p->lastWrongSoundId(), "$wrongSound3");
  p->exit();

  auto own = open(4, Mark::PNAME_LIB + "/mp3/practicePass1.mp3");
  answer(own, true);
  EXPECT_EQ(own->lastRightSoundId(), "$rightSound");
  answer(own, false);
  // The prefix has 11 characters and the full id 12, so exactly one character follows it, as in
  // the shared set.
  EXPECT_EQ(own->lastWrongSoundId().substr(0, 11), "$wrongSound");
  EXPECT_EQ(own->lastWrongSoundId().size(), 12u);  // the shared wrong sounds stay
}

TEST_F(PracticeBaseTest, ExitButtonClosesWithoutScoringAndGlobalCloseSkipsPracticeClear) {
  auto p = open(4);
  answer(p, true);
  // Set to the web root beforehand, so that the return to the local root on exit can be seen.
  Mark::PNAME_MODULE = GlobalData::webModule;
  const int judged = p->clicks;
  click(find(p->uiClip(), "exit_btn"));
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(p->clicks, judged);  // the exit never reached the answer judge
  EXPECT_EQ(p->clears, 1);
  EXPECT_EQ(p->removes, 1);
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::localModule);
  EXPECT_FALSE(p->uiClip()->parent());

  exits_ = 0;
  auto q = open(4);
  Mark::PNAME_MODULE = GlobalData::webModule;
  // The global close removes the practice but skips practiceClear and leaves the module root
  // alone. One exit in total also shows that p, already closed but still held, does not answer
  // again.
  GlobalData::EventOBJ->dispatch("0x0002");
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(q->clears, 0);
  EXPECT_EQ(q->removes, 1);
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);
}

}  // namespace
}  // namespace enginetest
