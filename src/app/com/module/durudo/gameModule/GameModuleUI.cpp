/*
 * Loads the park's art and handles its clicks through one listener on the whole clip, choosing by
 * the name of the object hit. "exit_btn" leaves the park; a game button leads to open, which
 * builds that game with the park's clip as its previous screen.
 */
#include "com/module/durudo/gameModule/GameModuleUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/gameModule/Game1UI.hpp"
#include "com/module/durudo/gameModule/Game2UI.hpp"
#include "com/module/durudo/gameModule/Game3UI.hpp"
#include "com/module/durudo/gameModule/Game4UI.hpp"
#include "com/module/durudo/gameModule/Game5UI.hpp"
#include "com/module/durudo/gameModule/Game6UI.hpp"
#include "com/module/durudo/gameModule/Game7UI.hpp"
#include "rt/display/display_events.hpp"

GameModuleUI::GameModuleUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

void GameModuleUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/gameModule/gameModule.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载游乐园场景..");
}

void GameModuleUI::AbstractControl() { addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &GameModuleUI::onClick)); }

void GameModuleUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  // The length is tested before the characters, so the reads below stay inside the name:
  // "game3_btn" has 9 characters, and the '3' at position 4 becomes game 3.
  const std::string& n = target->name();
  if (n == "exit_btn") {
    exit();
    return;
  }
  // game1_btn .. game7_btn
  if (n.size() == 9 && n.compare(0, 4, "game") == 0 && n.compare(5, 4, "_btn") == 0 && n[4] >= '1' &&
      n[4] < '1' + kGames)
    open(n[4] - '0');
}

// Storing the new game also gives up this reference to the one before. A number outside 1 to 7
// changes nothing.
void GameModuleUI::open(int game) {
  switch (game) {
    case 1: _newModule = rt::make<Game1UI>(_ui); break;
    case 2: _newModule = rt::make<Game2UI>(_ui); break;
    case 3: _newModule = rt::make<Game3UI>(_ui); break;
    case 4: _newModule = rt::make<Game4UI>(_ui); break;
    case 5: _newModule = rt::make<Game5UI>(_ui); break;
    case 6: _newModule = rt::make<Game6UI>(_ui); break;
    case 7: _newModule = rt::make<Game7UI>(_ui); break;
    default: break;
  }
}
