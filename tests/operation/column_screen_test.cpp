// The column arithmetic screen: setup to problems, typing on the keypad under the one-digit rule,
// judging with counts and marks, a wrong problem kept for correction, skipping, the clock, closing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/operationModule/Menu.hpp"
#include "com/module/durudo/operationModule/ShuShiUI.hpp"
#include "com/module/durudo/operationModule/TextBox.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "mod/mod_fixture.hpp"

namespace {

using VC = VerticalController;

// Puts a ShuShiUI on the stage and works it as a user would, by sending clicks to its named clips.
// The screen's problem is read back from VerticalController, whose state is static and so is
// shared by all screens and tests.
class ColumnScreenTest : public modtest::ModTest {
 protected:
  void TearDown() override {
    // The screen goes first, while what the base fixture set up is still there.
    screen.reset();
    ModTest::TearDown();
  }
  // May be called again within a test, each time with a new hub and screen. The keypad is waited
  // for separately, as it can be unfinished when the screen is built. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void open() {
    hub = rt::make<rt::MovieClip>();
    root_->addChild(hub);
    screen = rt::make<ShuShiUI>(hub);
    ASSERT_TRUE(built(screen));
    ASSERT_TRUE(pumpUntil([&] { return screen->keypad()->isBuilt(); }));
  }
  // Walks down from the screen's clip one name at a time: "xx_mc/jia_btn" looks up "xx_mc", then
  // "jia_btn" inside it. A missing step, or a parent that isn't a container, throws, which gtest
  // reports as a failure of the test.
  std::shared_ptr<rt::DisplayObject> find(const std::string& path) {
    std::shared_ptr<rt::DisplayObject> at = screen->uiClip();
    std::size_t from = 0;
    while (at && from <= path.size()) {
      const auto slash = path.find('/', from);
      const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
      at = box ? box->getChildByName(name) : nullptr;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    if (!at) throw std::runtime_error("no " + path);
    return at;
  }
  void click(const std::string& path) { find(path)->dispatchEvent(rt::MouseEvent(rt::events::kClick)); }
  // The cast is unchecked here and in frame(), so the path must name a clip of the right type.
  std::string text(const std::string& path) { return std::static_pointer_cast<rt::TextField>(find(path))->text(); }
  int frame(const std::string& path) { return std::static_pointer_cast<rt::MovieClip>(find(path))->currentFrame(); }
  void key(const std::string& word) {
    screen->keypad()->ui()->getChildByName(word + "_jpbtn")->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  // Takes 0 to 9 only; the digit is used as an index without a check.
  static const char* word(int digit) {
    static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return words[digit];
  }
  // Types every answer row through the keypad, box by box.
  void typeAnswers(long long delta = 0) {
    // Boxes run from the units leftwards, so 135 is typed as 5, 3, 1. The delta goes to the first
    // row only. If it adds a digit, the extra one is dropped: 99 + 1 fills two boxes with 00,
    // which is still wrong.
    for (std::size_t r = 0; r < VC::answerRows().size(); ++r) {
      long long v = VC::answerRows()[r] + (r == 0 ? delta : 0);
      for (auto& box : VC::boxRows()[r]) {
        box->dispatchEvent(rt::MouseEvent(rt::events::kClick));
        // A box that holds a digit refuses another, so an earlier try has to be deleted before it
        // can be corrected.
        if (!box->text().empty()) key("delete");
        key(word(static_cast<int>(v % 10)));
        v /= 10;
      }
    }
  }
  // Opens the list, then clicks the entry whose label matches. A label that isn't in the list
  // selects nothing and raises no error.
  void choose(Menu& menu, const std::string& entry) {
    menu.combo()->getChildByName("bBtn")->dispatchEvent(rt::MouseEvent(rt::events::kClick));
    for (auto& item : menu.items())
      if (item->getChild<rt::TextField>("tTxt")->text() == entry)
        item->getChildByName("beijing")->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  // Turns frames at 24 a second into milliseconds. The extra 1 makes up for the division rounding
  // down: 40 frames give 1666 + 1 ms.
  void frames(int n) { loop_.advance(static_cast<int64_t>(n * 1000 / 24 + 1)); }

  std::shared_ptr<rt::MovieClip> hub;
  std::shared_ptr<ShuShiUI> screen;
};

TEST_F(ColumnScreenTest, AnOperationButtonStartsTheRunOfProblems) {
  open();
  EXPECT_EQ(find("xx_mc")->parent(), screen->uiClip().get());
  EXPECT_EQ(screen->uiClip()->getChildByName("game_mc"), nullptr);
  EXPECT_EQ(find("cursor_mc")->x(), -20);
  // A count of 5 is chosen to show that jia_btn ignores it and still gives two operands.
  choose(*screen->countMenu(), "5");
  click("xx_mc/jia_btn");  // always two addends
  EXPECT_EQ(screen->uiClip()->getChildByName("xx_mc"), nullptr);
  EXPECT_EQ(VC::operands().size(), 2u);
  auto problem = VC::container();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->parent(), find("game_mc/show_mc").get());
  // The problem is centred on the origin of show_mc, hence minus half its width.
  EXPECT_NEAR(problem->x(), -problem->width() / 2, 1e-9);
  // The keypad came with the first handled click, on top of the screen's clip.
  EXPECT_EQ(screen->keypad()->ui()->parent(), screen->uiClip().get());
  loop_.advance(3000);
  EXPECT_EQ(text("game_mc/time"), "00:00:03");
}

TEST_F(ColumnScreenTest, ChainAdditionUsesTheCountAndTheRangeHoldsTheOperands) {
  struct Case {
    const char* button;
    const char* count;
    std::size_t operands;
    const char* type;
  };
  // Only lianjia_btn takes its number of operands from the count; the other three stay at 2 even
  // with 9 or 3 chosen.
  for (const Case& c : {Case{"lianjia_btn", "5", 5, "jia"}, Case{"jian_btn", "9", 2, "jian"},
                        Case{"cheng_btn", "3", 2, "cheng"}, Case{"chu_btn", "3", 2, "chu"}}) {
    SCOPED_TRACE(c.button);
    open();
    choose(*screen->countMenu(), c.count);
    choose(*screen->rangeMenu(), "20以内");
    click(std::string("xx_mc/") + c.button);
    EXPECT_EQ(VC::type(), c.type);
    EXPECT_EQ(VC::max(), 20);
    for (int k = 0; k < 30; ++k) {
      ASSERT_EQ(VC::operands().size(), c.operands);
      for (long long v : VC::operands()) {
        // Division starts at 1 because 0 can't be a divisor.
        EXPECT_GE(v, std::string(c.type) == "chu" ? 1 : 0);
        EXPECT_LE(v, 20);
      }
      click("game_mc/next_btn");
    }
    // Closes the screen before the next round opens its own, since both would use the same static
    // engine.
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 3; ++k) loop_.tick();
  }
}

TEST_F(ColumnScreenTest, RightAnswerCountsAndBringsANewProblem) {
  open();
  choose(*screen->rangeMenu(), "1000以内");
  click("xx_mc/chu_btn");
  typeAnswers();
  // Holding the pointer keeps the old container alive, so the new one can't get its address and be
  // taken for the same.
  auto first = VC::container();
  click("game_mc/show_mc/ok_btn");
  EXPECT_EQ(text("game_mc/daNum"), "回答:1题");
  EXPECT_EQ(text("game_mc/rightNum"), "答对:1题");
  EXPECT_EQ(text("game_mc/wrongNum"), "答错:0题");
  EXPECT_EQ(std::static_pointer_cast<rt::MovieClip>(find("game_mc/dc_mc"))->currentLabel(), "right");
  EXPECT_EQ(std::static_pointer_cast<rt::MovieClip>(find("game_mc/ren_mc"))->currentLabel(), "right");
  // OK and the boxes take nothing while the mark plays.
  EXPECT_FALSE(std::static_pointer_cast<rt::InteractiveObject>(find("game_mc/show_mc/ok_btn"))->mouseEnabled());
  EXPECT_FALSE(first->mouseChildren());
  // Long enough for the "right" mark to end, which is when the new problem comes and both clips
  // return to frame 1.
  frames(40);
  EXPECT_NE(VC::container(), first);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(frame("game_mc/dc_mc"), 1);
  EXPECT_EQ(frame("game_mc/ren_mc"), 1);
  EXPECT_TRUE(std::static_pointer_cast<rt::InteractiveObject>(find("game_mc/show_mc/ok_btn"))->mouseEnabled());
  EXPECT_TRUE(VC::container()->mouseChildren());
}

TEST_F(ColumnScreenTest, AWrongProblemStaysForCorrectionAndCountsAgain) {
  open();
  choose(*screen->rangeMenu(), "100以内");
  click("xx_mc/cheng_btn");
  auto problem = VC::container();
  click("game_mc/show_mc/ok_btn");  // every box empty
  EXPECT_EQ(text("game_mc/wrongNum"), "答错:1题");
  EXPECT_EQ(std::static_pointer_cast<rt::MovieClip>(find("game_mc/dc_mc"))->currentLabel(), "wrong");
  frames(70);
  EXPECT_EQ(VC::container(), problem);
  EXPECT_EQ(frame("game_mc/dc_mc"), 1);
  // Adding 1 changes the units digit whatever the answer is, so this try is sure to be wrong.
  typeAnswers(1);  // the first row one off
  click("game_mc/show_mc/ok_btn");
  EXPECT_EQ(text("game_mc/wrongNum"), "答错:2题");
  frames(70);
  EXPECT_EQ(VC::container(), problem);
  typeAnswers();
  click("game_mc/show_mc/ok_btn");
  // Each OK counts, also on the same problem: two wrong and one right make three.
  EXPECT_EQ(text("game_mc/daNum"), "回答:3题");
  EXPECT_EQ(text("game_mc/rightNum"), "答对:1题");
  // "next_btn" skips at once, counts nothing, and cuts the animation short.
  click("game_mc/next_btn");
  // No frames have run since OK, so the mark is still playing when the skip replaces the problem.
  EXPECT_NE(VC::container(), problem);
  EXPECT_EQ(frame("game_mc/dc_mc"), 1);
  EXPECT_EQ(text("game_mc/daNum"), "回答:3题");
}

TEST_F(ColumnScreenTest, KeysFollowTheTappedBoxUnderTheOneDigitRule) {
  open();
  click("xx_mc/jia_btn");
  auto units = VC::boxRows()[0][0];
  key("five");  // no box tapped yet: types nowhere
  EXPECT_EQ(units->text(), "");
  units->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  EXPECT_EQ(screen->keypad()->currentText, units);
  auto caret = find("cursor_mc");
  const rt::Point boxAt = units->localToGlobal({0, 0});
  // In an empty box the caret stands 10 right of the left edge and 4 down; once there is a digit,
  // it stands 2 past the text's width.
  EXPECT_NEAR(caret->x(), boxAt.x + 10, 1e-6);
  EXPECT_NEAR(caret->y(), boxAt.y + 4, 1e-6);
  key("five");
  key("six");   // a second digit is refused
  key("point");
  EXPECT_EQ(units->text(), "5");
  EXPECT_NEAR(caret->x(), boxAt.x + units->textWidth() + 2, 1e-6);
  EXPECT_NEAR(caret->y(), boxAt.y + 4, 1e-6);
  key("delete");
  key("a");
  EXPECT_EQ(units->text(), "");
  // A click outside the boxes deselects.
  click("game_mc");
  key("seven");
  EXPECT_EQ(units->text(), "");
  // -20 is where the caret stood before any box was tapped, so it has gone back to its resting
  // place.
  EXPECT_EQ(caret->x(), -20);
}

TEST_F(ColumnScreenTest, ClosingClearsTheEngine) {
  open();
  click("xx_mc/chu_btn");
  EXPECT_FALSE(VC::answerRows().empty());
  click("exit_btn");
  EXPECT_TRUE(screen->isClosed());
  EXPECT_TRUE(VC::answerRows().empty());
  // exit_btn closes the screen but leaves the hub on the stage, while the global close below takes
  // the hub off as well.
  EXPECT_EQ(hub->parent(), root_.get());
  // Closed by the global close and opened again: each problem has only its own rows.
  open();
  click("xx_mc/cheng_btn");
  GlobalData::EventOBJ->dispatch("0x0002");
  EXPECT_TRUE(VC::boxRows().empty());
  EXPECT_EQ(hub->parent(), nullptr);
  for (int k = 0; k < 3; ++k) loop_.tick();
  open();
  click("xx_mc/jian_btn");
  // A subtraction has a single answer row, so any row left over from the multiplication would show
  // in these counts.
  EXPECT_EQ(VC::answerRows().size(), 1u);
  EXPECT_EQ(VC::boxRows().size(), 1u);
}

}  // namespace
