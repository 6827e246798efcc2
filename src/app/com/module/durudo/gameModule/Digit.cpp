/*
 * Makes a clip draggable and returns it to its home place by type. onPress starts the drag and
 * listens for the release on the stage; onRelease ends it, lets the TEST listener judge the drop,
 * then restores position and stacking order. Home is whatever position and child index the clip
 * has at construction, so it must be laid out and parented before then.
 */
#include "com/module/durudo/gameModule/Digit.hpp"

#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"

Digit::Digit(std::shared_ptr<rt::MovieClip> mc, unsigned t) : type(t), _mc(std::move(mc)) {
  _point = {_mc->x(), _mc->y()};
  if (auto* p = _mc->parent()) _index = p->getChildIndex(_mc.get());
  startMovement();
}

Digit::~Digit() {
  stopMovement();
  endDrag();
}

void Digit::startMovement() {
  if (moving_) return;
  moving_ = true;
  _mc->addEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Digit::onPress));
}

void Digit::stopMovement() {
  if (!moving_) return;
  moving_ = false;
  _mc->removeEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Digit::onPress));
}

void Digit::startMouse() {
  _mc->setMouseEnabled(true);
  _mc->setMouseChildren(true);
}

void Digit::stopMouse() {
  _mc->setMouseEnabled(false);
  _mc->setMouseChildren(false);
}

void Digit::onPress(rt::Event& e) {
  e.stopPropagation();
  if (dragging_) return;
  if (type == 1 && isComplete) {
    // The mark goes before the callback runs, so one placement is reported as picked up only once.
    isComplete = false;
    if (onPickUpPlaced) onPickUpPlaced();
  }
  if (auto* p = _mc->parent()) p->setChildIndex(_mc, p->numChildren() - 1);
  dragging_ = true;
  _mc->startDrag();
  // The release may come anywhere on the stage, not only over the clip.
  if (auto* s = _mc->stage()) {
    auto stage = std::static_pointer_cast<rt::EventDispatcher>(s->self());
    stage->addEventListener(rt::events::kMouseUp, rt::Listener::of(this, &Digit::onRelease));
    stage_ = stage;
  }
}

// Works in any state: without a drag there is no stage to leave and stopDrag is not called.
void Digit::endDrag() {
  if (auto s = stage_.lock()) s->removeEventListener(rt::events::kMouseUp, rt::Listener::of(this, &Digit::onRelease));
  stage_.reset();
  if (dragging_) _mc->stopDrag();
  dragging_ = false;
}

void Digit::restoreIndex() {
  auto* p = _mc->parent();
  if (!p || _index < 0) return;
  // The parent may have fewer children by now: home index 7 among 6 children becomes 5.
  p->setChildIndex(_mc, _index < p->numChildren() ? _index : p->numChildren() - 1);
}

void Digit::onRelease(rt::Event&) {
  if (!dragging_) return;
  // The drag ends before TEST is sent, so a listener can move the clip without the pointer pulling
  // it along.
  endDrag();
  auto hold = _mc;
  rt::Event test(TEST);
  _mc->dispatchEvent(test);
  if (type == 0) {
    _mc->setX(_point.x);
    _mc->setY(_point.y);
  }
  restoreIndex();
}

void Digit::cleared() {
  stopMovement();
  endDrag();
  _mc->setX(_point.x);
  _mc->setY(_point.y);
  restoreIndex();
}
