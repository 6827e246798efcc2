#pragma once
// The start-up screens' progress bar: wraps one progress clip (by default the start-up art's `PB`)
// and uses its optional children `TitleTip` (title), `Percentage` and `progressMovie`.`mc` (the bar).
#include <memory>
#include <string>

#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

class GlobalProgress : public rt::MovieClip {
 public:
  explicit GlobalProgress(std::shared_ptr<rt::MovieClip> clip = nullptr);

  void SetTitleTip(const std::string& text);
  void SetProgress(double ratio);

  // The percentage text of a ratio: three significant digits, shortest decimal, then "%".
  static std::string percentText(double ratio);

  const std::shared_ptr<rt::MovieClip>& clip() const { return clip_; }
  std::string title() const;
  std::string percentage() const;
  double barWidth() const;
  double fullBarWidth() const { return fullWidth_; }

 private:
  std::shared_ptr<rt::MovieClip> clip_;
  std::shared_ptr<rt::TextField> title_, percent_;
  std::shared_ptr<rt::DisplayObject> bar_;
  double fullWidth_ = 0;
};
