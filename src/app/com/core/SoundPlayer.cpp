/*
 * Steps through a list of sounds by chaining timers and completion listeners. Play waits out the
 * pause before an entry, afterPauseBefore starts its sound, the channel's completion leads to
 * afterEntryPlayed, and afterPauseAfter moves current_ on and calls Play again. PlayOne uses a
 * channel of its own outside that chain, but it and Play both begin with Stop, so a new sound ends
 * what was playing or waiting.
 */
#include "com/core/SoundPlayer.hpp"

#include "com/event/UIEvent.hpp"
#include "rt/audio/sound.hpp"

namespace {
bool audible(const std::shared_ptr<rt::Sound>& s) { return s && s->lengthMs() > 0; }
}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
  // Revoked before Stop, so nothing that stopping a channel sets off can call into a
  // half-destroyed player.
  guard_.revoke();
  Stop();
}

void SoundPlayer::AddSound(std::shared_ptr<rt::Sound> sound, int pauseBefore, int pauseAfter, const std::string& key) {
  // The size is read before the push, so it equals the new entry's index: a first entry without a
  // key gets "0".
  const std::string k = key.empty() ? std::to_string(entries_.size()) : key;
  entries_.push_back({std::move(sound), pauseBefore, pauseAfter, k});
}

std::shared_ptr<rt::Sound> SoundPlayer::GetSound(int index) const {
  if (index < 0 || index >= GetSoundCount()) return nullptr;
  return entries_[static_cast<size_t>(index)].sound;
}

int SoundPlayer::indexOfKey(const std::string& key) const {
  if (key.empty()) return -1;
  for (size_t k = 0; k < entries_.size(); ++k)
    if (entries_[k].key == key) return static_cast<int>(k);
  return -1;
}

void SoundPlayer::PlayOne(int index) {
  if (index < 0 || index >= GetSoundCount()) return;
  Stop();
  last_ = entries_[static_cast<size_t>(index)].sound;
  if (!audible(last_)) return;
  single_ = last_->play();
  // Weak: the channel holds this listener, so a strong copy would keep a stopped channel forever.
  std::weak_ptr<rt::SoundChannel> channel = single_;
  single_->addEventListener(rt::events::kSoundComplete, rt::Listener::keyed(this, "single", guard_.wrap([this, channel](rt::Event&) {
    // A completion from a channel that a later PlayOne has replaced must not clear the new
    // channel.
    if (single_ != channel.lock()) return;
    single_.reset();
    dispatchEvent(UIEvent(UIEvent::SOUND_COMPLETE_One));
  })));
}

void SoundPlayer::PlayKey(const std::string& key) {
  const int at = indexOfKey(key);
  if (at >= 0) PlayOne(at);
}

void SoundPlayer::Play() {
  Stop();
  if (current_ < 0 || current_ >= GetSoundCount()) return;
  // Widened to 64 bits before the multiplication, so a long pause can't overflow int; a pause of 3
  // waits 3000 ms.
  const int64_t wait = static_cast<int64_t>(entries_[static_cast<size_t>(current_)].before) * 1000;
  auto& loop = rt::Loop::current();
  beforeTimer_ = loop.schedule(loop.nowMs() + wait, guard_.wrap([this] {
    beforeTimer_ = 0;
    afterPauseBefore();
  }));
}

void SoundPlayer::afterPauseBefore() {
  // rangeEnd_ is exclusive and 0 means no limit. In a list of ten, PlayMulti(2, 3) sets it to 5:
  // entries 2, 3 and 4 play, and the run ends here at 5.
  if (rangeEnd_ != 0 && current_ >= rangeEnd_) {
    Stop();
    dispatch(rt::events::kSoundComplete);
    return;
  }
  auto sound = GetSound(current_);
  // An entry without a sound ends the run quietly.
  if (!audible(sound)) return;
  last_ = sound;
  run_ = sound->play();
  // Weak: the channel holds this listener, so a strong copy would keep a stopped channel forever.
  std::weak_ptr<rt::SoundChannel> channel = run_;
  run_->addEventListener(rt::events::kSoundComplete, rt::Listener::keyed(this, "run", guard_.wrap([this, channel](rt::Event&) {
    if (run_ != channel.lock()) return;
    run_.reset();
    afterEntryPlayed();
  })));
}

void SoundPlayer::afterEntryPlayed() {
  const int64_t wait = static_cast<int64_t>(entries_[static_cast<size_t>(current_)].after) * 1000;
  auto& loop = rt::Loop::current();
  afterTimer_ = loop.schedule(loop.nowMs() + wait, guard_.wrap([this] {
    afterTimer_ = 0;
    afterPauseAfter();
  }));
}

void SoundPlayer::afterPauseAfter() {
  ++current_;
  // The last entry of the list reports only the end of the run. current_ stays one past the list,
  // so a further Play does nothing until the index is set back.
  if (current_ == GetSoundCount()) {
    dispatch(rt::events::kSoundComplete);
    return;
  }
  dispatchEvent(UIEvent(UIEvent::SOUND_COMPLETE_One));
  Play();
}

void SoundPlayer::PlayMulti(int start, int count) {
  current_ = start;
  if (count == 0) rangeEnd_ = 0;
  else if (start + count <= GetSoundCount()) rangeEnd_ = start + count;
  Play();
}

void SoundPlayer::PlayMultiKey(const std::string& key, int count) {
  const int at = indexOfKey(key);
  if (at >= 0) PlayMulti(at, count);
}

void SoundPlayer::cancelTimers() {
  if (rt::Loop::hasCurrent()) {
    if (beforeTimer_) rt::Loop::current().cancel(beforeTimer_);
    if (afterTimer_) rt::Loop::current().cancel(afterTimer_);
  }
  beforeTimer_ = afterTimer_ = 0;
}

void SoundPlayer::Stop() {
  // current_ and rangeEnd_ are kept, so Play after Stop starts the interrupted entry again from
  // its pause before.
  cancelTimers();
  if (run_) run_->stop();
  if (single_) single_->stop();
  run_.reset();
  single_.reset();
}

void SoundPlayer::Clear() {
  Stop();
  entries_.clear();
  current_ = 0;
  rangeEnd_ = 0;
}

bool SoundPlayer::playing() const { return (run_ && run_->playing()) || (single_ && single_->playing()); }
