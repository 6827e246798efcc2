#pragma once
// Books every listener a maths screen (or a module chainer) adds, so that one call takes them all
// down when it closes. A booking is the triple (target, event type, callback); the same triple is
// booked once.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/event.hpp"

class AbstractEventManager {
 public:
  AbstractEventManager() = default;
  virtual ~AbstractEventManager();
  AbstractEventManager(const AbstractEventManager&) = delete;
  AbstractEventManager& operator=(const AbstractEventManager&) = delete;

  std::size_t bookedEventCount() const { return bookings_.size(); }

 protected:
  // Adds the listener (no capture) and books it; a triple already booked adds nothing.
  void addEvent(const std::shared_ptr<rt::EventDispatcher>& eventObject, const std::string& eventType,
                rt::Listener eventCallBack);
  // Removes a booked triple's listener and its booking; an unbooked triple is left alone.
  void removeEvent(const std::shared_ptr<rt::EventDispatcher>& eventObject, const std::string& eventType,
                   const rt::Listener& eventCallBack);
  void removeEventAll();
  bool isBooked(const rt::EventDispatcher* eventObject, const std::string& eventType,
                const rt::Listener& eventCallBack) const;

 private:
  struct Booking {
    const rt::EventDispatcher* key;  // identity only; the target may be gone
    std::weak_ptr<rt::EventDispatcher> target;
    std::string type;
    rt::Listener callback;
  };
  std::vector<Booking> bookings_;
};
