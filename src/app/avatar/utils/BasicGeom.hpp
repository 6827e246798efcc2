/*
 * Makes filled rectangles as ready display objects; drawRectSprite wraps the shape from drawRect
 * in a sprite, which can take further children.
 */
#pragma once
// Plain filled rectangles for the editor's clip, panes and blink.
#include <cstdint>
#include <memory>

#include "rt/display/display_object.hpp"

struct BasicGeom {
  BasicGeom() = delete;
  static std::shared_ptr<rt::Shape> drawRect(uint32_t colour, double alpha, double x, double y, double width,
                                             double height) {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(colour, alpha);
    // x and y go into the drawing, not the object's position: drawn at x 10 and later moved to 5,
    // it shows at 15.
    s->graphics().drawRect(x, y, width, height);
    s->graphics().endFill();
    return s;
  }
  static std::shared_ptr<rt::Sprite> drawRectSprite(uint32_t colour, double alpha, double x, double y, double width,
                                                    double height) {
    auto s = rt::make<rt::Sprite>();
    s->addChild(drawRect(colour, alpha, x, y, width, height));
    return s;
  }
};
