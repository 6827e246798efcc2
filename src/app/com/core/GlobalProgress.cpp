/*
 * Shows a ratio as a percentage text and a bar width on a clip whose children are looked up once,
 * at construction. A child the clip lacks stays null and its update is skipped, and its getter
 * then gives an empty text or 0.
 */
#include "com/core/GlobalProgress.hpp"

#include <cmath>

#include "com/core/StartupArt.hpp"
#include "rt/core/number_text.hpp"

GlobalProgress::GlobalProgress(std::shared_ptr<rt::MovieClip> clip) : clip_(std::move(clip)) {
  if (!clip_) clip_ = std::dynamic_pointer_cast<rt::MovieClip>(StartupArt::create("PB"));
  if (!clip_) clip_ = std::make_shared<rt::MovieClip>();
  addChild(clip_);
  title_ = clip_->getChild<rt::TextField>("TitleTip");
  percent_ = clip_->getChild<rt::TextField>("Percentage");
  if (auto movie = clip_->getChild<rt::DisplayObjectContainer>("progressMovie")) {
    bar_ = movie->getChildByName("mc");
    // Measured before SetProgress(0) below narrows the bar, since this width stands for 100%.
    fullWidth_ = movie->contentBounds().width;
  }
  SetProgress(0);
}

void GlobalProgress::SetTitleTip(const std::string& text) {
  if (title_) title_->setText(text);
}

std::string GlobalProgress::percentText(double ratio) {
  // The negated test also catches NaN, for which every comparison is false.
  if (!(ratio > 0) || !std::isfinite(ratio)) return "0%";
  // Round to three significant digits as a whole number of digits, then scale by an exact power of
  // ten, so the text never shows binary noise such as 11.700000000000001.
  const int magnitude = static_cast<int>(std::floor(std::log10(ratio))) + 1;
  // For 0.117 magnitude is 0, digits 117 and shift 1, giving 11.7; for 1 they are 1, 100 and 0,
  // giving 100.
  const double digits = std::round(ratio * std::pow(10.0, 3 - magnitude));
  const int shift = 1 - magnitude;  // percent = digits / 10^shift
  const double percent = shift >= 0 ? digits / std::pow(10.0, shift) : digits * std::pow(10.0, -shift);
  return rt::numberText(percent) + "%";
}

void GlobalProgress::SetProgress(double ratio) {
  if (percent_) percent_->setText(percentText(ratio));
  if (bar_) {
    const double w = ratio >= 1 ? fullWidth_ : fullWidth_ * ratio;
    // Zero, negative and NaN ratios end at width 1.
    bar_->setWidth(ratio >= 1 ? fullWidth_ : (w > 1 ? w : 1));
  }
}

std::string GlobalProgress::title() const { return title_ ? title_->text() : ""; }
std::string GlobalProgress::percentage() const { return percent_ ? percent_->text() : ""; }
double GlobalProgress::barWidth() const { return bar_ ? bar_->width() : 0; }
