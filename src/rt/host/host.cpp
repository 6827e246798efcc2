#include "rt/host/host.hpp"

#include <SDL.h>

#include <csignal>

#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/render/renderer.hpp"

namespace rt {

namespace {
Host* gCurrent = nullptr;

// Set by SIGINT/SIGTERM while run() goes; the poller turns it into an ordinary quit, so the
// application closes its screens and sounds on the loop thread and returns from main.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void onStopSignal(int) { gStopSignal = 1; }

// Our handlers for the length of run(), then whatever was there before (SDL's own, or none).
class StopSignals {
 public:
  StopSignals() {
    gStopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldInt_ {}, oldTerm_ {};
};
}  // namespace

Host::Host(Invocation invocation)
    : invocation_(std::move(invocation)), renderer_(std::make_unique<Renderer>()) {
  gCurrent = this;
}

Host::~Host() {
  // One host per run; the newest is the current one, and none once it is gone.
  if (gCurrent == this) gCurrent = nullptr;
}

Host* Host::current() { return gCurrent; }

void Host::invoke(Invocation invocation) {
  invocation_ = std::move(invocation);
  InvokeEvent e(invocation_);
  events_.dispatchEvent(e);
}

void Host::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  events_.dispatch(active ? events::kActivate : events::kDeactivate);
}

void Host::toggleFullscreen() {
  if (!window_) return;
  window_->toggleFullscreen();
  if (input_) input_->setLetterbox(window_->inputLetterbox());
}

void Host::quit() {
  if (loop_) loop_->quit();
}

std::any Host::call(const std::string&, const std::vector<std::any>&) const { return {}; }

void Host::run(Loop& loop, Stage& stage) {
  loop_ = &loop;
  stage_ = &stage;
  input_ = std::make_unique<InputRouter>(stage);
  input_->onBackDefault = [this] {
    if (onBackDefault) onBackDefault();
  };
  if (window_) {
    input_->setLetterbox(window_->inputLetterbox());
    // Text entry is switched on only while an input field has the focus, so no IME pops up elsewhere.
    SDL_StopTextInput();
    textEntryOn_ = false;
  }
  // The start-up invocation goes out in the first tick, before any input, once the loop runs.
  bool invoked = false;
  StopSignals signals;
  const auto poller = loop.addPoller([this, &invoked] {
    if (gStopSignal) quit();
    if (!invoked) {
      invoked = true;
      invoke(invocation_);
    }
    pumpEvents();
  });
  renderer_->setPresentHook([this](const PixelBuffer& frame, const Renderer::Frame& drawn) {
    if (window_) window_->present(frame, drawn.full ? nullptr : &drawn.areas);
    // What lies under the pointer may have moved, so its shape may change with the picture.
    updatePointerShape();
    if (onPresented) onPresented();
  });
  renderer_->attach(stage, loop);
  loop.run([this](int64_t maxWaitMs) {
    // Waiting without taking the event: the poller delivers it in the tick that follows.
    if (window_) SDL_WaitEventTimeout(nullptr, static_cast<int>(maxWaitMs));
    else if (maxWaitMs > 0) SDL_Delay(static_cast<Uint32>(maxWaitMs));
  });
  loop.removeHook(poller);
  renderer_->detach();
  renderer_->setPresentHook({});
  input_.reset();
  stage_ = nullptr;
  loop_ = nullptr;
}

void Host::pumpEvents() {
  if (!window_ || !input_) return;
  const uint32_t ownId = window_->id();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != ownId) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quit(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
          case SDL_WINDOWEVENT_LEAVE: input_->pointerLeave(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            input_->setLetterbox(window_->inputLetterbox());
            window_->refresh();
            break;
          case SDL_WINDOWEVENT_EXPOSED: window_->refresh(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input_->pointerDown(e.button.x, e.button.y, e.button.timestamp);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input_->pointerUp(e.button.x, e.button.y, e.button.timestamp,
                            e.button.which == SDL_TOUCH_MOUSEID ? InputRouter::Pointer::Touch : InputRouter::Pointer::Mouse);
        break;
      case SDL_MOUSEMOTION:
        input_->pointerMove(e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
        if (auto key = mapKey(e.key.keysym.sym, e.key.keysym.mod)) input_->keyDown(*key);
        break;
      case SDL_KEYUP:
        if (auto key = mapKey(e.key.keysym.sym, e.key.keysym.mod)) input_->keyUp(*key);
        break;
      case SDL_TEXTINPUT:
        input_->textInput(e.text.text);
        break;
      default:
        // Touch arrives as the mouse events SDL makes from the first finger; the rest is not used.
        break;
    }
  }
  updatePointerShape();
  updateTextEntry();
}

void Host::updatePointerShape() {
  if (window_ && stage_) window_->setCursor(stage_->handCursorWanted() ? CursorShape::Hand : CursorShape::Auto);
}

void Host::updateTextEntry() {
  if (!window_ || !input_ || !stage_) return;
  TextField* field = input_->focusedInputField();
  if (field && !textEntryOn_) {
    const Rect r = field->getBounds(stage_);
    window_->setTextInputRect(r.x, r.y, r.width, r.height);
    SDL_StartTextInput();
    textEntryOn_ = true;
  } else if (!field && textEntryOn_) {
    SDL_StopTextInput();
    textEntryOn_ = false;
  }
}

}  // namespace rt
