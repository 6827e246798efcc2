/*
 * Keeps a record of listener registrations beside the dispatchers' own, so that adding, single
 * removal and bulk removal stay in step. Single calls compare targets by raw address, while bulk
 * removal goes through the weak pointer.
 */
#include "com/core/AbstractEventManager.hpp"

#include <algorithm>

AbstractEventManager::~AbstractEventManager() { removeEventAll(); }

bool AbstractEventManager::isBooked(const rt::EventDispatcher* eventObject, const std::string& eventType,
                                    const rt::Listener& eventCallBack) const {
  return std::any_of(bookings_.begin(), bookings_.end(), [&](const Booking& b) {
    return b.key == eventObject && b.type == eventType && b.callback == eventCallBack;
  });
}

void AbstractEventManager::addEvent(const std::shared_ptr<rt::EventDispatcher>& eventObject,
                                    const std::string& eventType, rt::Listener eventCallBack) {
  // A null target or an empty callback is dropped silently, just like a repeated triple.
  if (!eventObject || !eventCallBack || isBooked(eventObject.get(), eventType, eventCallBack)) return;
  eventObject->addEventListener(eventType, eventCallBack);
  // The callback is moved only here, after the lookup and the dispatcher have used it.
  bookings_.push_back(Booking{eventObject.get(), eventObject, eventType, std::move(eventCallBack)});
}

void AbstractEventManager::removeEvent(const std::shared_ptr<rt::EventDispatcher>& eventObject,
                                       const std::string& eventType, const rt::Listener& eventCallBack) {
  if (!eventObject) return;
  auto it = std::find_if(bookings_.begin(), bookings_.end(), [&](const Booking& b) {
    return b.key == eventObject.get() && b.type == eventType && b.callback == eventCallBack;
  });
  if (it == bookings_.end()) return;
  eventObject->removeEventListener(eventType, eventCallBack);
  bookings_.erase(it);
}

void AbstractEventManager::removeEventAll() {
  // Taken out first: a target's removal may run code that books again.
  auto all = std::move(bookings_);
  // A moved-from vector need not be empty, so clear makes sure new bookings start from nothing.
  bookings_.clear();
  // Targets that are already gone fail the lock and are skipped.
  for (auto& b : all)
    if (auto target = b.target.lock()) target->removeEventListener(b.type, b.callback);
}
