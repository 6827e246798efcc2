/*
 * Carries a screen from resource loading through display to teardown, and keeps books on frame
 * scripts and button groups for subclasses. Control passes from postConstruct to the loader, whose
 * batch callback loadComplete builds the art; exit undoes whatever was reached by then. Other code
 * can close the screen in the middle of the build, so loadComplete tests closed_ after the steps
 * that run such code. Group clips share one click handler per kind and find their group through
 * groupOf_.
 */
#include "com/core/AbstractGUI.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "com/core/OpenScreens.hpp"
#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/Util.hpp"

namespace {

const char* const kSecondBatchError =
    "初始资源加载完成后，需要动态加载资源时，请为加载器指定回调函数！如果没有则指定null！";

// Goes through self() to get an owning pointer, since the group code stores the clip. Gives null
// when the listener's target is not a MovieClip.
std::shared_ptr<rt::MovieClip> clipOf(rt::Event& e) {
  auto* obj = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  return obj ? std::static_pointer_cast<rt::MovieClip>(obj->self()) : nullptr;
}

}  // namespace

AbstractGUI::AbstractGUI(std::shared_ptr<rt::DisplayObject> lastUI) : lastUI_(std::move(lastUI)) {}

AbstractGUI::~AbstractGUI() = default;

std::size_t AbstractGUI::openScreenCount() { return OpenScreens::count(); }

void AbstractGUI::postConstruct() {
  OpenScreens::hold(shared_from_this());
  registered_ = true;
  _loader = std::make_shared<ResourceLoader>(guarded([this] { loadComplete(); }));
  addEvent(_loader->getSender(), ResourceLoader::COMPLETE, rt::Listener::of(this, &AbstractGUI::onBatchEnd));
  // Until it is built the screen only hears the global close to give up loading.
  addEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &AbstractGUI::onLoadingGlobalClose));
  // Runs after the loader exists and before it starts, so a subclass can still work on _loader
  // here.
  AbstractAdd();
  _loader->start();
}

void AbstractGUI::show() {
  // A screen that already has a parent keeps its place; calling show does not raise it.
  if (_ui && !_ui->parent() && GlobalData::mainUI) GlobalData::mainUI->addChild(_ui);
}

void AbstractGUI::hide() {
  if (_ui && _ui->parent()) _ui->parent()->removeChild(_ui.get());
}

void AbstractGUI::onComplete(rt::Event&) {}

void AbstractGUI::onBatchEnd(rt::Event& e) { onComplete(e); }

void AbstractGUI::loadComplete() {
  if (_ui) throw std::logic_error(kSecondBatchError);
  auto keep = keepAlive();
  _ui = _loader->getMovieClip(Mark::UI_ID);
  // _ui stays null on this path, so the screen counts as not built and the loading-time close
  // listener stays booked to end it.
  if (!_ui) {
    std::fprintf(stderr, "maths screen: no art under %s\n", Mark::UI_ID);
    return;
  }
  // From here until the last line neither close listener of this class is booked, so a global
  // close during the wiring does not reach the screen through them.
  removeEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &AbstractGUI::onLoadingGlobalClose));
  // Booked before _ui is added to mainUI, or the first arrival on the stage would pass unheard.
  addEvent(_ui, rt::events::kAddedToStage, rt::Listener::of(this, &AbstractGUI::onStageEvent));
  AbstractControl();
  if (closed_) return;  // the wiring closed the screen again
  if (GlobalData::mainUI) GlobalData::mainUI->addChild(_ui);
  // The screen beneath comes off only after the new art is up, and only if it stands directly on
  // mainUI.
  if (lastUI_ && GlobalData::mainUI && lastUI_->parent() == GlobalData::mainUI.get())
    GlobalData::mainUI->removeChild(lastUI_.get());
  // Changing the display list can run stage handlers that close the screen. Booking after exit has
  // removed its listeners would leave a closed screen listening.
  if (closed_) return;
  addEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &AbstractGUI::onGlobalClose));
}

void AbstractGUI::onStageEvent(rt::Event& e) { onStage(e); }

void AbstractGUI::onStage(rt::Event&) { std::fprintf(stderr, "maths screen on stage: uid %u\n", uid); }

void AbstractGUI::onGlobalClose(rt::Event& e) { modExit(e); }

void AbstractGUI::onLoadingGlobalClose(rt::Event& e) {
  // Does nothing once the art exists; from then on onGlobalClose is the one that answers.
  if (!_ui) modExit(e);
}

void AbstractGUI::modExit(rt::Event&) {
  // Must come before exit, which would otherwise put the screen beneath back on the display.
  lastUI_.reset();
  Util::closedMainSceneSound();
  GlobalData::mainSceneBtnSound.reset();
  exit();
}

void AbstractGUI::exit() {
  auto keep = keepAlive();
  // Set before the art comes off, so that a loadComplete still running further up the stack stops
  // at its next check. Revoking the guard next keeps guarded callbacks from running during the
  // rest of the teardown.
  closed_ = true;
  guard_.revoke();
  if (_ui && _ui->parent()) _ui->parent()->removeChild(_ui.get());
  removeEventAll();
  removeScriptAll();
  if (_loader) {
    _loader->removeAll();
    _loader.reset();
  }
  // Asks the virtual lastUI(), so an override decides what comes back.
  if (auto beneath = lastUI(); beneath && GlobalData::mainUI) GlobalData::mainUI->addChild(beneath);
  releaseFromRegistry();
}

void AbstractGUI::releaseFromRegistry() {
  // The flag lets the screen be released at most once, although both exit and a module's clearing
  // can lead here.
  if (!registered_) return;
  registered_ = false;
  OpenScreens::release(this);
}

// ---- freezing -----------------------------------------------------------------------------------

void AbstractGUI::bitmapUI() {
  if (!_ui || !GlobalData::mainUI) return;
  // A snapshot still shown would be forgotten here and stay on the display for good.
  Util::clearGlobalBitmap();
  // The picture is taken and put up before the art is taken down.
  GlobalData::backgroundBitmap = Util::photos(*_ui);
  GlobalData::mainUI->addChild(GlobalData::backgroundBitmap);
  if (_ui->parent()) _ui->parent()->removeChild(_ui.get());
}

void AbstractGUI::entityUI() {
  if (!GlobalData::mainUI) return;
  auto& snap = GlobalData::backgroundBitmap;
  // The snapshot only leaves the display; GlobalData::backgroundBitmap goes on holding it.
  if (snap && snap->parent() == GlobalData::mainUI.get()) GlobalData::mainUI->removeChild(snap.get());
  if (_ui) GlobalData::mainUI->addChild(_ui);
}

// ---- frame scripts ------------------------------------------------------------------------------

void AbstractGUI::addScriptPairs(const std::shared_ptr<rt::MovieClip>& mc,
                                 std::vector<std::pair<int, rt::MovieClip::FrameScript>> pairs) {
  if (!mc) return;
  std::vector<int> indexes;
  for (auto& [index, fn] : pairs) {
    mc->addFrameScript(index, std::move(fn));
    indexes.push_back(index);
  }
  // One entry is booked per call, not per script: three pairs in one call raise bookedScriptCount
  // by 1. The weak pointer does not keep the clip alive.
  scripts_.emplace_back(mc, std::move(indexes));
}

void AbstractGUI::removeScript(const std::shared_ptr<rt::MovieClip>& mc, const std::vector<int>& indexes) {
  if (!mc) return;
  for (int index : indexes) mc->clearFrameScript(index);
}

// Indexes already cleared through removeScript are cleared a second time here, because their
// booking stays.
void AbstractGUI::removeScriptAll() {
  auto all = std::move(scripts_);
  scripts_.clear();
  for (auto& [weak, indexes] : all)
    if (auto mc = weak.lock())
      for (int index : indexes) mc->clearFrameScript(index);
}

// ---- radio and check groups ---------------------------------------------------------------------

std::vector<std::shared_ptr<rt::MovieClip>> AbstractGUI::groupClips(
    const std::shared_ptr<rt::DisplayObjectContainer>& parentMc, const std::string& group, int itmeNum) {
  std::vector<std::shared_ptr<rt::MovieClip>> clips;
  if (!parentMc) return clips;
  for (int k = 0; k < itmeNum; ++k) {
    // The group size is part of the name: group "opt" with 3 items looks for opt_0_3, opt_1_3 and
    // opt_2_3.
    const std::string name = group + "_" + std::to_string(k) + "_" + std::to_string(itmeNum);
    // A null result is stored too, so that a position in the list still equals k; callers skip the
    // nulls.
    clips.push_back(parentMc->getChild<rt::MovieClip>(name));
  }
  return clips;
}

void AbstractGUI::controlRadioBox(const std::shared_ptr<rt::DisplayObjectContainer>& parentMc,
                                  const std::string& group, int currentIndex, int itmeNum) {
  // A second setup under the same name is ignored until clearedRadioBox has run.
  if (radios_.count(group)) return;
  RadioGroup g;
  g.clips = groupClips(parentMc, group, itmeNum);
  for (auto& clip : g.clips) {
    if (!clip) continue;
    addEvent(clip, rt::events::kClick, rt::Listener::of(this, &AbstractGUI::onRadioClick));
    // Keyed by raw address, which stays valid because the group holds its clips until it is
    // cleared. Radio and check groups share this map, with one group name per clip.
    groupOf_[clip.get()] = group;
    // Frames count from 1, unlike the frame script indexes: 1 is unselected, 2 is selected.
    clip->gotoAndStop(1);
    clip->setButtonMode(true);
  }
  // An index out of range, such as -1, starts the group with nothing selected.
  if (currentIndex >= 0 && currentIndex < static_cast<int>(g.clips.size()) && g.clips[currentIndex]) {
    g.selected = g.clips[currentIndex];
    g.selected->gotoAndStop(2);
  }
  radios_[group] = std::move(g);
}

void AbstractGUI::onRadioClick(rt::Event& e) {
  auto clip = clipOf(e);
  if (!clip) return;
  auto name = groupOf_.find(clip.get());
  if (name == groupOf_.end()) return;
  auto group = radios_.find(name->second);
  if (group == radios_.end()) return;
  // The old choice is reset before the new one is set, so clicking the selected clip again leaves
  // it on frame 2.
  if (group->second.selected) group->second.selected->gotoAndStop(1);
  clip->gotoAndStop(2);
  group->second.selected = clip;
}

std::shared_ptr<rt::MovieClip> AbstractGUI::getRadioBox(const std::string& group) const {
  auto it = radios_.find(group);
  // Null means either an unknown group or one with no selection yet.
  return it == radios_.end() ? nullptr : it->second.selected;
}

void AbstractGUI::clearedRadioBox(const std::string& group) {
  auto it = radios_.find(group);
  if (it == radios_.end()) return;
  for (auto& clip : it->second.clips) {
    if (!clip) continue;
    removeEvent(clip, rt::events::kClick, rt::Listener::of(this, &AbstractGUI::onRadioClick));
    // Erased while the group still holds the clip, so no address of a destroyed clip stays behind
    // as a key. The clip's frame and button mode are left as they are.
    groupOf_.erase(clip.get());
  }
  radios_.erase(it);
}

void AbstractGUI::controlCheckBox(const std::shared_ptr<rt::DisplayObjectContainer>& parentMc,
                                  const std::string& group, int itmeNum, bool isOne,
                                  const std::vector<int>& currentIndex) {
  // A group that must keep one clip checked is not set up at all without a starting choice, and
  // getCheckBox then gives nullopt.
  if (isOne && currentIndex.empty()) return;
  if (checks_.count(group)) return;
  CheckGroup g;
  g.atLeastOne = isOne;
  g.clips = groupClips(parentMc, group, itmeNum);
  for (auto& clip : g.clips) {
    if (!clip) continue;
    addEvent(clip, rt::events::kClick, rt::Listener::of(this, &AbstractGUI::onCheckClick));
    groupOf_[clip.get()] = group;
    clip->gotoAndStop(1);
    clip->setButtonMode(true);
  }
  for (int index : currentIndex) {
    if (index < 0 || index >= static_cast<int>(g.clips.size()) || !g.clips[index]) continue;
    auto& clip = g.clips[index];
    // Repeated indexes count once: {2, 0, 2} in a group of three gives clip 2, then clip 0.
    if (std::find(g.checked.begin(), g.checked.end(), clip) != g.checked.end()) continue;
    clip->gotoAndStop(2);
    g.checked.push_back(clip);
  }
  checks_[group] = std::move(g);
}

void AbstractGUI::onCheckClick(rt::Event& e) {
  auto clip = clipOf(e);
  if (!clip) return;
  auto name = groupOf_.find(clip.get());
  if (name == groupOf_.end()) return;
  auto group = checks_.find(name->second);
  if (group == checks_.end()) return;
  auto& checked = group->second.checked;
  auto at = std::find(checked.begin(), checked.end(), clip);
  // With atLeastOne set, a click on the only checked clip matches neither branch and changes
  // nothing. With two checked, the clicked one is removed and the other stays.
  if (at == checked.end()) {
    clip->gotoAndStop(2);
    checked.push_back(clip);
  } else if (!(group->second.atLeastOne && checked.size() == 1)) {
    clip->gotoAndStop(1);
    checked.erase(at);
  }
}

std::optional<std::vector<std::shared_ptr<rt::MovieClip>>> AbstractGUI::getCheckBox(const std::string& group) const {
  auto it = checks_.find(group);
  if (it == checks_.end()) return std::nullopt;
  // Hands out a copy of the list, so later clicks do not alter what the caller received.
  return it->second.checked;
}

void AbstractGUI::clearedCheckBox(const std::string& group) {
  auto it = checks_.find(group);
  if (it == checks_.end()) return;
  for (auto& clip : it->second.clips) {
    if (!clip) continue;
    removeEvent(clip, rt::events::kClick, rt::Listener::of(this, &AbstractGUI::onCheckClick));
    groupOf_.erase(clip.get());
  }
  checks_.erase(it);
}
