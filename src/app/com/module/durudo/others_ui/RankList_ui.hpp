#pragma once
// The service's ranking of one practice or exam paper, ten rows a page (p0_mc..p9_mc, each with
// `user`, `time`, `playTime`), the page clip `mc_mc` on the page's frame, `s_btn`/`x_btn` paging
// and `close_btn`, which closes it and reports "btn_close". Every page is fetched anew. A page
// whose reply fails raises the error popup and leaves its rows unfilled; the buttons and `mc_mc`
// already show the new page, so the child can page back.
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class RankList_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* TYPE_PRACTICE = "type_practice";
  static constexpr const char* TYPE_EXAM = "type_exam";
  static constexpr const char* BTN_CLOSE = "btn_close";

  explicit RankList_ui(unsigned id, std::string type = TYPE_PRACTICE);

  unsigned page() const { return _page; }
  unsigned pageNum() const { return _pageNum; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void queuePage();
  void fillRows();
  void showRows(bool on);
  void showButton(const char* name, bool on);
  void onClick(rt::Event& e);

  unsigned _id;
  std::string _type;
  unsigned _page = 1;
  unsigned _pageNum = 0;
};
