#pragma once
// The list of the 48 exam papers, 8 to a page over 6 pages, each by the name the learning
// service gives it; a page's names are fetched the first time it is shown. A cell opens its
// paper over the list. The page shown is always the page whose names the cells hold.
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class ExamModuleUI : public AbstractGUI {
 public:
  static constexpr int pagePaperNum = 8;
  static constexpr int paperTotalNum = 48;

  explicit ExamModuleUI(std::shared_ptr<rt::DisplayObject> lastUI);

  int page() const { return page_; }
  int fetchedPages() const { return fetched_; }
  const std::shared_ptr<AbstractGUI>& exam() const { return exam_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void queuePage(int p);
  void showPage(int p);
  void onClick(rt::Event& e);
  void setShown(const char* name, bool on);

  int page_ = 1, fetched_ = 0, total_ = 6;
  std::shared_ptr<AbstractGUI> exam_;
};
