#pragma once
// Helpers of the practice-room screen tests: instances by path below a screen's clip, clicks,
// texts and frames, and the clip an opener hands to a screen as the one beneath.
#include <memory>
#include <stdexcept>
#include <string>

#include "mod/mod_fixture.hpp"

namespace roomtest {

class RoomTest : public modtest::ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    beneath = rt::make<rt::MovieClip>();
    root_->addChild(beneath);
  }
  void TearDown() override {
    beneath.reset();
    ModTest::TearDown();
  }
  // "a/b/c": the instance c of b of a below the screen's clip.
  static std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<AbstractGUI>& screen, const std::string& path) {
    std::shared_ptr<rt::DisplayObject> at = screen->uiClip();
    std::size_t from = 0;
    for (;;) {
      const auto slash = path.find('/', from);
      auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
      at = box ? box->getChildByName(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from))
               : nullptr;
      if (!at) throw std::runtime_error("no " + path);
      if (slash == std::string::npos) return at;
      from = slash + 1;
    }
  }
  static void click(const std::shared_ptr<AbstractGUI>& s, const std::string& path) {
    find(s, path)->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  static std::string text(const std::shared_ptr<AbstractGUI>& s, const std::string& path) {
    return std::static_pointer_cast<rt::TextField>(find(s, path))->text();
  }
  static std::shared_ptr<rt::MovieClip> clip(const std::shared_ptr<AbstractGUI>& s, const std::string& path) {
    return std::static_pointer_cast<rt::MovieClip>(find(s, path));
  }
  static bool shows(const std::shared_ptr<AbstractGUI>& s, const std::string& name) {
    return s->uiClip() && s->uiClip()->getChildByName(name) != nullptr;
  }
  void frames(int n) { loop_.advance(static_cast<int64_t>(n * 1000 / 24 + 1)); }
  void closeAll() {
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 3; ++k) loop_.tick();
  }

  std::shared_ptr<rt::MovieClip> beneath;  // the opener's clip
};

}  // namespace roomtest
