#pragma once
// Base of the between-stage screens: the art "taskModule/<file>" of the module root as "@swf",
// shown on top of mainUI once loaded, above the frozen picture of the stage just played. A
// result closes the screen first (off the display, listeners and loader released), then reports
// the result's type with no data; the screen decides nothing itself.
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

namespace rt {
class TextField;
class Timer;
}  // namespace rt

class StageOverUI : public AbstractIndeGUI {
 public:
  ~StageOverUI() override;

  // Seconds as the screens print them: a whole number without a point, else one decimal.
  static std::string secondsText(double seconds);
  // Puts a text just above the top of a bar that grows upwards from its position.
  static void placeAbove(rt::TextField& text, const rt::DisplayObject& bar);

 protected:
  explicit StageOverUI(std::string file);
  // A screen whose art lies elsewhere: `artUrl` is the bundle's whole address.
  StageOverUI(std::string file, std::string artUrl);

  void AbstractAdd() override;
  void modExit(rt::Event& e) override;
  // Stops the screen's timer and sound, closes, then reports `result`.
  void finish(const std::string& result);
  // Hook: stop what the screen plays (its timer is stopped by the base).
  virtual void stopAll() {}

  std::shared_ptr<rt::TextField> text(const std::string& name) const;
  // A repeating 40 ms timer calling `tick` until it returns false.
  void startGrowing(std::function<bool()> tick);
  bool growing() const;

  std::string file_;
  std::string artUrl_;

 private:
  void onTimer(rt::Event& e);
  std::shared_ptr<rt::Timer> timer_;
  std::function<bool()> tick_;
};
