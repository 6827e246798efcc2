#include "rt/audio/sound_library.hpp"

#include <map>

#include "rt/audio/sound.hpp"
#include "rt/display/movie_clip.hpp"

namespace rt {
namespace {

// Never destroyed: at exit the audio device may be closed before statics go, and a sound let go
// then would free its samples through a closed mixer.
std::map<std::string, std::shared_ptr<Sound>>& sounds() {
  static auto* byName = new std::map<std::string, std::shared_ptr<Sound>>;
  return *byName;
}

// Frames start their sounds through the library from the first definition on; the channel runs
// on by itself (the sound system holds it until it ends), as a sound the timeline started should.
void installFrameSounds() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  MovieClip::setFrameSoundStarter([](MovieClip&, const std::string& name) {
    if (auto sound = SoundLibrary::find(name)) sound->play();
  });
}

}  // namespace

void SoundLibrary::define(const std::string& name, std::shared_ptr<Sound> sound) {
  installFrameSounds();
  if (sound) sounds()[name] = std::move(sound);
  else sounds().erase(name);
}

std::shared_ptr<Sound> SoundLibrary::find(const std::string& name) {
  auto it = sounds().find(name);
  return it != sounds().end() ? it->second : nullptr;
}

void SoundLibrary::clear() { sounds().clear(); }

}  // namespace rt
