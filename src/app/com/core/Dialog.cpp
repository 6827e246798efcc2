/*
 * Shows a message box over a parent clip and turns clicks in its button row into callbacks and
 * events. Show stores its arguments in request_ and loads the art if it is not cached yet; ShowUI
 * then reads them back to build the box, pick the buttons and place them. onButtonClick runs the
 * matching callback, and closing goes through close, which forgets the callbacks, lets go of the
 * screen and removes the box before it reports.
 */
#include "com/core/Dialog.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/art/art_item.hpp"

Dialog::Dialog(Callback yes, Callback no) : yes_(std::move(yes)), no_(std::move(no)) {
  format_.font = "_sans";
  format_.color = 0x000000;
  format_.size = 30;
}

Dialog::~Dialog() = default;

void Dialog::Show(std::shared_ptr<rt::DisplayObjectContainer> parent, const std::string& type, const std::string& message,
                  double fontSize, std::any data, bool html) {
  // A Show during the load replaces the request, so the box that appears carries the latest
  // arguments.
  request_ = Request{std::move(parent), type, message, fontSize, std::move(data), html};
  html_ = html;
  keepOpen();
  if (!CacheModule::Dialog_Cache) {
    rt::net::ItemOptions options;
    options.id = util::getModule(module::Dialog);
    LibAdd(options.id, options);
  }
  LibStart([this] { ShowUI(); });
}

void Dialog::Exec(Callback yes, Callback no) {
  yes_ = std::move(yes);
  no_ = std::move(no);
}

std::shared_ptr<rt::DisplayObject> Dialog::button(const char* name) const {
  return btnRow_ ? btnRow_->getChildByName(name) : nullptr;
}

void Dialog::ShowUI() {
  if (!CacheModule::Dialog_Cache) {
    if (auto art = loader().getContent<rt::art::LoadedArt>(util::getModule(module::Dialog)))
      CacheModule::Dialog_Cache = art->main;
  }
  // An old box of an earlier show goes first: each show makes its own. The callbacks stay: they
  // belong to the dialog, given to the constructor or Exec.
  if (box_) removeBox();
  auto made = CacheModule::Dialog_Cache ? util::GetClass("Lib_Dialog", CacheModule::Dialog_Cache.get()) : nullptr;
  box_ = std::dynamic_pointer_cast<rt::MovieClip>(made);
  if (!box_) {
    // No art: nothing can show and nothing is reported.
    GUI::Clear();
    return;
  }
  keepOpen();
  btnRow_ = box_->getChild<rt::DisplayObjectContainer>("BTN");
  for (const char* name : {"btnYes", "btnNo", "btnContinue", "btnExit"})
    if (auto b = button(name)) b->setVisible(false);
  if (btnRow_) EventAdd(btnRow_, rt::events::kClick, rt::Listener::of(this, &Dialog::onButtonClick));
  parent_ = request_.parent ? request_.parent : GlobalData::DisplayOC;
  // toTop is false so that the box goes on the parent only at the end, when its buttons are chosen
  // and placed.
  SetMsg(request_.message, false, request_.fontSize);

  std::vector<std::shared_ptr<rt::DisplayObject>> shown;
  const std::string& type = request_.type;
  if (type == DialogType_YesNo) shown = {button("btnYes"), button("btnNo")};
  else if (type == DialogType_ContinueNo) shown = {button("btnContinue"), button("btnExit")};
  else if (type == DialogType_Exit || type == DialogType_AutoExit) shown = {button("btnExit")};
  // Buttons the art lacks are dropped here, so a pair with one missing is laid out as a single
  // button. HiddenExit matches no branch and leaves the list empty.
  std::erase(shown, nullptr);
  for (auto& b : shown) b->setVisible(true);
  layout(shown);
  if (parent_) parent_->addChild(box_);
}

void Dialog::layout(const std::vector<std::shared_ptr<rt::DisplayObject>>& shown) {
  if (!btnRow_ || shown.empty()) return;
  // h is half the row. In a row 400 wide with buttons of 120 and 100, x is the larger of 40 and
  // 50, so they go to 50 and 250; a single button of 120 goes to 140, which centres it.
  const double h = std::floor(btnRow_->width() / 2);
  if (shown.size() == 2) {
    const double x = std::max((h - shown[0]->width()) / 2, (h - shown[1]->width()) / 2);
    shown[0]->setX(x);
    shown[1]->setX(x + h);
  } else {
    shown[0]->setX(h - shown[0]->width() / 2);
  }
}

void Dialog::SetMsg(const std::string& message, bool closeOnly, double fontSize, bool toTop) {
  if (!box_) return;
  format_.size = fontSize;
  if (auto txt = box_->getChild<rt::TextField>("txt")) {
    txt->setDefaultTextFormat(format_);
    if (html_) txt->setHtmlText(message);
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
  if (toTop && parent_ && box_->parent() != parent_.get()) parent_->addChild(box_);
}

void Dialog::onButtonClick(rt::Event& event) {
  // The clicked instance is the child of the button row on the target's path.
  auto* node = dynamic_cast<rt::DisplayObject*>(event.target());
  while (node && node->parent() != btnRow_.get()) node = node->parent();
  if (!node || !node->visible()) return;  // a hidden button is no answer
  const std::string name = node->name();
  auto keep = self();
  if (name == "btnYes" || name == "btnContinue") {
    // The data is copied before the callback, which may call Show and replace request_; the
    // function is copied because closing the dialog inside it empties yes_.
    const std::any data = request_.data;
    if (auto yes = yes_) {
      yes();
      Clear();
    }
    dispatchEvent(UIEvent(UIEvent::Dialog_YES, data));
  } else if (name == "btnNo" || name == "btnExit") {
    if (auto no = no_) no();
    Clear();
  }
}

void Dialog::removeBox() {
  if (btnRow_) EventRemove(btnRow_, rt::events::kClick, rt::Listener::of(this, &Dialog::onButtonClick));
  if (box_ && box_->parent()) box_->parent()->removeChild(box_.get());
  box_.reset();
  btnRow_.reset();
}

void Dialog::close(bool report) {
  yes_ = nullptr;
  no_ = nullptr;
  GUI::Clear();
  removeBox();
  // The event goes out last, so a listener that calls Show or Exec sets up a fresh round that this
  // close no longer undoes.
  if (report) dispatchEvent(UIEvent(UIEvent::Dialog_NO, request_.data));
}

void Dialog::Clear() { close(true); }
void Dialog::Exit() { close(false); }
