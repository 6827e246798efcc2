// The game shell, driven through game 1 (and games 2 and 4 where a difficulty menu is needed):
// menus, countdown, pause, leaving, the score upload, the result panel and the ranking board
// against the embedded learning service.
#include "game_fixture.hpp"

#include "com/module/durudo/gameModule/Game1UI.hpp"
#include "com/module/durudo/gameModule/Game2UI.hpp"
#include "com/module/durudo/gameModule/Game4UI.hpp"
#include "com/module/durudo/gameModule/Prey.hpp"
#include "rt/display/display_events.hpp"

namespace {

using gametest::GameTest;

// Game 1 serves as the plainest way into the shared shell: panels come and go on the game's clip,
// the countdown runs on the loop's time, and scores and rankings pass through a proxy that counts,
// delays or breaks requests.
class ShellTest : public GameTest {};

TEST_F(ShellTest, StartMenuHelpAndPlayPanels) {
  auto g = open<Game1UI>();
  EXPECT_EQ(root_->getChildIndex(park_.get()), -1) << "the park stays beneath until the game closes";
  EXPECT_TRUE(on(g, "gameStart_mc"));
  for (const char* off : {"exit_btn", "zttc_mc", "gameOver_mc", "phb_mc", "help_mc"}) EXPECT_FALSE(on(g, off)) << off;
  // The horn's frame tells the state of the music: 2 is on and 1 is off.
  EXPECT_EQ(panel(g, "horn")->currentFrame(), 2) << "music on from the start";

  // Help takes the start menu's place rather than covering it, so its return button has to bring
  // the menu back. Its play button starts play directly.
  click(in(g, "gameStart_mc", "help_btn"));
  EXPECT_FALSE(on(g, "gameStart_mc"));
  EXPECT_TRUE(onTop(g, "help_mc"));
  click(in(g, "help_mc", "return_btn"));
  EXPECT_TRUE(onTop(g, "gameStart_mc"));
  EXPECT_FALSE(on(g, "help_mc"));

  click(in(g, "gameStart_mc", "help_btn"));
  click(in(g, "help_mc", "play_btn"));
  EXPECT_FALSE(on(g, "help_mc"));
  EXPECT_TRUE(on(g, "exit_btn"));
  EXPECT_TRUE(g->timer()->running());
  EXPECT_EQ(textOf(g->uiClip(), "djs_txt"), "60");
}

TEST_F(ShellTest, CountdownEndsPlayOnceAtZeroAndNeverGoesBelow) {
  auto g = play<Game1UI>();
  // Stops a second short, so that the end is seen to come with the last tick and not before.
  seconds(59);
  EXPECT_EQ(countdown(g), "1");
  EXPECT_FALSE(g->playEnded());
  seconds(1);
  EXPECT_EQ(countdown(g), "0");
  EXPECT_TRUE(g->playEnded());
  EXPECT_FALSE(g->timer()->running());
  ASSERT_TRUE(resultShown(g));
  // A tick that still arrives (the timer restarted by a stray resume) neither counts nor ends twice.
  g->timer()->start();
  seconds(3);
  EXPECT_EQ(countdown(g), "0");
  // Time for a second upload to arrive, had the stray ticks ended play again.
  pumpFor(50);
  EXPECT_EQ(uploads(), 1u);
}

TEST_F(ShellTest, UploadBodyAndResultPanelFromTheService) {
  auto g = play<Game1UI>();
  seconds(60);
  ASSERT_TRUE(resultShown(g));
  const auto sent = proxy_->seen("Usergame");
  ASSERT_EQ(sent.size(), 1u);
  // Compared as a whole, down to the blank after the closing root tag, so any change to the text
  // that is sent fails here. Nothing was answered, hence the score of 0.
  EXPECT_EQ(sent[0].body, "<?xml version=\"1.0\" encoding=\"utf-8\" ?><root name=\"Usergame\"><Uid>" +
                              std::to_string(uid_) + "</Uid><Gameid>1001</Gameid><Score>0</Score></root> ");
  EXPECT_FALSE(on(g, "exit_btn")) << "the pause button goes with the result";
  EXPECT_TRUE(onTop(g, "gameOver_mc"));
  auto over = panel(g, "gameOver_mc");
  EXPECT_EQ(textOf(over, "fs_txt"), "0");
  EXPECT_EQ(textOf(over, "cj_txt"), "0");
  EXPECT_FALSE(textOf(over, "time_txt").empty());
  EXPECT_EQ(service_->core().store().gameScores(uid_, 1001), (std::vector<long long>{0}));
  // First score: the first badge plays and the others rest on frame 1.
  loop_.advanceFrames(20);
  EXPECT_EQ(over->getChild<rt::MovieClip>("jr_mc")->currentFrame(), over->getChild<rt::MovieClip>("jr_mc")->totalFrames());
  EXPECT_EQ(over->getChild<rt::MovieClip>("pjl_mc")->currentFrame(), 1);
  EXPECT_EQ(over->getChild<rt::MovieClip>("wr_mc")->currentFrame(), 1);
  auto sparkle = over->getChild<rt::MovieClip>("jr_mc")->getChild<rt::MovieClip>("xg_mc");
  // The sparkle inside the badge has to come to rest as well: it stops at frame 15 and does not
  // loop.
  EXPECT_EQ(sparkle->currentFrame(), 15);
  EXPECT_FALSE(sparkle->isPlaying());
}

// Play again keeps going without the start menu; the service's Topinfo picks the badge.
TEST_F(ShellTest, PlayAgainAndTheBadgeOfEachTopinfo) {
  auto g = play<Game1UI>();
  struct Round {
    int rights;
    const char* badge;
  };
  auto over = panel(g, "gameOver_mc");
  bool first = true;
  // The scores 1, 2 and 1 make the three cases: a first score, one that beats the best, and one
  // that falls short of it. The rounds build on each other's stored scores, so their order
  // matters.
  for (auto r : {Round{1, "jr_mc"}, Round{2, "pjl_mc"}, Round{1, "wr_mc"}}) {
    if (!first) {
      click(in(g, "gameOver_mc", "return_btn"));
      EXPECT_FALSE(on(g, "gameStart_mc"));
      EXPECT_TRUE(on(g, "exit_btn"));
      EXPECT_EQ(countdown(g), "60");
      EXPECT_EQ(g->scores(), 0u);
    }
    first = false;
    for (int k = 0; k < r.rights; ++k) {
      // The right button is asked for anew each time, because the question changes. The frames
      // that follow play out the right reaction, so that the next press meets a new question.
      click(in(g, "jsq_mc", g->rightButtons().front()));
      loop_.advanceFrames(Game1UI::kRightLast - Game1UI::kRightFirst + 1);
    }
    seconds(60);
    ASSERT_TRUE(resultShown(g)) << r.badge;
    loop_.advanceFrames(12);
    // A badge that plays has left frame 1. Comparing the two conditions checks the chosen badge
    // and the two resting ones in the same line.
    for (const char* b : {"jr_mc", "pjl_mc", "wr_mc"})
      EXPECT_EQ(over->getChild<rt::MovieClip>(b)->currentFrame() > 1, std::string(b) == r.badge) << r.badge << " " << b;
    EXPECT_EQ(textOf(over, "fs_txt"), std::to_string(r.rights));
  }
  // The panel shows the best of the three rounds, not the last, while the service keeps all three
  // in order.
  EXPECT_EQ(textOf(over, "cj_txt"), "2");
  EXPECT_EQ(service_->core().store().gameScores(uid_, 1001), (std::vector<long long>{1, 2, 1}));
}

TEST_F(ShellTest, PauseFreezesAndResumeGoesOn) {
  auto g = play<Game1UI>();
  seconds(5);
  click(g->panelNamed("exit_btn"));
  EXPECT_TRUE(onTop(g, "zttc_mc"));
  EXPECT_FALSE(g->timer()->running());
  auto key = in<rt::InteractiveObject>(g, "jsq_mc", "jia_btn");
  // The keys are switched off along with the timer, or the child could go on answering while the
  // countdown stands still.
  EXPECT_FALSE(key->mouseEnabled());
  seconds(10);
  EXPECT_EQ(countdown(g), "55");
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_FALSE(on(g, "zttc_mc"));
  EXPECT_TRUE(key->mouseEnabled());
  seconds(2);
  EXPECT_EQ(countdown(g), "53");
}

// A finished round waits for its result; the dialog's resume must not restart it.
TEST_F(ShellTest, FinishedRoundCannotBeResumedFromTheDialog) {
  // The reply is held back to open a gap between the end of play and the result, in which the
  // pause button can still be pressed.
  proxy_->delay("Usergame", {400});
  auto g = play<Game1UI>();
  seconds(60);
  ASSERT_TRUE(g->playEnded());
  ASSERT_TRUE(on(g, "exit_btn")) << "the pause button stays until the reply";
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_FALSE(g->timer()->running());
  // Resuming usually turns the keys back on; after the end they stay off, so no points can be
  // added to a score already sent.
  EXPECT_FALSE(in<rt::InteractiveObject>(g, "jsq_mc", "jia_btn")->mouseEnabled());
  seconds(3);
  EXPECT_EQ(countdown(g), "0");
  ASSERT_TRUE(resultShown(g));
  EXPECT_FALSE(on(g, "zttc_mc"));
  EXPECT_EQ(uploads(), 1u);
}

// The service refuses the upload (no session for that child): the error popup, no result panel; the
// pause button stays, and its dialog only lets the child leave.
TEST_F(ShellTest, RejectedUploadShowsNoResultAndTheChildLeavesByTheDialog) {
  auto g = play<Game1UI>();
  // Changed once play is under way, so the game opens normally and the upload alone names a child
  // without a session.
  GlobalData::UID = "987654";
  seconds(60);
  // The result can only be ruled out once the request is over. The short pump after it gives a
  // panel that came late the time to show.
  ASSERT_TRUE(pumpUntil([&] { return !g->resourceLoader()->batchRunning(); }));
  pumpFor(50);
  EXPECT_FALSE(on(g, "gameOver_mc"));
  EXPECT_TRUE(on(g, "exit_btn"));
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_FALSE(g->timer()->running());
  EXPECT_EQ(countdown(g), "0");
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "exit_btn"));
  EXPECT_TRUE(g->isClosed());
  EXPECT_EQ(park_->parent(), root_.get());
}

TEST_F(ShellTest, EveryWayOutClosesTheGameAndStopsItsTimer) {
  struct Way {
    const char* name;
    std::function<void(const std::shared_ptr<Game1UI>&)> leave;
  };
  // Each way begins at the start menu of a newly opened game and ends with it closed. An assertion
  // inside one returns from that function only, so the checks below run in any case.
  const std::vector<Way> ways{
      {"start menu", [](auto& g) { click(in(g, "gameStart_mc", "return_btn")); }},
      {"quit midway",
       [](auto& g) {
         click(in(g, "gameStart_mc", "play_btn"));
         click(g->panelNamed("exit_btn"));
         click(in(g, "zttc_mc", "exit_btn"));
       }},
      {"result panel",
       [this](auto& g) {
         click(in(g, "gameStart_mc", "play_btn"));
         seconds(60);
         ASSERT_TRUE(resultShown(g));
         click(in(g, "gameOver_mc", "exit_btn"));
       }},
      {"global close",
       [](auto& g) {
         click(in(g, "gameStart_mc", "play_btn"));
         GlobalData::EventOBJ->dispatch("0x0002");
       }},
  };
  for (const auto& w : ways) {
    // The global close leaves the park off the root, so a way that follows it needs the park put
    // back first.
    if (!park_->parent()) root_->addChild(park_);
    auto g = open<Game1UI>();
    w.leave(g);
    EXPECT_TRUE(g->isClosed()) << w.name;
    // A closed game may have given up its clip, which counts as being off the screen.
    EXPECT_EQ(g->uiClip() ? g->uiClip()->parent() : nullptr, nullptr) << w.name;
    // The park returns after each way but the global close, so the two conditions must agree.
    EXPECT_EQ(park_->parent() == root_.get(), std::string(w.name) != "global close") << w.name;
    EXPECT_FALSE(g->timer()->running()) << w.name;
    EXPECT_FALSE(g->countdownAttached()) << w.name;
    // A frame script still booked after closing could call into a game that is gone.
    EXPECT_EQ(g->bookedScriptCount(), 0u) << w.name;
  }
}

TEST_F(ShellTest, MusicSwitchTurnsOffAndRestartsFromTheBeginning) {
  auto g = open<Game1UI>();
  auto horn = panel(g, "horn");
  click(horn);
  EXPECT_EQ(horn->currentFrame(), 1);
  click(horn);
  EXPECT_EQ(horn->currentFrame(), 2);
}

TEST_F(ShellTest, DifficultyIsSharedAcrossGamesAndKeptByPlay) {
  auto g4 = open<Game4UI>();
  click(in(g4, "gameStart_mc", "ndxz_btn"));
  EXPECT_TRUE(onTop(g4, "ndxz_mc"));
  // Returning from the menu chooses nothing, so the state stays as empty as the fixture's reset
  // left it. Picking an entry sets it and starts play at once.
  click(in(g4, "ndxz_mc", "return_btn"));
  EXPECT_TRUE(onTop(g4, "gameStart_mc"));
  EXPECT_EQ(AbstractGame::state(), "");
  click(in(g4, "gameStart_mc", "ndxz_btn"));
  click(in(g4, "ndxz_mc", "jia"));
  EXPECT_EQ(AbstractGame::state(), "jia");
  EXPECT_TRUE(on(g4, "exit_btn"));
  EXPECT_EQ(panel(g4, "fh_mc")->currentFrame(), 1);
  click(g4->panelNamed("exit_btn"));
  click(in(g4, "zttc_mc", "exit_btn"));

  root_->addChild(park_);
  // play() uses the plain play button and never opens the difficulty menu, so the plus signs below
  // can come only from the choice made in game 4.
  auto g2 = play<Game2UI>();
  for (int k = 0; k < 20; ++k) {
    const std::string q = textOf(g2->uiClip(), "tm_txt");
    EXPECT_NE(q.find('+'), std::string::npos) << q;
    for (const auto& bat : g2->liveBats())
      if (bat->getAnswer() == g2->rightAnswer()) {
        click(bat);
        // The click may change the list of live bats, so the loop over it ends right there. The
        // right bat also brings on the next question to check.
        break;
      }
  }
}

// Twelve children with scores: two pages of ten and two.
TEST_F(ShellTest, BoardPagesThroughRealRows) {
  // Each login makes that child the current account, which the upload then counts for. The scores
  // run from 10 to 120, so all twelve places are distinct.
  for (int k = 1; k <= 12; ++k) {
    login("kid" + std::to_string(k));
    upload(k * 10, 1001);
  }
  // Sent as the twelfth child, the last to log in, whose best stays 120. Were the later score to
  // replace it, the first row would be wrong.
  upload(5, 1001);  // a lower later score keeps the child's best
  login("child");
  auto g = open<Game1UI>();
  auto board = panel(g, "phb_mc");
  auto row = [&](int k) { return board->getChild<rt::DisplayObjectContainer>("p" + std::to_string(k) + "_mc"); };
  auto pageMc = board->getChild<rt::MovieClip>("mc_mc");
  // Waits for an exact number of ranking requests since the test began and for the loader to
  // finish, so the rows are read after their reply. One request too many makes it fail.
  auto waitRows = [&](std::size_t requests) {
    return pumpUntil([&] { return proxy_->seen("GamePaihang").size() == requests && !g->resourceLoader()->batchRunning(); });
  };

  click(in(g, "gameStart_mc", "ph_btn"));
  EXPECT_TRUE(onTop(g, "phb_mc"));
  EXPECT_TRUE(on(g, "gameStart_mc")) << "the board opens over the start menu";
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(row(k)->visible()) << "rows wait for the reply: " << k;
  ASSERT_TRUE(waitRows(1));
  EXPECT_EQ(g->pageNum(), 2u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(row(k)->visible()) << k;
    EXPECT_EQ(textOf(row(k), "nc"), "宝宝") << k;  // the service's default display name
    EXPECT_FALSE(textOf(row(k), "rq").empty()) << k;
    // Highest first: row 0 shows 120 and row 9 shows 30, which leaves 20 and 10 for the second
    // page.
    EXPECT_EQ(textOf(row(k), "cj"), std::to_string((12 - k) * 10)) << k;
  }
  const auto body = proxy_->seen("GamePaihang")[0].body;
  EXPECT_NE(body.find("<Page>1</Page><Uid>" + std::to_string(uid_) + "</Uid><Gameid>1001</Gameid>"), std::string::npos) << body;

  // s_btn goes back a page and x_btn forward. The short pump gives a request that should not be
  // sent the time to reach the proxy.
  click(in(g, "phb_mc", "s_btn"));
  pumpFor(30);
  EXPECT_EQ(proxy_->seen("GamePaihang").size(), 1u) << "no page before the first";

  click(in(g, "phb_mc", "x_btn"));
  // The page clip moves with the click, before the reply is in.
  EXPECT_EQ(pageMc->currentFrame(), 2);
  ASSERT_TRUE(waitRows(2));
  EXPECT_EQ(g->page(), 2u);
  EXPECT_EQ(textOf(row(0), "cj"), "20");
  EXPECT_EQ(textOf(row(1), "cj"), "10");
  // The eight rows that the second page does not fill must be hidden again, or they would still
  // show children from the first page.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(row(k)->visible(), k < 2) << k;

  click(in(g, "phb_mc", "x_btn"));
  pumpFor(30);
  EXPECT_EQ(proxy_->seen("GamePaihang").size(), 2u) << "no page after the last";

  click(in(g, "phb_mc", "s_btn"));
  ASSERT_TRUE(waitRows(3));
  EXPECT_EQ(g->page(), 1u);
  EXPECT_EQ(pageMc->currentFrame(), 1);
  EXPECT_TRUE(row(9)->visible());

  // Closing from page 2 is what makes the reset visible: the page goes back to 1, and the fifth
  // request, at index 4, asks for page 1 again.
  click(in(g, "phb_mc", "x_btn"));
  ASSERT_TRUE(waitRows(4));
  click(in(g, "phb_mc", "return_btn"));
  EXPECT_FALSE(on(g, "phb_mc"));
  EXPECT_EQ(g->page(), 1u);
  EXPECT_EQ(pageMc->currentFrame(), 1);
  click(in(g, "gameStart_mc", "ph_btn"));
  ASSERT_TRUE(waitRows(5));
  EXPECT_NE(proxy_->seen("GamePaihang")[4].body.find("<Page>1</Page>"), std::string::npos);
}

TEST_F(ShellTest, RejectedOrBrokenRankingLeavesRowsHidden) {
  auto g = open<Game1UI>();
  // Spoils one reply, the first, so the board opens without learning how many pages there are.
  proxy_->breakNext("GamePaihang", 1);
  click(in(g, "gameStart_mc", "ph_btn"));
  pumpFor(200);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(find(panel(g, "phb_mc"), "p" + std::to_string(k) + "_mc")->visible()) << k;
  EXPECT_EQ(g->pageNum(), 0u);
  // With a page count of 0 there is no page to go on to, so the click must not even send a
  // request.
  click(in(g, "phb_mc", "x_btn"));
  pumpFor(30);
  EXPECT_EQ(proxy_->seen("GamePaihang").size(), 1u) << "no pages known: next does nothing";
}

}  // namespace
