#pragma once
// Sounds by name for the art. Bundles hold no sound data; a frame that names a sound
// (`<sound name="x"/>` in an art source) starts, each time a clip enters it, the sound the
// application defined under that name here. A name nobody defined plays nothing.
#include <memory>
#include <string>

namespace rt {

class Sound;

class SoundLibrary {
 public:
  // Defines (or replaces) the sound of a name; a null sound takes the name away.
  static void define(const std::string& name, std::shared_ptr<Sound> sound);
  static std::shared_ptr<Sound> find(const std::string& name);
  static void clear();
};

}  // namespace rt
