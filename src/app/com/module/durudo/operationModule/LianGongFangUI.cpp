/*
 * Maps numbered buttons to arithmetic worksheets and moves between a chooser and the grade panels.
 * Setup takes the panels off the display and keeps them in grades_; a chooser click puts one back
 * in the chooser's place, and the return button reverses that. A numbered button on a panel is
 * parsed by practiceNumber(), looked up by practice() and opened as a worksheet with that entry's
 * topic and title. The chooser and the panels have separate click listeners, so each handler sees
 * the names of its own clip.
 */
#include "com/module/durudo/operationModule/LianGongFangUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/operationModule/SuanSuUI.hpp"
#include "com/utility/Arithmetic.hpp"
#include "rt/display/display_events.hpp"

namespace {
using A = Arithmetic;

TopicInfo gen(std::function<Question()> f) { return TopicInfo::generator(std::move(f)); }
// The false here is the flag that the bracketed practice in the list below sets to true.
TopicInfo chain(double max, const std::string& op) { return TopicInfo::fromOptions({max, {op}, {}, false, 2}); }

// Order is the link to the art: the entry at index k belongs to button k + 1, so "10以内加法" is btn1
// and the last entry is btn43. Inserting or removing an entry in the middle shifts all the buttons
// after it; keep the count equal to kPractices.
std::vector<LianGongFangUI::Practice> makePractices() {
  return {
      {"10以内加法", gen([] { return A::fun1(10, 0, true); })},
      {"10以内减法", gen([] { return A::fun2(10); })},
      {"10以内加减法", TopicInfo::of(gen([] { return A::fun1(10, 0, true); }), gen([] { return A::fun2(10); }))},
      {"20以内不进位加法", gen([] { return A::fun5(); })},
      {"20以内进位加法", gen([] { return A::fun6(); })},
      {"20以内加法", gen([] { return A::fun1(20, 0, true); })},
      {"20以内退位减法", gen([] { return A::fun8(); })},
      {"20以内减法", gen([] { return A::fun2(20); })},
      {"20以内不退位减法", gen([] { return A::fun7(); })},
      {"20以内加减法", TopicInfo::of(gen([] { return A::fun1(20, 0, true); }), gen([] { return A::fun2(20); }))},
      {"20以内连加", chain(20, A::PLUS)},
      {"20以内连减", chain(20, A::MINUS)},
      {"20以内的连加连减混合", TopicInfo::of(chain(20, A::PLUS), chain(20, A::MINUS))},
      {"100以内加法", gen([] { return A::fun1(100, 0, true); })},
      {"100以内减法", gen([] { return A::fun2(100); })},
      {"100以内连加", chain(100, A::PLUS)},
      {"100以内连减", chain(100, A::MINUS)},
      {"100以内连加连减混合", TopicInfo::of(chain(100, A::PLUS), chain(100, A::MINUS))},
      {"6以内乘法", gen([] { return A::fun3(6, 1); })},
      {"9以内乘法", gen([] { return A::fun3(9, 1); })},
      {"20以内的含有括号的加减法", TopicInfo::fromOptions({20, {A::PLUS, A::MINUS}, {}, true, 2})},
      {"6以内除法", gen([] { return A::fun4(6, 1); })},
      {"9以内除法", gen([] { return A::fun4(9, 1); })},
      {"整百数的加法", gen([] { return A::fun9("b"); })},
      {"整百数的减法", gen([] { return A::fun10("b"); })},
      {"整千数的加法", gen([] { return A::fun9("q"); })},
      {"整千数的减法", gen([] { return A::fun10("q"); })},
      {"万以内的加法", gen([] { return A::fun1(10000, 0, true); })},
      {"万以内的减法", gen([] { return A::fun2(10000); })},
      {"两位数除以一位数(有余数)", TopicInfo::remainder([] { return A::fun11(2, 1); })},
      {"整十数乘以整数", gen([] { return A::fun12(); })},
      {"100以内的整除", gen([] { return A::fun21(100); })},
      {"整百数乘以整十数", gen([] { return A::fun13(); })},
      {"小数的简单加减(一位小数)",
       TopicInfo::of(gen([] { return A::fun1(100, 0, true, true); }), gen([] { return A::fun2(100, 0, true); }))},
      {"整十数除整十数", gen([] { return A::fun14(); })},
      {"整十数除整十整百数", gen([] { return A::fun15(); })},
      {"整十数除三位数", gen([] { return A::fun16(); })},
      {"100以内四则运算", TopicInfo::fromOptions({100, {A::PLUS, A::MINUS}, {A::TIMES, A::DIVIDE}, false, 4})},
      {"10以内小数的乘法", gen([] { return A::fun17(); })},
      {"10以内小数乘整十整百数的乘法", gen([] { return A::fun19(); })},
      {"10以内小数的除法", gen([] { return A::fun18(); })},
      {"10以内小数加减乘混算", gen([] { return A::fun20(); })},
      {"10以内小数乘法,除法混算", TopicInfo::of(gen([] { return A::fun17(); }), gen([] { return A::fun18(); }))},
  };
}

// The n of "btn" + n, or 0.
int practiceNumber(const std::string& name) {
  // One or two digits may follow "btn", so n stays below 100 and cannot overflow. "btn27" goes 2,
  // then 2 * 10 + 7 = 27; "btn0" gives 0, which practice() answers with null.
  if (name.size() < 4 || name.size() > 5 || name.rfind("btn", 0) != 0) return 0;
  int n = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}
}  // namespace

const LianGongFangUI::Practice* LianGongFangUI::practice(int n) {
  // Built on the first call and kept for the program's life, so the pointers handed out stay
  // valid.
  static const std::vector<Practice> all = makePractices();
  return n >= 1 && n <= static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(n - 1)] : nullptr;
}

LianGongFangUI::LianGongFangUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
LianGongFangUI::~LianGongFangUI() = default;

void LianGongFangUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule + "/operationModule/liangongfang.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载算术练功房界面..");
}

// Null both for a number outside the list and for a grade whose panel the art lacks.
std::shared_ptr<rt::MovieClip> LianGongFangUI::grade(int g) const {
  return g >= 1 && g <= static_cast<int>(grades_.size()) ? grades_[static_cast<std::size_t>(g - 1)] : nullptr;
}

void LianGongFangUI::turnTo(const std::shared_ptr<rt::MovieClip>& panel, int frame) {
  panel->gotoAndStop(frame);
  // The page clip is looked up after the panel has moved, so it is the one present on the new
  // frame.
  if (auto page = panel->getChild<rt::MovieClip>("page")) page->gotoAndStop(frame);
}

void LianGongFangUI::AbstractControl() {
  choice_ = _ui->getChild<rt::MovieClip>("choice");
  if (choice_) addEvent(choice_, rt::events::kClick, rt::Listener::of(this, &LianGongFangUI::onChoiceClick));
  for (int g = 1; g <= kGrades; ++g) {
    auto panel = _ui->getChild<rt::MovieClip>("grade" + std::to_string(g));
    // A missing panel is stored as null too, so that grade g stays at index g - 1.
    grades_.push_back(panel);
    if (!panel) continue;
    addEvent(panel, rt::events::kClick, rt::Listener::of(this, &LianGongFangUI::onGradeClick));
    if (panel->totalFrames() > 1) turnTo(panel, 1);
    // The panel leaves the display but lives on in grades_, keeping its listener and its current
    // page.
    _ui->removeChild(panel.get());
  }
}

void LianGongFangUI::onChoiceClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  auto keep = keepAlive();
  if (name == "exit_btn") {
    exit();
    return;
  }
  for (int g = 1; g <= kGrades; ++g) {
    if (name != "grade" + std::to_string(g) + "_btn") continue;
    // Without a panel for this grade the chooser stays up and shown_ is unchanged.
    if (auto panel = grade(g)) {
      _ui->addChild(panel);
      if (choice_ && choice_->parent()) choice_->parent()->removeChild(choice_.get());
      shown_ = g;
    }
    return;
  }
}

void LianGongFangUI::onGradeClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  std::shared_ptr<rt::MovieClip> panel;
  // The event's target is the pressed child, while its currentTarget is the panel that carries the
  // listener. Matching that against grades_ recovers the shared pointer needed below.
  for (const auto& g : grades_)
    if (g && g.get() == e.currentTarget()) panel = g;
  if (!target || !panel) return;
  const std::string name = target->name();
  auto keep = keepAlive();
  if (name == "return_btn") {
    turnTo(panel, 1);
    if (panel->parent()) panel->parent()->removeChild(panel.get());
    if (choice_) _ui->addChild(choice_);
    shown_ = 0;
  } else if (name == "pageUp_btn") {
    // Frames count from 1, so paging stops at 1 and at totalFrames() instead of wrapping round.
    if (panel->currentFrame() > 1) turnTo(panel, panel->currentFrame() - 1);
  } else if (name == "pageNext_btn") {
    if (panel->currentFrame() < panel->totalFrames()) turnTo(panel, panel->currentFrame() + 1);
  } else if (const Practice* p = practice(practiceNumber(name))) {
    // Reached only for a name that parses to a number from 1 to 43; for other names practice()
    // returns null and nothing opens.
    _newModule = rt::make<SuanSuUI>(_ui, p->topic, p->title);
  }
}
