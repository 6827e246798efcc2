#include "com/core/Dialog.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/art/art_item.hpp"

Dialog::Dialog(Callback yes, Callback no) : m_yes(std::move(yes)), m_no(std::move(no)) {
  m_format.font = "_sans";
  m_format.color = 0x000000;
  m_format.size = 30;
}

Dialog::~Dialog() = default;

void Dialog::Show(std::shared_ptr<rt::DisplayObjectContainer> parent, const std::string& type, const std::string& message,
                  double fontSize, std::any data, bool html) {
  m_request = Request{std::move(parent), type, message, fontSize, std::move(data), html};
  m_html = html;
  keepOpen();
  if (!CacheModule::Dialog_Cache) {
    rt::net::ItemOptions options;
    options.id = util::getModule(module::Dialog);
    LibAdd(options.id, options);
  }
  LibStart([this] { ShowUI(); });
}

void Dialog::Exec(Callback yes, Callback no) {
  m_yes = std::move(yes);
  m_no = std::move(no);
}

std::shared_ptr<rt::DisplayObject> Dialog::button(const char* name) const {
  return m_btnRow ? m_btnRow->getChildByName(name) : nullptr;
}

void Dialog::ShowUI() {
  if (!CacheModule::Dialog_Cache) {
    if (auto art = loader().getContent<rt::art::LoadedArt>(util::getModule(module::Dialog)))
      CacheModule::Dialog_Cache = art->main;
  }
  // An old box of an earlier show goes first: each show makes its own.
  if (m_box) Exit();
  auto made = CacheModule::Dialog_Cache ? util::GetClass("Lib_Dialog", CacheModule::Dialog_Cache.get()) : nullptr;
  m_box = std::dynamic_pointer_cast<rt::MovieClip>(made);
  if (!m_box) {
    // No art: nothing can show and nothing is reported.
    GUI::Clear();
    return;
  }
  keepOpen();
  m_btnRow = m_box->getChild<rt::DisplayObjectContainer>("BTN");
  for (const char* name : {"btnYes", "btnNo", "btnContinue", "btnExit"})
    if (auto b = button(name)) b->setVisible(false);
  if (m_btnRow) EventAdd(m_btnRow, rt::events::kClick, rt::Listener::of(this, &Dialog::onButtonClick));
  m_parent = m_request.parent ? m_request.parent : GlobalData::DisplayOC;
  SetMsg(m_request.message, false, m_request.fontSize);

  std::vector<std::shared_ptr<rt::DisplayObject>> shown;
  const std::string& type = m_request.type;
  if (type == DialogType_YesNo) shown = {button("btnYes"), button("btnNo")};
  else if (type == DialogType_ContinueNo) shown = {button("btnContinue"), button("btnExit")};
  else if (type == DialogType_Exit || type == DialogType_AutoExit) shown = {button("btnExit")};
  std::erase(shown, nullptr);
  for (auto& b : shown) b->setVisible(true);
  layout(shown);
  if (m_parent) m_parent->addChild(m_box);
}

void Dialog::layout(const std::vector<std::shared_ptr<rt::DisplayObject>>& shown) {
  if (!m_btnRow || shown.empty()) return;
  const double h = std::floor(m_btnRow->width() / 2);
  if (shown.size() == 2) {
    const double x = std::max((h - shown[0]->width()) / 2, (h - shown[1]->width()) / 2);
    shown[0]->setX(x);
    shown[1]->setX(x + h);
  } else {
    shown[0]->setX(h - shown[0]->width() / 2);
  }
}

void Dialog::SetMsg(const std::string& message, bool closeOnly, double fontSize, bool toTop) {
  if (!m_box) return;
  m_format.size = fontSize;
  if (auto txt = m_box->getChild<rt::TextField>("txt")) {
    txt->setDefaultTextFormat(m_format);
    if (m_html) txt->setHtmlText(message);
    else txt->setText(message);
  }
  if (closeOnly) {
    for (const char* name : {"btnYes", "btnNo", "btnContinue"})
      if (auto b = button(name)) b->setVisible(false);
    if (auto b = button("btnExit")) {
      b->setVisible(true);
      layout({b});
    }
  }
  if (toTop && m_parent && m_box->parent() != m_parent.get()) m_parent->addChild(m_box);
}

void Dialog::onButtonClick(rt::Event& event) {
  // The clicked instance is the child of the button row on the target's path.
  auto* node = dynamic_cast<rt::DisplayObject*>(event.target());
  while (node && node->parent() != m_btnRow.get()) node = node->parent();
  if (!node) return;
  const std::string name = node->name();
  auto keep = self();
  if (name == "btnYes" || name == "btnContinue") {
    const std::any data = m_request.data;
    if (auto yes = m_yes) {
      yes();
      Clear();
    }
    dispatchEvent(UIEvent(UIEvent::Dialog_YES, data));
  } else if (name == "btnNo" || name == "btnExit") {
    if (auto no = m_no) no();
    Clear();
  }
}

void Dialog::close(bool report) {
  m_yes = nullptr;
  m_no = nullptr;
  GUI::Clear();
  if (m_box && m_box->parent()) m_box->parent()->removeChild(m_box.get());
  m_box.reset();
  m_btnRow.reset();
  if (report) dispatchEvent(UIEvent(UIEvent::Dialog_NO, m_request.data));
}

void Dialog::Clear() { close(true); }
void Dialog::Exit() { close(false); }
