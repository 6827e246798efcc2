/*
 * Loads the ranks of the course's three practices along with the art and writes them into the text
 * fields once both are there. The request queued in AbstractAdd and the read in
 * AbstractIndeControl meet through the id "rank_xml". A ranking button hides this screen under a
 * RankList_ui, and closing that list shows it again.
 */
#include "com/module/durudo/taskModule/MyRank_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr unsigned kLastShownRank = 10000;
}

MyRank_ui::MyRank_ui() : StageOverUI("myRank") {}

// "10000" still gives "第10000名", while "10001" gives the text for everything beyond.
std::string MyRank_ui::rankText(const std::string& rank) {
  if (LearningState::toUnsigned(rank) > kLastShownRank) return "10000名以后";
  return "第" + rank + "名";
}

void MyRank_ui::AbstractAdd() {
  // The base step comes first, since _loader is used below without a check.
  StageOverUI::AbstractAdd();
  const unsigned i = GlobalData::i;
  rt::net::ItemOptions o;
  o.id = "rank_xml";
  o.type = "xml";
  _loader->add(XmlCommand::getPracticeRank({CourseController::practiceId(i, 1), CourseController::practiceId(i, 2),
                                            CourseController::practiceId(i, 3)}),
               o);
}

void MyRank_ui::AbstractIndeControl() {
  const unsigned idA = CourseController::practiceId(GlobalData::i, 1);
  const unsigned idB = CourseController::practiceId(GlobalData::i, 2);
  if (auto reply = _loader ? _loader->getXML("rank_xml", true) : nullptr) {
    for (auto row : LearningState::root(*reply).children("PracticeID")) {
      const unsigned id = LearningState::toUnsigned(row.attribute("id").value());
      // The three ids were requested together, so a row that is neither A nor B fills the third
      // field.
      const char* field = id == idA ? "rank1_txt" : id == idB ? "rank2_txt" : "rank3_txt";
      if (auto t = text(field)) t->setText(rankText(row.attribute("rank").value()));
    }
  }
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &MyRank_ui::onClick));
}

void MyRank_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "close_btn") return finish(BTN_CLOSE);
  for (unsigned k = 1; k <= 3; ++k) {
    // Once a list is open rankList_ is set, which ends the search for the other buttons and
    // ignores further clicks. In course 2 the third button opens practice id 6.
    if (name != "rankList" + std::to_string(k) + "_btn" || rankList_) continue;
    hide();
    rankList_ = rt::make<RankList_ui>(CourseController::practiceId(GlobalData::i, k));
    addEvent(rankList_, RankList_ui::BTN_CLOSE, rt::Listener::of(this, &MyRank_ui::onRankListClosed));
  }
}

void MyRank_ui::onRankListClosed(rt::Event&) {
  // Needs rankList_ still set, so it comes before the reset; after that a ranking can be opened
  // again.
  removeEvent(rankList_, RankList_ui::BTN_CLOSE, rt::Listener::of(this, &MyRank_ui::onRankListClosed));
  rankList_.reset();
  show();
}
