#pragma once
// The settings art bundle, shared by the settings screen and both parental gates: loaded by the
// first of them that needs it and kept in CacheModule.Setting_Cache for the rest of the run.
#include <memory>
#include <string>

#include "com/core/GUI.hpp"

struct SettingArt {
  SettingArt() = delete;
  // "/appapk/boot/setting.art".
  static std::string address();
  // Queues the bundle on the screen's queue unless it is cached already.
  static void queue(GUI& screen);
  // The cached root clip, taking it from the screen's queue on the first load; none when it failed.
  static std::shared_ptr<rt::MovieClip> take(GUI& screen);
};

// The name of the clicked control: the clicked object or its nearest named holder below `art`
// (instances the art leaves unnamed do not count).
std::string clickedControl(rt::Event& event, const rt::DisplayObject* art);
