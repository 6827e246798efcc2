#pragma once
// The model answers, filled into the paper's answer copy and shown in a scrolling window.
#include <memory>

#include <pugixml.hpp>

#include "com/module/durudo/examModule/ExamPanel.hpp"
#include "com/module/durudo/feature/ConnectFeature.hpp"

class Scorl;

class AnswerShow_ui : public ExamPanel {
 public:
  AnswerShow_ui(std::shared_ptr<rt::MovieClip> paper, std::shared_ptr<pugi::xml_document> xml,
                ConnectFeature::LineStyle lineStyle);
  // Lays the box's objects out in rows within its width, from (0, 0).
  static void layOut(const std::vector<std::shared_ptr<rt::DisplayObject>>& objects, double boxWidth);

 protected:
  void fill() override;

 private:
  std::shared_ptr<rt::MovieClip> paper_;
  std::shared_ptr<pugi::xml_document> xml_;
  ConnectFeature::LineStyle style_;
  std::shared_ptr<Scorl> scorl_;
  bool filled_ = false;
};
