#include "com/component/ToolDelayTip.hpp"

#include "rt/display/display_events.hpp"

ToolDelayTip::ToolDelayTip() : m_timer(std::make_shared<rt::Timer>(600, 1)) {
  m_timer->addEventListener(rt::events::kTimerComplete, rt::Listener::of(this, &ToolDelayTip::ExecFun));
}

ToolDelayTip::~ToolDelayTip() { Clear(); }

void ToolDelayTip::registerArea(const rt::DisplayObjectPtr& area, Fun fun, double DelayTime) {
  if (!area) return;
  area->addEventListener(rt::events::kMouseOver, rt::Listener::of(this, &ToolDelayTip::onOver));
  area->addEventListener(rt::events::kMouseOut, rt::Listener::of(this, &ToolDelayTip::onOut));
  m_areas.push_back(area);
  m_keys.push_back(area.get());
  m_funs.push_back(std::move(fun));
  m_delays.push_back(DelayTime);
}

void ToolDelayTip::unregister(const rt::DisplayObjectPtr& area) {
  if (!area) return;
  area->removeEventListener(rt::events::kMouseOver, rt::Listener::of(this, &ToolDelayTip::onOver));
  area->removeEventListener(rt::events::kMouseOut, rt::Listener::of(this, &ToolDelayTip::onOut));
}

void ToolDelayTip::Clear() {
  for (auto& w : m_areas)
    if (auto area = w.lock()) unregister(area);
  m_areas.clear();
  m_keys.clear();
  m_funs.clear();
  m_delays.clear();
  m_current.reset();
  if (m_timer) {
    m_timer->stop();
    m_timer->removeAllEventListeners();
    m_timer.reset();
  }
}

int ToolDelayTip::firstIndexOf(const rt::DisplayObject* area) const {
  for (std::size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i] == area) return static_cast<int>(i);
  return -1;
}

void ToolDelayTip::onOver(rt::Event& event) {
  if (!m_timer) return;
  auto* area = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
  const int i = firstIndexOf(area);
  if (i < 0) return;
  m_timer->reset();
  m_current = m_areas[static_cast<std::size_t>(i)];
  m_timer->setDelay(m_delays[static_cast<std::size_t>(i)] * 1000);
  m_timer->setRepeatCount(1);
  m_timer->start();
}

void ToolDelayTip::onOut(rt::Event&) {
  if (m_timer) m_timer->reset();
  m_current.reset();
}

void ToolDelayTip::ExecFun(rt::Event&) {
  auto area = m_current.lock();
  if (!area) return;
  const int i = firstIndexOf(area.get());
  if (i >= 0 && m_funs[static_cast<std::size_t>(i)]) m_funs[static_cast<std::size_t>(i)](area);
}
