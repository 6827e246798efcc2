/*
 * Control runs from the constructor's request to onLearningState(), then to openMap() directly or
 * by way of the intro's completion event.
 */
#include "com/module/durudo/ModuleStart.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"

ModuleStart::ModuleStart() {
  // The guard wraps the callback because it captures `this`, and the reply may come after this
  // object has gone.
  loader_ = std::make_shared<ResourceLoader>(guard_.wrap([this] { onLearningState(); }));
  loader_->add(XmlCommand::getLearningState(),
               {.id = "learningState_xml", .type = "xml", .preventCache = false, .context = {}});
  loader_->start();
}

ModuleStart::~ModuleStart() {
  // The listener points at this object, and the intro may outlive it.
  if (intro_) intro_->removeEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &ModuleStart::onIntroComplete));
}

void ModuleStart::onLearningState() {
  if (auto reply = loader_->getXML("learningState_xml", true)) LearningState::apply(*reply);
  // Tested after the reply is applied; without a reply the values already in GlobalData decide.
  if (GlobalData::i == 1 && GlobalData::j == LearningState::kAnimationA) {
    intro_ = rt::make<TitlesAnimationUI>();
    intro_->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &ModuleStart::onIntroComplete));
    return;
  }
  openMap();
}

void ModuleStart::onIntroComplete(rt::Event&) {
  intro_->removeEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &ModuleStart::onIntroComplete));
  intro_.reset();  // the intro holds itself while it reports
  // The map never stands over a frozen picture of the intro.
  auto& snap = GlobalData::backgroundBitmap;
  if (snap && GlobalData::mainUI && snap->parent() == GlobalData::mainUI.get()) GlobalData::mainUI->removeChild(snap.get());
  openMap();
}

// The returned pointer is dropped, so nothing here keeps the map or can reach it later.
void ModuleStart::openMap() { rt::make<Map1UI>(nullptr); }
