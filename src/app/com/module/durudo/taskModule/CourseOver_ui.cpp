/*
 * Shows the three practice times and grows one bar for each in small steps up to its share of the
 * total. AbstractIndeControl fills in the texts and starts the growth; each grow call adds at most
 * one step per bar and place redraws them. Buttons either finish the screen or hide it under a
 * second screen, whose close event brings it back.
 */
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"

#include <cmath>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/others_ui/GiftShow_ui.hpp"
#include "com/module/durudo/taskModule/MyRank_ui.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
const char* const kTimeTexts[3] = {"timeA_txt", "timeB_txt", "timeC_txt"};
const char* const kBars[3] = {"timeA_mc", "timeB_mc", "timeC_mc"};
constexpr double kSteps = 100;
}  // namespace

CourseOver_ui::CourseOver_ui(double time1, double time2, double time3)
    : StageOverUI(GlobalData::isFree ? "courseOver-free" : "courseOver"), times_{time1, time2, time3} {}

// Times of 10, 20 and 30 give 1/6, 1/3 and 1/2. Unknown, zero and negative times count neither in
// the sum nor as a share, and the check of k must precede the array access.
double CourseOver_ui::share(unsigned k) const {
  double sum = 0;
  for (double t : times_)
    if (std::isfinite(t) && t > 0) sum += t;
  if (k >= 3 || sum <= 0 || !std::isfinite(times_[k]) || times_[k] <= 0) return 0;
  return times_[k] / sum;
}

void CourseOver_ui::AbstractAdd() {
  // The summary, and whatever loads before the next switch, comes from the local root.
  Mark::PNAME_MODULE = GlobalData::localModule;
  StageOverUI::AbstractAdd();
}

void CourseOver_ui::AbstractIndeControl() {
  for (unsigned k = 0; k < 3; ++k)
    if (auto t = text(kTimeTexts[k])) t->setText(secondsText(times_[k]) + "秒");
  steps_ = {};
  // Draws the bars empty before the first step.
  place();
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &CourseOver_ui::onClick));
  startGrowing([this] { return grow(); });
}

void CourseOver_ui::place() {
  if (!_ui) return;
  for (unsigned k = 0; k < 3; ++k) {
    auto bar = _ui->getChild<rt::DisplayObject>(kBars[k]);
    if (!bar) continue;
    bar->setScaleY(steps_[k] / kSteps);
    // The text follows the top of the bar, so the bar is scaled first.
    if (auto t = text(kTimeTexts[k])) placeAbove(*t, *bar);
  }
}

// Returns true while a bar still has to grow. Shares of 1/6, 1/3 and 1/2 stop at 17, 34 and 50
// steps; the small tolerance keeps rounding noise from adding a step.
bool CourseOver_ui::grow() {
  bool more = false;
  for (unsigned k = 0; k < 3; ++k) {
    // Whole steps: a share of 1/6 stops at 17 steps, the first one past it.
    if (steps_[k] / kSteps < share(k) - 1e-9) ++steps_[k];
    more = more || steps_[k] / kSteps < share(k) - 1e-9;
  }
  place();
  return more;
}

void CourseOver_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "next_btn" || name == "exit_btn") return finish(BTN_INTOANIMATIONB);
  // While the rank screen is open rank_ is set, so a second click cannot open another.
  if (name == "myRank_btn" && !rank_) {
    hide();
    rank_ = rt::make<MyRank_ui>();
    addEvent(rank_, MyRank_ui::BTN_CLOSE, rt::Listener::of(this, &CourseOver_ui::onRankClosed));
  }
  if (name == "gift_btn" && !gift_) {
    hide();
    gift_ = rt::make<GiftShow_ui>(GlobalData::i);
    addEvent(gift_, GiftShow_ui::BTN_CLOSE, rt::Listener::of(this, &CourseOver_ui::onGiftClosed));
  }
}

void CourseOver_ui::onGiftClosed(rt::Event&) {
  // The listener is removed while gift_ still points to the screen; the reset then allows it to be
  // opened again.
  removeEvent(gift_, GiftShow_ui::BTN_CLOSE, rt::Listener::of(this, &CourseOver_ui::onGiftClosed));
  gift_.reset();
  show();
}

void CourseOver_ui::onRankClosed(rt::Event&) {
  removeEvent(rank_, MyRank_ui::BTN_CLOSE, rt::Listener::of(this, &CourseOver_ui::onRankClosed));
  rank_.reset();
  show();
}
