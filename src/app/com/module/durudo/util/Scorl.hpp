#pragma once
// The one-call touch-scroll window of the exam paper and the model answers: a vertical-only
// scrolling window at a place and of a size, holding one content.
#include <memory>

#include "rt/display/display_object.hpp"
#include "rt/display/scroll_pane.hpp"

class Scorl : public rt::Sprite {
 public:
  // Moves the content to (0, 0) inside a new window at containerPoint, scopePoint.x wide and
  // scopePoint.y high; a window made before goes.
  void setScorl(rt::Point containerPoint, std::shared_ptr<rt::DisplayObject> content, rt::Point scopePoint);
  // Scroll button clips; ignored before setScorl.
  void up(std::shared_ptr<rt::InteractiveObject> clip);
  void down(std::shared_ptr<rt::InteractiveObject> clip);

  const std::shared_ptr<rt::ScrollableContainer>& container() const { return container_; }

 private:
  std::shared_ptr<rt::ScrollableContainer> container_;
};
