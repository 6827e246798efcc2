/*
 * Matches each click to a row and turns two picks on opposite sides into a join. The first pick
 * waits in a pending member, shown on frame 2, until the other side is picked; at most one side is
 * pending at a time. Finished joins go into a static map keyed by the left item, and getResult,
 * connectOf and lineOf read them from there.
 */
#include "com/module/durudo/feature/ConnectFeature.hpp"

#include <map>

#include "rt/display/display_events.hpp"

namespace {
// Both pointers are weak, so a join keeps neither the right item nor the line alive; the display
// list owns the line.
struct Join {
  std::weak_ptr<rt::DisplayObject> right;
  std::weak_ptr<rt::Shape> line;
};
// The `connect` and `line` of every joined left item.
std::map<const rt::DisplayObject*, Join>& joins() {
  static std::map<const rt::DisplayObject*, Join> m;
  return m;
}

void frame(const std::shared_ptr<rt::InteractiveObject>& item, int n) {
  if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(item)) mc->gotoAndStop(n);
}
}  // namespace

ConnectFeature::ConnectFeature(std::vector<Row> rows, std::shared_ptr<rt::DisplayObjectContainer> parent,
                               LineStyle style)
    : rows_(std::move(rows)), parent_(std::move(parent)), style_(style) {
  for (auto& row : rows_) {
    for (int side = 1; side <= 2; ++side) {
      if (!row[side]) continue;
      frame(row[side], 1);
      if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(row[side])) mc->setButtonMode(true);
    }
    // Undoing an old join also turns the mouse back on for both items, which join had switched
    // off.
    if (row[1]) revoke(*row[1]);
  }
  listen(true);
}

ConnectFeature::~ConnectFeature() { cleared(); }

void ConnectFeature::listen(bool on) {
  // Makes repeated calls harmless: the destructor calls cleared again after an explicit cleared,
  // and the second call does nothing.
  if (on == listening_) return;
  listening_ = on;
  for (auto& row : rows_)
    for (auto& item : row) {
      if (!item) continue;
      if (on)
        item->addEventListener(rt::events::kClick, rt::Listener::of(this, &ConnectFeature::onClick));
      else
        item->removeEventListener(rt::events::kClick, rt::Listener::of(this, &ConnectFeature::onClick));
    }
}

void ConnectFeature::cleared() { listen(false); }

std::shared_ptr<rt::DisplayObject> ConnectFeature::connectOf(const rt::DisplayObject& left) {
  auto it = joins().find(&left);
  return it == joins().end() ? nullptr : it->second.right.lock();
}

std::shared_ptr<rt::Shape> ConnectFeature::lineOf(const rt::DisplayObject& left) {
  auto it = joins().find(&left);
  return it == joins().end() ? nullptr : it->second.line.lock();
}

std::vector<std::pair<std::shared_ptr<rt::InteractiveObject>, bool>> ConnectFeature::getResult() const {
  std::vector<std::pair<std::shared_ptr<rt::InteractiveObject>, bool>> out;
  for (auto& row : rows_) {
    if (!row[1]) continue;
    auto partner = connectOf(*row[1]);
    // The null test matters: a free left item in a row without a right item would otherwise
    // compare null with null and count as correct.
    out.emplace_back(row[1], partner && partner == row[2]);
  }
  return out;
}

void ConnectFeature::onClick(rt::Event& e) {
  auto* current = e.currentTarget();
  for (auto& row : rows_) {
    if (row[0].get() == current) {
      // On a left item that has no join this does nothing.
      if (row[1]) revoke(*row[1]);
      return;
    }
    if (row[1].get() == current) return pickLeft(row[1]);
    if (row[2].get() == current) return pickRight(row[2]);
  }
}

void ConnectFeature::pickLeft(const std::shared_ptr<rt::InteractiveObject>& left) {
  if (pendingRight_) {
    frame(pendingRight_, 1);
    join(left, pendingRight_);
    return;
  }
  // A second pick on the same side replaces the first: left A then left B puts A back on frame 1
  // and leaves B pending.
  if (pendingLeft_) frame(pendingLeft_, 1);
  frame(left, 2);
  pendingLeft_ = left;
}

void ConnectFeature::pickRight(const std::shared_ptr<rt::InteractiveObject>& right) {
  if (pendingLeft_) {
    frame(pendingLeft_, 1);
    join(pendingLeft_, right);
    return;
  }
  if (pendingRight_) frame(pendingRight_, 1);
  frame(right, 2);
  pendingRight_ = right;
}

void ConnectFeature::join(const std::shared_ptr<rt::InteractiveObject>& left,
                          const std::shared_ptr<rt::InteractiveObject>& right) {
  // A left item already joined is unjoined first, so lines never pile up on one item.
  revoke(*left);
  std::shared_ptr<rt::Shape> line;
  // Without a parent the join is still recorded and marked, only no line is drawn.
  if (parent_) line = drawLine(*left, *right, *parent_, style_);
  joins()[left.get()] = Join{right, line};
  // A joined item takes no more clicks until revoke enables it again, so a right item cannot be
  // given to two left items by clicking.
  left->setMouseEnabled(false);
  right->setMouseEnabled(false);
  // These resets must stay last: pickLeft and pickRight pass a pending member by reference, so
  // left or right may be the very pointer emptied here.
  pendingLeft_.reset();
  pendingRight_.reset();
}

std::shared_ptr<rt::Shape> ConnectFeature::drawLine(const rt::DisplayObject& left, const rt::DisplayObject& right,
                                                    rt::DisplayObjectContainer& parent, LineStyle style) {
  auto line = std::make_shared<rt::Shape>();
  auto& g = line->graphics();
  g.lineStyle(style.thickness, style.color);
  // A left item at (10, 20) sized 80 by 40 starts the line at (90, 40); a right item at (200, 100)
  // with height 20 ends it at (200, 110).
  g.moveTo(left.x() + left.width(), left.y() + left.height() / 2);
  g.lineTo(right.x(), right.y() + right.height() / 2);
  parent.addChild(line);
  return line;
}

void ConnectFeature::revoke(rt::InteractiveObject& left) {
  auto it = joins().find(&left);
  if (it == joins().end()) return;
  // The line may already be gone with its paper; the lock then fails and only the record and mouse
  // state are left to undo.
  if (auto line = it->second.line.lock()) {
    if (auto* p = line->parent()) p->removeChild(line.get());
  }
  if (auto right = std::dynamic_pointer_cast<rt::InteractiveObject>(it->second.right.lock()))
    right->setMouseEnabled(true);
  left.setMouseEnabled(true);
  joins().erase(it);
}
