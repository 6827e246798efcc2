#pragma once
// Draw-a-line matching: one pick on each side, in either order, joins a left item to a right item
// with a straight line; a row's revoke button takes its left item's line away again.
//
//   ConnectFeature f({{revoke1, left1, right1}, {revoke2, left2, right2}}, paper, {2, 0xFF0000});
//   f.getResult();   // per row: is its left item joined to its own right item?
//   f.cleared();     // stops listening; lines and joins stay
//
// Joins belong to the left items, not to one feature: they outlive it, and a later feature over
// the same items undoes them first, so a paper shown again starts free.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"

class ConnectFeature {
 public:
  // [revoke button, left item, right item]; the right item is the left item's correct partner.
  using Row = std::array<std::shared_ptr<rt::InteractiveObject>, 3>;
  struct LineStyle {
    double thickness = 2;
    uint32_t color = 0xFF0000;
  };

  ConnectFeature(std::vector<Row> rows, std::shared_ptr<rt::DisplayObjectContainer> parent, LineStyle style);
  ~ConnectFeature();
  ConnectFeature(const ConnectFeature&) = delete;
  ConnectFeature& operator=(const ConnectFeature&) = delete;

  std::vector<std::pair<std::shared_ptr<rt::InteractiveObject>, bool>> getResult() const;
  void cleared();

  // The right item a left item is joined to, and the line of that join (none when free).
  static std::shared_ptr<rt::DisplayObject> connectOf(const rt::DisplayObject& left);
  static std::shared_ptr<rt::Shape> lineOf(const rt::DisplayObject& left);
  // A line from the left item's right-edge middle to the right item's left-edge middle, in the
  // items' parent coordinates, added on top of `parent`.
  static std::shared_ptr<rt::Shape> drawLine(const rt::DisplayObject& left, const rt::DisplayObject& right,
                                             rt::DisplayObjectContainer& parent, LineStyle style);

  const std::shared_ptr<rt::InteractiveObject>& pendingLeft() const { return pendingLeft_; }
  const std::shared_ptr<rt::InteractiveObject>& pendingRight() const { return pendingRight_; }

 private:
  void onClick(rt::Event& e);
  void pickLeft(const std::shared_ptr<rt::InteractiveObject>& left);
  void pickRight(const std::shared_ptr<rt::InteractiveObject>& right);
  void join(const std::shared_ptr<rt::InteractiveObject>& left, const std::shared_ptr<rt::InteractiveObject>& right);
  static void revoke(rt::InteractiveObject& left);
  void listen(bool on);

  std::vector<Row> rows_;
  std::shared_ptr<rt::DisplayObjectContainer> parent_;
  LineStyle style_;
  std::shared_ptr<rt::InteractiveObject> pendingLeft_, pendingRight_;
  bool listening_ = false;
};
