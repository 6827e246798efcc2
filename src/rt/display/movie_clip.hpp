#pragma once
// A sprite with a frame timeline. Frames count from 1. A playing clip on the stage advances one
// frame per frame tick and wraps from its last frame to frame 1; clips off the stage stand still.
//
// Frame scripts are indexed from 0 (index k is frame k + 1), one per frame; setting one replaces
// the old one, the art's own frame action included. A script runs each time the clip enters its
// frame, by playing or by a goto. A goto from outside a script to any frame, the current one
// included, runs that frame's script; a goto from inside a script to the frame it is running does
// not run it again (nor any other frame whose script is still running further up the call stack, so
// two scripts that goto each other's frames cannot recurse). A script may goto its own clip, change
// the tree, or close the whole screen. An exception out of a script ends that script only: the
// clip keeps its frame and play state, the goto or tick that ran it returns normally, and the
// failure is written to stderr (once per frame of a clip).
//
// Order: a goto first changes the frame (the new frame's timeline children exist, with their
// "added"/"addedToStage" notices), then runs the frame's script, all before the goto returns; code
// after the goto in the calling script runs after that. A clip made on frame 1 runs frame 1's script
// at its first frame tick on the stage (instead of advancing that tick), unless a goto came first.
// gotoAndStop/gotoAndPlay with an unknown label change nothing (not even playing); a frame number out
// of range goes to the nearest frame.
//
// Timeline children: an instance that spans frames (same placement key) keeps its identity and what
// code did to it; the timeline sets its matrix, alpha, visibility and filters again only where the two
// frames' placements differ in them, so an instance moved by code stays where code put it while the
// timeline holds it still. A timeline child that code removes is not re-created while its span goes
// on. Children added by code stay across frame changes.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

  // Frames may name a sound to start when entered; rt::SoundLibrary installs the starter.
  static void setFrameSoundStarter(std::function<void(MovieClip&, const std::string&)> starter);

 protected:
  void childRemovedByCode(DisplayObject* child) override;

 private:
  void goTo(int frame, bool play);
  void enterFrame(int frame);
  void buildFrame(int frame, int fromFrame);
  void runFrameScript(int frame);
  void reportScriptFailure(int frame, const char* what);
  bool scriptRunning(int frame) const;
  int insertionIndex(uint32_t key) const;

  std::shared_ptr<const Timeline> timeline_;
  int currentFrame_ = 1;
  bool playing_ = true;
  bool scriptPending_ = true;          // frame 1's script waits for the first tick on the stage
  std::vector<int> runningScripts_;    // frames whose scripts are running now, outermost first
  uint64_t buildGeneration_ = 0;       // tells a frame build that a handler built another frame meanwhile
  std::map<int, FrameScript> scripts_;     // by 0-based index
  std::map<int, bool> actionReplaced_;     // art actions superseded by code
  std::map<uint32_t, std::weak_ptr<DisplayObject>> placed_;  // timeline key -> instance
  std::vector<uint32_t> removedByCode_;    // keys whose instance code took away during their span
  std::set<int> failedScripts_;            // frames whose script failure was reported
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

// A button with up, over, down and hit states.
class SimpleButton : public InteractiveObject {
 public:
  SimpleButton(DisplayObjectPtr up = nullptr, DisplayObjectPtr over = nullptr, DisplayObjectPtr down = nullptr,
               DisplayObjectPtr hit = nullptr);
  ~SimpleButton() override;
  NodeKind kind() const override { return NodeKind::Button; }
  enum class State { Up, Over, Down };
  State state() const { return state_; }
  void setState(State s);
  DisplayObjectPtr upState() const { return up_; }
  DisplayObjectPtr overState() const { return over_; }
  DisplayObjectPtr downState() const { return down_; }
  DisplayObjectPtr hitTestState() const { return hit_; }
  // The state shown now (falls back to the up state when that state is missing).
  DisplayObjectPtr currentStateObject() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool useHandCursor() const { return useHandCursor_; }
  void setUseHandCursor(bool v) { useHandCursor_ = v; }
  bool wantsHandCursor() const override { return enabled_ && useHandCursor_; }

  // The hit state catches the pointer (the up state when there is none); bounds are the shown state's.
  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  DisplayObjectPtr up_, over_, down_, hit_;
  State state_ = State::Up;
  bool enabled_ = true, useHandCursor_ = true;
};

}  // namespace rt
