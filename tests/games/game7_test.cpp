// Game 7, question bubbles: the keypad and the entry, bursting on submit, bubbles out of view or
// bursting, misses and lamps, the countdown's end, pause and leaving with the keypad.
#include "game_fixture.hpp"

#include <map>

#include "com/core/OpenScreens.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/gameModule/Bubble.hpp"
#include "com/module/durudo/gameModule/Game7UI.hpp"

namespace {

using gametest::GameTest;

// Typing goes through three parts: the keypad's clip holds the keys, wb_txt on the game's clip
// receives them once it has been tapped, and btn submits. The bubbles fall by themselves
// meanwhile, so tests that need a steady scene place them by hand and call step() directly.
class Game7Test : public GameTest {
 protected:
  std::shared_ptr<Game7UI> start(const std::string& difficulty = "") {
    auto g = open<Game7UI>();
    // The keypad loads apart from the game, so a built game may not have it yet. key() searches
    // the keypad's clip, hence the wait before play starts.
    EXPECT_TRUE(pumpUntil([&] { return g->keyboard() && g->keyboard()->ui(); })) << "the keypad never loaded";
    if (difficulty.empty()) {
      click(in(g, "gameStart_mc", "play_btn"));
    } else {
      click(in(g, "gameStart_mc", "ndxz_btn"));
      click(in(g, "ndxz_mc", difficulty));
    }
    return g;
  }
  static std::shared_ptr<rt::TextField> entry(const std::shared_ptr<Game7UI>& g) {
    return find<rt::TextField>(g->uiClip(), "wb_txt");
  }
  // The digit must lie between '0' and '9', as it indexes the words: '4' gives index 4 and so the
  // button four_jpbtn.
  void key(const std::shared_ptr<Game7UI>& g, char digit) {
    static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    click(find(g->keyboard()->ui(), std::string(words[digit - '0']) + "_jpbtn"));
  }
  // The tap comes first because keys go nowhere until the entry is the keypad's target. Nothing is
  // cleared here: the digits add to what the entry already holds, and tests rely on a submit
  // having emptied it.
  void type(const std::shared_ptr<Game7UI>& g, const std::string& digits) {
    click(entry(g));
    for (char c : digits) key(g, c);
  }
  void submit(const std::shared_ptr<Game7UI>& g) { click(find(g->uiClip(), "btn")); }
  // Every bubble in view, high enough not to reach the bottom soon.
  static void bringIntoView(const std::shared_ptr<Game7UI>& g) {
    // A submit bursts only bubbles in view, so vis() is asserted after a step at the new height. A
    // failure returns from this helper, not from the calling test.
    for (const auto& b : g->bubbles()) {
      b->setY(100);
      b->step();
      ASSERT_TRUE(b->vis());
    }
  }
};

TEST_F(Game7Test, TheKeypadJoinsTheGameBelowTheBubblesAndTypesOnlyAfterTheEntryIsTapped) {
  auto g = start();
  EXPECT_EQ(g->gameId(), 1007u);
  auto pad = g->keyboard()->ui();
  ASSERT_EQ(pad->parent(), g->uiClip().get()) << "the keypad is part of the game";
  ASSERT_EQ(g->bubbles().size(), Game7UI::kBubbles);
  // A higher child index lies further in front, so the bubbles pass over the keypad and are not
  // hidden behind it.
  for (const auto& b : g->bubbles())
    EXPECT_GT(g->uiClip()->getChildIndex(b.get()), g->uiClip()->getChildIndex(pad.get()));
  EXPECT_EQ(countdown(g), "100");
  key(g, '5');
  EXPECT_EQ(entry(g)->text(), "") << "no key before the entry is tapped";
  type(g, "42");
  EXPECT_EQ(entry(g)->text(), "42");
  auto cursor = find(g->uiClip(), "cursor_mc");
  // The cursor stands 2 beyond the text, counting 26 for each digit from the entry's left edge: 54
  // for "42".
  EXPECT_DOUBLE_EQ(cursor->x(), entry(g)->localToGlobal({0, 0}).x + 26 * 2 + 2);
  submit(g);
  EXPECT_EQ(entry(g)->text(), "") << "emptied after a submit";
  EXPECT_DOUBLE_EQ(cursor->x(), Game7UI::kCursorRestX);
  EXPECT_DOUBLE_EQ(cursor->y(), Game7UI::kCursorRestY);
  // Pressed without a new tap, unlike in type(): a submit empties the entry but does not release
  // it.
  key(g, '7');
  EXPECT_EQ(entry(g)->text(), "7") << "the entry stays the keypad's target";
}

TEST_F(Game7Test, ASubmitBurstsEveryBubbleInViewWithTheAnswerForAPointEach) {
  // Division answers are 0 to 9: ten bubbles nearly always share one.
  auto g = start("chu");
  bringIntoView(g);
  std::map<unsigned, int> count;
  for (const auto& b : g->bubbles()) ++count[b->answer()];
  // Picks the answer shared by the most bubbles. The comparison is strict and the map sorted, so a
  // tie goes to the smaller answer: with 3, 3, 5, 7 and 7 it is 3, for two points.
  auto most = count.begin();
  for (auto it = count.begin(); it != count.end(); ++it)
    if (it->second > most->second) most = it;
  type(g, "0" + std::to_string(most->first));  // a leading zero changes nothing
  submit(g);
  EXPECT_EQ(g->scores(), static_cast<unsigned>(most->second));
  EXPECT_EQ(textOf(g->uiClip(), "scores_txt"), std::to_string(most->second));
  // Equality checks both directions: bubbles with the answer are bursting, and those with another
  // answer are untouched.
  for (const auto& b : g->bubbles()) EXPECT_EQ(b->burst(), b->answer() == most->first);
  // The same answer again bursts none of the bursting ones a second time.
  type(g, std::to_string(most->first));
  submit(g);
  EXPECT_EQ(g->scores(), static_cast<unsigned>(most->second));
  // An empty entry, or a wrong answer, costs nothing.
  submit(g);
  // Division answers end at 9, so 99 is wrong for every bubble. The lamps below stay on frame 1,
  // as only a bubble reaching the bottom lights one.
  type(g, "99");
  submit(g);
  EXPECT_EQ(g->scores(), static_cast<unsigned>(most->second));
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
}

TEST_F(Game7Test, AnEntryThatIsNoWholeNumberBurstsNothing) {
  auto g = start("cheng");
  bringIntoView(g);
  for (const char* keys : {"a", "point", "b"}) {
    click(entry(g));
    click(find(g->keyboard()->ui(), std::string(keys) + "_jpbtn"));
    // An empty entry bursts nothing anyway, so the key must have typed something for the submit to
    // test how the text is read. Taken as 0, it would burst the bubbles whose answer is 0.
    ASSERT_FALSE(entry(g)->text().empty());
    submit(g);
    EXPECT_EQ(entry(g)->text(), "");
  }
  EXPECT_EQ(g->scores(), 0u) << "not even the bubbles whose answer is 0";
  for (const auto& b : g->bubbles()) EXPECT_FALSE(b->burst());
}

TEST_F(Game7Test, ABubbleNotYetInViewCannotBeBurst) {
  auto g = start("cheng");
  const auto& b = g->bubbles().front();
  b->setY(-400);
  ASSERT_FALSE(b->vis());
  type(g, std::to_string(b->answer()));
  // The answer is right for this bubble, so being out of view is all that protects it. The score
  // is not checked, because a bubble in view may share the answer and burst.
  submit(g);
  EXPECT_FALSE(b->burst());
}

TEST_F(Game7Test, ABurstingBubbleStaysPutAndStartsAgainAtTheTopWhenItsBurstEnds) {
  auto g = start();
  bringIntoView(g);
  const auto& b = g->bubbles().front();
  type(g, std::to_string(b->answer()));
  submit(g);
  ASSERT_TRUE(b->burst());
  b->setY(Bubble::kBottomLine);  // even at the bottom line
  const double y = b->y();
  // Stops just short of the burst's end, so the position is checked after nearly all of it; the
  // two frames further down carry it over the end. The other bubbles started from y 100 and are
  // still far from the bottom, which the lamp check needs.
  loop_.advanceFrames(Bubble::kBurstLast - 26);
  EXPECT_EQ(b->y(), y) << "a bursting bubble does not fall";
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1) << "nor reaches the bottom";
  loop_.advanceFrames(2);
  EXPECT_FALSE(b->burst());
  // At most two steps of fall from the top, at no more than 2 each.
  EXPECT_LE(b->y(), 2 * 2.0);
  EXPECT_TRUE(b->falling());
}

TEST_F(Game7Test, MissesLightLampsTheLastEndsPlayAndBubblesStartAgainAtOnce) {
  auto g = start();
  auto lamps = panel(g, "deng_mc");
  const int last = lamps->totalFrames();
  for (int n = 1; n < last; ++n) {
    const auto& b = g->bubbles()[static_cast<std::size_t>(n)];
    // Half a step above the line, taking y plus the width as the lower edge. With a speed of 2
    // that edge is 1 short of the line before the step and 1 past it afterwards, so a single step
    // is a miss. Only this bubble is stepped, so the lamp must be its doing.
    b->setY(Bubble::kBottomLine - b->width() - b->vy() / 2);
    b->step();
    EXPECT_EQ(lamps->currentFrame(), n + 1);
    // The last miss empties the list that b refers into, so the bubble may be read only after the
    // earlier ones.
    if (n + 1 < last) {
      EXPECT_LE(b->y(), 0) << "back at the top";
      EXPECT_EQ(g->bubbles().size(), Game7UI::kBubbles);
    }
  }
  EXPECT_TRUE(g->playEnded());
  EXPECT_TRUE(g->bubbles().empty());
  EXPECT_FALSE(g->timer()->running());
  // The countdown still had time left, so it was the lamps that ended play.
  EXPECT_NE(countdown(g), "0");
  ASSERT_TRUE(resultShown(g));
  pumpFor(50);
  EXPECT_EQ(uploads(), 1u);
}

TEST_F(Game7Test, TheCountdownsEndFinishesPlayAndPlayAgainBringsTenNewBubbles) {
  auto g = start();
  // The bubbles are held up, so that no miss ends play first.
  for (int s = 0; s < 99; ++s) {
    // Lifted before each second, so that no bubble gets further than one second's fall from here.
    // After 99 of the 100 seconds the countdown must read 1.
    for (const auto& b : g->bubbles()) b->setY(-100);
    seconds(1);
  }
  EXPECT_FALSE(g->playEnded());
  EXPECT_EQ(countdown(g), "1");
  seconds(1);
  EXPECT_TRUE(g->playEnded());
  EXPECT_TRUE(g->bubbles().empty());
  // The empty list alone does not show that the bubbles left the screen, so the clip's children
  // are searched for any that remain.
  for (int k = 0; k < g->uiClip()->numChildren(); ++k)
    EXPECT_EQ(dynamic_cast<Bubble*>(g->uiClip()->getChildAt(k).get()), nullptr) << "no bubble left in the game";
  ASSERT_TRUE(resultShown(g));
  click(in(g, "gameOver_mc", "return_btn"));
  EXPECT_EQ(g->bubbles().size(), Game7UI::kBubbles);
  EXPECT_EQ(countdown(g), "100");
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
  EXPECT_EQ(g->keyboard()->ui()->parent(), g->uiClip().get());
}

TEST_F(Game7Test, PauseStopsAndHidesEveryBubbleUntilResume) {
  auto g = start();
  loop_.advanceFrames(5);
  std::vector<double> ys;
  // Noted after a few frames of play. Both loops below pair these heights with the bubbles by
  // index, so a pause must keep the list's order as well as the positions.
  for (const auto& b : g->bubbles()) ys.push_back(b->y());
  click(g->panelNamed("exit_btn"));
  loop_.advanceFrames(30);
  for (std::size_t k = 0; k < g->bubbles().size(); ++k) {
    EXPECT_FALSE(g->bubbles()[k]->visible());
    EXPECT_EQ(g->bubbles()[k]->y(), ys[k]);
  }
  EXPECT_FALSE(g->timer()->running());
  click(in(g, "zttc_mc", "return_btn"));
  loop_.advanceFrames(1);
  for (std::size_t k = 0; k < g->bubbles().size(); ++k) {
    EXPECT_TRUE(g->bubbles()[k]->visible());
    EXPECT_GT(g->bubbles()[k]->y(), ys[k]);
  }
}

TEST_F(Game7Test, LeavingClosesTheKeypadAndStopsTheBubbles) {
  const std::size_t before = AbstractGUI::openScreenCount();
  auto g = start();
  // A weak pointer, since a shared one would itself keep the keypad alive and expired() could not
  // show that it was let go.
  std::weak_ptr<Keyboard_ui> pad = g->keyboard();
  // Kept beyond the game's list, so that its height can still be read after leaving has cleared
  // the bubbles.
  auto first = g->bubbles().front();
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "exit_btn"));
  loop_.tick();
  EXPECT_EQ(park_->parent(), root_.get());
  EXPECT_FALSE(g->keyboard());
  EXPECT_TRUE(pad.expired()) << "the keypad went with the game";
  EXPECT_EQ(AbstractGUI::openScreenCount(), before);
  const double y = first->y();
  loop_.advanceFrames(30);
  EXPECT_EQ(first->y(), y);
  EXPECT_FALSE(g->timer()->running());
}

TEST_F(Game7Test, LeavingFromTheStartMenuAndAKeypadArrivingAfterPlayStarted) {
  // Straight out of the start menu: no bubbles to clear, the keypad closes too.
  {
    // Opened without start(), which would wait for the keypad: leaving has to work whether or not
    // its art has arrived.
    auto g = open<Game7UI>();
    click(in(g, "gameStart_mc", "return_btn"));
    loop_.tick();
    EXPECT_TRUE(g->isClosed());
    EXPECT_FALSE(g->keyboard());
  }
  // Play started before the keypad's art arrived (from the remote root, which takes a while): the
  // keypad joins the game once it does, below the bubbles, and never stays on the root container.
  GlobalData::tempModule2 = GlobalData::siteRoot + "android/sxmodule";
  auto g = open<Game7UI>();
  ASSERT_FALSE(g->keyboard()->ui()) << "the keypad came too soon for this test";
  click(in(g, "gameStart_mc", "play_btn"));
  ASSERT_TRUE(pumpUntil([&] { return g->keyboard()->ui() != nullptr; }));
  loop_.tick();
  auto pad = g->keyboard()->ui();
  // An index of -1 means that it is not a child of the root.
  EXPECT_EQ(root_->getChildIndex(pad.get()), -1);
  EXPECT_EQ(pad->parent(), g->uiClip().get());
  EXPECT_LT(g->uiClip()->getChildIndex(pad.get()), g->uiClip()->getChildIndex(g->bubbles().front().get()));
}

}  // namespace
