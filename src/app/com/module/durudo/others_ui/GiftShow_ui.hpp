#pragma once
// The large view of one gift: the art "others_ui/giftShow" of the module root and the gift's
// picture from the library root ("swf/gifts/<id>"), put into `giftBox_mc`. "close_btn" closes it
// and reports "btn_close".
#include "com/core/AbstractIndeGUI.hpp"

class GiftShow_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";
  explicit GiftShow_ui(unsigned id) : id_(id) {}

  static std::string pictureAddress(unsigned gift);

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  unsigned id_;
};
