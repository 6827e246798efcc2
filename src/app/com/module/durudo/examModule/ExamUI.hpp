#pragma once
// One exam paper: its question copy in a scrolling window, a clock, the keypad of the screen
// filling the selected blank, choices, drawn lines and drags; hand-in marks every item and adds
// up the score. 100 passes (the time is recorded and the rank shown), anything else shows the
// failure panel. After hand-in the child may try again or view the model answers.
//
// A paper refused by its reader (malformed, scores not 100, an instance its art lacks) shows the
// error popup and the screen goes back to the list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/core/AbstractIndeGUI.hpp"
#include "com/module/durudo/examModule/ExamPaper.hpp"
#include "com/module/durudo/feature/ConnectFeature.hpp"
#include "com/module/durudo/feature/DragFeature.hpp"
#include "rt/display/text_field.hpp"

class Scorl;
namespace rt {
class Timer;
}

class ExamUI : public AbstractGUI {
 public:
  static constexpr ConnectFeature::LineStyle kLineStyle{2, 0xFF0000};

  ExamUI(int id, std::shared_ptr<rt::DisplayObject> lastUI);
  ~ExamUI() override;

  int paperId() const { return id_; }
  int seconds() const { return seconds_; }
  int score() const { return score_; }
  bool answersViewable() const { return answersViewable_; }
  const std::optional<ExamPaper>& paper() const { return paper_; }
  const std::shared_ptr<rt::MovieClip>& questionCopy() const { return paper1_; }
  const std::shared_ptr<rt::MovieClip>& answerCopy() const { return paper2_; }
  const std::shared_ptr<rt::TextField>& selected() const { return selected_; }
  const std::shared_ptr<AbstractIndeGUI>& panel() const { return panel_; }
  std::size_t connectCount() const { return connects_.size(); }

  // The text a key word appends ("" for "delete" and unknown words).
  static std::string keyText(const std::string& word);

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  struct Connect {
    std::unique_ptr<ConnectFeature> feature;
    double share = 0;
  };
  struct Drag {
    std::unique_ptr<DragFeature> feature;
    std::shared_ptr<rt::MovieClip> box;
    double share = 0;
  };

  void startExam();
  void prepare(const ExamPaper::Topic& t);
  void onTick(rt::Event& e);
  void onBlankClick(rt::Event& e);
  void onClick(rt::Event& e);
  void onKey(const std::string& word);
  void deselect();
  void handIn();
  int mark();
  void release();
  void openPanel(std::shared_ptr<AbstractIndeGUI> panel);
  void onPanelClose(rt::Event& e);
  void onPanelFailed(rt::Event& e);
  std::shared_ptr<rt::MovieClip> part(const std::string& name) const;
  static std::shared_ptr<rt::MovieClip> markOf(const std::shared_ptr<rt::DisplayObjectContainer>& item);
  void setText(const char* field, const std::string& text);
  void enable(const char* button, bool on);

  int id_;
  std::optional<ExamPaper> paper_;
  std::shared_ptr<rt::MovieClip> paperMc_, paper1_, paper2_;
  std::shared_ptr<rt::TextField> selected_;
  std::vector<Connect> connects_;
  std::vector<Drag> drags_;
  int seconds_ = 0;
  double startMs_ = 0;
  int score_ = 0;
  bool answersViewable_ = false;
  std::shared_ptr<rt::Timer> timer_;
  std::shared_ptr<Scorl> scorl_;
  std::shared_ptr<AbstractIndeGUI> panel_;
};
