#pragma once
// The drop-down chooser over a combo clip of the art: `tTxt` shows the choice, `bBtn` opens and
// closes the list `mSubHolder` of `SubMenuItem` entries, and `mBullet` points down while it is open.
// A click on an entry chooses it; any other click on the stage closes an open list and keeps the
// choice. Clicks the drop-down handles go no further.
#include <memory>
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/display/movie_clip.hpp"

class Menu {
 public:
  struct Contents {
    std::string title;              // shown at first
    std::vector<std::string> data;  // the entries, top to bottom
  };
  static constexpr double kItemStep = 28;

  Menu(std::shared_ptr<rt::MovieClip> combo, Contents contents);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void initMenu(std::shared_ptr<rt::MovieClip> combo, Contents contents);
  // Removes every listener the drop-down added and forgets its entries and combo clip.
  void clear();

  std::string text() const;  // the shown choice
  bool isOpen() const;
  const std::vector<std::shared_ptr<rt::MovieClip>>& items() const { return items_; }
  const std::shared_ptr<rt::MovieClip>& combo() const { return combo_; }

 private:
  void onButton(rt::Event& e);
  void onItem(rt::Event& e);
  void onItemOver(rt::Event& e);
  void onItemOut(rt::Event& e);
  void onStage(rt::Event& e);
  void close();
  std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;

  std::shared_ptr<rt::MovieClip> combo_;
  std::vector<std::shared_ptr<rt::MovieClip>> items_;
  std::weak_ptr<rt::DisplayObject> stage_;
};
