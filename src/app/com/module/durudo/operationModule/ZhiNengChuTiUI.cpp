/*
 * Turns the choices made on one panel into a WorksheetOptions and opens a worksheet from it.
 * AbstractControl builds two drop-downs and two groups of tick boxes; nothing is stored when they
 * change, and play reads them all afresh on each press of "play_btn". Operations travel as indexes
 * 0 to 3, taken from the tick boxes' names and used to look up both the title's words and the
 * formula maker's operators.
 */
#include "com/module/durudo/operationModule/ZhiNengChuTiUI.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/operationModule/Menu.hpp"
#include "com/module/durudo/operationModule/SuanSuUI.hpp"
#include "com/utility/MixedFormula.hpp"
#include "rt/core/number_text.hpp"
#include "rt/display/display_events.hpp"

namespace {
// The texts serve as both menu entries and lookup keys, so the starting texts given to the menus
// in AbstractControl must match an entry exactly.
const std::vector<std::pair<std::string, double>> kRanges = {
    {"20以内", 20}, {"50以内", 50}, {"100以内", 100}, {"1000以内", 1000}};
const std::vector<std::pair<std::string, int>> kSteps = {{"一步", 1}, {"两步", 2}, {"三步", 3}, {"四步", 4}};
const char* const kOperationNames[] = {"加法", "减法", "乘法", "除法"};
// Same order as kOperationNames: plus, minus, times, divide. play relies on the first two being
// the additive pair.
const std::string* const kOperators[] = {&MixedFormula::POER_PLUS, &MixedFormula::POER_MINUS, &MixedFormula::POER_MULT,
                                         &MixedFormula::POER_DIVI};
constexpr int kOperations = 4;

// The index k of a tick box named group_k_n.
int indexOf(const std::string& name) {
  // For "operator_2_1" the underscores are at 8 and 10, so the text between them gives 2. A name
  // without two underscores, or without a number there, gives -1.
  const auto a = name.find('_'), b = name.find('_', a + 1);
  if (a == std::string::npos || b == std::string::npos) return -1;
  try {
    return std::stoi(name.substr(a + 1, b - a - 1));
  } catch (const std::exception&) {
    return -1;
  }
}
}  // namespace

ZhiNengChuTiUI::ZhiNengChuTiUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
ZhiNengChuTiUI::~ZhiNengChuTiUI() = default;

double ZhiNengChuTiUI::rangeValue(const std::string& text) {
  for (const auto& [t, v] : kRanges)
    if (t == text) return v;
  return 0;
}

int ZhiNengChuTiUI::stepValue(const std::string& text) {
  for (const auto& [t, v] : kSteps)
    if (t == text) return v;
  return 0;
}

std::string ZhiNengChuTiUI::titleFor(double range, const std::vector<int>& ticked, bool brackets) {
  std::string title = rt::numberText(range) + "以内的";
  std::string names;
  int count = 0;
  // Walks the table, not the ticks, so the names come in fixed order: ticks {2, 0} still read
  // 加法、乘法.
  for (int k = 0; k < kOperations; ++k) {
    if (std::find(ticked.begin(), ticked.end(), k) == ticked.end()) continue;
    if (count++ > 0) names += "、";
    names += kOperationNames[k];
  }
  // Only two or more operations count as mixed; one, or none, ends in plain 运算.
  title += names + (count > 1 ? "混合运算" : "运算");
  if (brackets) title += "(带括号)";
  return title;
}

void ZhiNengChuTiUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/operationModule/zhinengchuti.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载智能出题界面..");
}

void ZhiNengChuTiUI::AbstractControl() {
  auto panel = _ui->getChild<rt::MovieClip>("xx_mc");
  if (!panel) return;
  std::vector<std::string> ranges, steps;
  for (const auto& r : kRanges) ranges.push_back(r.first);
  for (const auto& s : kSteps) steps.push_back(s.first);
  range_ = std::make_shared<Menu>(panel->getChild<rt::MovieClip>("combox1"), Menu::Contents{"20以内", ranges});
  steps_ = std::make_shared<Menu>(panel->getChild<rt::MovieClip>("combox2"), Menu::Contents{"一步", steps});
  controlCheckBox(panel, "operator", kOperations, true, {0});
  controlCheckBox(panel, "brackets", 1, false);
  addEvent(panel, rt::events::kClick, rt::Listener::of(this, &ZhiNengChuTiUI::onClick));
}

void ZhiNengChuTiUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Keeps the screen alive through exit().
  auto keep = keepAlive();
  if (name == "play_btn") {
    play();
  } else if (name == "exit_btn") {
    releaseMenus();
    exit();
  }
}

void ZhiNengChuTiUI::play() {
  WorksheetOptions options;
  // A missing menu reads as an empty text, which is in neither table and so gives 0.
  options.maxNum = rangeValue(range_ ? range_->text() : "");
  options.stepNum = stepValue(steps_ ? steps_->text() : "");
  const auto brackets = getCheckBox("brackets");
  options.brackets = brackets && !brackets->empty();
  std::vector<int> ticked;
  if (const auto operators = getCheckBox("operator")) {
    // Follows the order of getCheckBox's list, and the operator lists keep it; indexes 0 and 1 go
    // to jjOpers, 2 and 3 to ccOpers.
    for (const auto& box : *operators) {
      const int k = indexOf(box->name());
      if (k < 0 || k >= kOperations) continue;
      ticked.push_back(k);
      (k < 2 ? options.jjOpers : options.ccOpers).push_back(*kOperators[k]);
    }
  }
  // Must be built before options is moved into the TopicInfo below.
  const std::string title = titleFor(options.maxNum, ticked, options.brackets);
  _newModule = rt::make<SuanSuUI>(_ui, TopicInfo::fromOptions(std::move(options)), title);
}

// Called by the exit button and by modExit, so the menus may be cleared twice; the pointers stay
// set.
void ZhiNengChuTiUI::releaseMenus() {
  if (range_) range_->clear();
  if (steps_) steps_->clear();
}

void ZhiNengChuTiUI::modExit(rt::Event& e) {
  releaseMenus();
  AbstractGUI::modExit(e);
}
