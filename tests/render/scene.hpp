/*
 * Builds the shapes, stages and the one larger scene that the renderer tests draw and sample.
 * StageFixture ties a loop, a stage and a renderer together; buildReferenceScene fills such a
 * stage and hands back pointers to its parts for later changes. Its coordinates are relied on by
 * the committed reference picture and by expected values in the redraw tests, so they must change
 * together.
 */
#pragma once
// Small drawing helpers shared by the renderer tests.
#include <cstdint>
#include <memory>

#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"
#include "rt/render/renderer.hpp"

namespace render_test {

// x and y go into the drawing while the object's own position stays 0, so setX(50) on a shape
// drawn at 10 puts its left edge at 60.
inline std::shared_ptr<rt::Shape> rectShape(double x, double y, double w, double h, uint32_t color, double fillAlpha = 1) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(color, fillAlpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

inline std::shared_ptr<rt::Shape> circleShape(double cx, double cy, double r, uint32_t color, double fillAlpha = 1) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(color, fillAlpha);
  s->graphics().drawCircle(cx, cy, r);
  s->graphics().endFill();
  return s;
}

// 0xRRGGBB of a pixel with its alpha dropped (the stage background is opaque).
inline uint32_t rgb(const rt::PixelBuffer& b, int x, int y) { return b.at(x, y) & 0xFFFFFF; }
inline int red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int blue(uint32_t p) { return p & 0xFF; }

// A stage with a loop, rendered on demand.
struct StageFixture {
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage;
  rt::Renderer renderer;
  explicit StageFixture(double w = 160, double h = 100) : stage(rt::make<rt::Stage>(w, h)) {}
  // The buffer belongs to the renderer, so a caller that needs an earlier frame must copy it
  // before rendering again.
  const rt::PixelBuffer& render() {
    renderer.render(*stage);
    return renderer.buffer();
  }
};

}  // namespace render_test

namespace render_test {

// The reference scene: rectangles, a stroked circle, a gradient, a curve, a masked sprite and a
// faded group. Handles to the parts the tests change.
struct ReferenceScene {
  std::shared_ptr<rt::Shape> box, ring, gradient, curve, maskShape;
  std::shared_ptr<rt::Sprite> masked, faded;
};

inline ReferenceScene buildReferenceScene(rt::Stage& stage) {
  ReferenceScene s;
  s.box = rectShape(10, 10, 60, 40, 0x3366CC);
  stage.addChild(s.box);

  s.ring = rt::make<rt::Shape>();
  s.ring->graphics().lineStyle(3, 0x000000);
  s.ring->graphics().beginFill(0xCC3333);
  // Drawn around its own origin, so setX and setY place the centre. With half the stroke it
  // reaches 19.5 from there.
  s.ring->graphics().drawCircle(0, 0, 18);
  s.ring->graphics().endFill();
  s.ring->setX(110);
  s.ring->setY(28);
  stage.addChild(s.ring);

  s.gradient = rt::make<rt::Shape>();
  s.gradient->graphics().beginGradientFill(false, {{0, 0xFF0000, 1}, {255, 0x0000FF, 1}}, 10, 60, 70, 30);
  s.gradient->graphics().drawRect(10, 60, 70, 30);
  s.gradient->graphics().endFill();
  stage.addChild(s.gradient);

  s.curve = rt::make<rt::Shape>();
  s.curve->graphics().lineStyle(2, 0x008800);
  s.curve->graphics().moveTo(85, 95);
  s.curve->graphics().curveTo(95, 50, 105, 95);
  stage.addChild(s.curve);

  s.masked = rt::make<rt::Sprite>();
  s.masked->graphics().beginFill(0x22AA22);
  s.masked->graphics().drawRect(0, 0, 50, 40);
  s.masked->graphics().endFill();
  s.masked->setX(105);
  s.masked->setY(55);
  stage.addChild(s.masked);
  s.maskShape = circleShape(0, 0, 16, 0xFF00FF);
  // The centre of the masked sprite: 105 + 25 and 55 + 20. Both are children of the stage, so
  // moving or rotating the sprite leaves the mask in place.
  s.maskShape->setX(130);
  s.maskShape->setY(75);
  stage.addChild(s.maskShape);
  s.masked->setMask(s.maskShape);

  s.faded = rt::make<rt::Sprite>();
  s.faded->addChild(rectShape(30, 20, 30, 20, 0xFFCC00));
  // Overlaps the first child at x 45 to 60 and y 30 to 40, where separate fading would show. The
  // changes reach these children by index, so their order matters.
  s.faded->addChild(rectShape(45, 30, 30, 20, 0xFFCC00));
  s.faded->setAlpha(0.5);
  stage.addChild(s.faded);
  return s;
}

}  // namespace render_test
