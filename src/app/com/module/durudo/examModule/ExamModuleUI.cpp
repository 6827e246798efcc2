/*
 * Shows the exam papers as a paged list of names and opens the chosen one over it. The first
 * page's names load together with the art; a later page is queued when the forward button first
 * reaches it, and `showPage` runs once the batch is in. `page_` is the page on show and `fetched_`
 * the highest page whose names have arrived, so `onClick` can tell whether to show or to load.
 */
#include "com/module/durudo/examModule/ExamModuleUI.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/examModule/ExamUI.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

ExamModuleUI::ExamModuleUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

void ExamModuleUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/examModule/examModule.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载考试模块..");
  queuePage(1);
}

// Page 2 queues ids 9 to 16; the `min` keeps a last page that is not full from asking for papers
// past the total.
void ExamModuleUI::queuePage(int p) {
  for (int id = (p - 1) * pagePaperNum + 1; id <= std::min(p * pagePaperNum, paperTotalNum); ++id)
    _loader->add(XmlCommand::getPaperName(static_cast<unsigned>(id)),
                 ResourceLoader::options("paperName" + std::to_string(id), "xml"), "正在读取试卷信息..");
}

void ExamModuleUI::setShown(const char* name, bool on) {
  if (auto o = _ui ? _ui->getChildByName(name) : nullptr) o->setVisible(on);
}

void ExamModuleUI::AbstractControl() {
  page_ = 1;
  // Page 1 was queued in AbstractAdd, so its names are already in the loader here.
  fetched_ = 1;
  // Rounds up: (48 + 7) / 8 = 6.
  total_ = (paperTotalNum + pagePaperNum - 1) / pagePaperNum;
  if (auto state = _ui->getChild<rt::MovieClip>("state_mc")) state->gotoAndStop(2);
  showPage(1);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ExamModuleUI::onClick));
}

void ExamModuleUI::showPage(int p) {
  page_ = p;
  setShown("s_btn", page_ > 1);
  setShown("x_btn", page_ < total_);
  for (int k = 1; k <= pagePaperNum; ++k) {
    auto cell = _ui->getChild<rt::MovieClip>("mc" + std::to_string(k));
    if (!cell) continue;
    const int id = (page_ - 1) * pagePaperNum + k;
    std::string name;
    // Without a loaded document, or without the element or attribute in it, the name stays empty
    // and the cell is still shown.
    if (auto xml = _loader->getXML("paperName" + std::to_string(id)))
      name = xml->document_element().child("Paper").attribute("name").value();
    if (auto t = cell->getChild<rt::TextField>("name_txt")) t->setText(name);
    cell->gotoAndStop(1);
    cell->setButtonMode(true);
    // Makes the cell itself the click target rather than its text, since `onClick` goes by the
    // target's name.
    cell->setMouseChildren(false);
    cell->setVisible(true);
  }
  if (auto t = _ui->getChild<rt::TextField>("currentPage_txt"))
    t->setText(std::to_string(page_) + "/" + std::to_string(total_));
}

void ExamModuleUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // While an opened paper is not yet closed, the list ignores clicks.
  if (!target || (exam_ && !exam_->isClosed())) return;
  const std::string name = target->name();
  auto keep = keepAlive();
  if (name.rfind("mc", 0) == 0 && name.size() > 2) {
    // "mc3" on page 2 opens paper 11. A name without digits after "mc" gives 0 and is refused.
    const int k = std::atoi(name.c_str() + 2);
    if (k < 1 || k > pagePaperNum) return;
    // The cells hold the names of the page last shown: a failed fetch leaves them, and the page.
    exam_ = rt::make<ExamUI>((page_ - 1) * pagePaperNum + k, _ui);
  } else if (name == "s_btn" && page_ > 1) {
    // Needs no fetch: pages are reached one step at a time, so those before this one have been
    // loaded.
    showPage(page_ - 1);
  } else if (name == "x_btn" && page_ < total_) {
    const int next = page_ + 1;
    if (next <= fetched_) return showPage(next);
    if (_loader->batchRunning()) return;
    // A page counts as fetched once its names have arrived: a failed fetch leaves the page
    // before it showing, and asks again on the next try.
    queuePage(next);
    // The callback may run after the list is gone, so it checks this weak pointer before it
    // touches `this`.
    std::weak_ptr<AbstractGUI> weak = keepAlive();
    _loader->callBack([this, weak, next] {
      if (!weak.lock()) return;
      fetched_ = std::max(fetched_, next);
      showPage(next);
    });
    _loader->start();
  } else if (name == "cd_btn") {
    Util::openUrl(MenuUI::siteAddress("/help/download.asp"));
  } else if (name == "exit_btn") {
    exit();
  }
}
