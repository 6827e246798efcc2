/*
 * Drives a drop-down built from an art clip, with its state held in the clips themselves: the
 * title text is the choice and the list's visibility is the open flag. initMenu() fills the list
 * and adds listeners to the button, the entries and the stage, and clear() takes them off again.
 * Button and entry clicks are stopped before they reach the stage, so the stage listener acts as
 * the "clicked elsewhere" signal.
 */
#include "com/module/durudo/operationModule/Menu.hpp"

#include "com/data/GlobalData.hpp"
#include "rt/art/class_space.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr double kOpenArrow = 0, kClosedArrow = -90;
}

Menu::Menu(std::shared_ptr<rt::MovieClip> combo, Contents contents) { initMenu(std::move(combo), std::move(contents)); }

// The listeners are bound to this object, so they have to come off before it goes.
Menu::~Menu() { clear(); }

// Null when no combo is set or the art lacks the part, so callers test the result.
std::shared_ptr<rt::DisplayObject> Menu::part(const std::string& name) const {
  return combo_ ? combo_->getChildByName(name) : nullptr;
}

void Menu::initMenu(std::shared_ptr<rt::MovieClip> combo, Contents contents) {
  // Drops an earlier combo's listeners first, so that a second call does not leave two sets
  // behind.
  clear();
  combo_ = std::move(combo);
  if (!combo_) return;
  if (auto stage = GlobalData::MainStage) {
    stage->addEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onStage));
    // Remembered so that clear() removes the listener from the stage it was added to, even if
    // MainStage has changed; the weak pointer does not keep that stage alive.
    stage_ = stage;
  }
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(part("tTxt"))) {
    t->setText(contents.title);
    t->setMouseEnabled(false);
  }
  if (auto arrow = std::dynamic_pointer_cast<rt::InteractiveObject>(part("mBullet"))) arrow->setMouseEnabled(false);
  auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("mSubHolder"));
  if (holder) holder->setVisible(false);
  for (std::size_t k = 0; k < contents.data.size(); ++k) {
    auto entry = rt::ClassSpace::application().createAs<rt::MovieClip>("SubMenuItem");
    // Without the entry class or the holder no list can be built, so the loop ends while the title
    // and button still work.
    if (!entry || !holder) break;
    // Entries stand at y 0, 28, 56 and so on.
    entry->setY(static_cast<double>(k) * kItemStep);
    if (auto t = entry->getChild<rt::TextField>("tTxt")) {
      t->setText(contents.data[k]);
      // Lets a click on the words fall through to the background clip, which carries the
      // listeners.
      t->setMouseEnabled(false);
    }
    if (auto back = entry->getChild<rt::MovieClip>("beijing")) {
      back->gotoAndStop(1);
      back->setButtonMode(true);
      back->addEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onItem));
      back->addEventListener(rt::events::kMouseOver, rt::Listener::of(this, &Menu::onItemOver));
      back->addEventListener(rt::events::kMouseOut, rt::Listener::of(this, &Menu::onItemOut));
    }
    holder->addChild(entry);
    items_.push_back(entry);
  }
  if (auto button = part("bBtn")) button->addEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onButton));
}

void Menu::clear() {
  if (auto stage = stage_.lock()) stage->removeEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onStage));
  stage_.reset();
  for (auto& entry : items_) {
    if (auto back = entry->getChild<rt::MovieClip>("beijing")) {
      back->removeEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onItem));
      back->removeEventListener(rt::events::kMouseOver, rt::Listener::of(this, &Menu::onItemOver));
      back->removeEventListener(rt::events::kMouseOut, rt::Listener::of(this, &Menu::onItemOut));
    }
  }
  items_.clear();
  if (auto button = part("bBtn")) button->removeEventListener(rt::events::kClick, rt::Listener::of(this, &Menu::onButton));
  // Comes last because part() above still needs the combo to find the button.
  combo_.reset();
}

std::string Menu::text() const {
  auto t = std::dynamic_pointer_cast<rt::TextField>(part("tTxt"));
  return t ? t->text() : "";
}

bool Menu::isOpen() const {
  auto holder = part("mSubHolder");
  return holder && holder->visible();
}

void Menu::close() {
  if (auto holder = part("mSubHolder")) holder->setVisible(false);
  if (auto arrow = part("mBullet")) arrow->setRotation(kClosedArrow);
}

void Menu::onButton(rt::Event& e) {
  // Otherwise the same click would reach onStage(), which would close the list just opened.
  e.stopPropagation();
  if (!combo_) return;
  // The open list must cover the controls beneath it.
  if (auto* parent = combo_->parent()) parent->setChildIndex(combo_, parent->numChildren() - 1);
  if (isOpen()) {
    close();
  } else {
    if (auto holder = part("mSubHolder")) holder->setVisible(true);
    if (auto arrow = part("mBullet")) arrow->setRotation(kOpenArrow);
  }
}

void Menu::onItem(rt::Event& e) {
  e.stopPropagation();
  auto* back = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  // The listener sits on the background, so its parent is the entry and the chosen words are in
  // the text beside it.
  auto* entry = back ? back->parent() : nullptr;
  auto chosen = entry ? entry->getChild<rt::TextField>("tTxt") : nullptr;
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(part("tTxt")); t && chosen) t->setText(chosen->text());
  close();
}

void Menu::onItemOver(rt::Event& e) {
  if (auto* back = dynamic_cast<rt::MovieClip*>(e.currentTarget())) back->gotoAndStop(2);
}

void Menu::onItemOut(rt::Event& e) {
  if (auto* back = dynamic_cast<rt::MovieClip*>(e.currentTarget())) back->gotoAndStop(1);
}

void Menu::onStage(rt::Event&) {
  if (isOpen()) close();
}
