/*
 * Keeps an ordered list of listeners and runs the matching ones synchronously when an event is
 * dispatched. Each entry shares an alive flag with the snapshots taken for dispatch; removal and
 * destruction clear it, so a dispatch in progress notices. Adding and removing also tell
 * listeningChanged() when a type gains its first listener or loses its last.
 */
#include "rt/core/event.hpp"

#include <algorithm>

namespace rt {

EventDispatcher::~EventDispatcher() {
  for (auto& e : entries_) *e.alive = false;
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture) {
  for (auto& e : entries_)
    if (e.capture == useCapture && e.type == type && e.listener == listener) return;
  // Asked before the entry goes in. Capture and other listeners count together, so a second one of
  // the type in either phase causes no notification.
  const bool first = !hasEventListener(type);
  entries_.push_back({type, std::move(listener), useCapture, std::make_shared<bool>(true)});
  if (first) listeningChanged(type, true);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.capture == useCapture && e.type == type && e.listener == listener;
  });
  if (it == entries_.end()) return;
  *it->alive = false;
  entries_.erase(it);
  if (!hasEventListener(type)) listeningChanged(type, false);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& e : entries_) *e.alive = false;
  // Emptied before the notifications, so an override already finds no listeners booked.
  auto gone = std::move(entries_);
  entries_.clear();
  std::vector<std::string> types;
  for (auto& e : gone)
    if (std::find(types.begin(), types.end(), e.type) == types.end()) types.push_back(e.type);
  for (auto& t : types) listeningChanged(t, false);
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  // Snapshot: listeners added now wait for the next event; removed ones are skipped via `alive`.
  std::vector<std::pair<Listener, std::shared_ptr<bool>>> snapshot;
  for (auto& e : entries_)
    if (e.capture == capturePhase && e.type == event.type()) snapshot.emplace_back(e.listener, e.alive);
  // Uses only the copies, no members, so a listener may destroy this object: the shared flags then
  // read false and the rest are skipped.
  for (auto& [listener, alive] : snapshot) {
    if (!*alive) continue;
    listener(event);
    if (event.immediateStopped()) break;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.stopped_ = event.stoppedNow_ = false;
  setTarget(event, this);
  setCurrent(event, this, EventPhase::AtTarget);
  invokeListeners(event, false);
  setCurrent(event, nullptr, EventPhase::None);
  return !event.isDefaultPrevented();
}

}  // namespace rt
