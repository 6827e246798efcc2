/*
 * Shows a message beside the pointer by listening to the registered areas. Each area carries a
 * roll-over listener; onEnter passes the area to show, which adds roll-out and move listeners to
 * that area alone, and hide takes those two off again. show sets the text and redraws the box
 * around it, but the tip becomes visible only in move, once it has a position. Areas are held
 * weakly, so a registration doesn't keep one alive.
 */
#include "com/core/ToolTip.hpp"

#include "rt/display/display_events.hpp"

namespace core {

namespace {
constexpr double kCorner = 5;
constexpr double kStageWidth = 1280;
}  // namespace

ToolTip::ToolTip() : label_(rt::make<rt::TextField>()) {
  label_->setSelectable(false);
  label_->setMultiline(false);
  label_->setWordWrap(false);
  label_->setAutoSize(rt::TextAutoSize::Left);
  label_->setX(5);
  label_->setY(2);
  rt::TextFormat f;
  f.font = "宋体";
  f.size = 20;
  f.color = 0x666666;
  label_->setDefaultTextFormat(f);
  label_->setText(kStartText);
  addChild(label_);
  setVisible(false);
  // A tip that took the pointer could cover the area beneath it and end the very roll-over that
  // shows it.
  setMouseEnabled(false);
  setMouseChildren(false);
}

ToolTip::~ToolTip() { ClearAllRegister(); }

void ToolTip::init(const std::shared_ptr<rt::DisplayObjectContainer>& base, double fontSize, uint32_t fontColor,
                   uint32_t background, const std::string& font) {
  rt::TextFormat f;
  f.font = font;
  f.size = fontSize;
  f.color = fontColor;
  label_->setDefaultTextFormat(f);
  // The same text is set again so that it takes the new default format before redraw measures the
  // label.
  label_->setText(label_->text());
  background_ = background;
  if (base) base->addChild(self());
  base_ = base;
  redraw();
}

void ToolTip::registerArea(const rt::DisplayObjectPtr& area, const std::string& message) {
  if (!area) return;
  auto [it, fresh] = areas_.try_emplace(area.get(), Area{area, message});
  it->second.message = message;
  if (!fresh) return;
  area->addEventListener(rt::events::kRollOver, rt::Listener::of(this, &ToolTip::onEnter));
}

void ToolTip::unregister(const rt::DisplayObjectPtr& area) {
  if (!area) return;
  area->removeEventListener(rt::events::kRollOver, rt::Listener::of(this, &ToolTip::onEnter));
  // The area's roll-out listener is what would normally hide the tip, so a tip showing for this
  // area is taken down here.
  if (shownFor_.lock() == area) hide();
  areas_.erase(area.get());
}

void ToolTip::ClearAllRegister() {
  // The map is moved to a local first, so the registry is already empty while listeners are
  // removed and the tip is hidden. The clear is needed because a moved-from map has no promised
  // content.
  auto all = std::move(areas_);
  areas_.clear();
  for (auto& [key, a] : all)
    if (auto area = a.area.lock()) {
      area->removeEventListener(rt::events::kRollOver, rt::Listener::of(this, &ToolTip::onEnter));
      if (shownFor_.lock() == area) hide();
    }
}

void ToolTip::Clear() {
  ClearAllRegister();
  hide();
  if (auto* p = parent()) p->removeChild(this);
  base_.reset();
}

std::string ToolTip::messageOf(const rt::DisplayObject* area) const {
  auto it = areas_.find(area);
  return it == areas_.end() ? "" : it->second.message;
}

void ToolTip::show(const rt::DisplayObjectPtr& area) {
  if (!area) return;
  // Moving straight from one area to another must take the roll-out and move listeners off the old
  // one, or it would go on steering the tip.
  if (auto old = shownFor_.lock(); old && old != area) hide();
  shownFor_ = area;
  area->addEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
  area->addEventListener(rt::events::kMouseMove, rt::Listener::of(this, &ToolTip::onMove));
  label_->setText(messageOf(area.get()));
  redraw();
}

void ToolTip::hide() {
  if (auto area = shownFor_.lock()) {
    area->removeEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
    area->removeEventListener(rt::events::kMouseMove, rt::Listener::of(this, &ToolTip::onMove));
  }
  shownFor_.reset();
  setVisible(false);
}

void ToolTip::move(rt::Point stagePoint) {
  const rt::Point p = parent() ? parent()->globalToLocal(stagePoint) : stagePoint;
  // The pointer's point lies at x = 6 in the box, so 6 is taken off to put it under the mouse.
  // With a label 24 high and the mouse at y = 100, y is 64, the box is 28 high and its point ends
  // at 64 + 28 + 5 = 97, 3 above the mouse.
  double x = p.x - 6;
  double y = p.y - label_->height() - 12;
  if (y < 5) {
    y = 5;
    x += 15;
  }
  // With x at 1200 and a width of 100 the right edge would be 1300, so x becomes 1100 and the tip
  // ends where it would have begun.
  if (x + width() > kStageWidth) x -= width();
  setX(x);
  setY(y);
  setVisible(true);
  if (auto* base = parent()) base->addChild(self());  // kept on top of the album
}

// The box, its pointer and the shadow beneath both.
void ToolTip::redraw() {
  // The label sits at (5, 2), so these sums leave 5 on the left and right and 2 above and below
  // it. The shadow shapes are drawn first, 3 right and 3 down, so that the box covers them.
  const double w = 10 + label_->width(), h = 4 + label_->height();
  auto& g = graphics();
  g.clear();
  g.beginFill(0x000000, 0.4);
  g.drawRoundRect(3, 3, w, h, kCorner, kCorner);
  g.endFill();
  g.beginFill(0x000000, 0.4);
  g.moveTo(6, 3 + h);
  g.lineTo(12, 3 + h);
  g.lineTo(9, 8 + h);
  g.lineTo(6, 3 + h);
  g.endFill();
  g.beginFill(background_);
  g.drawRoundRect(0, 0, w, h, kCorner, kCorner);
  g.endFill();
  g.beginFill(background_);
  g.moveTo(3, h);
  g.lineTo(9, h);
  g.lineTo(6, 5 + h);
  g.lineTo(3, h);
  g.endFill();
}

rt::Point ToolTip::pointOf(rt::Event& e) {
  if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) return {m->stageX, m->stageY};
  return {};
}

void ToolTip::onEnter(rt::Event& e) {
  // currentTarget is the object the listener was put on, which is the map's key; the target could
  // be a child inside the area.
  auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  auto it = target ? areas_.find(target) : areas_.end();
  if (it == areas_.end()) return;
  auto area = it->second.area.lock();
  if (!area) return;
  show(area);
  move(pointOf(e));
}

void ToolTip::onMove(rt::Event& e) { move(pointOf(e)); }

void ToolTip::onLeave(rt::Event&) { hide(); }

}  // namespace core
