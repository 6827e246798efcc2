#pragma once
// A drop-down list drawn into a placeholder box of the art: the field shows the selected row's
// label; a click on it opens the rows below it (rows 30 high, a page of at most kPageRows with
// arrow rows to scroll), and a click on a row selects it, closes the rows and calls onChange.
// Each row's label is its value.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/display_object.hpp"
#include "rt/display/text_field.hpp"

class DropDownList : public rt::Sprite {
 public:
  static constexpr double kRowHeight = 30;
  static constexpr int kPageRows = 8;

  // Fills `box` (its width and height are the field's); the list is a child of the box.
  static std::shared_ptr<DropDownList> over(const std::shared_ptr<rt::DisplayObjectContainer>& box);
  DropDownList(double width, double height);

  void setItems(std::vector<std::string> labels);
  void removeAll() { setItems({}); }
  const std::vector<std::string>& items() const { return items_; }
  // -1 when nothing is selected (an empty list).
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::optional<std::string> selectedItem() const;

  bool isOpen() const { return rows_ != nullptr; }
  void open();
  void close();
  // Selects a row and reports the change, as a click on it does.
  void pick(int index);

  // Runs when a row is picked by the user (not on setSelectedIndex).
  std::function<void()> onChange;

 private:
  void drawField();
  void drawRows();
  void onFieldClick(rt::Event& event);

  double width_, height_;
  std::vector<std::string> items_;
  int selected_ = -1;
  int firstRow_ = 0;
  std::shared_ptr<rt::TextField> label_;
  std::shared_ptr<rt::Sprite> field_;
  std::shared_ptr<rt::Sprite> rows_;
};
