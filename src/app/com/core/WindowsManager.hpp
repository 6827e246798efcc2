#pragma once
// Watches the display for start-up screens (GUI) that put themselves on it, and closes them all on
// demand, newest first. Only a screen object that itself enters the display is tracked; a screen
// that shows only its art clip (the hub) is not. Also keeps the window stack of BaseGui windows.
#include <memory>
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/display/stage.hpp"

class GUI;
class BaseGui;

struct WindowsManager {
  WindowsManager() = delete;

  static void Start(const std::shared_ptr<rt::Stage>& stage);
  // Closes every tracked screen with WinExit, the most recently added first; returns their
  // text forms run together.
  static std::string getall();
  // Stops watching and forgets everything (tests, and the end of a run).
  static void Reset();

  static std::vector<std::shared_ptr<GUI>> screens();
  static std::vector<std::shared_ptr<BaseGui>> windowStack();
};
