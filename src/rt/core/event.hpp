#pragma once
// String-typed events with an arbitrary payload, dispatched synchronously.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/listener.hpp"

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  EventPhase eventPhase() const { return phase_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  void preventDefault() { if (cancelable_) prevented_ = true; }
  bool isDefaultPrevented() const { return prevented_; }
  bool propagationStopped() const { return stopped_; }
  bool immediateStopped() const { return stoppedNow_; }

  // Payload: anything copyable. Read with data<T>() (nullptr when absent or of another type).
  std::any data;
  template <class T>
  const T* dataAs() const { return std::any_cast<T>(&data); }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_ = false, cancelable_ = false;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  EventPhase phase_ = EventPhase::None;
  bool stopped_ = false, stoppedNow_ = false, prevented_ = false;
};

// Common type names.
namespace events {
inline constexpr const char* kComplete = "complete";
inline constexpr const char* kTimer = "timer";
inline constexpr const char* kTimerComplete = "timerComplete";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kAddedToStage = "addedToStage";
inline constexpr const char* kRemovedFromStage = "removedFromStage";
inline constexpr const char* kAdded = "added";
inline constexpr const char* kRemoved = "removed";
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kIoError = "ioError";
inline constexpr const char* kSoundComplete = "soundComplete";
inline constexpr const char* kChange = "change";
}  // namespace events

// Dispatches events to listeners booked per type. Listeners of one object run in the order they
// were added; a listener removed during dispatch is not called afterwards, one added is not called
// for the event in progress on this object. Display objects extend this with capture and bubbling.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  // Listeners still due in a dispatch running now are not called once their object is gone.
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Adding a booked (type, listener, capture) again adds nothing.
  void addEventListener(const std::string& type, Listener listener, bool useCapture = false);
  // Removing an unbooked one removes nothing.
  void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
  bool hasEventListener(const std::string& type) const;
  void removeAllEventListeners();

  // Returns false when the default action was prevented.
  virtual bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }
  bool dispatch(const std::string& type) { Event e(type); return dispatchEvent(e); }

 protected:
  // Runs this object's listeners of one phase (capture listeners or the others).
  void invokeListeners(Event& event, bool capturePhase);
  static void setTarget(Event& e, EventDispatcher* t) { e.target_ = t; }
  // A new dispatch starts unstopped, even for an event object dispatched before.
  static void resetPropagation(Event& e) { e.stopped_ = e.stoppedNow_ = false; }
  static void setCurrent(Event& e, EventDispatcher* t, EventPhase p) { e.currentTarget_ = t; e.phase_ = p; }
  // Called when the first listener of a type is booked (`now` true) or its last one goes (false);
  // not called from the destructor.
  virtual void listeningChanged(const std::string& type, bool now) { (void)type, (void)now; }

 private:
  struct Entry {
    std::string type;
    Listener listener;
    bool capture;
    std::shared_ptr<bool> alive;  // false once removed, so a snapshot taken for dispatch skips it
  };
  std::vector<Entry> entries_;
};

}  // namespace rt
