#pragma once
// A hover timer: calls an area's function once the pointer has rested on it for its delay.
// Entering and leaving count on the area and on each part inside it, so moving from one part to
// another starts the delay again.
#include <functional>
#include <memory>
#include <vector>

#include "rt/core/timer.hpp"
#include "rt/display/display_object.hpp"

class ToolDelayTip {
 public:
  using Fun = std::function<void(const rt::DisplayObjectPtr& area)>;

  ToolDelayTip();
  ~ToolDelayTip();
  ToolDelayTip(const ToolDelayTip&) = delete;
  ToolDelayTip& operator=(const ToolDelayTip&) = delete;

  void registerArea(const rt::DisplayObjectPtr& area, Fun fun, double DelayTime = 0.6);
  // Stops watching the area; its registration stays in the lists.
  void unregister(const rt::DisplayObjectPtr& area);
  // For good.
  void Clear();
  void ExecFun(rt::Event&);

  std::size_t registrations() const { return areas_.size(); }

 private:
  void onOver(rt::Event& event);
  void onOut(rt::Event& event);
  int firstIndexOf(const rt::DisplayObject* area) const;

  std::vector<std::weak_ptr<rt::DisplayObject>> areas_;
  std::vector<const rt::DisplayObject*> keys_;
  std::vector<Fun> funs_;
  std::vector<double> delays_;
  std::weak_ptr<rt::DisplayObject> current_;
  std::shared_ptr<rt::Timer> timer_;
};
