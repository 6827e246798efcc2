// The logic hub from the map, each of its screens opening and returning, and the number-pattern
// worksheet: options, rows from the chosen rules, typing on the keypad, checking, hints, next sheet.
#include <set>

#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/logicModule/GuiLvUI.hpp"
#include "logic/logic_fixture.hpp"

namespace {

using logictest::LogicTest;

// Screens are driven by clicks on named buttons, with the virtual clock standing in for waiting.
// Opening a screen takes its opener's clip off the display and leaving puts it back, so the tests
// judge navigation by a clip's parent and by what is on top. The worksheet tests go through open,
// which waits for the sheet and its keypad, and then begin, which picks the options and starts;
// the rows are read after that.
TEST_F(LogicTest, EveryHubButtonOpensItsScreenAndItsExitReturnsToTheHub) {
  openHub();
  EXPECT_FALSE(map_->parent());
  for (const std::string button : {"guilv_btn", "logicGame1_btn", "logicGame2_btn", "logicGame3_btn", "logicGame4_btn"}) {
    click(find(hub_->uiClip(), button));
    auto screen = hub_->opened();
    // The screen must be built before its clip can be searched for the exit button.
    ASSERT_TRUE(screen && built(screen)) << button;
    EXPECT_FALSE(hub_->uiClip()->parent()) << button;
    EXPECT_TRUE(onTop(screen->uiClip())) << button;
    click(find(screen->uiClip(), "exit_btn"));
    EXPECT_TRUE(screen->isClosed()) << button;
    EXPECT_TRUE(onTop(hub_->uiClip())) << button;
  }
  click(find(hub_->uiClip(), "exit_btn"));
  EXPECT_TRUE(hub_->isClosed());
  EXPECT_TRUE(onTop(map_));
}

TEST_F(LogicTest, TheMenusOfferTheirLevels) {
  for (unsigned game = 1; game <= 4; ++game) {
    auto menu = openMenu(game);
    ASSERT_TRUE(menu);
    // Game 1 alone has a third level, so finding the button must agree with the game number.
    EXPECT_EQ(static_cast<bool>(find(menu->uiClip(), "level3_btn")), game == 1);
    click(find(menu->uiClip(), "level2_btn"));
    ASSERT_TRUE(menu->game()) << game;
    // Being built is not enough: the clip must also be on the stage before its exit button is
    // clicked.
    ASSERT_TRUE(pumpUntil([&] { return menu->game()->isBuilt() && menu->game()->uiClip()->stage(); }));
    click(find(menu->game()->uiClip(), "exit_btn"));
    click(find(menu->uiClip(), "exit_btn"));
    click(find(hub_->uiClip(), "exit_btn"));
  }
}

TEST_F(LogicTest, TheMapsLogicButtonOpensTheHub) {
  auto map = rt::make<Map1UI>();
  ASSERT_TRUE(built(map));
  click(find(map->uiClip(), "logicModule_btn"));
  // This hub is opened by the map screen itself, so the fixture's hub_ stays empty and the hub is
  // recognised as the top child of the root that holds a game button. The child count is tested
  // first because an empty root has no last child.
  ASSERT_TRUE(pumpUntil([&] {
    auto top = root_->numChildren() ? root_->getChildAt(root_->numChildren() - 1) : nullptr;
    return top && find(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(top), "logicGame1_btn");
  }));
  EXPECT_FALSE(map->uiClip()->parent());
  auto hubClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root_->getChildAt(root_->numChildren() - 1));
  click(find(hubClip, "exit_btn"));
  EXPECT_TRUE(onTop(map->uiClip()));
}

// ---- the number-pattern worksheet ----------------------------------------------------------------

class GuiLvTest : public LogicTest {
 protected:
  void open() {
    sheet = rt::make<GuiLvUI>(map_);
    ASSERT_TRUE(built(sheet));
    // The keypad finishes building separately from the sheet, and typing needs its buttons.
    ASSERT_TRUE(pumpUntil([&] { return sheet->keypad()->isBuilt(); }));
  }
  void begin(const std::string& difficulty, const std::string& size) {
    click(find(sheet->uiClip(), difficulty));
    click(find(sheet->uiClip(), size));
    click(find(sheet->uiClip(), "start_btn"));
  }
  std::shared_ptr<rt::TextField> field(const std::string& name) { return find<rt::TextField>(sheet->uiClip(), name); }
  // Keys are named by the digit's English word, so "five" clicks "five_jpbtn".
  void key(const std::string& word) { click(find(sheet->keypad()->ui(), word + "_jpbtn")); }
  std::shared_ptr<GuiLvUI> sheet;
};

// The rule a hint belongs to.
std::string ruleOf(const std::string& tip) {
  static const std::pair<const char*, const char*> kHeads[] = {
      {"每个数都比", "D1R1"}, {"2个数重复", "D1R2"}, {"3个数重复", "D1R2"}, {"奇数项不变", "D1R3"}, {"偶数项不变", "D1R3"},
      {"奇数项递增", "D2R1"}, {"相邻两项的", "D2R2"}, {"第n项", "D2R3"},  {"相邻三项中", "D2R4"}, {"奇数项依次", "D2R5"}};
  // A hint is recognised by how it begins, since the rest of its wording can vary. Two openings
  // may lead to the same rule.
  for (const auto& [head, rule] : kHeads)
    if (tip.rfind(head, 0) == 0) return rule;
  // An unknown hint gives a name that matches none of the expected prefixes, so the test fails
  // rather than passing it over.
  return "?";
}

TEST_F(GuiLvTest, EachDifficultyDealsItsRulesWithinTheRange) {
  struct Case {
    const char* difficulty;
    const char* size;
    unsigned max;
    const char* prefixes;  // the rules' names begin with one of these
    std::size_t maxRepeat;
  };
  // The repeat limits follow from five rows a sheet: three D1 rules used at most twice can fill
  // it, while five D2 rules used at most once must each appear. The mixed difficulty takes either
  // family, hence the bare "D".
  for (const Case& c : {Case{"difficulty_0_3", "size_0_2", 20, "D1", 2}, Case{"difficulty_1_3", "size_1_2", 100, "D2", 1},
                        Case{"difficulty_2_3", "size_1_2", 100, "D", 1}}) {
    open();
    begin(c.difficulty, c.size);
    EXPECT_EQ(sheet->maxNum(), c.max);
    for (int deal = 0; deal < 20; ++deal) {
      ASSERT_EQ(sheet->rows().size(), 5u);
      std::map<std::string, std::size_t> seen;
      for (const auto& row : sheet->rows()) {
        // The terms are unsigned, so the upper limit is the one left to check.
        for (unsigned t : row->terms()) EXPECT_LE(t, c.max);
        const std::string rule = ruleOf(row->tip());
        EXPECT_EQ(rule.rfind(c.prefixes, 0), 0u) << c.difficulty << " " << row->tip();
        ++seen[rule];
      }
      for (const auto& [rule, n] : seen) EXPECT_LE(n, c.maxRepeat) << c.difficulty << " " << rule;
      // The next sheet is dealt after the checks, so the first sheet from begin is tested too.
      click(find(sheet->uiClip(), "next_btn"));
    }
    click(find(sheet->uiClip(), "exit_btn"));
    EXPECT_TRUE(onTop(map_));
  }
}

TEST_F(GuiLvTest, TheCheckMarksEveryRowAndShowsItsAnswer) {
  open();
  begin("difficulty_2_3", "size_1_2");
  EXPECT_TRUE(find(sheet->keypad()->ui(), "one_jpbtn"));
  EXPECT_EQ(sheet->keypad()->ui()->parent(), sheet->uiClip().get());
  const auto& rows = sheet->rows();
  // Row 0 typed on the keypad; row 1 with a leading zero; row 2 right; row 3 wrong; row 4 empty.
  click(rows[0]->input());
  // Clicking an answer field makes it the one the keypad writes to.
  EXPECT_EQ(sheet->keypad()->currentText, rows[0]->input());
  static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  // The answer is typed digit by digit: 42 becomes "four", then "two".
  for (char ch : std::to_string(rows[0]->answer())) key(words[ch - '0']);
  EXPECT_EQ(rows[0]->input()->text(), std::to_string(rows[0]->answer()));
  // A click elsewhere on the screen ends the typing: keys then go nowhere.
  click(sheet->uiClip());
  key("five");
  EXPECT_EQ(rows[0]->input()->text(), std::to_string(rows[0]->answer()));
  // The right number with a zero in front is marked wrong below, so the check compares text and
  // not value: "042" is not "42".
  rows[1]->input()->setText("0" + std::to_string(rows[1]->answer()));
  rows[2]->input()->setText(std::to_string(rows[2]->answer()));
  rows[3]->input()->setText(std::to_string(rows[3]->answer() + 1));
  loop_.advance(7000);
  EXPECT_EQ(field("time")->text(), "00:00:07");
  click(find(sheet->uiClip(), "ok_btn"));
  // Frame 2 marks a right answer and frame 3 a wrong or empty one.
  const int expected[] = {2, 3, 2, 3, 3};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(sheet->marks()[k]->currentFrame(), expected[k]) << k;
    EXPECT_EQ(field("a" + std::to_string(k))->text(), std::to_string(rows[k]->answer()));
  }
  loop_.advance(5000);
  EXPECT_EQ(field("time")->text(), "00:00:07");  // the clock stopped at the check
  // The check button is dead until the next sheet.
  rows[3]->input()->setText(std::to_string(rows[3]->answer()));
  click(find(sheet->uiClip(), "ok_btn"));
  // Row 3 now holds its right answer, so a working second check would have moved this mark to
  // frame 2.
  EXPECT_EQ(sheet->marks()[3]->currentFrame(), 3);
  // Hints: each row's rule in words; the sheet comes back with "return_btn".
  const std::string firstTip = rows[0]->tip();
  click(find(sheet->uiClip(), "tip_btn"));
  EXPECT_EQ(field("t0")->text(), firstTip);
  click(find(sheet->uiClip(), "return_btn"));
  // The hint page has no check button, so finding it again shows that the sheet is back.
  EXPECT_TRUE(find(sheet->uiClip(), "ok_btn"));
  // Next sheet: new rows, marks on frame 1, answers emptied, clock from 0, check alive again.
  auto oldRow = rows[0];
  click(find(sheet->uiClip(), "next_btn"));
  // The old row was kept before the click, so this compares against the previous deal.
  EXPECT_NE(sheet->rows()[0], oldRow);
  EXPECT_EQ(field("a0")->text(), "");
  EXPECT_EQ(field("time")->text(), "00:00:00");
  sheet->rows()[0]->input()->setText(std::to_string(sheet->rows()[0]->answer()));
  click(find(sheet->uiClip(), "ok_btn"));
  // A right answer reaching frame 2 proves that the check button works again on the new sheet.
  EXPECT_EQ(sheet->marks()[0]->currentFrame(), 2);
}

TEST_F(GuiLvTest, TheHintPageKeepsTheClockRunning) {
  open();
  begin("difficulty_1_3", "size_0_2");
  click(find(sheet->uiClip(), "tip_btn"));
  // The missing check button confirms that the hint page has replaced the sheet before time is
  // advanced.
  EXPECT_FALSE(find(sheet->uiClip(), "ok_btn"));
  loop_.advance(4000);
  EXPECT_EQ(sheet->seconds(), 4u);
}

}  // namespace
