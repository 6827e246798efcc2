/*
 * Runs a host over a stage and a loop, and drives the window, on SDL's dummy video driver. The
 * fixture's push helpers fill SDL's own event queue before the run starts, so the run finds its
 * whole input waiting, in order, and has to be ended by a close event or a quit from a listener.
 * The signal test has no window and ends its runs by raising a signal from a loop task. The window
 * tests present pixel buffers and read the result back from SDL's window surface.
 */
#include "rt/host/host.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/render/renderer.hpp"

namespace {

// A window on SDL's dummy video driver: real SDL events, nothing on a screen.
class HostTest : public ::testing::Test {
 protected:
  // SDL reads the driver's name when its video part starts, so the variable has to be set before
  // the window opens. A failed ASSERT here keeps the test body from running with a null window.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = rt::Window::open({}, &error);
    ASSERT_TRUE(window) << error;
  }

  // SDL copies the event, so passing the address of a by-value parameter is enough. It returns 1
  // when the event is queued, 0 when a filter drops it and a negative number on error. The ASSERT
  // leaves this helper only; the calling test goes on.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = what;
    push(e);
  }
  // The modifier field stays zero from the initialiser, so the key arrives as pressed alone.
  void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window->id();
    e.key.keysym.sym = key;
    push(e);
  }
  // One helper serves press and release, told apart by the type. The coordinates are window
  // pixels, which the host still has to map to the stage.
  void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }

  // Hosts are given the bare pointer. They are locals of the test bodies, so they are gone before
  // the fixture frees the window.
  std::unique_ptr<rt::Window> window;
  rt::Loop loop{rt::Loop::ClockKind::Real, 24};
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);
};

TEST_F(HostTest, RunReportsInvocationActivationAndBackKeyThenQuitsOnClose) {
  // The temporary vector lives to the end of this full expression, which covers the parsing of its
  // pointers. Its first entry stands for the program's name, the second is the address to open.
  rt::Host host(rt::Invocation::fromCommandLine(2, std::vector<const char*>{"durudo", "durudo://login?u=a&p=b"}.data()));
  host.setWindow(window.get());
  std::vector<std::string> seen;
  for (const char* type : {rt::events::kInvoke, rt::events::kActivate, rt::events::kDeactivate})
    host.events().addEventListener(type, rt::Listener::keyed(this, type, [&](rt::Event& e) {
                                     std::string line = e.type();
                                     // The activation events are no InvokeEvent, so the cast gives
                                     // null and their line is the bare type. For an invocation,
                                     // at(0) throws if it carries no argument, so a lost address
                                     // cannot pass unnoticed.
                                     if (auto* inv = dynamic_cast<rt::InvokeEvent*>(&e))
                                       line += " " + inv->reason() + " " + inv->arguments().at(0);
                                     seen.push_back(line);
                                   }));
  int backs = 0;
  host.onBackDefault = [&] { ++backs; };
  int clicks = 0;
  stage->addEventListener(rt::events::kMouseDown, rt::Listener::keyed(this, "down", [&](rt::Event&) { ++clicks; }));

  // All events are queued before the run and handled in this order. The close has to be the last:
  // it ends the run, and what came after it might not be seen.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // already active: no second "activate"
  pushKey(SDLK_ESCAPE);
  // The stage has no children, so the listener on the stage itself counts the press. It listens
  // for mouse down, so the release on the next line adds nothing.
  pushButton(SDL_MOUSEBUTTONDOWN, 640, 400);
  pushButton(SDL_MOUSEBUTTONUP, 640, 400);
  // Minimising and losing the focus both make the host inactive, yet one "deactivate" is expected
  // for the pair.
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  host.run(loop, *stage);

  // The invocation is expected first, although the focus event was already queued when the run
  // began.
  EXPECT_EQ(seen, (std::vector<std::string>{"invoke openUrl durudo://login?u=a&p=b", "activate", "deactivate"}));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(host.renderer().buffer().width, 1280) << "the stage was rendered";
  EXPECT_EQ(host.input(), nullptr) << "input routing ends with the run";
}

// No close event is queued here: the quit called by the invoke listener, from inside the run, is
// what lets it return. A host built without an invocation reports the reason "standard".
TEST_F(HostTest, QuitEndsTheRunAndTheBridgeAnswersNothing) {
  rt::Host host;
  EXPECT_EQ(rt::Host::current(), &host);
  host.setWindow(window.get());
  std::string reason;
  host.events().addEventListener(rt::events::kInvoke, rt::Listener::keyed(this, "inv", [&](rt::Event& e) {
                                   // The static cast holds because this listener is registered for
                                   // the invoke type alone.
                                   reason = static_cast<rt::InvokeEvent&>(e).reason();
                                   host.quit();
                                 }));
  host.run(loop, *stage);
  EXPECT_EQ(reason, "standard");
  EXPECT_FALSE(host.call("getClient").has_value());
  EXPECT_FALSE(host.call("getWinSize", {std::any(true)}).has_value());
  host.toggleFullscreen();  // the dummy display may refuse; nothing breaks
  host.toggleFullscreen();
}

// Each signal gets a loop, stage and host of its own, so one ended run leaves nothing behind for
// the next.
TEST(HostSignals, StopSignalsEndTheRunLikeAQuitAndLeaveTheOldHandlersInPlace) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    struct sigaction before {};
    // With a null new action, sigaction changes nothing and just reports the handler in place.
    sigaction(sig, nullptr, &before);
    rt::Loop loop{rt::Loop::ClockKind::Real, 24};
    auto stage = rt::make<rt::Stage>(64, 64);
    rt::Host host;  // headless: no SDL handler stands in for ours
    int ticksAfter = 0;
    // Raised from a loop task, the signal arrives while the run is going on. Before the run, the
    // process would still have its earlier handler.
    loop.schedule(loop.nowMs() + 20, [sig] { std::raise(sig); });
    // The way out if the signal does not end the run: after 2000 ms this task quits the host, and
    // the counter turns a hang into a failed check.
    loop.schedule(loop.nowMs() + 2000, [&] {
      ++ticksAfter;
      host.quit();
    });
    host.run(loop, *stage);
    EXPECT_EQ(ticksAfter, 0) << "the signal ended the run";
    struct sigaction after {};
    sigaction(sig, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

TEST(Window, PresentsAndMapsUnderTheDummyDriver) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = rt::Window::open({.title = "t", .width = 1920, .height = 800});
  ASSERT_TRUE(window);
  // The 1280 x 800 stage fits at scale 1, and the 640 px left over are split: (1920 - 1280) / 2 =
  // 320 on the left.
  const auto box = window->inputLetterbox();
  EXPECT_DOUBLE_EQ(box.left, 320);
  rt::PixelBuffer frame(1280, 800, 0xFF336699);
  window->present(frame);
  // Awkward areas: fractional edges, one reaching past the frame (1270 + 50 = 1320 of 1280), and
  // one wholly outside it. The present has to get through them; no pixels are compared.
  const std::vector<rt::Rect> areas{{10.5, 10.5, 20, 20}, {1270, 790, 50, 50}, {-5, -5, 1, 1}};
  window->present(frame, &areas);
  window->present(rt::PixelBuffer{});  // empty frames are ignored
  window->setCursor(rt::CursorShape::Hand);
  EXPECT_EQ(window->cursor(), rt::CursorShape::Hand);
  window->setCursorVisible(false);
  EXPECT_FALSE(window->cursorVisible());
  window->setCursorVisible(true);
}

// The window's surface shows the frame whole first, then only the areas said to have changed;
// scaled into a window of another size, with black bars around the stage.
TEST(Window, ShowsWholeFramesThenTheChangedAreasOnItsSurface) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = rt::Window::open({.title = "t", .width = 1280, .height = 800});
  ASSERT_TRUE(window);
  SDL_Window* sdl = SDL_GetWindowFromID(window->id());
  ASSERT_TRUE(sdl);
  // Reads one window pixel as 0xRRGGBB, without alpha, which is why the expected values have six
  // digits. The surface is fetched anew on each call, because SDL invalidates the old one when the
  // window is resized. Outside the surface it gives 0xDEAD, which matches none of the expected
  // colours.
  auto shown = [&](int x, int y) -> uint32_t {
    SDL_Surface* s = SDL_GetWindowSurface(sdl);
    if (!s || x >= s->w || y >= s->h) return 0xDEAD;
    Uint8 r = 0, g = 0, b = 0;
    // Rows are pitch bytes apart, which may be more than the width times the pixel size, so the
    // row is found in bytes. The step of 4 below counts on 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  };
  // Changes the frame in memory; the window shows nothing of it until a present or refresh.
  auto paint = [](rt::PixelBuffer& f, int x0, int y0, int size, uint32_t colour) {
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) f.at(x, y) = colour;
  };
  rt::PixelBuffer frame(1280, 800, 0xFF102030);
  window->present(frame);
  EXPECT_EQ(shown(0, 0), 0x102030u);
  EXPECT_EQ(shown(1279, 799), 0x102030u);

  // Two squares are painted but the list names just the first, so the second proves that the list
  // is obeyed.
  paint(frame, 10, 10, 10, 0xFFFF0000);
  paint(frame, 100, 100, 10, 0xFF00FF00);
  const std::vector<rt::Rect> changed{{10, 10, 10, 10}};
  window->present(frame, &changed);
  EXPECT_EQ(shown(15, 15), 0xFF0000u);
  EXPECT_EQ(shown(105, 105), 0x102030u) << "an area not said to have changed is left as it was shown";
  window->refresh();
  EXPECT_EQ(shown(105, 105), 0x00FF00u) << "a refresh shows the whole frame";

  // Half the size, and taller: the stage fills the width, a bar below it.
  SDL_SetWindowSize(sdl, 640, 600);
  // 640 / 1280 gives scale 0.5, so the stage covers 640 x 400 and the bar runs from y 400 to 600.
  // Window point (52, 52) is frame point (104, 104), in the green square at 100 to 109.
  window->refresh();
  EXPECT_EQ(shown(320, 200), 0x102030u);
  EXPECT_EQ(shown(52, 52), 0x00FF00u);
  EXPECT_EQ(shown(320, 500), 0u) << "the bar";
  paint(frame, 400, 400, 40, 0xFF0000FF);
  const std::vector<rt::Rect> moved{{400, 400, 40, 40}};
  // The blue square at 400 to 439 lands on window pixels 200 to 219. Point 210 lies inside; 196
  // comes from frame x 392, left of it, and keeps the background.
  window->present(frame, &moved);
  EXPECT_EQ(shown(210, 210), 0x0000FFu) << "a changed area, scaled";
  EXPECT_EQ(shown(196, 210), 0x102030u);
}

}  // namespace
