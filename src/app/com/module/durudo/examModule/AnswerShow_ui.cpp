/*
 * Writes the model answers from the paper XML into the answer copy and shows that copy in a
 * scrolling window. The base panel calls `fill` once the art has loaded; it sets texts, lines,
 * choices and dragged objects topic by topic, then hands the copy to a `Scorl`. Clips are found by
 * the names `ExamPaper` builds, and one that is absent is passed over.
 */
#include "com/module/durudo/examModule/AnswerShow_ui.hpp"

#include "com/module/durudo/examModule/ExamPaper.hpp"
#include "com/module/durudo/util/Scorl.hpp"
#include "rt/display/text_field.hpp"

namespace {
void stopAt(const std::shared_ptr<rt::MovieClip>& mc, int frame) {
  if (mc) mc->gotoAndStop(frame);
}
}  // namespace

AnswerShow_ui::AnswerShow_ui(std::shared_ptr<rt::MovieClip> paper, std::shared_ptr<pugi::xml_document> xml,
                             ConnectFeature::LineStyle lineStyle)
    : ExamPanel("answerShow", "正在加载UI资源.."), paper_(std::move(paper)), xml_(std::move(xml)), style_(lineStyle) {
  // Replaces the base's "closed_btn"; the base compares this name at each click.
  closeButton_ = "close_btn";
}

// An object that fits exactly stays in its row. In a box 100 wide, widths 40, 40 and 30 give x 0
// and 40, then 110 exceeds 100 and the third starts a row at x 0. The last object of a row sets
// how far down the next one begins.
void AnswerShow_ui::layOut(const std::vector<std::shared_ptr<rt::DisplayObject>>& objects, double boxWidth) {
  rt::DisplayObject* prev = nullptr;
  for (auto& o : objects) {
    if (!prev) {
      o->setX(0);
      o->setY(0);
    } else if (prev->x() + prev->width() + o->width() > boxWidth) {
      o->setX(0);
      o->setY(prev->y() + prev->height());
    } else {
      o->setX(prev->x() + prev->width());
      o->setY(prev->y());
    }
    prev = o.get();
  }
}

void AnswerShow_ui::fill() {
  if (!paper_ || !xml_) return;
  auto paper = ExamPaper::read(*xml_);
  const auto clip = [&](const std::string& n) { return paper_->getChild<rt::MovieClip>(n); };
  // The copy keeps what was filled in: a second opening shows it as it is.
  if (paper && !filled_) {
    filled_ = true;
    for (auto& t : paper->topics) {
      for (auto& b : t.blanks) {
        auto blank = clip(ExamPaper::name(t, b.id));
        if (auto txt = blank ? blank->getChild<rt::TextField>("txt") : nullptr) txt->setText(b.answer);
        if (blank) stopAt(blank->getChild<rt::MovieClip>("dc"), 1);
      }
      for (auto& g : t.groups)
        for (auto& r : g) {
          auto left = clip(ExamPaper::name(t, r.left)), right = clip(ExamPaper::name(t, r.right));
          if (!left || !right) continue;
          left->gotoAndStop(1);
          right->gotoAndStop(1);
          stopAt(left->getChild<rt::MovieClip>("dc"), 1);
          ConnectFeature::drawLine(*left, *right, *paper_, style_);
        }
      for (auto& c : t.choices) {
        // All options go back to frame 1 first, the right one included, so its move to frame 2 has
        // to come last.
        for (int k = 0; k < c.itmeNum; ++k) stopAt(clip(ExamPaper::option(t, c, k)), 1);
        stopAt(clip(ExamPaper::name(t, c.id)), 1);
        stopAt(clip(ExamPaper::option(t, c, c.destIndex)), 2);
      }
      for (auto& d : t.drags) {
        auto box = clip(ExamPaper::name(t, d.box));
        if (!box) continue;
        stopAt(box->getChild<rt::MovieClip>("dc"), 1);
        // Measured while the box is still without the objects, so their own size cannot change the
        // width at which `layOut` wraps.
        const double width = box->width();
        std::vector<std::shared_ptr<rt::DisplayObject>> in;
        for (auto& o : d.objects)
          if (o.isDest)
            if (auto obj = paper_->getChildByName(ExamPaper::name(t, o.id))) {
              box->addChild(obj);
              in.push_back(obj);
            }
        layOut(in, width);
      }
    }
  }
  // The copy is for reading: neither it nor its parts take clicks.
  paper_->setMouseChildren(false);
  paper_->setMouseEnabled(false);
  scorl_ = rt::make<Scorl>();
  _ui->addChildAt(scorl_, std::min(1, static_cast<int>(_ui->numChildren())));
  scorl_->setScorl({218, 77}, paper_, {848, 636});
}
