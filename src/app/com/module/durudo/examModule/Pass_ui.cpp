/*
 * Queues two requests behind the base panel's own set-up, one that records the time and one that
 * asks for the rank, then fill reads the rank reply and writes it beside the clock text.
 */
#include "com/module/durudo/examModule/Pass_ui.hpp"

#include <cstdlib>

#include "com/core/ResourceLoader.hpp"
#include "com/data/XmlCommand.hpp"
#include "rt/display/movie_clip.hpp"

Pass_ui::Pass_ui(int id, std::string s, double m)
    : ExamPanel("pass", "正在加载动画效果..", "examPass.mp3", "examPassSound"), id_(id), clock_(std::move(s)), ms_(m) {}

std::string Pass_ui::rankText(long long rank) {
  // 10000 still shows as "第10000名"; 10001 is the first rank shown as "10000名以后".
  return rank > 10000 ? "10000名以后" : "第" + std::to_string(rank) + "名";
}

void Pass_ui::AbstractAdd() {
  ExamPanel::AbstractAdd();
  // The rank is asked after the time is recorded, one item at a time.
  _loader->add(XmlCommand::sendExamTime(static_cast<unsigned>(id_), ms_), ResourceLoader::options("sendExamTime", "xml"));
  _loader->add(XmlCommand::getExamRank(static_cast<unsigned>(id_)), ResourceLoader::options("examRank_xml", "xml"));
}

void Pass_ui::fill() {
  long long rank = 0;
  // The key must match the one given in AbstractAdd. Without a reply the rank stays 0, and atoll
  // also gives 0 for text that is not a number.
  if (auto xml = _loader->getXML("examRank_xml")) rank = std::atoll(xml->document_element().child_value("Rank"));
  setText("rank_txt", rankText(rank));
  setText("time_txt", clock_);
}

void Pass_ui::stopAll() {
  ExamPanel::stopAll();
  if (auto fx = _ui ? _ui->getChild<rt::MovieClip>("yanhua_mc") : nullptr) fx->stop();
}
