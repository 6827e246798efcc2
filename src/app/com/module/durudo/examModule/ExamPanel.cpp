/*
 * Loads a panel's art and optional sound, plays the sound, lets the subclass fill in the content
 * and then listens for clicks. The close button leads to `closeWith`, which silences and closes
 * the panel before it tells the owner.
 */
#include "com/module/durudo/examModule/ExamPanel.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

ExamPanel::ExamPanel(std::string art, std::string artText, std::string sound, std::string soundId)
    : art_(std::move(art)), artText_(std::move(artText)), soundUrl_(std::move(sound)), soundId_(std::move(soundId)) {}

void ExamPanel::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/examModule/" + art_ + ".art", ResourceLoader::options(Mark::UI_ID), artText_);
  if (!soundUrl_.empty())
    _loader->add(Mark::PNAME_LIB + "/mp3/" + soundUrl_, ResourceLoader::options(soundId_), "正在加载声音资源..");
}

void ExamPanel::AbstractIndeControl() {
  if (!soundId_.empty()) {
    // A sound that did not load leaves the panel silent but otherwise working.
    if (auto s = _loader->getSound(soundId_)) {
      sound_ = std::make_shared<SoundUnit>(s);
      sound_->play();
    }
  }
  fill();
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ExamPanel::onClick));
}

void ExamPanel::setText(const char* name, const std::string& text) {
  if (auto t = _ui ? _ui->getChild<rt::TextField>(name) : nullptr) t->setText(text);
}

void ExamPanel::stopAll() {
  if (sound_) sound_->stop();
}

void ExamPanel::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (target && target->name() == closeButton_) closeWith();
}

// The owner may drop its last pointer while handling BTN_CLOSE, so `keep` holds the panel until
// the dispatch has returned.
void ExamPanel::closeWith() {
  auto keep = keepAlive();
  stopAll();
  close();
  dispatchEvent(UIEvent(BTN_CLOSE));
}

// Covers an exit that does not come through the close button, where the sound could still be
// playing.
void ExamPanel::modExit(rt::Event& e) {
  stopAll();
  AbstractIndeGUI::modExit(e);
}
