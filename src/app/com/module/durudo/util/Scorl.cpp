/*
 * Builds a fresh scroll window on each setScorl call and routes the up and down clips to the
 * current window's controler.
 */
#include "com/module/durudo/util/Scorl.hpp"

void Scorl::setScorl(rt::Point containerPoint, std::shared_ptr<rt::DisplayObject> content, rt::Point scopePoint) {
  // The old window is dropped along with its button bindings, so up and down must be called again
  // after a second setScorl.
  if (container_) removeChild(container_);
  container_ = rt::make<rt::ScrollableContainer>();
  addChild(container_);
  container_->setHorizontalScrollEnabled(false);
  container_->setVerticalScrollEnabled(true);
  container_->setX(containerPoint.x);
  container_->setY(containerPoint.y);
  // Null content still gives a placed and sized, but empty, window.
  if (content) {
    content->setX(0);
    content->setY(0);
    container_->addItem(std::move(content));
  }
  container_->setWidth(scopePoint.x);
  container_->setHeight(scopePoint.y);
}

void Scorl::up(std::shared_ptr<rt::InteractiveObject> clip) {
  if (container_) container_->controler().setUpButton(std::move(clip));
}

void Scorl::down(std::shared_ptr<rt::InteractiveObject> clip) {
  if (container_) container_->controler().setDownButton(std::move(clip));
}
