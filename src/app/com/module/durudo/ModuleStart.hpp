#pragma once
// Reads the learning state once and opens the module: the intro first for a child who has not
// begun (course 1, stage 1), then the course map with no screen beneath it.
#include <memory>

#include "rt/core/event.hpp"
#include "rt/core/guard.hpp"

class ResourceLoader;
class TitlesAnimationUI;

class ModuleStart {
 public:
  ModuleStart();
  ~ModuleStart();
  ModuleStart(const ModuleStart&) = delete;
  ModuleStart& operator=(const ModuleStart&) = delete;

  const std::shared_ptr<TitlesAnimationUI>& intro() const { return intro_; }

 private:
  void onLearningState();
  void onIntroComplete(rt::Event& e);
  static void openMap();

  std::shared_ptr<ResourceLoader> loader_;
  std::shared_ptr<TitlesAnimationUI> intro_;
  rt::Guard guard_;  // disconnects its callbacks when it goes
};
