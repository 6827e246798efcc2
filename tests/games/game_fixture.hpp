#pragma once
// The park games' test world: the client world of the tests' support, with logged-in accounts and
// a stand-in for the park's clip the games open over.
#include "com/core/ResourceLoader.hpp"
#include "com/module/durudo/gameModule/AbstractGame.hpp"
#include "rt/core/timer.hpp"
#include "support/client_world.hpp"

namespace gametest {

namespace fs = std::filesystem;

inline fs::path package() { return testsupport::builtPackage(); }

class GameTest : public testsupport::ClientWorldTest {
 protected:
  GameTest() : ClientWorldTest("game-test", "park") {}

  void SetUp() override {
    ClientWorldTest::SetUp();
    AbstractGame::resetState();
    uid_ = login("child");
  }

  // Uploads a score as the logged-in account, the way the game does.
  void upload(long long score, unsigned game) {
    const UrlRequest r = XmlCommand::gameOver(score, game);
    const auto path = r.url.substr(r.url.find('/', r.url.find("//") + 2));
    direct_->Post(path, *r.body, "application/x-www-form-urlencoded");
  }

  template <class G>
  std::shared_ptr<G> open() {
    auto g = rt::make<G>(park_);
    EXPECT_TRUE(pumpUntil([&] { return g->isBuilt(); })) << "the game never showed";
    return g;
  }

  template <class T = rt::DisplayObject>
  static std::shared_ptr<T> in(const std::shared_ptr<AbstractGame>& g, const std::string& panel,
                               const std::string& name) {
    auto p = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(g->panelNamed(panel));
    return p ? find<T>(p, name) : nullptr;
  }
  static std::shared_ptr<rt::MovieClip> panel(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(g->panelNamed(name));
  }
  static bool on(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    auto p = g->panelNamed(name);
    return p && p->parent() == g->uiClip().get();
  }
  // The panel is the game clip's topmost child.
  static bool onTop(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    const auto& ui = g->uiClip();
    return ui->numChildren() > 0 && ui->getChildAt(ui->numChildren() - 1)->name() == name;
  }
  static std::string countdown(const std::shared_ptr<AbstractGame>& g) { return textOf(g->uiClip(), "djs_txt"); }

  // Start menu's play button, then the game is in play.
  template <class G>
  std::shared_ptr<G> play() {
    auto g = open<G>();
    click(in(g, "gameStart_mc", "play_btn"));
    return g;
  }
  void seconds(int s) {
    for (int k = 0; k < s; ++k) loop_.advance(1000);
  }
  bool resultShown(const std::shared_ptr<AbstractGame>& g) {
    return pumpUntil([&] { return on(g, "gameOver_mc"); });
  }
  std::size_t uploads() const { return proxy_->seen("Usergame").size(); }

  std::shared_ptr<rt::MovieClip>& park_ = holder_;
  long long uid_ = 0;
};

}  // namespace gametest
