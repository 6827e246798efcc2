#pragma once
// Base of the teaching stages: paragraphs shown one after another on a blackboard.
//
// Resources: "@swf" the teaching art (`stop_mc` pause toggle, `next_btn` skip), "$blackboardMc"
// the blackboard (its `mc` holds the container `show_mc`), and "$paragraphMc" + courseIndex the
// paragraph art, one frame per paragraph, each frame's child `mc` the paragraph's content: frame 1
// its still picture, frames 2 to the last its animation.
//
// Style 0: each content plays from frame 2 inside `show_mc`; its last frame moves on to the next
// paragraph; after the last one the stage completes (resources kept for `again`, a snapshot left,
// "0x0008" without data). Style 1 boards also play their own `mc` between paragraphs, pausing at
// their label "stop" and moving on at "over".
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class AbstractTeaching : public AbstractIndeGUI {
 public:
  static constexpr const char* PARAGRAPH_MC = "$paragraphMc";
  static constexpr const char* BLACKBOARD_MC = "$blackboardMc";

  AbstractTeaching();
  ~AbstractTeaching() override;

  // The blackboard's address for the board and style in GlobalData.
  static std::string blackboardAddress();
  // Inspection: the paragraph shown (frame of the paragraph clip), the content playing.
  int paragraphIndex() const;
  const std::shared_ptr<rt::MovieClip>& content() const { return content_; }
  const std::shared_ptr<rt::MovieClip>& blackboard() const { return board_; }
  bool isPaused() const;

 protected:
  // Queues the blackboard. A subclass calls it and queues its teaching art and paragraph art.
  void AbstractAdd() override;
  void onComplete(rt::Event& e) override;
  void AbstractIndeControl() final;
  void modExit(rt::Event& e) override;

 private:
  enum class Active { Paragraph, Board };

  std::shared_ptr<rt::MovieClip> currentContent();
  std::shared_ptr<rt::MovieClip> boardMc() const;
  std::shared_ptr<rt::DisplayObjectContainer> showMc() const;
  std::shared_ptr<rt::MovieClip> activeMc() const;
  void hookContent();
  void showParagraph();
  void paragraphOver();
  void nextParagraph();
  void onBoardStop();
  void onStopClick(rt::Event& e);
  void onNextClick(rt::Event& e);
  void takeContentOut();
  void complete();

  std::shared_ptr<rt::MovieClip> paragraph_;
  std::shared_ptr<rt::MovieClip> board_;
  std::shared_ptr<rt::MovieClip> content_;  // the content of the paragraph shown
  int contentFrame_ = 0;                    // the paragraph frame content_ came from
  Active active_ = Active::Paragraph;
  bool ended_ = false;
  bool completing_ = false;
};
