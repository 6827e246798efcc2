#pragma once
// The three four-option practices of the generated courses. Courses up to 98 draw each round's
// question from their TopicCreator method; 99 to 101 ask the five picture questions of their
// bank (the same five in every practice, the options shuffled anew).
//
// Art (newCourses/ap1..ap3, always from the web module root): `tm_txt` the question, `pr_txt`
// the progress "n/5", `da1_txt`..`da4_txt` the option texts, `mc1`..`mc4` the option clips that
// take the click ("right", and in B and C "wrong"), `con0` the question picture, `con1`..`con4`
// the option pictures, `effect`; B adds `men_mc`, C adds `mm_mc` and `w_mc`.
//
// Rules:
//  - Only a click on an option clip is judged; texts and pictures take no pointer input.
//  - In C the chosen option's content is hidden until the next round.
//  - The frame hooks booked in Init are all removed at the end of a play.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/newCourses/TopicCreator.hpp"

class ArithmeticPractice : public AbstractPractice {
 public:
  static constexpr unsigned kRounds = 5;
  static constexpr unsigned kLastGeneratedCourse = TopicCreator::kLastCourse;
  static constexpr unsigned kLastCourse = 101;

  static std::string artAddress(unsigned kind);
  static std::string bankAddress(unsigned courseID);
  static bool usesBank(unsigned courseID) { return courseID > kLastGeneratedCourse; }

  // Inspection: the right option's number (1 to 4) of the round shown, 0 before the first.
  unsigned rightOption() const;
  const std::string& answerText() const { return answerText_; }

 protected:
  // kind: 1, 2 or 3 for practice A, B or C.
  ArithmeticPractice(unsigned courseID, unsigned kind);

  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
  void practiceClear() override;
  void removeCode() override;
  void modExit(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> option(unsigned k) const;
  std::shared_ptr<rt::DisplayObjectContainer> container(unsigned k) const;
  void setHooks();
  void takeBankPictures();
  void showBankRound();
  void showGeneratedRound();

  unsigned courseID_;
  unsigned kind_;
  TopicCreator creator_;
  TopicCreator::Method method_ = nullptr;
  std::shared_ptr<rt::MovieClip> bank_;
  // Per round: the question picture, then the right one, then three wrong ones.
  std::vector<std::vector<std::shared_ptr<rt::DisplayObject>>> bankPictures_;
  std::string answerText_;
  std::shared_ptr<rt::DisplayObject> answerPicture_;
  std::shared_ptr<rt::MovieClip> lastClicked_;
  std::shared_ptr<rt::DisplayObject> hidden_;
  std::vector<std::shared_ptr<rt::MovieClip>> hooked_;
};

class ArithmeticPractice1UI : public ArithmeticPractice {
 public:
  explicit ArithmeticPractice1UI(unsigned courseID) : ArithmeticPractice(courseID, 1) {}
};
class ArithmeticPractice2UI : public ArithmeticPractice {
 public:
  explicit ArithmeticPractice2UI(unsigned courseID) : ArithmeticPractice(courseID, 2) {}
};
class ArithmeticPractice3UI : public ArithmeticPractice {
 public:
  explicit ArithmeticPractice3UI(unsigned courseID) : ArithmeticPractice(courseID, 3) {}
};
