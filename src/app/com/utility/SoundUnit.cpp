/*
 * The sound hands back a channel for each playback; play hooks the end function to that channel,
 * and stop acts on the stored one.
 */
#include "com/utility/SoundUnit.hpp"

#include "rt/audio/sound.hpp"

SoundUnit::SoundUnit(std::shared_ptr<rt::Sound> sou, std::function<void()> fun)
    : sound_(std::move(sou)), fun_(std::move(fun)) {}

SoundUnit::~SoundUnit() = default;

void SoundUnit::play(double startTime, int circulation) {
  if (!sound_) return;
  channel_ = sound_->play(startTime, circulation);
  if (!fun_) return;
  // The listener gets its own copy, so it needs no access to this object.
  auto fun = fun_;
  rt::SoundChannel* ch = channel_.get();
  // Keyed on the channel: each playback has its own listener.
  channel_->addEventListener(rt::events::kSoundComplete,
                             rt::Listener::keyed(ch, "SoundUnit", guard_.wrap([fun](rt::Event&) { fun(); })));
}

void SoundUnit::stop() {
  if (channel_) channel_->stop();
}
