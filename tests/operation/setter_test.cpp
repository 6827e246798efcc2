// The smart question setter and its drop-down chooser: the choices reaching the worksheet's
// options and title, tick rules, and the drop-down's opening, choosing and closing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/module/durudo/operationModule/Menu.hpp"
#include "com/module/durudo/operationModule/SuanSuUI.hpp"
#include "com/module/durudo/operationModule/ZhiNengChuTiUI.hpp"
#include "mod/mod_fixture.hpp"

namespace {

// Reads a formula with "+", "-", "×", "÷" and brackets, the usual precedence.
class Formula {
 public:
  explicit Formula(std::string s) : s_(std::move(s)) {}
  // Parses by recursive descent: sum calls product, product calls atom, and atom returns to sum
  // for a bracket. `at_` is not rewound, so an object gives its value once; a second call starts
  // at the end of the text and throws.
  double value() {
    const double v = sum();
    if (at_ != s_.size()) throw std::runtime_error("trailing text in " + s_);
    return v;
  }
  // Counts the operators read, those inside brackets included: "(1+2)×3" gives 2.
  int operators = 0;

 private:
  // Moves on only after a match, so a failed try costs nothing and the next symbol can be tested
  // at the same place. The step is the symbol's length in bytes, as "×" and "÷" take more than one
  // in UTF-8. At the end of the text the comparison simply fails.
  bool eat(const std::string& g) {
    if (s_.compare(at_, g.size(), g) != 0) return false;
    at_ += g.size();
    return true;
  }
  // Works from left to right: "9-3-2" is 6, then 4. Each operand is a whole product, which is what
  // makes "×" and "÷" bind tighter.
  double sum() {
    double v = product();
    for (;;) {
      if (eat("+")) ++operators, v += product();
      else if (eat("-")) ++operators, v -= product();
      else return v;
    }
  }
  // Also from left to right: "12÷3×2" is 4, then 8. The division is in doubles, so a quotient that
  // is not whole keeps its fraction and would show up against the expected answer.
  double product() {
    double v = atom();
    for (;;) {
      if (eat("\u00D7")) ++operators, v *= atom();
      else if (eat("\u00F7")) ++operators, v /= atom();
      else return v;
    }
  }
  double atom() {
    // A bracket counts as a single operand: in "(2+3)×4" this returns 5 and product makes it 20.
    if (eat("(")) {
      const double v = sum();
      if (!eat(")")) throw std::runtime_error("unclosed bracket in " + s_);
      return v;
    }
    std::size_t end = at_;
    while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.')) ++end;
    // There is no sign handling, so a negative number such as "-3" ends here with an exception.
    if (end == at_) throw std::runtime_error("no number in " + s_);
    const double v = std::stod(s_.substr(at_, end - at_));
    at_ = end;
    return v;
  }
  std::string s_;
  std::size_t at_ = 0;
};

// `panel` is the setter's "xx_mc" clip, which holds the tick boxes and both drop-downs. `open()`
// fills `hub`, `setter` and `panel` anew, so a test may call it several times, and the other
// helpers work on the latest setter.
class SetterTest : public modtest::ModTest {
 protected:
  void TearDown() override {
    setter.reset();
    ModTest::TearDown();
  }
  void open() {
    hub = rt::make<rt::MovieClip>();
    root_->addChild(hub);
    setter = rt::make<ZhiNengChuTiUI>(hub);
    ASSERT_TRUE(built(setter));
    panel = setter->uiClip()->getChild<rt::MovieClip>("xx_mc");
    ASSERT_TRUE(panel);
  }
  static void click(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    target->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  void tick(const std::string& name) { click(panel->getChildByName(name)); }
  // Picks an entry as a user would, by opening the list and clicking the entry's background. The
  // list must be closed beforehand, because "bBtn" closes an open one. An unknown text is recorded
  // as a failure, but the calling test runs on.
  static void choose(Menu& menu, const std::string& text) {
    click(menu.combo()->getChildByName("bBtn"));
    for (auto& item : menu.items())
      if (item->getChild<rt::TextField>("tTxt")->text() == text) return click(item->getChildByName("beijing"));
    FAIL() << "no entry " << text;
  }
  std::shared_ptr<SuanSuUI> play() {
    tick("play_btn");
    auto sheet = std::dynamic_pointer_cast<SuanSuUI>(setter->worksheet());
    // Throws instead of asserting, because gtest's fatal assertions can only stand in functions
    // that return void.
    if (!sheet || !built(sheet)) throw std::runtime_error("no worksheet");
    return sheet;
  }
  int frameOf(const std::string& name) {
    auto c = panel->getChild<rt::MovieClip>(name);
    // No frame expected in these tests is -1, so a missing clip fails the comparison instead of
    // crashing.
    return c ? c->currentFrame() : -1;
  }

  std::shared_ptr<rt::MovieClip> hub, panel;
  std::shared_ptr<ZhiNengChuTiUI> setter;
};

TEST_F(SetterTest, TheChoicesReachTheWorksheetsOptionsAndTitle) {
  struct Case {
    const char* range;
    const char* steps;
    std::vector<const char*> clicks;  // tick boxes clicked in order (addition starts ticked)
    const char* title;
    WorksheetOptions options;
  };
  // The third row ticks subtraction and then unticks addition, which works because one box stays
  // ticked; the last row clicks the only ticked box and it stays. In the fourth row "÷" is clicked
  // before "×": the options keep the order of the clicks, while the title names multiplication
  // first.
  const Case cases[] = {
      {"20以内", "一步", {}, "20以内的加法运算", {20, {"+"}, {}, false, 1}},
      {"1000以内",
       "四步",
       {"operator_1_4", "operator_2_4", "operator_3_4", "brackets_0_1"},
       "1000以内的加法、减法、乘法、除法混合运算(带括号)",
       {1000, {"+", "-"}, {"\u00D7", "\u00F7"}, true, 4}},
      {"20以内", "两步", {"operator_1_4", "operator_0_4"}, "20以内的减法运算", {20, {"-"}, {}, false, 2}},
      {"100以内",
       "三步",
       {"operator_3_4", "operator_2_4"},
       "100以内的加法、乘法、除法混合运算",
       {100, {"+"}, {"\u00F7", "\u00D7"}, false, 3}},
      {"50以内", "一步", {"operator_0_4"}, "50以内的加法运算", {50, {"+"}, {}, false, 1}},  // last one stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    open();
    choose(*setter->rangeMenu(), c.range);
    choose(*setter->stepMenu(), c.steps);
    for (const char* name : c.clicks) tick(name);
    auto sheet = play();
    EXPECT_EQ(sheet->title(), c.title);
    EXPECT_EQ(sheet->topicInfo().form, TopicInfo::Form::Options);
    EXPECT_EQ(sheet->topicInfo().options, c.options);
    // Every problem is a formula of that many operators whose value is its answer, within range.
    for (const auto& p : sheet->problems()) {
      // Evaluating the text independently catches an expression and an answer that don't belong
      // together, which comparing the options could not.
      Formula f(p.expression);
      EXPECT_DOUBLE_EQ(f.value(), p.answer) << p.expression;
      EXPECT_EQ(f.operators, c.options.stepNum) << p.expression;
      EXPECT_LE(p.answer, c.options.maxNum);
    }
    // Closes this round's screens before the next round opens a new setter under the same root.
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 3; ++k) loop_.tick();
  }
}

TEST_F(SetterTest, ClosingTheWorksheetBringsTheSetterBackWithItsChoices) {
  open();
  choose(*setter->rangeMenu(), "100以内");
  tick("operator_2_4");
  auto sheet = play();
  // The setter is only taken off the display, not closed, which is why its choices are still there
  // afterwards.
  EXPECT_EQ(setter->uiClip()->parent(), nullptr);
  sheet->uiClip()->getChild<rt::MovieClip>("lianxi")->getChildByName("exit_btn")->dispatchEvent(
      rt::MouseEvent(rt::events::kClick));
  EXPECT_EQ(setter->uiClip()->parent(), root_.get());
  EXPECT_EQ(setter->rangeMenu()->text(), "100以内");
  // Frame 2 is the ticked state.
  EXPECT_EQ(frameOf("operator_2_4"), 2);
  EXPECT_EQ(play()->title(), "100以内的加法、乘法混合运算");
}

TEST_F(SetterTest, TheDropDownOpensChoosesAndCloses) {
  open();
  int setterClicks = 0;
  // Counts the clicks that bubble up to the panel. The count is checked before the test clicks the
  // panel itself, which would raise it.
  panel->addEventListener(rt::events::kClick, rt::Listener::keyed(this, "n", [&](rt::Event&) { ++setterClicks; }));
  Menu& menu = *setter->rangeMenu();
  auto holder = menu.combo()->getChildByName("mSubHolder");
  auto arrow = menu.combo()->getChildByName("mBullet");
  ASSERT_EQ(menu.items().size(), 4u);
  EXPECT_EQ(menu.text(), "20以内");
  EXPECT_FALSE(holder->visible());
  // Entries are stacked 28 points apart: 0, 28, 56 and 84.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(menu.items()[k]->y(), 28.0 * static_cast<double>(k));

  // An opened combo lies over its neighbours.
  click(setter->stepMenu()->combo()->getChildByName("bBtn"));
  // The highest child index is drawn last and so on top. The step list is opened first, so the
  // range list then has to overtake it.
  EXPECT_EQ(panel->getChildIndex(setter->stepMenu()->combo().get()), panel->numChildren() - 1);
  click(setter->stepMenu()->combo()->getChildByName("bBtn"));
  EXPECT_FALSE(setter->stepMenu()->isOpen());
  click(menu.combo()->getChildByName("bBtn"));
  EXPECT_EQ(panel->getChildIndex(menu.combo().get()), panel->numChildren() - 1);
  EXPECT_TRUE(holder->visible());
  EXPECT_DOUBLE_EQ(arrow->rotation(), 0);
  // Index 2 is the third entry, "100以内"; its background reacts to the mouse and takes the click.
  auto back = menu.items()[2]->getChild<rt::MovieClip>("beijing");
  back->dispatchEvent(rt::MouseEvent(rt::events::kMouseOver));
  EXPECT_EQ(back->currentFrame(), 2);
  back->dispatchEvent(rt::MouseEvent(rt::events::kMouseOut));
  EXPECT_EQ(back->currentFrame(), 1);
  click(back);
  EXPECT_EQ(menu.text(), "100以内");
  EXPECT_FALSE(holder->visible());
  // The arrow tells the state as well: 0 while open, -90 while closed.
  EXPECT_DOUBLE_EQ(arrow->rotation(), -90);
  EXPECT_EQ(setterClicks, 0);  // the drop-down's own clicks go no further

  // A click elsewhere closes an open list and keeps the choice; bBtn closes an open one too.
  click(menu.combo()->getChildByName("bBtn"));
  click(panel);
  EXPECT_FALSE(holder->visible());
  EXPECT_EQ(menu.text(), "100以内");
  click(menu.combo()->getChildByName("bBtn"));
  click(menu.combo()->getChildByName("bBtn"));
  EXPECT_FALSE(holder->visible());

  // Released: its button and entries do nothing any more.
  auto button = menu.combo()->getChildByName("bBtn");
  // Entry 0 is "20以内", not the current choice, so a click that still worked would change the text.
  // Both clips are fetched before `clear()`, and the text is then read from the clips instead of
  // the menu.
  auto entry = menu.items()[0]->getChildByName("beijing");
  menu.clear();
  click(button);
  EXPECT_FALSE(holder->visible());
  click(entry);
  EXPECT_EQ(setter->uiClip()->getChild<rt::MovieClip>("xx_mc")->getChild<rt::MovieClip>("combox1")->getChild<rt::TextField>("tTxt")->text(),
            "100以内");
}

// The whole text has to match: "10000以内" is not taken for 1000, and a text outside the list gives
// 0.
TEST_F(SetterTest, ValuesOfTheDropDownTexts) {
  EXPECT_EQ(ZhiNengChuTiUI::rangeValue("1000以内"), 1000);
  EXPECT_EQ(ZhiNengChuTiUI::rangeValue("10000以内"), 0);
  EXPECT_EQ(ZhiNengChuTiUI::stepValue("三步"), 3);
  EXPECT_EQ(ZhiNengChuTiUI::stepValue("五步"), 0);
}

}  // namespace
