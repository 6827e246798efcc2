/*
 * Shows a text box with a hook that trails the pointer while it rests on an object. show() builds
 * the fields, sizes and draws the box, puts it on the stage at alpha 0 and starts the delay timer,
 * whose end fades it in. Rolling out of the object calls hide(), which stops the timer, fades to 0
 * and then lets cleanUp() undo what show() set up. Formats, alignment and sizes are read in
 * show(), so they must be set before it.
 */
#include "com/component/ToolTip.hpp"

#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "com/data/GlobalData.hpp"

namespace {
constexpr double kFadeMs = 500;
constexpr double kPointerGap = 10;

rt::TextFormat defaultFormat(bool bold, double size) {
  rt::TextFormat f;
  f.font = "_sans";
  f.bold = bold;
  f.size = size;
  f.color = 0x333333;
  return f;
}
}  // namespace

ToolTip::ToolTip() : titleFormat_(defaultFormat(true, 20)), contentFormat_(defaultFormat(false, 14)) {
  // The box lies near the pointer and must not take mouse events from the object it describes.
  setMouseEnabled(false);
  setMouseChildren(false);
  setButtonMode(false);
  setUseHandCursor(false);
}

ToolTip::~ToolTip() {
  // The timer and the fade must not go on working for a tip that is being destroyed.
  if (timer_) timer_->stop();
  if (fade_) fade_->kill();
}

void ToolTip::titleFormat(rt::TextFormat f) {
  if (f.font.empty()) f.font = "_sans";
  titleFormat_ = std::move(f);
}

void ToolTip::contentFormat(rt::TextFormat f) {
  if (f.font.empty()) f.font = "_sans";
  contentFormat_ = std::move(f);
}

void ToolTip::align(const std::string& value) {
  if (std::string("right left center").find(value) == std::string::npos)
    throw std::invalid_argument("[object ToolTip] : Invalid Align Property, options are: 'right', 'left' & 'center'");
  std::string lower = value;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  align_ = lower;
}

bool ToolTip::isDeviceFont(const std::string& font) {
  return std::string("SimSun _sans _serif _typewriter").find(font) != std::string::npos;
}

std::shared_ptr<rt::TextField> ToolTip::makeField(const std::string& html, const rt::TextFormat& format) {
  // Device and embedded fonts both map to the package's font library here; the split only matters
  // on a device that ships its own glyphs.
  auto field = rt::make<rt::TextField>();
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setDefaultTextFormat(format);
  // With automatic size the text stays on one line and sets the box's width; otherwise it wraps
  // within the fixed width less both margins.
  field->setMultiline(!autoSize_);
  field->setWordWrap(!autoSize_);
  if (!autoSize_) field->setFieldSize(width_ - 2 * margin_, field->fieldHeight());
  field->setAutoSize(rt::TextAutoSize::Left);
  field->setHtmlText(html);
  rt::TextFormatPatch whole;
  whole.font = format.font;
  whole.size = format.size;
  whole.color = format.color;
  whole.bold = format.bold;
  whole.italic = format.italic;
  whole.underline = format.underline;
  // Applied after the text is in place, because it formats existing characters. It lays the given
  // format over whatever font, size, colour or style the markup chose.
  field->setTextFormat(whole);
  return field;
}

rt::Point ToolTip::pointer() const {
  return stage_ ? stage_->pointer() : rt::Point{0, 0};
}

void ToolTip::show(const rt::DisplayObjectPtr& p, const std::string& title, const std::optional<std::string>& content) {
  if (!p) return;
  // An object that is not on a stage falls back to the main stage; with neither, nothing is shown.
  stage_ = p->stage() ? p->stage() : GlobalData::MainStage.get();
  if (!stage_) return;
  parentObject_ = p;

  tf_ = makeField(title, titleFormat_);
  // A text 100 wide with a margin of 10 gives a box of 124.
  if (autoSize_) width_ = tf_->textWidth() + 4 + 2 * margin_;
  tf_->setX(margin_);
  tf_->setY(margin_);
  addChild(tf_);
  if (content) {
    cf_ = makeField(*content, contentFormat_);
    cf_->setX(margin_);
    // Read before the content field is added, so the height is that of the title alone.
    cf_->setY(height() + 5);
    // The wider of the two texts decides the box's width.
    if (autoSize_) width_ = std::max(width_, cf_->textWidth() + 4 + 2 * margin_);
    addChild(cf_);
  }

  // In every alignment box offset + hook position = 0: the hook's tip stands under the pointer.
  if (align_ == "left") {
    // With width 200, margin 10 and hook size 10, left puts the hook at 160, so most of the box
    // lies left of the pointer; right puts it at 40.
    offset_ = -width_ + 3 * margin_ + hookSize_;
    hookOffset_ = width_ - 3 * margin_ - hookSize_;
  } else if (align_ == "right") {
    offset_ = -(3 * margin_ + hookSize_);
    hookOffset_ = 3 * margin_ + hookSize_;
  } else {
    offset_ = -width_ / 2;
    hookOffset_ = width_ / 2;
  }

  // Comes after both fields are added, since the box takes its height from them, and after the
  // hook's place is known.
  drawBox();
  rt::GlowFilter glow;
  glow.color = 0x000000;
  glow.alpha = 0.2;
  glow.blurX = glow.blurY = 5;
  glow.strength = 1;
  setFilters({glow});

  const rt::Point at = pointer();
  setX(at.x + offset_);
  // The height now includes the box and its hook, so the hook's tip ends 10 above the pointer.
  setY(at.y - height() - kPointerGap);
  setAlpha(0);
  stage_->addChild(self());

  p->addEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
  addEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &ToolTip::follow));
  // The box is already on the stage and following the pointer during the delay, only not yet
  // visible.
  timer_ = std::make_shared<rt::Timer>(delay_, 1);
  timer_->addEventListener(rt::events::kTimerComplete, rt::Listener::of(this, &ToolTip::onDelayEnd));
  timer_->start();
}

void ToolTip::drawBox() {
  // Measured before anything is drawn, so that the box itself does not add to the height.
  rt::Rect texts = getBounds(this);
  const double w = width_, h = texts.height + 2 * margin_, r = cornerRadius_;
  auto& g = graphics();
  g.clear();
  // The quarter turn makes the gradient run from top to bottom.
  g.beginGradientFill(false, {{0, colors_[0], 1}, {255, colors_[1], 1}}, 0, 0, w, h, std::numbers::pi / 2);
  if (hook_) {
    g.moveTo(r, 0);
    g.lineTo(w - r, 0);
    g.curveTo(w, 0, w, r);
    g.lineTo(w, h - r);
    g.curveTo(w, h, w - r, h);
    // The bottom edge is drawn from right to left and breaks off for the hook. With the hook at
    // 160 and size 10 it goes from 170 down to the tip at 160, 10 below the edge, and back up at
    // 150.
    g.lineTo(hookOffset_ + hookSize_, h);
    g.lineTo(hookOffset_, h + hookSize_);
    g.lineTo(hookOffset_ - hookSize_, h);
    g.lineTo(r, h);
    g.curveTo(0, h, 0, h - r);
    g.lineTo(0, r);
    g.curveTo(0, 0, r, 0);
  } else {
    g.drawRoundRect(0, 0, w, h, r, r);
  }
  g.endFill();
}

void ToolTip::follow(rt::Event&) {
  const rt::Point at = pointer();
  double tx = at.x + offset_;
  double ty = at.y - height() - kPointerGap;
  const double stageWidth = stage_ ? stage_->stageWidth() : GlobalData::stageWidth;
  // The right edge is checked before the left, so a box wider than the stage ends up at 0 with its
  // start visible.
  if (tx + width_ > stageWidth) tx = stageWidth - width_;
  if (tx < 0) tx = 0;
  if (ty < 0) ty = 0;
  // Covers a third of the remaining way each frame, which slows the box as it arrives: towards 90
  // from 0 it goes to 30, 50, 63.3.
  setX(x() + (tx - x()) / 3);
  setY(y() + (ty - y()) / 3);
}

void ToolTip::onLeave(rt::Event&) { hide(); }

void ToolTip::onDelayEnd(rt::Event&) { fadeTo(1, false); }

void ToolTip::hide() {
  if (timer_) timer_->reset();  // a pending fade-in must not start
  fadeTo(0, true);
}

void ToolTip::fadeTo(double target, bool thenRemove) {
  // Two fades running together would both write alpha, so the earlier one ends here.
  if (fade_) fade_->kill();
  rt::tween::Options o;
  o.ease = rt::tween::ease::quintOut;
  if (thenRemove) {
    o.onComplete = guard_.wrap([this] {
      auto keep = self();  // cleaning up may drop the last owner
      cleanUp();
    });
  }
  fade_ = rt::tween::Tween::to(self(), kFadeMs, {{rt::tween::Prop::Alpha, target}}, std::move(o));
}

void ToolTip::cleanUp() {
  if (auto p = parentObject_.lock()) p->removeEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
  // Without this the box would go on following the pointer each frame after it is gone.
  removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &ToolTip::follow));
  setFilters({});
  // The fields are dropped and the drawing cleared so that the next show() measures only its own
  // texts.
  if (tf_) removeChild(tf_);
  if (cf_) removeChild(cf_);
  tf_.reset();
  cf_.reset();
  graphics().clear();
  // Leaving the stage can release the last outside reference, yet stage_ is still written
  // afterwards; the caller's hold on the object covers that.
  if (auto* parent = this->parent()) parent->removeChild(this);
  stage_ = nullptr;
}
