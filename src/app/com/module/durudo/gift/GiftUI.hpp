#pragma once
// The gift album: 101 gifts, eight a page in show1_mc..show8_mc. An earned gift shows its picture
// and opens its large view when touched; a gift still to come shows its name in `mc.name_txt`.
// The pictures and the service's facts of a page are loaded the first time the page is shown.
// Pointing at any gift shows how it is earned in the album's tooltip. `exit_btn` exits and
// reports "0x0007".
#include <map>
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class GiftShow_ui;
namespace core {
class ToolTip;
}

class GiftUI : public AbstractIndeGUI {
 public:
  static constexpr unsigned pageGiftNum = 8;
  static constexpr unsigned kGifts = 101;

  GiftUI();

  // Gifts earned: the current course counts once it is finished today; never below 0.
  static unsigned existingGifts(unsigned course, bool courseIsOver);

  unsigned currentPage() const { return _currentPage; }
  unsigned existingGiftNum() const { return _existingGiftNum; }
  const std::shared_ptr<GiftShow_ui>& giftShow() const { return show_; }
  const std::shared_ptr<core::ToolTip>& tooltips() const { return _tooltips; }
  // The tooltip's text of a gift: "获得条件：", a line break and the service's condition.
  static std::string conditionText(const std::string& condition);

  void exit() override;

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void queuePage(unsigned page);
  void takeFacts();
  void layout();
  void onClick(rt::Event& e);

  unsigned _existingGiftNum;
  unsigned _totalPage;
  unsigned _currentPage = 1;
  unsigned _loadOkPage = 1;
  struct Facts {
    std::string name, condition;
  };
  std::map<unsigned, Facts> facts_;
  std::map<unsigned, std::shared_ptr<rt::MovieClip>> pictures_;
  std::shared_ptr<GiftShow_ui> show_;
  std::shared_ptr<core::ToolTip> _tooltips;
};
