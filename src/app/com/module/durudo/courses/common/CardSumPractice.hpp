#pragma once
// A sum and the cards to choose its result from, where the course lays out the cards itself:
// two or three cards on the art, or four cards inside the effect clip of `effects`, whose frame
// label names the answer card. Four rounds; one fixed prompt heard once a play.
//
// Art: `tip_txt`, `exit_btn`, `tm_txt` (the sum, anywhere below the art) and
//  - OnArt: the effect clip `effect` and the cards `d1` to `d<n>` at top level;
//  - InEffects: `effects` with frames 1-4, each labelled with its answer card and holding the
//    effect clip `effect` with the cards inside.
// Each card is a clip with a button and a number field `txt`, which takes no touches. A touch on
// any button of the art is an answer: right on the answer card, wrong anywhere else.
#include <string>

#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

namespace courses {

class CardSumPractice : public PracticeTemplate {
 public:
  enum class Cards { OnArt, InEffects };
  static constexpr const char* kPrompt = "小朋友,看看题目,选择正确的答案！";

  // The card that holds the result this round ("d1", ...).
  const std::string& answerCard() const { return answerCard_; }

 protected:
  // The art comes from the remote module root, the prompt is tip.mp3 of the course.
  CardSumPractice(unsigned course, char slot, int cardCount, Cards where, int max);

  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> effectClip() const;

  const unsigned course_;
  const char slot_;
  const int cardCount_;
  const Cards where_;
  const int max_;
  std::string answerCard_;
};

}  // namespace courses
