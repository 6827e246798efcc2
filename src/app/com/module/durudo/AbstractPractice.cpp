/*
 * Drives a practice in rounds: each waits for an answer, plays its sound and effect, and leads to
 * the next round or to the end with time and score. startPlay resets the state and starts round 1,
 * right or wrong reports the answer, and roundOver moves on. outcomePlaying_ is set from an answer
 * until its roundOver and ended_ after the last round; both shut out clicks and further answers.
 */
#include "com/module/durudo/AbstractPractice.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"

namespace {
constexpr const char* kRightSound = "$rightSound";
constexpr const char* kWrongSound = "$wrongSound";
constexpr const char* kSoundInfo = "正在加载音效..";
constexpr int kSharedSounds = 4;

// Without a running loop the time is 0, so a practice then measures 0 as well.
int64_t clockNow() { return rt::Loop::hasCurrent() ? rt::Loop::current().nowMs() : 0; }

rt::net::ItemOptions soundItem(const std::string& id) {
  rt::net::ItemOptions o;
  o.id = id;
  return o;
}
}  // namespace

AbstractPractice::AbstractPractice() = default;
AbstractPractice::~AbstractPractice() = default;

void AbstractPractice::postConstruct() {
  // Read before anything is queued: the base's AbstractAdd needs them.
  rightURL_ = getRightSoundURL();
  wrongURL_ = getWrongSoundURL();
  AbstractIndeGUI::postConstruct();
}

void AbstractPractice::AbstractAdd() {
  // A practice with a sound address of its own queues that one; otherwise four shared files are
  // queued, "$rightSound0" for right0.mp3 up to "$rightSound3" for right3.mp3. The ids are kept
  // for collectFeedbackSounds.
  auto queue = [this](const std::optional<std::string>& url, const char* id, const char* shared,
                      std::vector<std::string>& ids) {
    ids.clear();
    if (url) {
      _loader->add(*url, soundItem(id), kSoundInfo);
      ids.emplace_back(id);
      return;
    }
    for (int k = 0; k < kSharedSounds; ++k) {
      const std::string key = id + std::to_string(k);
      _loader->add(Mark::PNAME_LIB + "/mp3/" + shared + std::to_string(k) + ".mp3", soundItem(key), kSoundInfo);
      ids.push_back(key);
    }
  };
  queue(rightURL_, kRightSound, "right", rightIds_);
  queue(wrongURL_, kWrongSound, "wrong", wrongIds_);
}

// Sounds the loader does not have are left out. If none remain, answer plays no sound and the
// round goes on all the same.
void AbstractPractice::collectFeedbackSounds() {
  auto collect = [this](const std::vector<std::string>& ids, std::vector<std::shared_ptr<SoundUnit>>& out) {
    out.clear();
    if (!_loader) return;
    for (const auto& id : ids)
      if (auto s = _loader->getSound(id)) out.push_back(std::make_shared<SoundUnit>(std::move(s)));
  };
  collect(rightIds_, rightSounds_);
  collect(wrongIds_, wrongSounds_);
}

void AbstractPractice::AbstractIndeControl() { startPlay(); }

void AbstractPractice::startPlay() {
  score_ = 0;
  _currentRoundNum = 1;
  collectFeedbackSounds();
  effects_.clear();
  rightSound_.reset();
  wrongSound_.reset();
  _tipSound.reset();
  _tipSound_M.reset();
  outcomePlaying_ = false;
  ended_ = false;
  resultTime_ = 0;
  setInput(true);

  if (auto exitBtn = _ui->getChild<rt::InteractiveObject>("exit_btn"))
    addEvent(exitBtn, rt::events::kClick, rt::Listener::of(this, &AbstractPractice::onExitClick));
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &AbstractPractice::onArtClick));

  AbstractPracticeInit();
  AbstractPracticeStart();
  // Taken last, so the time spent setting up the first round does not count.
  clockMark_ = clockNow();
}

void AbstractPractice::setInput(bool open) {
  if (!_ui) return;
  _ui->setMouseEnabled(open);
  _ui->setMouseChildren(open);
}

void AbstractPractice::addScriptToEffect(const std::shared_ptr<rt::MovieClip>& effect) {
  // A clip is hooked once; a repeated call would otherwise add its scripts again and restart it.
  if (!effect || std::find(effects_.begin(), effects_.end(), effect) != effects_.end()) return;
  effect->gotoAndStop("normal");
  // The scripts hold weak references, so they keep neither the practice nor the clip alive.
  std::weak_ptr<AbstractGUI> weak = keepAlive();
  std::weak_ptr<rt::MovieClip> weakEffect = effect;
  auto ends = [this, weak, weakEffect] {
    if (!weak.lock()) return;
    if (auto e = weakEffect.lock()) roundOver(e);
  };
  const int rightOver = effect->frameOfLabel("rightOver");
  const int wrongOver = effect->frameOfLabel("wrongOver");
  // A label's frame counts from 1 and a script position from 0: "rightOver" on frame 30 is hooked
  // at 29. When both end labels share a frame, one script serves both.
  if (rightOver > 0) addScript(effect, rightOver - 1, ends);
  if (wrongOver > 0 && wrongOver != rightOver) addScript(effect, wrongOver - 1, ends);
  const int normalOver = effect->frameOfLabel("normalOver");
  // With "normalOver" the idle part loops back to "normal"; without it the clip stands still on
  // "normal".
  if (normalOver > 0) {
    addScript(effect, normalOver - 1, [weakEffect] {
      if (auto e = weakEffect.lock()) e->gotoAndPlay("normal");
    });
  } else if (const int normal = effect->frameOfLabel("normal"); normal > 0) {
    addScript(effect, normal - 1, [weakEffect] {
      if (auto e = weakEffect.lock()) e->stop();
    });
  }
  effect->gotoAndPlay("normal");
  effects_.push_back(effect);
}

void AbstractPractice::right(const std::shared_ptr<rt::MovieClip>& effect) { answer(effect, true); }
void AbstractPractice::wrong(const std::shared_ptr<rt::MovieClip>& effect) { answer(effect, false); }

void AbstractPractice::stopFeedback() {
  if (rightSound_) rightSound_->stop();
  if (wrongSound_) wrongSound_->stop();
}

void AbstractPractice::answer(const std::shared_ptr<rt::MovieClip>& effect, bool isRight) {
  // One answer a round: a second call while the outcome plays is ignored.
  if (outcomePlaying_ || ended_ || !_ui) return;
  outcomePlaying_ = true;
  setInput(false);
  stopFeedback();
  auto& sounds = isRight ? rightSounds_ : wrongSounds_;
  const auto& ids = isRight ? rightIds_ : wrongIds_;
  if (!sounds.empty()) {
    const auto n = sounds.size();
    const double r = rt::Loop::hasCurrent() ? rt::Loop::current().random() : 0.0;
    // Spreads the random number over the indexes: with 4 sounds and r = 0.5, 1.5 rounds to 2. The
    // min keeps the result inside the list.
    const auto index = std::min(n - 1, static_cast<std::size_t>(std::lround(r * static_cast<double>(n - 1))));
    auto& current = isRight ? rightSound_ : wrongSound_;
    current = sounds[index];
    (isRight ? lastRightId_ : lastWrongId_) = index < ids.size() ? ids[index] : std::string();
    current->play();
  }
  // An effect clip the practice did not register is hooked now; one without the end label (or
  // none at all) ends the round on the next tick rather than never.
  if (effect) addScriptToEffect(effect);
  if (effect && effect->frameOfLabel(isRight ? "rightOver" : "wrongOver") > 0) {
    effect->gotoAndPlay(isRight ? "right" : "wrong");
  } else if (rt::Loop::hasCurrent()) {
    std::weak_ptr<AbstractGUI> weak = keepAlive();
    // Deferred and not called directly, so the score below is added before roundOver can report
    // it.
    rt::Loop::current().defer([this, weak, effect] {
      if (weak.lock()) roundOver(effect);
    });
  }
  if (isRight) {
    // Each right answer earns an equal share: a total of 100 over 5 rounds gives 20. The lower
    // bound of 1 avoids a division by zero.
    score_ += totalScore / std::max(1u, _totalRoundNum);
    showTime(score_);
  }
}

void AbstractPractice::roundOver(const std::shared_ptr<rt::MovieClip>& effect) {
  // A clip passing its end label without an answer (art playing through) ends nothing.
  if (!outcomePlaying_ || ended_) return;
  // The calls below may end the practice, so it is held until this method returns.
  auto keep = keepAlive();
  if (_tipSound) _tipSound->stop();
  if (_tipSound_M) _tipSound_M->stop();
  if (effect) effect->gotoAndPlay("normal");
  // Reset before the next round starts, or its answer would be ignored.
  outcomePlaying_ = false;
  setInput(true);
  // With 3 rounds the counter goes to 2 and 3, starting a round each time; at 4 the practice ends.
  ++_currentRoundNum;
  if (_currentRoundNum <= _totalRoundNum) {
    AbstractPracticeStart();
    return;
  }
  ended_ = true;
  resultTime_ = static_cast<double>(clockNow() - clockMark_);
  practiceClear();
  for (auto& e : effects_) e->gotoAndStop(1);
  moduleComplete(false, true);
}

// The time is in milliseconds and stays 0 until the last round is over.
std::any AbstractPractice::overData() { return PracticeResult{resultTime_, score_}; }

void AbstractPractice::onArtClick(rt::Event& e) {
  if (outcomePlaying_ || ended_) return;
  AbstractClickEvent(e);
}

// Leaves early through exit() without moduleComplete, so no result is reported. While an outcome
// plays the click is ignored.
void AbstractPractice::onExitClick(rt::Event&) {
  if (outcomePlaying_ || ended_) return;
  auto keep = keepAlive();
  Mark::PNAME_MODULE = GlobalData::localModule;
  Util::stopAllSound();
  practiceClear();
  removeCode();
  exit();
}

// Lets go of the sounds and scripts before the base takes the module down; keep holds the object
// through that.
void AbstractPractice::modExit(rt::Event& e) {
  auto keep = keepAlive();
  _tipSounds.clear();
  _tipTexts.clear();
  _tipSound.reset();
  _tipSound_M.reset();
  rightSounds_.clear();
  wrongSounds_.clear();
  removeCode();
  AbstractIndeGUI::modExit(e);
}
