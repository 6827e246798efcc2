// Game 1, operator choice: accepted operators, a round won and lost, the mascot's pacing.
#include "game_fixture.hpp"

#include <map>

#include "com/module/durudo/gameModule/Game1UI.hpp"

namespace {

using gametest::GameTest;

// Operator slot frames of the keys.
int slotFrame(const std::string& key) {
  // Frame 1 is the empty slot, so the operators start at 2. at() throws for a key outside these
  // four, so an empty string from wrongKey() cannot pass unnoticed as a frame.
  static const std::map<std::string, int> frames{{"jia_btn", 2}, {"jian_btn", 3}, {"cheng_btn", 4}, {"chu_btn", 5}};
  return frames.at(key);
}

class Game1Test : public GameTest {
 protected:
  static std::shared_ptr<rt::MovieClip> slot(const std::shared_ptr<Game1UI>& g) { return panel(g, "fh_mc"); }
  // Tries the four keys in a fixed order and returns the first that the current question does not
  // accept. With jia_btn and jian_btn accepted it gives cheng_btn; with all four accepted it would
  // give an empty string.
  static std::string wrongKey(const std::shared_ptr<Game1UI>& g) {
    for (const char* k : {"jia_btn", "jian_btn", "cheng_btn", "chu_btn"})
      if (std::find(g->rightButtons().begin(), g->rightButtons().end(), k) == g->rightButtons().end()) return k;
    return "";
  }
};

TEST(Game1Rules, AcceptedOperatorsOfEachKind) {
  using V = std::vector<std::string>;
  struct Case {
    int kind;
    double a, b, r;
    V accepted;
  };
  // Vectors compare element by element, so the order counts: the kind's own operator comes first,
  // then the other one that gives the same result. 7 and 1 make 7 by multiplying or dividing,
  // while 0 and 0 leave only multiplying, since 0 / 0 has no value.
  for (const auto& c : {Case{1, 7, 1, 7, {"cheng_btn", "chu_btn"}}, Case{1, 0, 5, 0, {"cheng_btn", "chu_btn"}},
                        Case{1, 0, 0, 0, {"cheng_btn"}}, Case{1, 3, 4, 12, {"cheng_btn"}},
                        Case{2, 12, 0, 12, {"jia_btn", "jian_btn"}}, Case{2, 12, 3, 15, {"jia_btn"}},
                        Case{3, 9, 0, 9, {"jian_btn", "jia_btn"}}, Case{3, 9, 4, 5, {"jian_btn"}},
                        Case{4, 0, 3, 0, {"chu_btn", "cheng_btn"}}, Case{4, 8, 1, 8, {"chu_btn", "cheng_btn"}},
                        Case{4, 12, 3, 4, {"chu_btn"}}})
    EXPECT_EQ(Game1UI::accepted(c.kind, c.a, c.b, c.r), c.accepted) << c.kind << ": " << c.a << " " << c.b;
}

TEST_F(Game1Test, RightChoiceScoresAndPausesTheCountdownUntilTheNextQuestion) {
  auto g = play<Game1UI>();
  const std::string key = g->rightButtons().front();
  click(in(g, "jsq_mc", key));
  EXPECT_EQ(g->scores(), 1u);
  EXPECT_EQ(textOf(g->uiClip(), "scores_txt"), "1");
  EXPECT_EQ(slot(g)->currentFrame(), slotFrame(key));
  EXPECT_FALSE(g->countdownAttached());
  click(in(g, "jsq_mc", key));
  EXPECT_EQ(g->scores(), 1u) << "one answer per question";
  // The reaction outlasts a tick of the timer, which neither counts nor sounds.
  for (int f = 0; f < 100 && !g->countdownAttached(); ++f) loop_.advanceFrames(1);
  // The loop above gives up after 100 frames, so a reaction that does not end fails here instead
  // of hanging the run.
  ASSERT_TRUE(g->countdownAttached());
  EXPECT_EQ(countdown(g), "60");
  EXPECT_EQ(slot(g)->currentFrame(), 1) << "a new question with an empty slot";
  seconds(1);
  EXPECT_EQ(countdown(g), "59");
}

TEST_F(Game1Test, WrongChoiceShowsTheOperatorAndTheCountdownGoesOn) {
  auto g = play<Game1UI>();
  const auto accepted = g->rightButtons();
  click(in(g, "jsq_mc", wrongKey(g)));
  EXPECT_EQ(g->scores(), 0u);
  // The slot shows the first accepted operator, not the one that was tapped.
  EXPECT_EQ(slot(g)->currentFrame(), slotFrame(accepted.front()));
  EXPECT_TRUE(g->countdownAttached());
  seconds(1);
  EXPECT_EQ(countdown(g), "59");
  // A whole reaction's length on top of the second already run, so the slot is empty again
  // wherever that second left the mascot.
  loop_.advanceFrames(Game1UI::kWrongLast - Game1UI::kWrongFirst);
  EXPECT_EQ(slot(g)->currentFrame(), 1);
}

TEST_F(Game1Test, PauseInTheReactionFreezesTheMascotAndResumeBringsTheNextQuestion) {
  auto g = play<Game1UI>();
  auto mascot = panel(g, "mascot");
  click(in(g, "jsq_mc", g->rightButtons().front()));
  loop_.advanceFrames(10);
  const int frozenAt = mascot->currentFrame();
  click(g->panelNamed("exit_btn"));
  loop_.advanceFrames(100);
  EXPECT_EQ(mascot->currentFrame(), frozenAt);
  click(in(g, "zttc_mc", "return_btn"));
  // Only the rest of the reaction is left to run, because the 100 paused frames did not move the
  // mascot. Counting from the start of the reaction would overshoot.
  loop_.advanceFrames(Game1UI::kRightLast - frozenAt);
  EXPECT_EQ(slot(g)->currentFrame(), 1);
  EXPECT_TRUE(g->countdownAttached());
}

TEST_F(Game1Test, AReactionEndingAfterTheCountdownShowsAQuestionButTakesNoAnswer) {
  auto g = play<Game1UI>();
  // Answering with one second left makes the countdown reach its end inside the reaction, which
  // then still has to finish.
  seconds(59);
  click(in(g, "jsq_mc", wrongKey(g)));
  seconds(1);
  ASSERT_TRUE(g->playEnded());
  loop_.advanceFrames(Game1UI::kWrongLast - Game1UI::kWrongFirst);
  EXPECT_FALSE(textOf(g->uiClip(), "num1_txt").empty());
  EXPECT_FALSE(in<rt::InteractiveObject>(g, "jsq_mc", "jia_btn")->mouseEnabled());
  EXPECT_EQ(g->scores(), 0u);
}

}  // namespace
