/*
 * Loads a between-stage screen's art, runs its growth timer and takes the screen down once a
 * result is known. A derived screen hands startGrowing a tick, which the timer repeats until it
 * returns false. Both ways out, finish and modExit, stop the timer and call the stopAll hook
 * before the base closes anything.
 */
#include "com/module/durudo/taskModule/StageOverUI.hpp"

#include <cmath>
#include <cstdio>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/display/display_events.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr double kGrowMs = 40;
}

StageOverUI::StageOverUI(std::string file) : file_(std::move(file)) {}
StageOverUI::StageOverUI(std::string file, std::string artUrl) : file_(std::move(file)), artUrl_(std::move(artUrl)) {}
StageOverUI::~StageOverUI() = default;

// Gives "12" for 12.0, "12.3" for 12.34 and "--" for NaN or infinity, which must be caught before
// the integer cast.
std::string StageOverUI::secondsText(double seconds) {
  if (!std::isfinite(seconds)) return "--";
  if (seconds == std::floor(seconds)) return std::to_string(static_cast<long long>(seconds));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", seconds);
  return buf;
}

void StageOverUI::placeAbove(rt::TextField& text, const rt::DisplayObject& bar) {
  // With the bar at y 200 and 50 high and a text 20 high, y becomes 129, so the text ends one unit
  // above the bar's top at 150.
  text.setY(bar.y() - bar.height() - 1 - text.height());
}

void StageOverUI::AbstractAdd() {
  rt::net::ItemOptions o;
  o.id = Mark::UI_ID;
  _loader->add(artUrl_.empty() ? Mark::PNAME_MODULE + "/taskModule/" + file_ + ".art" : artUrl_, o, "正在加载UI资源..");
}

std::shared_ptr<rt::TextField> StageOverUI::text(const std::string& name) const {
  return _ui ? _ui->getChild<rt::TextField>(name) : nullptr;
}

void StageOverUI::startGrowing(std::function<bool()> tick) {
  tick_ = std::move(tick);
  // The timer and its listener are made once; a later call only swaps the tick and restarts.
  if (!timer_) {
    timer_ = std::make_shared<rt::Timer>(kGrowMs);
    addEvent(timer_, rt::events::kTimer, rt::Listener::of(this, &StageOverUI::onTimer));
  }
  timer_->start();
}

bool StageOverUI::growing() const { return timer_ && timer_->running(); }

void StageOverUI::onTimer(rt::Event&) {
  if (!tick_ || !tick_()) timer_->stop();
}

void StageOverUI::finish(const std::string& result) {
  // Holds the screen through close and the dispatch; `result` may refer to a string the screen
  // owns, as in ButtonsOverUI.
  auto keep = keepAlive();
  if (timer_) timer_->stop();
  stopAll();
  close();
  dispatchEvent(UIEvent(result));
}

void StageOverUI::modExit(rt::Event& e) {
  if (timer_) timer_->stop();
  stopAll();
  AbstractIndeGUI::modExit(e);
}
