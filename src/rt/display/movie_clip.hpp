#pragma once
// A sprite with a frame timeline. Frames count from 1. A playing clip on the stage advances one
// frame per frame tick and wraps from its last frame to frame 1; clips off the stage stand still.
//
// Frame scripts are indexed from 0 (index k is frame k + 1), one per frame; setting one replaces
// the old one, the art's own frame action included. A script runs each time the clip enters its
// frame, by playing or by a goto. A goto from outside a script to any frame, the current one
// included, runs that frame's script; a goto from inside a script to the frame it is running does
// not run it again. A script may goto its own clip, change the tree, or close the whole screen.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "rt/display/display_object.hpp"
#include "rt/display/timeline.hpp"

namespace rt {

class MovieClip : public Sprite {
 public:
  MovieClip();
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);
  NodeKind kind() const override { return NodeKind::MovieClip; }

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  std::string currentLabel() const;       // the label of the current frame or the nearest one before, "" if none
  std::string currentFrameLabel() const;  // the label on exactly this frame, "" if none
  const std::vector<std::pair<std::string, int>>& currentLabels() const;
  bool isPlaying() const { return playing_; }
  // 0 when there is no such label.
  int frameOfLabel(const std::string& label) const;

  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  using FrameScript = std::function<void()>;
  void addFrameScript(int index, FrameScript script);  // index from 0
  void clearFrameScript(int index);
  bool hasFrameScript(int index) const;

  // Advance one frame if playing (the stage calls this once per frame tick, parents before children).
  void advanceFrame();

  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

 protected:
  void childRemovedByCode(DisplayObject* child) override;

 private:
  void enterFrame(int frame, bool fromScript);
  void buildFrame(int frame);
  void runFrameScript(int frame);

  std::shared_ptr<const Timeline> timeline_;
  int currentFrame_ = 1;
  bool playing_ = true;
  int runningScriptFrame_ = 0;  // frame whose script is running now, 0 when none
  std::map<int, FrameScript> scripts_;     // by 0-based index
  std::map<int, bool> actionReplaced_;     // art actions superseded by code
  std::map<uint32_t, std::weak_ptr<DisplayObject>> placed_;  // timeline key -> instance
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

// A button with up, over, down and hit states.
class SimpleButton : public InteractiveObject {
 public:
  SimpleButton(DisplayObjectPtr up = nullptr, DisplayObjectPtr over = nullptr, DisplayObjectPtr down = nullptr,
               DisplayObjectPtr hit = nullptr);
  NodeKind kind() const override { return NodeKind::Button; }
  enum class State { Up, Over, Down };
  State state() const { return state_; }
  void setState(State s);
  DisplayObjectPtr upState() const { return up_; }
  DisplayObjectPtr overState() const { return over_; }
  DisplayObjectPtr downState() const { return down_; }
  DisplayObjectPtr hitTestState() const { return hit_; }
  DisplayObjectPtr currentStateObject() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool useHandCursor() const { return useHandCursor_; }
  void setUseHandCursor(bool v) { useHandCursor_ = v; }
  bool wantsHandCursor() const override { return enabled_ && useHandCursor_; }

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  DisplayObjectPtr up_, over_, down_, hit_;
  State state_ = State::Up;
  bool enabled_ = true, useHandCursor_ = true;
};

}  // namespace rt
