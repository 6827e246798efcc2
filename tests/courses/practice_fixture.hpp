#pragma once
// The course practice tests' world: a practice screen built on the package's art from the remote
// module root, its scores as they are reported, and taps at the middle of what is on the stage.
#include <any>
#include <memory>
#include <vector>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "mod/mod_fixture.hpp"

namespace coursetest {

class PracticeTest : public modtest::ModTest {
 public:
  template <class T>
  std::shared_ptr<T> open() {
    auto p = rt::make<T>();
    p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event& e) {
                          if (auto* ue = dynamic_cast<UIEvent*>(&e))
                            results_.push_back(std::any_cast<PracticeResult>(ue->data).score);
                        }));
    EXPECT_TRUE(built(p));
    return p;
  }

 protected:
  void SetUp() override {
    ModTest::SetUp();
    Mark::PNAME_MODULE = GlobalData::webModule;  // the course flow runs the stages from the remote root
  }

  void tapAt(double x, double y) {
    stage_->pointerDown(x, y);
    stage_->pointerUp(x, y);
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& t) {
    ASSERT_TRUE(t);
    const rt::Rect b = t->getBounds(stage_.get());
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }

  std::vector<unsigned> results_;  // the score of each finished play
};

}  // namespace coursetest
