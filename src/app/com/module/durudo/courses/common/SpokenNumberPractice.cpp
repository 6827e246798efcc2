/*
 * Runs a practice in which five consecutive numbers are spoken and tapped. AbstractPracticeInit
 * fills numbers_ and _tipSounds and plays the opening prompt; onPromptEnd lifts the lock and
 * starts the first round. AbstractPracticeStart then draws one index for both lists, and
 * AbstractClickEvent judges the tap and removes that entry, so the lists shrink together.
 */
#include "com/module/durudo/courses/common/SpokenNumberPractice.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/text_field.hpp"

namespace courses {

namespace {
constexpr unsigned kNumbers = 5;
}

SpokenNumberPractice::SpokenNumberPractice(unsigned course, unsigned firstNumber, std::string prompt, bool stones)
    : CountingPractice(course, 'B', std::move(prompt)), first_(firstNumber), stones_(stones) {}

void SpokenNumberPractice::AbstractAdd() {
  queueArt();
  // With first_ = 6 this covers 6 to 10.
  for (unsigned n = first_; n < first_ + kNumbers; ++n)
    _loader->add(numberSound(n), ResourceLoader::options(std::to_string(n) + "Sound"), kSoundInfo);
  AbstractPractice::AbstractAdd();
}

void SpokenNumberPractice::AbstractPracticeInit() {
  _totalRoundNum = kNumbers;
  effect_ = clip("effect");
  addScriptToEffect(effect_);
  numbers_.clear();
  _tipSounds.clear();
  for (unsigned n = first_; n < first_ + kNumbers; ++n) {
    // A number whose sound did not load still gets a null entry, or the indexes of the two lists
    // would drift apart.
    numbers_.push_back(n);
    auto sound = _loader->getSound(std::to_string(n) + "Sound");
    _tipSounds.push_back(sound ? std::make_shared<SoundUnit>(std::move(sound)) : nullptr);
  }
  if (stones_)
    for (unsigned n = first_; n < first_ + kNumbers; ++n)
      if (auto stone = clip("m" + std::to_string(n))) stone->gotoAndStop(1);
  // Nothing takes a tap until the prompt has been heard.
  locked_ = true;
  _ui->setMouseChildren(false);
  if (auto tip = _ui->getChild<rt::TextField>("tip_txt")) tip->setText(prompt_);
  auto sound = _loader->getSound("$tipSound");
  // The callback may run after the practice is gone, so it holds a weak reference and checks it
  // first.
  std::weak_ptr<AbstractGUI> weak = keepAlive();
  _tipSound = std::make_shared<SoundUnit>(std::move(sound), [this, weak] {
    if (weak.lock()) onPromptEnd();
  });
  _tipSound->play();
}

void SpokenNumberPractice::onPromptEnd() {
  if (!_ui) return;
  locked_ = false;
  _ui->setMouseChildren(true);
  _tipSound.reset();
  AbstractPracticeStart();
}

void SpokenNumberPractice::AbstractPracticeStart() {
  // A call during the opening prompt draws nothing; onPromptEnd clears locked_ before it calls.
  if (locked_ || numbers_.empty()) return;
  _index = static_cast<unsigned>(drawIndex(numbers_.size()));
  asked_ = numbers_[_index];
  speaking_ = _tipSounds[_index];
  speak();
}

void SpokenNumberPractice::speak() {
  if (speaking_) {
    // Stopped first, so that asking again does not leave the earlier playback running.
    speaking_->stop();
    speaking_->play();
  }
  if (effect_) effect_->gotoAndPlay(2);
}

void SpokenNumberPractice::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || locked_ || asked_ == 0) return;
  if (target->name() == "listenAgain_btn") {
    speak();
    return;
  }
  const unsigned n = numberIn(target->name(), 's');
  if (n < first_ || n >= first_ + kNumbers) return;
  const bool isRight = n == asked_;
  // The number is used up whatever the answer.
  numbers_.erase(numbers_.begin() + _index);
  _tipSounds.erase(_tipSounds.begin() + _index);
  // Zero makes further taps count for nothing until the next round is drawn; speaking_ still holds
  // the sound erased above, so it can be stopped.
  asked_ = 0;
  if (speaking_) speaking_->stop();
  if (isRight) {
    if (stones_)
      if (auto stone = clip("m" + std::to_string(n))) stone->gotoAndPlay(2);
    right(effect_);
  } else {
    wrong(effect_);
  }
}

}  // namespace courses
