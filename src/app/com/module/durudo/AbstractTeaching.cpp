/*
 * Plays the paragraphs of a lesson one after another, driven by frame scripts on the clips rather
 * than by timers. AbstractIndeControl rewinds the art and starts the chain: the last frame of a
 * content calls paragraphOver, which leads to nextParagraph and back to showParagraph until ended_
 * turns that call into complete. With blackboard style 1 the board's own clip takes turns with the
 * content, and active_ records which of the two is running so that the pause button acts on the
 * right one.
 */
#include "com/module/durudo/AbstractTeaching.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/display/display_events.hpp"

AbstractTeaching::AbstractTeaching() = default;
AbstractTeaching::~AbstractTeaching() = default;

std::string AbstractTeaching::blackboardAddress() {
  return Mark::PNAME_LIB + "/swf/blackboard/" + std::to_string(GlobalData::blackboardID) + "_" +
         std::to_string(GlobalData::blackboardStyle) + ".art";
}

int AbstractTeaching::paragraphIndex() const { return paragraph_ ? paragraph_->currentFrame() : 0; }

// The pause state is kept nowhere but in the frame of stop_mc: 1 while playing, 2 while paused.
bool AbstractTeaching::isPaused() const {
  auto stop = _ui ? _ui->getChild<rt::MovieClip>("stop_mc") : nullptr;
  return stop && stop->currentFrame() == 2;
}

void AbstractTeaching::AbstractAdd() {
  _loader->add(blackboardAddress(), {.id = BLACKBOARD_MC, .type = "", .preventCache = false, .context = {}},
               "正在加载黑板..");
}

void AbstractTeaching::onComplete(rt::Event& e) {
  AbstractIndeGUI::onComplete(e);
  if (paragraph_ || !_loader) return;
  // Fetched once, at the end of the first batch: no paragraph may play before its turn.
  paragraph_ = _loader->getMovieClip(std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex));
  board_ = _loader->getMovieClip(BLACKBOARD_MC);
  if (auto c = currentContent()) {
    c->gotoAndStop(1);
    c->stop();
  }
}

std::shared_ptr<rt::MovieClip> AbstractTeaching::currentContent() {
  if (!paragraph_) return nullptr;
  if (auto c = paragraph_->getChild<rt::MovieClip>("mc")) {
    content_ = c;
    contentFrame_ = paragraph_->currentFrame();
    return c;
  }
  // A content moved into the board is not re-created while its frame lasts (a one-frame
  // paragraph art replayed with `again`): it is still the content of that frame.
  return contentFrame_ == paragraph_->currentFrame() ? content_ : nullptr;
}

std::shared_ptr<rt::MovieClip> AbstractTeaching::boardMc() const {
  return board_ ? board_->getChild<rt::MovieClip>("mc") : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> AbstractTeaching::showMc() const {
  auto mc = boardMc();
  return mc ? mc->getChild<rt::DisplayObjectContainer>("show_mc") : nullptr;
}

std::shared_ptr<rt::MovieClip> AbstractTeaching::activeMc() const {
  return active_ == Active::Paragraph ? content_ : boardMc();
}

void AbstractTeaching::AbstractIndeControl() {
  ended_ = false;
  completing_ = false;
  auto stop = _ui->getChild<rt::MovieClip>("stop_mc");
  if (stop) stop->gotoAndStop(1);

  if (paragraph_) {
    // After an earlier run the content may still sit inside the board; it is taken out before the
    // paragraph clip is rewound.
    if (content_ && content_->parent() && content_->parent() != paragraph_.get())
      content_->parent()->removeChild(content_.get());
    paragraph_->gotoAndStop(1);
    // Besides rewinding the content, this call refreshes content_, which hookContent reads next.
    if (auto c = currentContent()) c->gotoAndStop(1);
    hookContent();
  }
  if (board_) {
    board_->setY(60);
    _ui->addChild(board_);
  }
  if (GlobalData::blackboardStyle == 1) {
    if (auto mc = boardMc()) {
      mc->gotoAndStop(1);
      // Frame numbers count from 1 but script positions from 0, so a label on frame 12 is booked
      // at 11. A result of 0 or less means the label is absent and nothing is booked.
      if (int f = mc->frameOfLabel("stop"); f > 0)
        addScript(mc, f - 1, guarded([this] { onBoardStop(); }));
      if (int f = mc->frameOfLabel("over"); f > 0)
        addScript(mc, f - 1, guarded([this] { nextParagraph(); }));
    }
  }
  if (stop) addEvent(stop, rt::events::kClick, rt::Listener::of(this, &AbstractTeaching::onStopClick));
  if (auto next = _ui->getChild<rt::InteractiveObject>("next_btn"))
    addEvent(next, rt::events::kClick, rt::Listener::of(this, &AbstractTeaching::onNextClick));
  showParagraph();
}

// The content stops on its still picture when it enters frame 1, and its last frame ends the
// paragraph. Only the second hook is booked: completion clears it, the first stays with the clip.
void AbstractTeaching::hookContent() {
  auto c = content_;
  if (!c) return;
  // The script is stored in the clip itself, so it holds a raw pointer; a shared one would make
  // the clip keep itself alive.
  rt::MovieClip* raw = c.get();
  c->addFrameScript(0, [raw] { raw->stop(); });
  addScript(c, c->totalFrames() - 1, guarded([this] { paragraphOver(); }));
}

void AbstractTeaching::showParagraph() {
  // nextParagraph sets ended_ once the last paragraph is over, so this call then closes the run
  // instead of playing content_ again.
  if (ended_) return complete();
  if (!content_) return;
  if (auto show = showMc()) show->addChild(content_);
  active_ = Active::Paragraph;
  if (auto mc = activeMc()) mc->gotoAndPlay(2);
}

void AbstractTeaching::paragraphOver() {
  if (GlobalData::blackboardStyle != 1) return nextParagraph();
  if (content_) content_->stop();
  active_ = Active::Board;
  if (auto mc = boardMc()) mc->play();
}

// Hands the turn back to the content, which plays from frame 2 again. When it reaches its last
// frame, paragraphOver lets the board continue from where it stopped here.
void AbstractTeaching::onBoardStop() {
  if (auto mc = boardMc()) mc->stop();
  active_ = Active::Paragraph;
  if (content_) content_->gotoAndPlay(2);
}

void AbstractTeaching::nextParagraph() {
  if (completing_) return;
  // The end hook has to go while content_ still names the old clip, because currentContent
  // replaces it below.
  if (content_) removeScript(content_, {content_->totalFrames() - 1});
  takeContentOut();
  // With three paragraphs the frame goes 1, 2, 3, and the next call sets ended_ instead of moving
  // on.
  if (paragraph_ && paragraph_->currentFrame() < paragraph_->totalFrames()) paragraph_->gotoAndStop(paragraph_->currentFrame() + 1);
  else ended_ = true;
  if (!ended_) {
    if (auto c = currentContent()) c->gotoAndStop(1);
    hookContent();
  }
  showParagraph();
}

void AbstractTeaching::takeContentOut() {
  if (!content_) return;
  // The content is removed only if show_mc is really its parent, since it may never have been
  // moved there.
  if (auto show = showMc(); show && content_->parent() == show.get()) show->removeChild(content_.get());
  content_->stop();
}

void AbstractTeaching::onStopClick(rt::Event&) {
  auto stop = _ui ? _ui->getChild<rt::MovieClip>("stop_mc") : nullptr;
  auto mc = activeMc();
  if (!stop || !mc) return;
  if (stop->currentFrame() == 1) {
    mc->stop();
    stop->gotoAndStop(2);
  } else {
    mc->play();
    stop->gotoAndStop(1);
  }
}

// Skip ends the whole teaching, not one paragraph.
void AbstractTeaching::onNextClick(rt::Event&) {
  takeContentOut();
  complete();
}

void AbstractTeaching::complete() {
  // The skip button and the last frame can both lead here; the flag lets moduleComplete run once
  // per run, and AbstractIndeControl clears it for a replay.
  if (completing_) return;
  completing_ = true;
  moduleComplete();
}

void AbstractTeaching::modExit(rt::Event& e) {
  // Must come before the resets, as it finds the container through board_ and the clip through
  // content_.
  takeContentOut();
  content_.reset();
  paragraph_.reset();
  board_.reset();
  AbstractIndeGUI::modExit(e);
}
