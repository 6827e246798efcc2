// The exam list and the exam screen against the embedded learning service: the list's names and
// paging, a paper answered right (100, the pass panel, the time recorded, the rank shown) and
// one handed in wrong (the failure panel, model answers, try again).
#include <gtest/gtest.h>

#include "com/module/durudo/examModule/AnswerShow_ui.hpp"
#include "com/module/durudo/examModule/ExamModuleUI.hpp"
#include "com/module/durudo/examModule/ExamUI.hpp"
#include "com/module/durudo/examModule/Fail_ui.hpp"
#include "com/module/durudo/examModule/Pass_ui.hpp"
#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "exam/exam_fixture.hpp"

namespace {
using examtest::ExamTest;

// The exam tests open real screens over map_, press named clips and read the outcome back from
// text fields, clip frames and the requests the proxy has seen. ExamScreenTest holds the steps the
// paper tests share: a screen is opened and waited for, clips of the question copy are found by
// names built from the paper, and a whole paper can be filled in from its own answers. Screens and
// panels become ready some time after they are asked for, so tests pump the loop until they are
// built; the exam clock is moved by hand through loop_.
class ExamScreenTest : public ExamTest {
 protected:
  std::shared_ptr<ExamUI> open(int id) {
    auto exam = rt::make<ExamUI>(id, map_);
    // Both conditions matter: the helpers below use paper() and questionCopy() at once. EXPECT
    // does not stop the test, so after a timeout the caller still gets the unfinished screen.
    EXPECT_TRUE(pumpUntil([&] { return exam->isBuilt() && exam->paper(); })) << "paper " << id << " never showed";
    return exam;
  }
  void key(const std::shared_ptr<ExamUI>& e, const std::string& word) { click(find(e->uiClip(), word + "_jpbtn")); }
  void type(const std::shared_ptr<ExamUI>& e, const std::string& text) {
    static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The text must be digits only, since each character is an index into kWords: "07" presses
    // zero_jpbtn, then seven_jpbtn.
    for (char ch : text) key(e, kWords[ch - '0']);
  }
  // Looks in the question copy, the one that takes the answers; the model answers are in
  // answerCopy().
  std::shared_ptr<rt::MovieClip> part(const std::shared_ptr<ExamUI>& e, const std::string& name) {
    return e->questionCopy()->getChild<rt::MovieClip>(name);
  }
  // Drags an object by the pointer so that it lies inside the box at the given offset.
  void dropInto(const std::shared_ptr<rt::DisplayObject>& obj, const std::shared_ptr<rt::DisplayObject>& box,
                double dx) {
    const rt::Point from = obj->localToGlobal({10, 10});
    // The object is held 10 units in from its origin and let go 10 units in from the wanted spot,
    // so its origin lands at (20 + dx, 20) of the box. With dx 140 the pointer ends at (170, 30)
    // in box coordinates.
    const rt::Point to = box->localToGlobal({20 + dx + 10, 20 + 10});
    stage_->pointerDown(from.x, from.y);
    // Moves by quarters of the way; the fourth ends exactly on the target, so the release comes
    // where the last move left the pointer.
    for (int step = 1; step <= 4; ++step)
      stage_->pointerMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    stage_->pointerUp(to.x, to.y);
  }
  // Takes every answer from the parsed paper, so it works for any paper. A topic fills only the
  // lists of its own kind, and the loops over empty lists do nothing.
  void answerAllRight(const std::shared_ptr<ExamUI>& e) {
    for (auto& t : e->paper()->topics) {
      for (auto& b : t.blanks) {
        // The keypad does not say which blank it writes to, so the blank's text field has to be
        // clicked before typing.
        click(part(e, ExamPaper::name(t, b.id))->getChildByName("txt"));
        type(e, b.answer);
      }
      for (auto& g : t.groups)
        for (auto& r : g) {
          click(part(e, ExamPaper::name(t, r.right)));
          click(part(e, ExamPaper::name(t, r.left)));
        }
      // destIndex counts from 0 and names the right option of the choice.
      for (auto& c : t.choices) click(part(e, ExamPaper::option(t, c, c.destIndex)));
      if (t.drags.empty()) continue;
      // The drag section lies below the window: bring it into view as a finger would.
      e->questionCopy()->setY(-1100);
      for (auto& d : t.drags) {
        // Objects for one box are laid side by side at 0, 140, 280 and so on, so that a later one
        // does not land on an earlier one. Objects without isDest stay where they are.
        double dx = 0;
        for (auto& o : d.objects)
          if (o.isDest) {
            dropInto(part(e, ExamPaper::name(t, o.id)), part(e, ExamPaper::name(t, d.box)), dx);
            dx += 140;
          }
      }
      // Back to the starting position, so that the next topic is not answered on a shifted copy.
      e->questionCopy()->setY(0);
    }
  }
  // Requests whose body holds the text (the exam commands' root carries its name spaced out).
  std::size_t sent(const std::string& what) const {
    // Counts requests, not occurrences: a body that holds the text twice still adds one.
    std::size_t n = 0;
    for (auto& s : proxy_->seen())
      if (s.body.find(what) != std::string::npos) ++n;
    return n;
  }
  template <class P>
  std::shared_ptr<P> panelOf(const std::shared_ptr<ExamUI>& e) {
    std::shared_ptr<P> p;
    EXPECT_TRUE(pumpUntil([&] {
      // The cast gives null both for no panel and for a panel of another type, so the wait goes on
      // until the right one is there and built. After a timeout the result can be null, which is
      // why callers assert it.
      p = std::dynamic_pointer_cast<P>(e->panel());
      return p && p->isBuilt();
    }));
    return p;
  }
};

TEST_F(ExamTest, ListShowsTheServiceNamesAndFetchesEachPageOnce) {
  auto list = rt::make<ExamModuleUI>(map_);
  ASSERT_TRUE(pumpUntil([&] { return list->isBuilt(); }));
  const auto ui = list->uiClip();
  EXPECT_EQ(map_->parent(), nullptr) << "the map is off while the list shows";
  EXPECT_EQ(textOf(find<rt::DisplayObjectContainer>(ui, "mc1"), "name_txt"), "10以内加减法 第一套");
  EXPECT_EQ(textOf(ui, "currentPage_txt"), "1/6");
  EXPECT_FALSE(find(ui, "s_btn")->visible());
  EXPECT_TRUE(find(ui, "x_btn")->visible());
  // One request for each of the page's eight cells, mc1 to mc8.
  EXPECT_EQ(proxy_->seen("getPaperName").size(), 8u);

  for (int p = 2; p <= 6; ++p) {
    click(find(ui, "x_btn"));
    // Each turn is waited for, because the page number changes only once the new names have come.
    ASSERT_TRUE(pumpUntil([&] { return textOf(ui, "currentPage_txt") == std::to_string(p) + "/6"; }));
  }
  EXPECT_FALSE(find(ui, "x_btn")->visible());
  EXPECT_EQ(textOf(find<rt::DisplayObjectContainer>(ui, "mc8"), "name_txt"), "表内乘法 第十二套");
  // Six pages of eight names make 48 requests, one for each paper.
  EXPECT_EQ(proxy_->seen("getPaperName").size(), 48u);
  // Four clicks lead from page 6 to page 2. There is no waiting between them, since kept names
  // must show at once.
  for (int p = 5; p >= 2; --p) click(find(ui, "s_btn"));
  EXPECT_EQ(textOf(ui, "currentPage_txt"), "2/6");
  // Cell 3 of page 2 is paper (2 - 1) * 8 + 3 = 11, the same number the opened exam must report
  // below.
  EXPECT_EQ(textOf(find<rt::DisplayObjectContainer>(ui, "mc3"), "name_txt"), "10以内加减法 第十一套");
  click(find(ui, "x_btn"));
  click(find(ui, "s_btn"));
  // Leaves time for a stray request to go out before the count is checked again.
  pumpFor(50);
  EXPECT_EQ(textOf(ui, "currentPage_txt"), "2/6");
  EXPECT_EQ(proxy_->seen("getPaperName").size(), 48u) << "kept names are not asked again";

  click(find(ui, "mc3"));
  auto exam = std::dynamic_pointer_cast<ExamUI>(list->exam());
  ASSERT_TRUE(exam);
  EXPECT_EQ(exam->paperId(), 11);
  ASSERT_TRUE(pumpUntil([&] { return exam->isBuilt(); }));
  EXPECT_EQ(ui->parent(), nullptr);
  click(find(exam->uiClip(), "exit_btn"));
  EXPECT_NE(ui->parent(), nullptr) << "the list comes back";
  click(find(ui, "exit_btn"));
  EXPECT_NE(map_->parent(), nullptr) << "the map comes back";
}

TEST_F(ExamTest, AFailedPageFetchKeepsThePageBeforeAndIsAskedAgain) {
  auto list = rt::make<ExamModuleUI>(map_);
  ASSERT_TRUE(pumpUntil([&] { return list->isBuilt(); }));
  const auto ui = list->uiClip();
  proxy_->breakNext("getPaperName", 1);
  click(find(ui, "x_btn"));
  // A fixed time is pumped because the expected outcome is that nothing changes, so there is no
  // condition to wait for.
  pumpFor(300);
  EXPECT_EQ(textOf(ui, "currentPage_txt"), "1/6");
  EXPECT_FALSE(find(ui, "s_btn")->visible());
  // Tells the page in use from the page shown: had the list moved on to page 2 inside, this cell
  // would open paper 10 instead of 2.
  click(find(ui, "mc2"));
  auto exam = std::dynamic_pointer_cast<ExamUI>(list->exam());
  ASSERT_TRUE(exam);
  EXPECT_EQ(exam->paperId(), 2) << "a cell opens the paper whose name it shows";
  ASSERT_TRUE(pumpUntil([&] { return exam->isBuilt(); }));
  click(find(exam->uiClip(), "exit_btn"));
  click(find(ui, "x_btn"));
  ASSERT_TRUE(pumpUntil([&] { return textOf(ui, "currentPage_txt") == "2/6"; }));
  EXPECT_EQ(textOf(find<rt::DisplayObjectContainer>(ui, "mc1"), "name_txt"), "10以内加减法 第九套");
}

TEST_F(ExamScreenTest, AllRightPassesRecordsTheTimeAndShowsTheRank) {
  auto e = open(1);
  // The time sent below must be exactly these 3000 ms, so nothing between here and the hand-in may
  // advance the loop.
  loop_.advance(3000);
  EXPECT_EQ(textOf(e->uiClip(), "time_txt"), "00:00:03");
  answerAllRight(e);
  click(find(e->uiClip(), "jiaojuan_btn"));
  EXPECT_EQ(e->score(), 100);
  EXPECT_EQ(textOf(e->uiClip(), "scores_txt"), "100");
  auto pass = panelOf<Pass_ui>(e);
  ASSERT_TRUE(pass);
  // Exactly one request: a single hand-in must not record the time twice.
  EXPECT_EQ(sent("sendExamTime"), 1u);
  EXPECT_NE(sent("<Time>3000</Time>"), 0u) << "the milliseconds since the start";
  EXPECT_EQ(textOf(pass->uiClip(), "rank_txt"), "第1名");
  EXPECT_EQ(textOf(pass->uiClip(), "time_txt"), "00:00:03");
  loop_.advance(5000);
  EXPECT_EQ(textOf(e->uiClip(), "time_txt"), "00:00:03") << "the clock stops on hand-in";
  click(find(pass->uiClip(), "closed_btn"));
  EXPECT_EQ(e->panel(), nullptr);
  EXPECT_NE(e->uiClip()->parent(), nullptr) << "the screen is live again";
}

TEST_F(ExamScreenTest, APassPanelThatCannotLoadGivesThePaperBackLive) {
  auto e = open(1);
  answerAllRight(e);
  // Set only now, so that the failure meets the pass panel's request and not the opening of the
  // paper. The paper must score 100, as a failed paper sends no time at all.
  proxy_->breakNext("sendExamTime", 1);
  click(find(e->uiClip(), "jiaojuan_btn"));
  ASSERT_TRUE(pumpUntil([&] { return e->panel() == nullptr; }));
  EXPECT_NE(e->uiClip()->parent(), nullptr) << "the paper is not left frozen";
  click(find(e->uiClip(), "exit_btn"));
  EXPECT_TRUE(e->isClosed());
}

TEST_F(ExamScreenTest, WrongGetsTheFailurePanelModelAnswersAndTryAgain) {
  auto e = open(2);
  click(find(e->uiClip(), "answer_btn"));
  EXPECT_EQ(e->panel(), nullptr) << "no model answers before hand-in";
  // One blank wrong by text: "05" is not "5".
  const auto& a = e->paper()->topics[0];
  // Relies on the first topic of paper 2 having blanks.
  click(part(e, ExamPaper::name(a, a.blanks[0].id))->getChildByName("txt"));
  type(e, "0" + a.blanks[0].answer);
  // For an answer of 5 the field holds "05": two deletes empty it and the other two must do
  // nothing on an empty field. If deleting left anything behind, the text typed next would be
  // longer than "05".
  key(e, "delete");
  key(e, "delete");
  key(e, "delete");
  key(e, "delete");
  type(e, "0" + a.blanks[0].answer);
  click(find(e->uiClip(), "jiaojuan_btn"));
  // Nothing else on the paper was answered, so one wrong blank leaves the score at 0.
  EXPECT_EQ(e->score(), 0);
  auto fail = panelOf<Fail_ui>(e);
  ASSERT_TRUE(fail);
  EXPECT_EQ(textOf(fail->uiClip(), "scores_txt"), "0分");
  // Frame 3 of the blank's dc clip is the mark for a wrong answer.
  EXPECT_EQ(part(e, ExamPaper::name(a, a.blanks[0].id))->getChild<rt::MovieClip>("dc")->currentFrame(), 3);
  EXPECT_EQ(sent("sendExamTime"), 0u);
  click(find(fail->uiClip(), "closed_btn"));

  click(find(e->uiClip(), "answer_btn"));
  auto answers = panelOf<AnswerShow_ui>(e);
  ASSERT_TRUE(answers);
  const auto copy = e->answerCopy();
  EXPECT_EQ(textOf(find<rt::DisplayObjectContainer>(copy, ExamPaper::name(a, a.blanks[0].id)), "txt"),
            a.blanks[0].answer);
  // In the answer copy the right option of every choice must stand on frame 2.
  for (auto& t : e->paper()->topics)
    for (auto& c : t.choices)
      EXPECT_EQ(find<rt::MovieClip>(copy, ExamPaper::option(t, c, c.destIndex))->currentFrame(), 2);
  click(find(answers->uiClip(), "close_btn"));
  EXPECT_EQ(e->panel(), nullptr);

  // Trying again empties the blanks, restarts the clock and locks the model answers. The reference
  // a is used afterwards, so the screen must keep the same paper object.
  click(find(e->uiClip(), "again_btn"));
  EXPECT_FALSE(e->answersViewable());
  EXPECT_EQ(part(e, ExamPaper::name(a, a.blanks[0].id))->getChild<rt::TextField>("txt")->text(), "");
  EXPECT_EQ(textOf(e->uiClip(), "time_txt"), "00:00:00");
  click(find(e->uiClip(), "answer_btn"));
  EXPECT_EQ(e->panel(), nullptr) << "no model answers after trying again";
  // Now right: 100 passes on the second try.
  answerAllRight(e);
  click(find(e->uiClip(), "jiaojuan_btn"));
  EXPECT_EQ(e->score(), 100);
}

TEST_F(ExamScreenTest, RankingListOpensOverTheOpenPaperWithTheClockRunning) {
  auto e = open(5);
  const auto& a = e->paper()->topics[0];
  click(part(e, ExamPaper::name(a, a.blanks[0].id))->getChildByName("txt"));
  // The 7 need not be the right answer; it is there to show at the end that the ranking panel
  // leaves typed text alone.
  type(e, "7");
  click(find(e->uiClip(), "rankList_btn"));
  auto panel = panelOf<RankList_ui>(e);
  ASSERT_TRUE(panel);
  EXPECT_NE(sent("examPaihang"), 0u);
  EXPECT_NE(sent("<Paperid>5</Paperid>"), 0u) << "the ranking of this paper";
  loop_.advance(2000);
  EXPECT_EQ(textOf(e->uiClip(), "time_txt"), "00:00:02") << "the clock keeps counting behind it";
  click(find(panel->uiClip(), "close_btn"));
  EXPECT_EQ(e->panel(), nullptr);
  EXPECT_EQ(part(e, ExamPaper::name(a, a.blanks[0].id))->getChild<rt::TextField>("txt")->text(), "7");
}

TEST(PassRank, AboveTenThousandIsShownAsSuch) {
  // 10000 is the last rank shown as a number; from 10001 on the text is fixed.
  EXPECT_EQ(Pass_ui::rankText(10000), "第10000名");
  EXPECT_EQ(Pass_ui::rankText(10001), "10000名以后");
}

}  // namespace
