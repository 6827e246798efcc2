/*
 * Steps through a list of sounds by callbacks: playing a sound leads to its end event, then a
 * timer for the pause, then the next index and play() again. At most one of channel and timer is
 * active, and stop() clears both.
 */
#include "com/utility/SoundMerge.hpp"

#include "rt/audio/sound.hpp"

SoundMerge::SoundMerge(std::vector<std::shared_ptr<rt::Sound>> sou, std::vector<double> delay, EndFunction fun,
                       std::any cs)
    : sounds_(std::move(sou)), delays_(std::move(delay)), fun_(std::move(fun)), cs_(std::move(cs)) {
  last_ = static_cast<long>(sounds_.size()) - 1;
}

SoundMerge::~SoundMerge() { stop(); }

bool SoundMerge::sounding() const { return channel_ && channel_->playing(); }

void SoundMerge::play() {
  stop();
  // An empty list has last_ at -1 and goes straight to the end function. The index stays past the
  // end, so play() calls it again until reset().
  if (static_cast<long>(index_) > last_) {
    if (fun_) {
      auto fun = fun_;  // the end function may replace it or drop this sequence
      fun(cs_);
    }
    return;
  }
  playCurrent();
}

void SoundMerge::playCurrent() {
  const auto& sound = index_ < sounds_.size() ? sounds_[index_] : nullptr;
  if (!sound) {
    onSoundEnd();  // a missing sound still keeps its pause
    return;
  }
  channel_ = sound->play();
  channel_->addEventListener(rt::events::kSoundComplete,
                             rt::Listener::keyed(this, "SoundMerge", guard_.wrap([this](rt::Event&) { onSoundEnd(); })));
}

void SoundMerge::onSoundEnd() {
  channel_.reset();
  const double pause = index_ < delays_.size() ? delays_[index_] : 0;
  timerLoop_ = &rt::Loop::current();
  // Negative pauses count as 0.
  const auto at = timerLoop_->nowMs() + static_cast<int64_t>(pause > 0 ? pause : 0);
  pauseTimer_ = timerLoop_->schedule(at, guard_.wrap([this] { onPauseEnd(); }));
}

void SoundMerge::onPauseEnd() {
  pauseTimer_ = 0;
  ++index_;
  play();
}

void SoundMerge::stop() {
  if (channel_) {
    channel_->stop();
    channel_.reset();
  }
  // Cancels on the loop that scheduled the timer, whichever loop is current now.
  if (pauseTimer_ && timerLoop_) timerLoop_->cancel(pauseTimer_);
  pauseTimer_ = 0;
}

void SoundMerge::reset() {
  index_ = 0;
  last_ = static_cast<long>(sounds_.size()) - 1;
}

void SoundMerge::setCallBack(EndFunction fun, std::any cs) {
  fun_ = std::move(fun);
  cs_ = std::move(cs);
}
