// The worksheet: its 20 problems and their labels, marking at 5 points, model answers, a new sheet,
// the keypad filling a box, the clock pausing for the print preview, and the printed page.
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/operationModule/SuanSuUI.hpp"
#include "com/utility/Arithmetic.hpp"
#include "mod/mod_fixture.hpp"
#include "rt/core/number_text.hpp"
#include "rt/print/print_job.hpp"

namespace {

// Takes the printer's place: `available` decides whether a job may begin, and each submitted
// document is copied so that a test can read it after the print call is over.
class FakeSink : public rt::PrintSink {
 public:
  bool begin(const std::string&) override {
    // Counted before the answer is given, so refused jobs count too.
    ++begun;
    return available;
  }
  bool submit(const rt::PrintDocument& d) override {
    documents.push_back(d);
    return true;
  }
  bool available = true;
  int begun = 0;
  std::vector<rt::PrintDocument> documents;
};

// Each test opens its sheet with a topic of its own choice and drives it by clicks on named parts.
// Time passes only through `loop_`, so the clock texts can be compared exactly.
class WorksheetTest : public modtest::ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    sink = std::make_shared<FakeSink>();
    rt::setPrintSink(sink);
  }
  void TearDown() override {
    // The sink was set through a free function and not on the sheet, so it is taken out here lest
    // it outlast the test.
    rt::setPrintSink(nullptr);
    sheet.reset();
    ModTest::TearDown();
  }
  // May be called twice in one test; `sheet` and `opener` then stand for the new pair.
  void open(TopicInfo topic, std::string title = "20以内的加法") {
    opener = rt::make<rt::MovieClip>();
    root_->addChild(opener);
    sheet = rt::make<SuanSuUI>(opener, std::move(topic), std::move(title));
    ASSERT_TRUE(built(sheet));
  }
  std::shared_ptr<rt::MovieClip> part(const std::string& name) {
    auto c = sheet->uiClip()->getChild<rt::MovieClip>(name);
    if (!c) throw std::runtime_error("no " + name);
    return c;
  }
  static int frameOf(const std::shared_ptr<rt::MovieClip>& c) { return c ? c->currentFrame() : -1; }
  std::shared_ptr<rt::TextField> text(const std::string& panel, const std::string& name) {
    return part(panel)->getChild<rt::TextField>(name);
  }
  void click(const std::string& panel, const std::string& name) {
    auto target = part(panel)->getChildByName(name);
    ASSERT_TRUE(target) << name;
    target->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  // Advances the virtual clock by whole seconds.
  void wait(int s) { loop_.advance(s * 1000); }
  std::string labelOf(int k) {
    // The label is the text field right before the problem's answer box.
    auto box = sheet->problems()[static_cast<std::size_t>(k)].answerBox;
    auto* parent = box->parent();
    return std::static_pointer_cast<rt::TextField>(parent->getChildAt(parent->getChildIndex(box.get()) - 1))->text();
  }
  // The tests don't know which sums come up, so they take the right entries from each problem's
  // `answer`.
  static TopicInfo additions() { return TopicInfo::generator([] { return Arithmetic::fun1(20); }); }

  std::shared_ptr<FakeSink> sink;
  std::shared_ptr<rt::MovieClip> opener;
  std::shared_ptr<SuanSuUI> sheet;
};

TEST_F(WorksheetTest, TwentyProblemsWithTheirLabelsAndPrintTexts) {
  open(additions());
  EXPECT_EQ(opener->parent(), nullptr);  // the opener's clip is hidden while the sheet shows
  const auto& ps = sheet->problems();
  ASSERT_EQ(ps.size(), 20u);
  for (int k = 0; k < 20; ++k) {
    const auto& p = ps[static_cast<std::size_t>(k)];
    const std::string n = std::to_string(k + 1);
    SCOPED_TRACE(n);
    // The padding gives all labels the same length before the expression: "(9)" with three spaces
    // and "(10)" with two are both six characters. The print text below uses two spaces
    // throughout.
    EXPECT_EQ(labelOf(k), "(" + n + ")" + (k + 1 < 10 ? "   " : "  ") + p.expression + "=");
    EXPECT_EQ(p.topic, "(" + n + ")  " + p.expression + "=(     )");
    // The expression is the generator's: a + b with the sum as the answer.
    const auto plus = p.expression.find('+');
    // Has to stop the test: without a plus sign, `plus + 1` would wrap round to 0 and both halves
    // would be the whole text.
    ASSERT_NE(plus, std::string::npos);
    EXPECT_EQ(std::stod(p.expression.substr(0, plus)) + std::stod(p.expression.substr(plus + 1)), p.answer);
    // Frame 1 of the mark means not marked yet; after a hand-in it is 2 for right and 3 for wrong.
    EXPECT_EQ(frameOf(p.dc), 1);
    EXPECT_FALSE(p.tiptext->visible());
  }
  // Numbers run left to right, then down.
  EXPECT_EQ(ps[0].answerBox->y(), ps[1].answerBox->y());
  // Problems 0 and 1 share a row and problem 2 starts the next, so the sheet has two columns.
  EXPECT_LT(ps[0].answerBox->x(), ps[1].answerBox->x());
  EXPECT_LT(ps[1].answerBox->y(), ps[2].answerBox->y());
}

TEST_F(WorksheetTest, HandInMarksFivePointsAProblemAndShowsWrongAnswers) {
  open(additions());
  const auto& ps = sheet->problems();
  for (std::size_t k = 0; k < ps.size(); ++k) {
    // Even problems right, odd ones wrong by one, the last one left empty.
    if (k == 19) continue;
    // Indices 0, 2, ... 18 are right, which makes ten problems and 10 × 5 = 50 points. The odd
    // ones up to 17 are off by one, and 19 stays empty.
    ps[k].answerBox->setText(rt::numberText(ps[k].answer + (k % 2 ? 1 : 0)));
  }
  wait(3);
  click("lianxi", "ok_btn");
  EXPECT_EQ(sheet->score(), 50);
  EXPECT_EQ(text("lianxi", "scores")->text(), "50");
  for (std::size_t k = 0; k < ps.size(); ++k) {
    const bool right = k % 2 == 0;
    EXPECT_EQ(frameOf(ps[k].dc), right ? 2 : 3) << k;
    EXPECT_EQ(ps[k].tiptext->visible(), !right) << k;
    // The model answer is filled in for right problems too; only its visibility differs.
    EXPECT_EQ(ps[k].tiptext->text(), rt::numberText(ps[k].answer));
  }
  // The clock stopped and a second hand-in is impossible.
  wait(2);
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:03");
  // With every entry now right, a second marking would give 100, so a score still at 50 proves
  // that none took place.
  for (auto& p : ps) p.answerBox->setText(rt::numberText(p.answer));
  click("lianxi", "ok_btn");
  EXPECT_EQ(sheet->score(), 50);

  // A new sheet: fresh problems, clock and score reset, hand-in live again.
  click("lianxi", "new_btn");
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:00");
  EXPECT_EQ(text("lianxi", "scores")->text(), "");
  ASSERT_EQ(sheet->problems().size(), 20u);
  // The list is asked for again here, as the problems of the old sheet have been replaced.
  for (auto& p : sheet->problems()) {
    EXPECT_EQ(frameOf(p.dc), 1);
    EXPECT_EQ(p.answerBox->text(), "");
    p.answerBox->setText(rt::numberText(p.answer));
  }
  // The hand-in had stopped the clock, so one second on it shows that it runs again, and from
  // zero.
  wait(1);
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:01");
  click("lianxi", "ok_btn");
  EXPECT_EQ(sheet->score(), 100);
}

TEST_F(WorksheetTest, EntriesReadAsDecimalNumbers) {
  struct Case {
    const char* entry;
    double answer;
    bool right;
  };
  // One trailing point is accepted and a second one is not. An empty entry or a lone point is
  // wrong even where the answer is 0, so an untouched box can't score.
  const Case cases[] = {{"5", 5, true},   {"05", 5, true},   {"5.", 5, true},   {"5..", 5, false},
                        {"A", 5, false},  {"", 0, false},    {"0", 0, true},    {"0.92", 0.92, true},
                        {".5", 0.5, true}, {".", 0, false},  {"5.0.1", 5, false}, {"6", 5, false}};
  for (const Case& c : cases) EXPECT_EQ(SuanSuUI::entryEquals(c.entry, c.answer), c.right) << c.entry;
}

TEST_F(WorksheetTest, ARemainderProblemNeedsBothBoxes) {
  // The numbers are dividend, divisor, quotient and remainder: 17 = 5 × 3 + 2. All twenty problems
  // are this same one, so any index will do.
  open(TopicInfo::remainder([] { return Question{{17, 5, 3, 2}, {"\u00F7"}}; }));
  const auto& ps = sheet->problems();
  ASSERT_TRUE(ps[0].remainder);
  ASSERT_TRUE(ps[0].remainderBox);
  EXPECT_EQ(ps[0].topic, "(1)  17\u00F75=(     )");
  EXPECT_EQ(ps[0].tiptext->text(), "3……2");
  // The mark stands after the remainder box.
  EXPECT_DOUBLE_EQ(ps[0].dc->x(), ps[0].remainderBox->x() + ps[0].remainderBox->fieldWidth());
  // A right quotient alone earns nothing. Of the twenty problems only the second has both boxes
  // right, hence 5 points.
  ps[0].answerBox->setText("3");  // remainder left empty: wrong
  ps[1].answerBox->setText("3");
  ps[1].remainderBox->setText("2");
  click("lianxi", "ok_btn");
  EXPECT_EQ(frameOf(ps[0].dc), 3);
  EXPECT_EQ(frameOf(ps[1].dc), 2);
  EXPECT_EQ(sheet->score(), 5);
}

TEST_F(WorksheetTest, APairGivesAMixOfItsTwoKinds) {
  open(TopicInfo::of(TopicInfo::generator([] { return Question{{1, 2, 3}, {"+"}}; }),
                     TopicInfo::remainder([] { return Question{{7, 2, 3, 1}, {"\u00F7"}}; })));
  int withRemainder = 0;
  for (const auto& p : sheet->problems()) withRemainder += p.remainder ? 1 : 0;
  // The share of each kind is left open: anything from 1 to 19 remainder problems passes.
  EXPECT_GT(withRemainder, 0);
  EXPECT_LT(withRemainder, 20);
}

TEST_F(WorksheetTest, TheKeypadFillsTheTappedBox) {
  open(additions());
  // The keypad may become ready later than the sheet, so the test waits until it is built and
  // placed before pressing keys.
  ASSERT_TRUE(pumpUntil([&] { return sheet->keypad()->isBuilt() && sheet->keypad()->ui()->parent(); }));
  EXPECT_EQ(sheet->keypad()->ui()->parent(), sheet->uiClip().get());
  auto box = sheet->problems()[4].answerBox;
  box->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  // The tapped box becomes the keypad's target; the keys write to whatever `currentText` holds.
  EXPECT_EQ(sheet->keypad()->currentText, box);
  auto caret = sheet->uiClip()->getChildByName("cursor_mc");
  EXPECT_GT(caret->x(), 0);
  auto key = [&](const char* name) {
    sheet->keypad()->ui()->getChildByName(name)->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  };
  key("one_jpbtn");
  const double afterOne = caret->x();
  key("two_jpbtn");
  EXPECT_EQ(box->text(), "12");
  EXPECT_GT(caret->x(), afterOne);  // the caret follows the text
  // A click anywhere on the sheet deselects: keys then type nowhere.
  part("lianxi")->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  // With no box selected the caret is parked left of the visible area.
  EXPECT_EQ(caret->x(), -20);
  key("three_jpbtn");
  EXPECT_EQ(box->text(), "12");
}

TEST_F(WorksheetTest, ThePreviewPausesTheClockAndACancelledPrintChangesNothing) {
  open(additions());
  wait(2);
  click("lianxi", "print_btn");
  auto dayin = part("dayin");
  EXPECT_EQ(frameOf(dayin), 2);
  auto page = dayin->getChild<rt::MovieClip>("dayinUI");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getChild<rt::TextField>("title_txt")->text(), "20以内的加法");
  ASSERT_TRUE(sheet->previewSprite());
  EXPECT_EQ(sheet->previewSprite()->numChildren(), 20);
  // These three seconds pass under the preview and must not be counted.
  wait(3);
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:02");
  // `begin` now returns false, so the job is counted in `begun` but no document arrives.
  sink->available = false;  // no printer, or the user cancels
  click("dayin", "ok_btn");
  EXPECT_EQ(sink->begun, 1);
  EXPECT_TRUE(sink->documents.empty());
  // The preview stays open after the refusal, and the clock therefore stays paused.
  EXPECT_EQ(frameOf(dayin), 2);
  wait(2);
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:02");
  click("dayin", "close_btn");
  wait(1);
  // Two seconds before the preview plus one after it; the five in between are left out.
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:03");
}

TEST_F(WorksheetTest, PrintingSendsOnePageWithTheTitleAndEveryProblem) {
  open(additions(), "两位数加法");
  click("lianxi", "print_btn");
  auto page = part("dayin")->getChild<rt::MovieClip>("dayinUI");
  // Read before printing, to compare with the scale afterwards.
  const double scale = page->scaleX();
  click("dayin", "ok_btn");
  ASSERT_EQ(sink->documents.size(), 1u);
  const auto& doc = sink->documents[0];
  EXPECT_EQ(doc.title, "两位数加法");
  // `rfind` with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(doc.pdf.rfind("%PDF", 0), 0u);
  ASSERT_EQ(doc.pageTexts.size(), 1u);
  const auto& texts = doc.pageTexts[0];
  // The title comes first and the twenty problems follow, so problem k is text k + 1.
  ASSERT_EQ(texts.size(), 21u);
  EXPECT_EQ(texts[0], "两位数加法");
  for (int k = 0; k < 20; ++k) EXPECT_EQ(texts[static_cast<std::size_t>(k) + 1], sheet->problems()[static_cast<std::size_t>(k)].topic);
  // The preview got its scale back and closes; the clock runs again.
  EXPECT_DOUBLE_EQ(page->scaleX(), scale);
  EXPECT_TRUE(page->visible());
  // Frame 2 is the open preview; any later frame means it is on its way out or closed.
  EXPECT_GE(frameOf(part("dayin")), 3);
  wait(1);
  EXPECT_EQ(text("lianxi", "time")->text(), "00:00:01");
}

TEST_F(WorksheetTest, ExitAndTheGlobalCloseStopTheClock) {
  open(additions());
  click("lianxi", "exit_btn");
  EXPECT_TRUE(sheet->isClosed());
  EXPECT_EQ(opener->parent(), root_.get());  // the opener comes back
  // A second sheet, because the first one is already closed and the global close needs a live one.
  open(additions());
  GlobalData::EventOBJ->dispatch("0x0002");
  EXPECT_TRUE(sheet->isClosed());
  // Unlike "exit_btn", the global close does not put the opener back.
  EXPECT_EQ(opener->parent(), nullptr);
  wait(2);
  // Two virtual seconds after the close the count is still 0, so no timer was left running.
  EXPECT_EQ(sheet->seconds(), 0);
}

}  // namespace
