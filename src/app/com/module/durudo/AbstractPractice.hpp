#pragma once
// Base of every practice stage: rounds, one answer per round, the score, the right and wrong
// feedback sounds, the effect clips whose end labels end each round, the clock and the result.
//
// A concrete practice:
//  - may name its own feedback sounds (getRightSoundURL / getWrongSoundURL, read once when the
//    practice is built, before anything is queued); otherwise four shared sounds of each kind;
//  - queues its art as "@swf" and its prompts ("$tipSound", "$tip1Sound", "$tip2Sound") in
//    AbstractAdd, then calls AbstractPractice::AbstractAdd, which queues the feedback sounds;
//  - sets _totalRoundNum, fills the draw lists and registers effect clips in AbstractPracticeInit
//    (once per play), sets up each round in AbstractPracticeStart, and judges clicks in
//    AbstractClickEvent by calling right(effect) or wrong(effect) at most once per round.
//
// Rules:
//  - While an outcome plays the whole practice art takes no pointer input, the exit button
//    included: one answer per round.
//  - An effect clip carries the labels "normal", "right", "rightOver", "wrong", "wrongOver" and
//    optionally "normalOver" (idle loop end). Reaching "rightOver" or "wrongOver" ends the round.
//  - The score grows by 100 / rounds, cut to a whole number, on each right answer; only exactly
//    totalScore (100) passes. A wrong answer ends the round too: there is no second try.
//  - The time runs from the moment round 1 has been set up to the end label of the last outcome.
//  - A click on `exit_btn` closes the stage ("0x0007") and never counts as an answer.
//  - The global close drops the prompts, runs removeCode and closes; practiceClear does not run.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/core/AbstractIndeGUI.hpp"

class SoundUnit;
class SoundMerge;

// The data of a practice's "0x0008".
struct PracticeResult {
  double time = 0;     // milliseconds
  unsigned score = 0;  // 0 to 100
};

class AbstractPractice : public AbstractIndeGUI {
 public:
  static constexpr unsigned totalScore = 100;

  AbstractPractice();
  ~AbstractPractice() override;

  // Inspection for owners and tests.
  unsigned score() const { return score_; }
  unsigned currentRound() const { return _currentRoundNum; }
  unsigned totalRounds() const { return _totalRoundNum; }
  // True while an outcome plays (pointer input closed).
  bool outcomePlaying() const { return outcomePlaying_; }
  std::size_t effectCount() const { return effects_.size(); }
  // Loader ids of the feedback sounds chosen last (empty before the first answer).
  const std::string& lastRightSoundId() const { return lastRightId_; }
  const std::string& lastWrongSoundId() const { return lastWrongId_; }

 protected:
  // ---- the practice contract ------------------------------------------------------------------
  virtual std::optional<std::string> getRightSoundURL() { return std::nullopt; }
  virtual std::optional<std::string> getWrongSoundURL() { return std::nullopt; }
  // Queues the feedback sounds; a practice calls it after queueing its art and prompts.
  void AbstractAdd() override;
  virtual void AbstractPracticeInit() = 0;
  virtual void AbstractPracticeStart() = 0;
  // Every click on the practice art; `e.target` is the clicked element.
  virtual void AbstractClickEvent(rt::Event& e) = 0;
  virtual void showTime(unsigned /*score*/) {}
  virtual void practiceClear() {}
  virtual void removeCode() {}

  // ---- operations of the base -------------------------------------------------------------------
  void right(const std::shared_ptr<rt::MovieClip>& effect);
  void wrong(const std::shared_ptr<rt::MovieClip>& effect);
  void addScriptToEffect(const std::shared_ptr<rt::MovieClip>& effect);
  // The practice result {time, score}, as a PracticeResult in the std::any.
  std::any overData() override;

  void postConstruct() override;
  void AbstractIndeControl() final;
  void modExit(rt::Event& e) override;

  // ---- state for subclasses -------------------------------------------------------------------
  unsigned _totalRoundNum = 0;
  unsigned _currentRoundNum = 0;
  std::vector<int> _frames;
  std::vector<int> _indexs;
  unsigned _index = 0;
  std::vector<std::string> _tipTexts;
  std::vector<std::shared_ptr<SoundUnit>> _tipSounds;
  std::shared_ptr<SoundUnit> _tipSound;
  std::shared_ptr<SoundMerge> _tipSound_M;

 private:
  void startPlay();
  void answer(const std::shared_ptr<rt::MovieClip>& effect, bool isRight);
  void roundOver(const std::shared_ptr<rt::MovieClip>& effect);
  void onExitClick(rt::Event& e);
  void onArtClick(rt::Event& e);
  void setInput(bool open);
  void stopFeedback();
  void collectFeedbackSounds();

  unsigned score_ = 0;
  std::int64_t clockMark_ = 0;
  double resultTime_ = 0;
  std::vector<std::shared_ptr<SoundUnit>> rightSounds_;
  std::vector<std::shared_ptr<SoundUnit>> wrongSounds_;
  std::vector<std::string> rightIds_;
  std::vector<std::string> wrongIds_;
  std::shared_ptr<SoundUnit> rightSound_;
  std::shared_ptr<SoundUnit> wrongSound_;
  std::string lastRightId_;
  std::string lastWrongId_;
  std::vector<std::shared_ptr<rt::MovieClip>> effects_;
  std::optional<std::string> rightURL_;
  std::optional<std::string> wrongURL_;
  bool outcomePlaying_ = false;
  bool ended_ = false;
};
