#pragma once
// The worksheet: 20 generated problems in 10 rows of 2, each with an answer box filled on the
// on-screen keypad, a running clock, marking at 5 points a problem (wrong ones show their answer
// in blue), a new sheet at any time, and a print preview that prints the sheet on one page.
//
// The clock pauses while the preview is open and resumes on print or close. A print job that
// cannot start (no printer, cancelled) changes nothing: the preview stays and the clock stays
// paused until "close_btn".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/module/durudo/operationModule/TopicInfo.hpp"
#include "rt/display/text_field.hpp"

class Keyboard_ui;
class SoundUnit;
namespace rt {
class Timer;
}

class SuanSuUI : public AbstractGUI {
 public:
  // One problem of the sheet.
  struct Problem {
    std::string topic;  // print text: "(n)  expression=(     )"
    std::string expression;
    double answer = 0;
    std::optional<double> remainder;
    std::shared_ptr<rt::TextField> answerBox;
    std::shared_ptr<rt::TextField> remainderBox;
    std::shared_ptr<rt::MovieClip> dc;
    std::shared_ptr<rt::TextField> tiptext;
  };
  static constexpr int kProblems = 20;

  SuanSuUI(std::shared_ptr<rt::DisplayObject> lastUI, TopicInfo topicInfo, std::string topicTitle);
  ~SuanSuUI() override;

  const std::vector<Problem>& problems() const { return problems_; }
  int seconds() const { return seconds_; }
  int score() const { return score_; }
  const std::shared_ptr<Keyboard_ui>& keypad() const { return keypad_; }
  const std::shared_ptr<rt::Sprite>& previewSprite() const { return preview_; }
  const std::string& title() const { return title_; }
  const TopicInfo& topicInfo() const { return topicInfo_; }

  // Whether a box's entry reads as the number: "5", "05" and "5." read as 5; "" and "5..", "A" do not.
  static bool entryEquals(const std::string& entry, double value);

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  void buildSheet();
  Problem makeProblem(const TopicInfo& source, int n);
  std::shared_ptr<rt::TextField> makeBox(double x, double y);
  void onBoxClick(rt::Event& e);
  void onSheetClick(rt::Event& e);
  void onPreviewClick(rt::Event& e);
  void onTick(rt::Event& e);
  void onKeypadShown(rt::Event& e);
  void onCursorUpdate(rt::Event& e);
  void deselect();
  void handIn();
  void fillPreview();
  void print();
  void showTime();
  std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;
  std::shared_ptr<rt::TextField> field(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) const;

  TopicInfo topicInfo_;
  std::string title_;
  std::vector<Problem> problems_;
  int seconds_ = 0;
  int score_ = 0;
  std::shared_ptr<rt::Timer> timer_;
  std::shared_ptr<rt::Sprite> sheet_;
  std::shared_ptr<rt::Sprite> preview_;
  std::shared_ptr<Keyboard_ui> keypad_;
  std::shared_ptr<SoundUnit> handInSound_;
};
