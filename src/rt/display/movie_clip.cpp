#include "rt/display/movie_clip.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace rt {
namespace {

// Scripts that keep going to frames of other scripts nest; past this depth a goto still changes the
// frame but runs no further script, so a runaway chain cannot exhaust the stack.
constexpr size_t kMaxScriptNesting = 64;

std::function<void(MovieClip&, const std::string&)>& soundStarter() {
  static std::function<void(MovieClip&, const std::string&)> starter;
  return starter;
}

const Placement* findPlacement(const std::vector<Placement>& list, uint32_t key) {
  for (auto& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

// Pops the running-script record even when a script throws.
struct RunningScript {
  std::vector<int>& stack;
  ~RunningScript() { stack.pop_back(); }
};

}  // namespace

void MovieClip::setFrameSoundStarter(std::function<void(MovieClip&, const std::string&)> starter) {
  soundStarter() = std::move(starter);
}

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {
  buildFrame(1, 0);
}

int MovieClip::totalFrames() const { return timeline_ ? std::max(1, timeline_->totalFrames()) : 1; }

std::string MovieClip::currentLabel() const {
  std::string best;
  int bestFrame = 0;
  for (auto& [label, frame] : currentLabels())
    if (frame <= currentFrame_ && frame > bestFrame) {
      best = label;
      bestFrame = frame;
    }
  return best;
}

std::string MovieClip::currentFrameLabel() const {
  for (auto& [label, frame] : currentLabels())
    if (frame == currentFrame_) return label;
  return {};
}

const std::vector<std::pair<std::string, int>>& MovieClip::currentLabels() const {
  static const std::vector<std::pair<std::string, int>> kNone;
  return timeline_ ? timeline_->labels : kNone;
}

int MovieClip::frameOfLabel(const std::string& label) const {
  if (!timeline_) return 0;
  const int f = timeline_->frameOfLabel(label);
  return f >= 1 && f <= totalFrames() ? f : 0;
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }
void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndStop(const std::string& label) {
  if (const int f = frameOfLabel(label)) goTo(f, false);
}
void MovieClip::gotoAndPlay(const std::string& label) {
  if (const int f = frameOfLabel(label)) goTo(f, true);
}
void MovieClip::nextFrame() { goTo(std::min(currentFrame_ + 1, totalFrames()), false); }
void MovieClip::prevFrame() { goTo(std::max(currentFrame_ - 1, 1), false); }

void MovieClip::addFrameScript(int index, FrameScript script) {
  if (index < 0) return;
  if (!script) return clearFrameScript(index);
  scripts_[index] = std::move(script);
  actionReplaced_[index] = true;
}

void MovieClip::clearFrameScript(int index) {
  if (index < 0) return;
  scripts_.erase(index);
  actionReplaced_[index] = true;
}

bool MovieClip::hasFrameScript(int index) const {
  if (scripts_.count(index)) return true;
  if (actionReplaced_.count(index) || !timeline_ || index < 0 || index >= timeline_->totalFrames()) return false;
  return timeline_->frames[static_cast<size_t>(index)].action.has_value();
}

bool MovieClip::scriptRunning(int frame) const {
  return std::find(runningScripts_.begin(), runningScripts_.end(), frame) != runningScripts_.end();
}

void MovieClip::goTo(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  playing_ = play;
  scriptPending_ = false;
  auto keep = weak_from_this().lock();  // the script may drop the last reference to this clip
  enterFrame(frame);
  // A handler of the new children may have gone elsewhere already; that frame's script has run then.
  if (currentFrame_ == frame && !scriptRunning(frame)) runFrameScript(frame);
}

void MovieClip::advanceFrame() {
  auto keep = weak_from_this().lock();
  if (scriptPending_) {
    scriptPending_ = false;
    if (timeline_ && timeline_->totalFrames() > 0 && !timeline_->frames[0].sound.empty() && soundStarter())
      soundStarter()(*this, timeline_->frames[0].sound);
    runFrameScript(currentFrame_);
    return;
  }
  if (!playing_ || totalFrames() <= 1) return;
  const int next = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
  enterFrame(next);
  if (currentFrame_ == next && !scriptRunning(next)) runFrameScript(next);
}

void MovieClip::enterFrame(int frame) {
  if (frame == currentFrame_) return;
  const int from = currentFrame_;
  currentFrame_ = frame;
  // Only the children change with the frame, and each of them marks its own area.
  buildFrame(frame, from);
  if (timeline_ && frame <= timeline_->totalFrames()) {
    const std::string& sound = timeline_->frames[static_cast<size_t>(frame - 1)].sound;
    if (!sound.empty() && soundStarter()) soundStarter()(*this, sound);
  }
}

void MovieClip::runFrameScript(int frame) {
  const int index = frame - 1;
  FrameScript script;  // a copy: the script may replace or clear itself while it runs
  if (auto it = scripts_.find(index); it != scripts_.end()) {
    script = it->second;
  } else if (!actionReplaced_.count(index) && timeline_ && index >= 0 && index < timeline_->totalFrames()) {
    if (const auto& action = timeline_->frames[static_cast<size_t>(index)].action) {
      const FrameAction a = *action;
      script = [this, a] {
        switch (a.kind) {
          case FrameAction::Kind::Stop: stop(); break;
          case FrameAction::Kind::Play: play(); break;
          case FrameAction::Kind::GotoAndStop:
            if (!a.label.empty()) gotoAndStop(a.label);
            else gotoAndStop(a.frame);
            break;
          case FrameAction::Kind::GotoAndPlay:
            if (!a.label.empty()) gotoAndPlay(a.label);
            else gotoAndPlay(a.frame);
            break;
        }
      };
    }
  }
  if (!script || runningScripts_.size() >= kMaxScriptNesting) return;
  auto keep = weak_from_this().lock();
  runningScripts_.push_back(frame);
  RunningScript guard{runningScripts_};
  // A failing script ends there, as if it had returned: the clip stays on its frame, keeps its play
  // state and runs the script again next time, and the goto or frame tick that ran it goes on (other
  // clips still advance). The first failure of each frame is reported.
  try {
    script();
  } catch (const std::exception& e) {
    reportScriptFailure(frame, e.what());
  } catch (...) {
    reportScriptFailure(frame, "unknown exception");
  }
}

void MovieClip::reportScriptFailure(int frame, const char* what) {
  if (!failedScripts_.insert(frame).second) return;
  std::fprintf(stderr, "frame script of clip \"%s\" on frame %d failed: %s\n", name().c_str(), frame, what);
}

int MovieClip::insertionIndex(uint32_t key) const {
  // Just above the topmost timeline child of lower depth; children added by code keep their places.
  int index = 0;
  const auto& kids = children();
  for (size_t i = 0; i < kids.size(); ++i)
    for (auto& [k, weak] : placed_)
      if (k < key && weak.lock() == kids[i]) index = static_cast<int>(i) + 1;
  return index;
}

void MovieClip::buildFrame(int frame, int fromFrame) {
  if (!timeline_ || frame < 1 || frame > timeline_->totalFrames()) return;
  const uint64_t generation = ++buildGeneration_;
  const auto& now = timeline_->frames[static_cast<size_t>(frame - 1)].placements;
  const std::vector<Placement>* before =
      fromFrame >= 1 && fromFrame <= timeline_->totalFrames() ? &timeline_->frames[static_cast<size_t>(fromFrame - 1)].placements
                                                            : nullptr;

  // Spans that end: their instances leave (the map is settled before any notice runs).
  std::vector<DisplayObjectPtr> leaving;
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (findPlacement(now, it->first)) {
      ++it;
      continue;
    }
    if (auto obj = it->second.lock(); obj && obj->parent() == this) leaving.push_back(std::move(obj));
    it = placed_.erase(it);
  }
  std::erase_if(removedByCode_, [&](uint32_t k) { return !findPlacement(now, k) || !before || !findPlacement(*before, k); });
  for (auto& obj : leaving) {
    const int at = getChildIndex(obj.get());
    if (at >= 0) detach(at);
    if (generation != buildGeneration_) return;  // a handler went to another frame, which is built now
  }

  for (const Placement& p : now) {
    auto it = placed_.find(p.key);
    DisplayObjectPtr obj = it != placed_.end() ? it->second.lock() : nullptr;
    if (obj && obj->parent() == this) {
      const Placement* was = before ? findPlacement(*before, p.key) : nullptr;
      if (!was || !(was->matrix == p.matrix)) obj->setTransform(p.matrix);
      if (!was || was->alpha != p.alpha) obj->setAlpha(p.alpha);
      if (!was || was->visible != p.visible) obj->setVisible(p.visible);
      if (!was || was->filters != p.filters) obj->setFilters(p.filters);
      continue;
    }
    if (std::find(removedByCode_.begin(), removedByCode_.end(), p.key) != removedByCode_.end()) continue;
    if (!p.symbol) continue;
    obj = p.symbol->create();
    if (!obj) continue;
    if (!p.name.empty()) obj->setName(p.name);
    obj->setTransform(p.matrix);
    obj->setAlpha(p.alpha);
    obj->setVisible(p.visible);
    obj->setFilters(p.filters);
    placed_[p.key] = obj;
    attach(obj, insertionIndex(p.key));
    if (generation != buildGeneration_) return;
  }

  for (const Placement& p : now) {
    if (!p.maskKey) continue;
    auto obj = placed_.count(p.key) ? placed_[p.key].lock() : nullptr;
    auto mask = placed_.count(*p.maskKey) ? placed_[*p.maskKey].lock() : nullptr;
    if (obj && mask && obj->mask() != mask) obj->setMask(mask);
  }
}

void MovieClip::childRemovedByCode(DisplayObject* child) {
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    if (it->second.lock().get() != child) continue;
    removedByCode_.push_back(it->first);
    placed_.erase(it);
    return;
  }
}

// ---- SimpleButton --------------------------------------------------------------------------------

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {
  for (auto* s : {&up_, &over_, &down_, &hit_}) {
    if (!*s) continue;
    // A state already shown elsewhere cannot be shown here as well.
    if ((*s)->parent() || ((*s)->holder_ && (*s)->holder_ != this)) {
      s->reset();
      continue;
    }
    (*s)->holder_ = this;
  }
}

SimpleButton::~SimpleButton() {
  for (auto* s : {&up_, &over_, &down_, &hit_})
    if (*s && (*s)->holder_ == this) (*s)->holder_ = nullptr;
}

void SimpleButton::setState(State s) {
  if (s == state_) return;
  state_ = s;
  invalidate();
}

DisplayObjectPtr SimpleButton::currentStateObject() const {
  switch (state_) {
    case State::Over: return over_ ? over_ : up_;
    case State::Down: return down_ ? down_ : (over_ ? over_ : up_);
    case State::Up: break;
  }
  return up_;
}

Rect SimpleButton::contentBounds() const {
  auto s = currentStateObject();
  return s ? s->transform().applyRect(s->contentBounds()) : Rect{};
}

bool SimpleButton::hitContent(Point local) const {
  const DisplayObjectPtr& area = hit_ ? hit_ : up_;
  if (!area) return false;
  // The hit state is never drawn, so its own visibility does not count.
  return area->hitContent(area->transform().inverted().apply(local));
}

}  // namespace rt
