#pragma once
// The sum on cards shared by AbstractPT13, AbstractPT14 and the courses' own card practices:
// `tm_txt` shows "a+b=?" or "a-b=?", the answer card shows the result and the other cards other
// numbers from 0 to numMax, all different. Cards are the clips `d1`, `d2`, ... (three unless said
// otherwise), each with a text field `txt` and a button.
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

class SumCards {
 public:
  SumCards() = delete;
  // Draws a sum within numMax, writes it into `tm_txt` (searched below `art`) and the cards `d1` to
  // `d<cardCount>` inside `cards`; `answerCard` ("d1", "d2", ...) gets the result, the others
  // distractors in card order.
  static void deal(const std::shared_ptr<rt::DisplayObjectContainer>& art,
                   const std::shared_ptr<rt::DisplayObjectContainer>& cards, const std::string& answerCard, int numMax,
                   int cardCount = 3);
  // A click on a button: right when the button sits on the answer card.
  static bool isOnCard(const rt::DisplayObject& button, const std::string& answerCard);
};
