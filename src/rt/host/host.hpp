#pragma once
// The host life cycle: how the application was invoked, when it goes to the background and back,
// quitting, and the run loop that joins the window, the input and the stage.
//
// Events on events(): "invoke" (an InvokeEvent, once at the start of run() and on every invoke()),
// "activate" and "deactivate" (window focus gained or lost, minimised or restored; each change once).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/host/input_router.hpp"
#include "rt/host/invocation.hpp"
#include "rt/host/window.hpp"

namespace rt {

class Loop;
class Renderer;
class Stage;

class Host {
 public:
  explicit Host(Invocation invocation = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The most recently made host while it exists (the application's helpers reach it here).
  static Host* current();

  EventDispatcher& events() { return events_; }
  const Invocation& invocation() const { return invocation_; }
  // Reports an invocation (the start-up one is reported by run()).
  void invoke(Invocation invocation);
  bool active() const { return active_; }
  // Dispatches "activate" or "deactivate" when the state changes.
  void setActive(bool active);

  // The window to show the stage in; none runs headless (input then comes only from code).
  void setWindow(Window* window) { window_ = window; }
  Window* window() const { return window_; }
  // Full screen or normal display; nothing without a window.
  void toggleFullscreen();

  // Draws the stage in each render pass of run(); its buffer is the last picture (screenshots).
  Renderer& renderer() { return *renderer_; }

  // Runs the loop on its real clock until quit(): SDL events are waited for in the loop's wait
  // and delivered by its poller; the stage is rendered when it changed and the changed areas are
  // presented. Closing the window, SIGINT and SIGTERM quit.
  void run(Loop& loop, Stage& stage);
  void quit();
  // While run() is going: the input router (nullptr otherwise).
  InputRouter* input() { return input_.get(); }

  // The back key's default action, when no listener prevented it. Empty: nothing happens.
  std::function<void()> onBackDefault;
  // After each frame shown in the window (or rendered, without one).
  std::function<void()> onPresented;

  // The bridge to an embedding host (a browser page, a desktop shell). There is none here: every
  // call answers nothing.
  std::any call(const std::string& name, const std::vector<std::any>& args = {}) const;

 private:
  void pumpEvents();
  void updatePointerShape();
  void updateTextEntry();

  Invocation invocation_;
  EventDispatcher events_;
  bool active_ = false;
  Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Loop* loop_ = nullptr;
  Stage* stage_ = nullptr;
  std::unique_ptr<InputRouter> input_;
  bool textEntryOn_ = false;
};

}  // namespace rt
