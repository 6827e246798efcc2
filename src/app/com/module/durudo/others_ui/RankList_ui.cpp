/*
 * Shows a ranking list one page at a time, fetching each page from the server when it is turned
 * to. The first page is queued with the art, so AbstractIndeControl can fill the rows at once;
 * later pages go through onClick, which changes _page, queues the request and has fillRows run
 * when the loader is done. _page is the page asked for and _pageNum the total from the latest
 * reply, and together they decide which arrow shows.
 */
#include "com/module/durudo/others_ui/RankList_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/others_ui/RankPage.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kReplyId = "rankList_xml";

std::string rowName(unsigned r) { return "p" + std::to_string(r) + "_mc"; }

void setText(rt::MovieClip& row, const char* field, const std::string& text) {
  if (auto t = row.getChild<rt::TextField>(field)) t->setText(text);
}
}  // namespace

RankList_ui::RankList_ui(unsigned id, std::string type) : _id(id), _type(std::move(type)) {}

void RankList_ui::AbstractAdd() {
  rt::net::ItemOptions o;
  o.id = Mark::UI_ID;
  _loader->add(Mark::PNAME_MODULE + "/others_ui/rankList.art", o, "正在加载UI资源..");
  queuePage();
}

// Each page is requested under the same id, which is where fillRows looks. A type other than
// TYPE_PRACTICE gets the exam list.
void RankList_ui::queuePage() {
  rt::net::ItemOptions o;
  o.id = kReplyId;
  o.type = "xml";
  _loader->add(_type == TYPE_PRACTICE ? XmlCommand::practiceRankingList(_page, _id)
                                      : XmlCommand::examRankingList(_page, _id),
               o, "正在读取排行榜数据..");
}

void RankList_ui::AbstractIndeControl() {
  if (auto pages = _ui->getChild<rt::MovieClip>("mc_mc")) pages->gotoAndStop(1);
  // Has to come before the arrows are set, because it reads _pageNum, which decides whether
  // "x_btn" shows.
  fillRows();
  showButton("s_btn", false);
  showButton("x_btn", _pageNum >= 2);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &RankList_ui::onClick));
}

// Touches only the rows the reply holds and makes those visible; hiding leftovers is up to the
// caller. Without a reply, the rows and _pageNum stay as they were.
void RankList_ui::fillRows() {
  auto reply = _loader ? _loader->getXML(kReplyId, true) : nullptr;
  if (!reply) return;
  const RankPage page = RankPage::read(*reply);
  _pageNum = page.pageNum;
  for (unsigned r = 0; r < page.rows.size(); ++r) {
    auto row = _ui->getChild<rt::MovieClip>(rowName(r));
    if (!row) continue;
    setText(*row, "user", page.rows[r].user);
    setText(*row, "time", RankPage::secondsText(page.rows[r].value));
    setText(*row, "playTime", page.rows[r].playTime);
    row->setVisible(true);
  }
}

void RankList_ui::showRows(bool on) {
  for (unsigned r = 0; r < RankPage::kRowsPerPage; ++r)
    if (auto row = _ui->getChild<rt::DisplayObject>(rowName(r))) row->setVisible(on);
}

void RankList_ui::showButton(const char* name, bool on) {
  if (auto b = _ui->getChild<rt::DisplayObject>(name)) b->setVisible(on);
}

void RankList_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "close_btn") {
    // Holds the object past close() for the event that follows.
    auto keep = keepAlive();
    close();
    dispatchEvent(UIEvent(BTN_CLOSE));
    return;
  }
  const bool next = name == "x_btn";
  if (!next && name != "s_btn") return;
  // A page past the last one (or before the first) has nothing to fetch.
  if (next ? _page >= _pageNum : _page <= 1) return;
  if (next) {
    showButton("s_btn", true);
    ++_page;
    // Going from page 2 to 3 of 3 hides "x_btn", while "s_btn" was shown above because there is
    // now a page to go back to.
    if (_page == _pageNum) showButton("x_btn", false);
    // The next page may have fewer rows than this one, and fillRows would leave the surplus
    // showing old entries.
    showRows(false);
  } else {
    showButton("x_btn", true);
    --_page;
    if (_page == 1) showButton("s_btn", false);
  }
  // Set before start(), so the callback is in place when the reply arrives.
  _loader->callBack([this] { fillRows(); });
  queuePage();
  _loader->start();
  if (auto pages = _ui->getChild<rt::MovieClip>("mc_mc")) pages->gotoAndStop(static_cast<int>(_page));
}
