#pragma once
// What the art viewer shows: one subject (a bundle's main timeline or one of its symbols) on the
// stage, its frames stepped or played, and on demand the instance names and the frame labels.
#include <memory>
#include <string>

#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

namespace artview {

class Viewer {
 public:
  // Puts the subject on the stage: a main timeline at the origin, a symbol centred.
  Viewer(rt::Stage& stage, rt::DisplayObjectPtr subject, bool isMain);

  // The subject's timeline, when it has one.
  rt::MovieClip* clip() const { return clip_.get(); }

  // Goes to a frame (clamped to the timeline) and stops there.
  void showFrame(int frame);
  // Steps by whole frames, wrapping around the timeline, and stops.
  void step(int delta);
  void togglePlay();

  bool tagsShown() const { return tagsShown_; }
  void setTagsShown(bool shown);
  // Redraws the tags and the status line after the picture changed (every frame while shown).
  void refresh();

  // "frame 3/20  label "right"  playing" and the list of labels.
  std::string status() const;

  // The viewer's keys (codes as the stage reports them). False for keys it does not use.
  bool handleKey(uint32_t keyCode);

 private:
  rt::Stage& stage_;
  rt::DisplayObjectPtr subject_;
  std::shared_ptr<rt::MovieClip> clip_;
  std::shared_ptr<rt::Sprite> overlay_;
  std::shared_ptr<rt::TextField> statusLine_;
  bool tagsShown_ = false;
};

}  // namespace artview
