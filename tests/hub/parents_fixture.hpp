#pragma once
// The world of the parents' screens: the hub's world with the site's place list, a signed-in
// account whose credentials are kept as the login keeps them, and lookups of the screens on the
// root container.
#include <cstdio>
#include <deque>

#include "com/core/GUI.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "hub_fixture.hpp"
#include "rt/display/display_events.hpp"

namespace hubtest {

class ParentsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    fs::copy_file(fs::path(TEST_BINARY_DIR) / "package/site/Address.xml", dir_ / "site/Address.xml");
  }

  void TearDown() override {
    loop_.setRandomSource({});
    HubOpener::set({});
    for (int k = root_->numChildren() - 1; k >= 0; --k)
      if (auto screen = std::dynamic_pointer_cast<GUI>(root_->getChildAt(k))) screen->Clear();
    HubTest::TearDown();
  }

  // Signs in as the login screen does, credentials and history included; the password is "secret1".
  long long signIn() {
    const long long uid = login();
    LoginStore::write(GlobalData::UserAccount, "secret1", 0);
    AccountHistory::Update({std::to_string(uid), GlobalData::UserAccount, "secret1", AccountHistory::now()});
    return uid;
  }

  // The next values util::randRange draws from (each in [0, 1)).
  void scriptRandom(std::vector<double> values) {
    auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
    loop_.setRandomSource([queue] {
      if (queue->empty()) return 0.5;
      const double v = queue->front();
      queue->pop_front();
      return v;
    });
  }

  // The newest screen of that type on the root container, or none.
  template <class T>
  std::shared_ptr<T> onRoot() const {
    for (int k = root_->numChildren() - 1; k >= 0; --k)
      if (auto s = std::dynamic_pointer_cast<T>(root_->getChildAt(k))) return s;
    return nullptr;
  }
  template <class T>
  std::shared_ptr<T> waitFor() {
    pumpUntil([&] { return onRoot<T>() != nullptr; }, 5000);
    return onRoot<T>();
  }

  static std::shared_ptr<rt::TextField> text(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    return find<rt::TextField>(in, name);
  }

  // A swipe as the host reports it: the pointer over `over`, then the swipe on what lies beneath.
  void swipeOver(const rt::DisplayObjectPtr& over, int dx, int dy) {
    ASSERT_TRUE(over);
    swipeAt(over->localToGlobal({over->width() / 2 / over->scaleX(), over->height() / 2 / over->scaleY()}), dx, dy);
  }
  void swipeAt(rt::Point at, int dx, int dy) {
    stage_->pointerMove(at.x, at.y);
    stage_->swipe(dx, dy);
  }

  // Every byte of every file under the data folder.
  std::string allStoredBytes() const {
    std::string all;
    for (const auto& f : fs::recursive_directory_iterator(dir_ / "data")) {
      if (!f.is_regular_file()) continue;
      std::FILE* in = std::fopen(f.path().c_str(), "rb");
      if (!in) continue;
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) all.append(buf, n);
      std::fclose(in);
    }
    return all;
  }
};

}  // namespace hubtest
