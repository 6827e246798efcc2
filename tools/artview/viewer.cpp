/*
 * Puts one display object on a stage and lets keys drive it. handleKey leads to step, togglePlay
 * or setTagsShown, then prints the new status. Stepping goes through showFrame, and these paths
 * end in refresh, which does nothing while the tags are hidden. A subject that is not a MovieClip
 * leaves clip_ null, so the timeline methods return early.
 */
#include "viewer.hpp"

#include <algorithm>
#include <cstdio>

#include "name_tags.hpp"

namespace artview {

namespace {
constexpr uint32_t kLeft = 37, kRight = 39, kSpace = 32, kKeyN = 'N';
}

Viewer::Viewer(rt::Stage& stage, rt::DisplayObjectPtr subject, bool isMain)
    : stage_(stage), subject_(std::move(subject)), clip_(std::dynamic_pointer_cast<rt::MovieClip>(subject_)) {
  if (!isMain) {
    const rt::Rect b = subject_->getBounds(subject_.get());
    // The subject's origin need not be its top left corner, so the middle of its bounds is
    // subtracted: x -20 and width 100 on a stage 800 wide give 400 - 30 = 370.
    subject_->setX(stage.stageWidth() / 2 - (b.x + b.width / 2));
    subject_->setY(stage.stageHeight() / 2 - (b.y + b.height / 2));
  }
  stage_.addChild(subject_);

  // The overlay never takes the pointer, so buttons under it can still be pressed.
  overlay_ = rt::make<rt::Sprite>();
  overlay_->setMouseEnabled(false);
  overlay_->setMouseChildren(false);
  overlay_->setVisible(false);
  statusLine_ = rt::make<rt::TextField>();
  rt::TextFormat format;
  format.size = 14;
  format.color = 0xFFFFFF;
  statusLine_->setDefaultTextFormat(format);
  statusLine_->setAutoSize(rt::TextAutoSize::Left);
  statusLine_->setBackground(true);
  statusLine_->setBackgroundColor(0x303030);
  statusLine_->setMultiline(true);
  statusLine_->setMouseEnabled(false);
  statusLine_->setVisible(false);
  stage_.addChild(overlay_);
  stage_.addChild(statusLine_);
}

void Viewer::showFrame(int frame) {
  if (!clip_) return;
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs low <= high.
  clip_->gotoAndStop(std::clamp(frame, 1, std::max(1, clip_->totalFrames())));
  refresh();
}

void Viewer::step(int delta) {
  if (!clip_) return;
  const int total = std::max(1, clip_->totalFrames());
  // Wraps from zero because frames count from 1. C++ % keeps the sign, hence the added total:
  // frame 1 of 20 with delta -1 gives -1, then 19, then frame 20.
  const int next = ((clip_->currentFrame() - 1 + delta) % total + total) % total + 1;
  showFrame(next);
}

void Viewer::togglePlay() {
  if (!clip_) return;
  if (clip_->isPlaying()) clip_->stop();
  else clip_->play();
  refresh();
}

void Viewer::setTagsShown(bool shown) {
  // Set before refresh, which tests it.
  tagsShown_ = shown;
  overlay_->setVisible(shown);
  statusLine_->setVisible(shown);
  refresh();
}

void Viewer::refresh() {
  if (!tagsShown_) return;
  // Kept on top, also of whatever frame scripts added meanwhile.
  stage_.addChild(overlay_);
  stage_.addChild(statusLine_);
  drawNameTags(*overlay_, *subject_, stage_);
  statusLine_->setText(status());
  statusLine_->setX(0);
  // Read after setText, since the auto-sized height depends on the number of lines.
  statusLine_->setY(stage_.stageHeight() - statusLine_->height());
}

std::string Viewer::status() const {
  if (!clip_) return subject_->name().empty() ? "(no timeline)" : subject_->name() + "  (no timeline)";
  std::string s = "frame " + std::to_string(clip_->currentFrame()) + "/" + std::to_string(clip_->totalFrames());
  const std::string label = clip_->currentLabel();
  if (!label.empty()) s += "  label \"" + label + "\"";
  s += clip_->isPlaying() ? "  playing" : "  stopped";
  const auto& labels = clip_->currentLabels();
  if (!labels.empty()) {
    s += "\nlabels:";
    for (const auto& [name, frame] : labels) s += " " + name + "@" + std::to_string(frame);
  }
  return s;
}

bool Viewer::handleKey(uint32_t keyCode) {
  switch (keyCode) {
    case kLeft: step(-1); break;
    case kRight: step(+1); break;
    case kSpace: togglePlay(); break;
    case kKeyN: setTagsShown(!tagsShown_); break;
    default: return false;
  }
  // Reached only for handled keys.
  std::printf("%s\n", status().c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace artview
