#pragma once
// Shared helpers of the display tests: a stage on a virtual loop, boxes, and symbols built in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"

namespace display_test {

inline rt::Listener listener(const std::string& name, std::function<void(rt::Event&)> fn) {
  static int owner;
  return rt::Listener::keyed(&owner, name, std::move(fn));
}

// A sprite with one filled rectangle.
inline std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h, double alpha = 1,
                                       const std::string& name = "") {
  auto s = rt::make<rt::Sprite>();
  s->graphics().beginFill(0x336699, alpha);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x);
  s->setY(y);
  s->setName(name);
  return s;
}

inline std::shared_ptr<rt::Shape> shapeBox(double x, double y, double w, double h) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, w, h);
  s->setX(x);
  s->setY(y);
  return s;
}

// A symbol whose instances come from a function (the tests' stand-in for the art reader).
struct FnSymbol : rt::SymbolFactory {
  explicit FnSymbol(std::function<rt::DisplayObjectPtr()> f) : make(std::move(f)) {}
  rt::DisplayObjectPtr create() const override { return make(); }
  std::function<rt::DisplayObjectPtr()> make;
};

inline std::shared_ptr<const rt::SymbolFactory> symbol(std::function<rt::DisplayObjectPtr()> f) {
  return std::make_shared<FnSymbol>(std::move(f));
}

// A symbol of a plain 10x10 sprite.
inline std::shared_ptr<const rt::SymbolFactory> boxSymbol() {
  return symbol([] { return box(0, 0, 10, 10); });
}

inline rt::Placement place(uint32_t key, std::shared_ptr<const rt::SymbolFactory> sym, const std::string& name,
                           double x = 0, double y = 0) {
  rt::Placement p;
  p.key = key;
  p.symbol = std::move(sym);
  p.name = name;
  p.matrix = rt::Matrix::translation(x, y);
  return p;
}

// A timeline of `frames` empty frames.
inline std::shared_ptr<rt::Timeline> timeline(int frames) {
  auto t = std::make_shared<rt::Timeline>();
  t->frames.resize(static_cast<size_t>(frames));
  return t;
}

struct StageTest : ::testing::Test {
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);
  StageTest() { stage->attach(loop); }
  void tick(int frames = 1) { loop.advanceFrames(frames); }
};

}  // namespace display_test
