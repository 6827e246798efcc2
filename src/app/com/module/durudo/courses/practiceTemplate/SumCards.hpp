#pragma once
// The sum on three cards shared by AbstractPT13 and AbstractPT14: `tm_txt` shows "a+b=?" or
// "a-b=?", the answer card shows the result and the two other cards two other numbers from 0 to
// numMax, all three different. Cards are the clips `d1`, `d2`, `d3`, each with a text field `txt`
// and a button.
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

class SumCards {
 public:
  SumCards() = delete;
  // Draws a sum within numMax, writes it into `tm_txt` (searched below `art`) and the cards inside
  // `cards`; `answerCard` ("d1", "d2" or "d3") gets the result.
  static void deal(const std::shared_ptr<rt::DisplayObjectContainer>& art,
                   const std::shared_ptr<rt::DisplayObjectContainer>& cards, const std::string& answerCard, int numMax);
  // A click on a button: right when the button sits on the answer card.
  static bool isOnCard(const rt::DisplayObject& button, const std::string& answerCard);
};
