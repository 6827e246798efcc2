#pragma once
// The grade practice room: a grade chooser and one panel per grade (grades 1 and 2 over two
// pages) whose 43 practice buttons each open a worksheet of their kind, titled with its name.
// Closing the worksheet brings back the same panel at the same page; "return_btn" resets a panel
// to its first page.
#include <memory>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/module/durudo/operationModule/TopicInfo.hpp"

class LianGongFangUI : public AbstractGUI {
 public:
  static constexpr int kGrades = 5;
  static constexpr int kPractices = 43;

  struct Practice {
    std::string title;
    TopicInfo topic;
  };
  // The practice behind "btn" + n, n from 1 to 43; null for any other n.
  static const Practice* practice(int n);

  explicit LianGongFangUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~LianGongFangUI() override;

  const std::shared_ptr<AbstractGUI>& worksheet() const { return _newModule; }
  // The grade panel on the display (0: the chooser).
  int shownGrade() const { return shown_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onChoiceClick(rt::Event& e);
  void onGradeClick(rt::Event& e);
  std::shared_ptr<rt::MovieClip> grade(int g) const;
  static void turnTo(const std::shared_ptr<rt::MovieClip>& panel, int frame);

  std::shared_ptr<rt::MovieClip> choice_;
  std::vector<std::shared_ptr<rt::MovieClip>> grades_;  // grade 1 first; null where the art has none
  int shown_ = 0;
};
