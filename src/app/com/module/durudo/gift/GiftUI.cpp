/*
 * Shows the gifts page by page, with pictures for those earned and names for the rest. queuePage
 * requests a page's files, takeFacts moves what arrived into `facts_` and `pictures_`, and layout
 * fills the slots from there. AbstractAdd queues page 1, while a later page is fetched when it is
 * first turned to. Clicks go through one handler that turns pages, opens an earned gift or leaves.
 */
#include "com/module/durudo/gift/GiftUI.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/core/ToolTip.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/others_ui/GiftShow_ui.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace {
std::string slotName(unsigned k) { return "show" + std::to_string(k) + "_mc"; }
// queuePage files a download under these ids and takeFacts asks for it by the same ones.
std::string pictureId(unsigned g) { return "giftMc" + std::to_string(g); }
std::string factsId(unsigned g) { return "giftInfo" + std::to_string(g); }
constexpr double kTooltipFontSize = 24;
}  // namespace

// The page count rounds up: ten gifts at four a page would give (10 + 3) / 4 = 3.
GiftUI::GiftUI()
    : _existingGiftNum(existingGifts(GlobalData::i, GlobalData::currentCourseIsOver)),
      _totalPage((kGifts + pageGiftNum - 1) / pageGiftNum) {}

// Course 5 still running gives 4 gifts, and 5 once it is over. Course 0 is handled apart because 0
// - 1 would wrap round in unsigned arithmetic.
unsigned GiftUI::existingGifts(unsigned course, bool courseIsOver) {
  const unsigned earned = courseIsOver ? course : (course > 0 ? course - 1 : 0);
  return std::min(earned, kGifts);
}

void GiftUI::AbstractAdd() {
  rt::net::ItemOptions o;
  o.id = Mark::UI_ID;
  _loader->add(Mark::PNAME_MODULE + "/gift.art", o, "正在加载礼物系统..");
  queuePage(1);
}

// Pictures are queued for earned gifts only, but facts for the whole page, since a slot not yet
// earned still shows a name and a condition.
void GiftUI::queuePage(unsigned page) {
  const unsigned first = (page - 1) * pageGiftNum + 1;
  const unsigned last = std::min(page * pageGiftNum, kGifts);
  for (unsigned g = first; g <= std::min(last, _existingGiftNum); ++g) {
    rt::net::ItemOptions o;
    o.id = pictureId(g);
    _loader->add(GiftShow_ui::pictureAddress(g), o, "正在载入礼物资源..");
  }
  for (unsigned g = first; g <= last; ++g) {
    rt::net::ItemOptions o;
    o.id = factsId(g);
    o.type = "xml";
    _loader->add(XmlCommand::getGiftInfo(g), o, "正在读取礼物信息..");
  }
}

// Takes what the last batch brought out of the loader, so a page comes back without a reload.
void GiftUI::takeFacts() {
  for (unsigned g = 1; g <= kGifts; ++g) {
    if (auto reply = _loader->getXML(factsId(g), true)) {
      const auto info = LearningState::root(*reply).child("Info");
      facts_[g] = {info.attribute("name").value(), info.attribute("getCondition").value()};
    }
    // A picture already held is not asked for again, so gifts from earlier pages keep theirs.
    if (g <= _existingGiftNum && !pictures_.count(g))
      if (auto picture = _loader->getMovieClip(pictureId(g), true)) pictures_[g] = picture;
  }
}

std::string GiftUI::conditionText(const std::string& condition) { return "获得条件：\n" + condition; }

void GiftUI::exit() {
  if (_tooltips) _tooltips->Clear();
  AbstractIndeGUI::exit();
}

void GiftUI::AbstractIndeControl() {
  // layout reads the facts and registers the tooltips, so both must be ready before it runs.
  takeFacts();
  _tooltips = rt::make<core::ToolTip>();
  // The box's text at the stage's smallest readable size; the tooltip's other defaults stand.
  _tooltips->init(_ui, kTooltipFontSize);
  if (auto prev = _ui->getChild<rt::DisplayObject>("s_btn")) prev->setVisible(false);
  layout();
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &GiftUI::onClick));
}

void GiftUI::layout() {
  for (unsigned k = 1; k <= pageGiftNum; ++k) {
    auto slot = _ui->getChild<rt::MovieClip>(slotName(k));
    if (!slot) continue;
    // With six gifts a page, slot 3 of page 2 would be gift 9. Slots past the last gift are
    // hidden.
    const unsigned g = (_currentPage - 1) * pageGiftNum + k;
    slot->setVisible(g <= kGifts);
    if (g > kGifts) continue;
    // Registered again at each layout, because the same slot stands for a different gift on
    // another page.
    if (_tooltips) _tooltips->registerArea(slot, conditionText(facts_[g].condition));
    auto mc = slot->getChild<rt::MovieClip>("mc");
    if (!mc) continue;
    // The picture of a gift from an earlier page leaves the slot.
    for (const auto& [gift, picture] : pictures_)
      if (picture->parent() == mc.get()) mc->removeChild(picture);
    auto name = mc->getChild<rt::TextField>("name_txt");
    // An earned gift gets its picture and an empty name. If the picture has not arrived, the slot
    // goes without one until a later layout.
    const bool earned = g <= _existingGiftNum;
    slot->setButtonMode(earned);
    if (name) name->setText(earned ? "" : facts_[g].name);
    if (earned)
      if (auto it = pictures_.find(g); it != pictures_.end()) mc->addChild(it->second);
  }
  if (auto page = _ui->getChild<rt::TextField>("currentPage_txt"))
    page->setText("当前页: " + std::to_string(_currentPage) + "/" + std::to_string(_totalPage));
}

void GiftUI::onClick(rt::Event& e) {
  // A click inside a slot's picture reaches the slot: the slot is found by walking up.
  for (auto* d = dynamic_cast<rt::DisplayObject*>(e.target()); d; d = d->parent()) {
    const std::string& name = d->name();
    if (name == "exit_btn") return exit();
    if (name == "s_btn" || name == "x_btn") {
      const bool next = name == "x_btn";
      // At the first or last page the click is dropped, so the page number stays within 1 to
      // `_totalPage`.
      if (next ? _currentPage >= _totalPage : _currentPage <= 1) return;
      _currentPage = next ? _currentPage + 1 : _currentPage - 1;
      if (auto other = _ui->getChild<rt::DisplayObject>(next ? "s_btn" : "x_btn")) other->setVisible(true);
      if (auto self = _ui->getChild<rt::DisplayObject>(name))
        self->setVisible(next ? _currentPage < _totalPage : _currentPage > 1);
      // A new page is counted as loaded as soon as it is queued, so coming back to it does not
      // queue it twice. Its layout waits for the callback, which is set before the loader starts.
      if (next && _currentPage > _loadOkPage) {
        ++_loadOkPage;
        _loader->callBack(guarded([this] {
          takeFacts();
          layout();
        }));
        queuePage(_currentPage);
        _loader->start();
        return;
      }
      return layout();
    }
    if (name.size() == 8 && name.rfind("show", 0) == 0 && name.substr(5) == "_mc") {
      // In "show3_mc" the digit at position 4 is the slot, counted from 1 as in layout.
      const unsigned g = (_currentPage - 1) * pageGiftNum + static_cast<unsigned>(name[4] - '0');
      // A gift not yet earned does not open, and neither does a second one while `show_` is set.
      if (g <= _existingGiftNum && !show_) {
        show_ = rt::make<GiftShow_ui>(g);
        // The key identifies the listener, so the removal can pass a null handler. Releasing
        // `show_` lets the next click open a gift again.
        addEvent(show_, GiftShow_ui::BTN_CLOSE, rt::Listener::keyed(this, "giftShow", [this](rt::Event&) {
          removeEvent(show_, GiftShow_ui::BTN_CLOSE, rt::Listener::keyed(this, "giftShow", nullptr));
          show_.reset();
        }));
      }
      return;
    }
    // The walk ends at this screen's own clip, so names further up are not matched.
    if (d == _ui.get()) return;
  }
}
