#pragma once
// Spoken oral arithmetic: the child picks one of 12 question types; each question is shown and
// spoken from number and operator words, answered on the screen's digit buttons (or Enter), judged
// with a sound and the effect clip, and followed by a fresh one. A clock runs until "over_btn"
// shows the tally; "again_btn" asks the question that was showing again with the counts at 0.
//
// The panel's buttons take nothing between an answer and the next question, and Enter is heard
// only while a question waits for its answer.
#include <memory>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/utility/Question.hpp"
#include "rt/display/text_field.hpp"

class SoundMerge;
class SoundUnit;
namespace rt {
class Timer;
}

class YuYinKouSuanUI : public AbstractGUI {
 public:
  static constexpr int kTypes = 12;
  static constexpr double kCaretStart = 822, kCaretHidden = -20;

  explicit YuYinKouSuanUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~YuYinKouSuanUI() override;

  // A fresh question of type 1..12: [first operand, second operand, result], one operator glyph.
  static Question question(int type);
  // The ids of the words that speak n: 35 -> "30Sound", "5Sound".
  static std::vector<std::string> numberWords(int n);
  // The ids of the words that speak a question, in order, ending with "dengyuSound".
  static std::vector<std::string> speechWords(const Question& q);

  int type() const { return type_; }
  const Question& current() const { return current_; }
  int rightCount() const { return right_; }
  int wrongCount() const { return wrong_; }
  int seconds() const { return seconds_; }
  bool waitingForAnswer() const { return waiting_; }
  const std::vector<std::string>& spokenWords() const { return words_; }
  const std::shared_ptr<SoundMerge>& speech() const { return speech_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> panel(const std::string& name) const;
  std::shared_ptr<rt::TextField> field(const std::string& name) const;
  void onMenuClick(rt::Event& e);
  void onQuestionClick(rt::Event& e);
  void onTallyClick(rt::Event& e);
  void onAnswerTap(rt::Event& e);
  void onKey(rt::Event& e);
  void onTick(rt::Event& e);
  void showPage(int page);
  void resetCounters();
  void setQuestion(bool fresh);
  void answer();
  void typeDigit(int digit);
  void endRun();
  void listenForEnter(bool on);
  void setPanelInput(bool on);
  void moveCaret(double x);
  void putBelowCaret(const std::shared_ptr<rt::MovieClip>& clip);
  void stopSounds();

  int type_ = -1;
  Question current_;
  std::vector<std::string> words_;
  std::shared_ptr<SoundMerge> speech_;
  std::shared_ptr<SoundUnit> feedback_;
  std::shared_ptr<rt::Timer> clock_;
  int right_ = 0, wrong_ = 0, seconds_ = 0;
  bool waiting_ = false;
  bool tapped_ = false;  // the answer field was tapped since the screen opened
  std::shared_ptr<rt::MovieClip> menu_, questions_, tally_, effect_;
  std::shared_ptr<rt::DisplayObject> caret_;
};
