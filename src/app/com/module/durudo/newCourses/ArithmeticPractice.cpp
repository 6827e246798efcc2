/*
 * Runs a four-option exercise whose questions are either generated as text or taken from a bank of
 * pictures, as usesBank decides for the course. AbstractPracticeInit hooks the clips' frame
 * scripts and fetches the bank, AbstractPracticeStart fills one round, and AbstractClickEvent
 * judges the tapped option. The right answer is remembered as a text or as a picture object, not
 * as an option number. kind_ selects the art and how its clips react, and practiceClear takes the
 * hooks off again.
 */
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace {
const char* const kArtInfo[] = {"正在加载练习一界面..", "正在加载练习二界面..", "正在加载练习三界面.."};
}

std::string ArithmeticPractice::artAddress(unsigned kind) {
  return GlobalData::tempModule + "/newCourses/ap" + std::to_string(kind) + ".art";
}

std::string ArithmeticPractice::bankAddress(unsigned courseID) {
  return Mark::PNAME_LIB + "/swf/st/" + std::to_string(courseID) + ".art";
}

ArithmeticPractice::ArithmeticPractice(unsigned courseID, unsigned kind)
    : courseID_(courseID), kind_(kind), method_(TopicCreator::method(courseID)) {}

void ArithmeticPractice::AbstractAdd() {
  if (usesBank(courseID_)) {
    // The id given here is the one takeBankPictures later asks the loader for, so the two must
    // stay the same.
    _loader->add(bankAddress(courseID_), ResourceLoader::options("MC" + std::to_string(courseID_)),
                 "正在加载资源文件..");
  }
  AbstractPractice::AbstractAdd();
  // kind_ must be 1, 2 or 3, since it indexes the three loading messages without a check.
  _loader->add(artAddress(kind_), ResourceLoader::options(Mark::UI_ID), kArtInfo[kind_ - 1]);
}

std::shared_ptr<rt::MovieClip> ArithmeticPractice::option(unsigned k) const {
  return _ui ? _ui->getChild<rt::MovieClip>("mc" + std::to_string(k)) : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> ArithmeticPractice::container(unsigned k) const {
  return _ui ? _ui->getChild<rt::DisplayObjectContainer>("con" + std::to_string(k)) : nullptr;
}

// Finds the option that currently shows the right answer, by object identity for pictures and by
// text otherwise; 0 means that there is none.
unsigned ArithmeticPractice::rightOption() const {
  for (unsigned k = 1; k <= 4; ++k) {
    if (usesBank(courseID_)) {
      auto c = container(k);
      if (c && answerPicture_ && c->numChildren() > 0 && c->getChildAt(0) == answerPicture_) return k;
    } else if (auto t = _ui ? _ui->getChild<rt::TextField>("da" + std::to_string(k) + "_txt") : nullptr) {
      if (!answerText_.empty() && t->text() == answerText_) return k;
    }
  }
  return 0;
}

void ArithmeticPractice::setHooks() {
  hooked_.clear();
  // Books a script on a frame and remembers the clip for removeCode. Frames are counted from 1
  // here and from 0 in addScript, so frame 40 is passed as 39. The script holds the clip weakly,
  // as a strong reference stored in the clip itself would keep it alive for good.
  auto book = [this](const std::shared_ptr<rt::MovieClip>& mc, int frame, auto action) {
    if (!mc) return;
    std::weak_ptr<rt::MovieClip> weak = mc;
    addScript(mc, frame - 1, [weak, action] {
      if (auto m = weak.lock()) action(*m);
    });
    hooked_.push_back(mc);
  };
  auto toStart = [](rt::MovieClip& m) { m.gotoAndStop(1); };
  for (unsigned k = 1; k <= 4; ++k) {
    auto mc = option(k);
    if (!mc) continue;
    if (kind_ == 1) {
      // An idle loop of frames 1 to 40.
      book(mc, 40, [](rt::MovieClip& m) { m.gotoAndPlay(1); });
    } else if (kind_ == 2) {
      // Two runs end on these frames: one from frame 1 stops at 40, one started beyond 40 stops at
      // 240. Both return the clip to rest on frame 1.
      book(mc, 40, toStart);
      book(mc, 240, toStart);
    } else {
      mc->gotoAndStop(1);
      book(mc, 1, [](rt::MovieClip& m) { m.stop(); });
      book(mc, 139, toStart);
    }
  }
  if (kind_ == 2) {
    if (auto men = _ui->getChild<rt::MovieClip>("men_mc")) {
      men->gotoAndStop(1);
      book(men, 1, [](rt::MovieClip& m) { m.stop(); });
    }
  } else if (kind_ == 3) {
    if (auto w = _ui->getChild<rt::MovieClip>("w_mc")) {
      w->gotoAndStop(1);
      book(w, 1, toStart);
      book(w, 139, toStart);
    }
  }
}

void ArithmeticPractice::removeCode() {
  for (const auto& mc : hooked_) {
    // These are all the frames that setHooks books, whatever the kind. A frame added there must be
    // added here too, or its script stays on the clip.
    for (int f : {1, 40, 139, 240}) mc->clearFrameScript(f - 1);
  }
  hooked_.clear();
}

void ArithmeticPractice::takeBankPictures() {
  // The pictures are collected once and then kept, because showBankRound moves them into the
  // option containers.
  if (!bankPictures_.empty()) return;
  bank_ = _loader->getMovieClip("MC" + std::to_string(courseID_));
  if (!bank_) return;
  for (unsigned r = 1; r <= kRounds; ++r) {
    std::vector<std::shared_ptr<rt::DisplayObject>> pictures;
    if (auto tm = bank_->getChild<rt::MovieClip>("tm" + std::to_string(r))) {
      for (unsigned p = 1; p <= 5; ++p) {
        if (auto pic = tm->getChild<rt::DisplayObject>("mc" + std::to_string(p))) pictures.push_back(pic);
      }
    }
    // A round whose clip is absent still adds an empty list, so that index r - 1 keeps belonging
    // to round r.
    bankPictures_.push_back(std::move(pictures));
  }
}

void ArithmeticPractice::AbstractPracticeInit() {
  setHooks();
  _totalRoundNum = kRounds;
  if (usesBank(courseID_)) takeBankPictures();
  for (unsigned k = 1; k <= 4; ++k) {
    // Texts and containers ignore the pointer, so that a tap on them reaches the option clip,
    // whose name the click handler reads.
    if (auto t = _ui->getChild<rt::TextField>("da" + std::to_string(k) + "_txt")) t->setMouseEnabled(false);
    if (auto mc = option(k)) {
      mc->setButtonMode(true);
      mc->setMouseChildren(false);
    }
    if (auto c = container(k)) {
      c->setMouseEnabled(false);
      c->setMouseChildren(false);
    }
  }
  if (auto c = container(0)) {
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
  }
  addScriptToEffect(_ui->getChild<rt::MovieClip>("effect"));
}

void ArithmeticPractice::showGeneratedRound() {
  if (!method_) return;
  // The course's generator is a member function pointer chosen in the constructor; each call
  // delivers a question, four options and the answer.
  const ChoiceArray a = (creator_.*method_)();
  if (auto t = _ui->getChild<rt::TextField>("tm_txt")) t->setText(a.question);
  for (unsigned k = 1; k <= 4; ++k) {
    if (auto t = _ui->getChild<rt::TextField>("da" + std::to_string(k) + "_txt")) t->setText(a.options[k - 1]);
  }
  answerText_ = a.answer;
}

void ArithmeticPractice::showBankRound() {
  const std::size_t round = _currentRoundNum - 1;
  // A round needs the question picture and four options; with fewer, the containers keep what they
  // had.
  if (round >= bankPictures_.size() || bankPictures_[round].size() < 5) return;
  const auto& pics = bankPictures_[round];
  // Picture 0 is the question and picture 1 the right answer. Only the last four are shuffled: q,
  // a, b, c, d may become q, b, d, a, c, which puts the answer in "con3".
  std::vector<std::shared_ptr<rt::DisplayObject>> order(pics.begin() + 1, pics.end());
  Util::randomArray(order);
  order.insert(order.begin(), pics[0]);
  for (unsigned k = 0; k <= 4; ++k) {
    auto c = container(k);
    if (!c) continue;
    while (c->numChildren() > 0) c->removeChildAt(0);
    // A picture keeps the position it had in the bank clip, so it is set to the container's
    // origin.
    order[k]->setX(0);
    order[k]->setY(0);
    c->addChild(order[k]);
  }
  // Remembering the object itself makes the answer independent of where the shuffle put it.
  answerPicture_ = pics[1];
}

void ArithmeticPractice::AbstractPracticeStart() {
  // Brings back the option content that a click in kind 3 hid in the round before.
  if (hidden_) {
    hidden_->setVisible(true);
    hidden_.reset();
  }
  if (auto t = _ui->getChild<rt::TextField>("pr_txt")) {
    t->setText(std::to_string(_currentRoundNum) + "/" + std::to_string(_totalRoundNum));
  }
  if (kind_ != 3) {
    for (unsigned k = 1; k <= 4; ++k) {
      if (auto mc = option(k)) mc->gotoAndPlay(1);
    }
  }
  if (usesBank(courseID_)) showBankRound();
  else showGeneratedRound();
}

void ArithmeticPractice::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  // Accepts exactly "mc1" to "mc4"; the length check comes first, so name[2] exists when it is
  // read.
  if (name.size() != 3 || name.compare(0, 2, "mc") != 0 || name[2] < '1' || name[2] > '4') return;
  const unsigned k = static_cast<unsigned>(name[2] - '0');
  auto mc = option(k);
  // The name alone is not enough, since a nested clip could share it; the target must be the
  // option itself.
  if (!mc || mc.get() != target) return;
  bool isRight = false;
  std::shared_ptr<rt::DisplayObject> content;
  if (usesBank(courseID_)) {
    auto c = container(k);
    isRight = c && answerPicture_ && c->numChildren() > 0 && c->getChildAt(0) == answerPicture_;
    content = c;
  } else {
    auto t = _ui->getChild<rt::TextField>("da" + std::to_string(k) + "_txt");
    isRight = t && t->text() == answerText_;
    content = t;
  }
  lastClicked_ = mc;
  auto effect = _ui->getChild<rt::MovieClip>("effect");
  const char* label = isRight ? "right" : "wrong";
  // In kind 1 a wrong option plays no reaction of its own; the other kinds play the label that
  // fits the answer.
  if (isRight || kind_ != 1) mc->gotoAndPlay(label);
  if (kind_ == 2 && isRight) {
    if (auto men = _ui->getChild<rt::MovieClip>("men_mc")) men->gotoAndPlay("right");
  } else if (kind_ == 3) {
    for (const char* n : {"mm_mc", "w_mc"}) {
      if (auto m = _ui->getChild<rt::MovieClip>(n)) m->gotoAndPlay(label);
    }
    if (content) {
      content->setVisible(false);
      // Kept so that the next round can show it again, whichever of the two content types it is.
      hidden_ = content;
    }
  }
  if (isRight) right(effect);
  else wrong(effect);
}

void ArithmeticPractice::practiceClear() {
  for (unsigned k = 1; k <= 4; ++k) {
    if (auto mc = option(k)) mc->gotoAndStop(1);
  }
  removeCode();
}

void ArithmeticPractice::modExit(rt::Event& e) {
  if (_ui) {
    if (auto effect = _ui->getChild<rt::MovieClip>("effect")) effect->gotoAndStop(1);
  }
  // The reaction of the last tapped option may still be playing, so it is put back to frame 1
  // before the base class handles the exit.
  if (lastClicked_) lastClicked_->gotoAndStop(1);
  AbstractPractice::modExit(e);
}
