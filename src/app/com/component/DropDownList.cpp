/*
 * Draws a field that shows the selected label and, while open, a sheet of clickable rows. open()
 * chooses the page and builds the sheet through drawRows; a click on a row goes to pick(), which
 * closes the sheet, stores the index, redraws the field and then calls onChange. The sheet exists
 * only while the list is open, so rows_ doubles as the open flag. selected_ is either -1 or a
 * valid index into items_, which drawField and selectedItem rely on.
 */
#include "com/component/DropDownList.hpp"

#include <algorithm>

#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"

namespace {

constexpr uint32_t kTextColour = 0x666666;
constexpr uint32_t kLineColour = 0xBCAAA4;
constexpr uint32_t kRowColour = 0xFFFFFF;
constexpr uint32_t kSelectedRowColour = 0xFFE0B2;
constexpr uint32_t kArrowRowColour = 0xF5F5F5;

std::shared_ptr<rt::TextField> rowText(const std::string& text, double width, double height, bool centred = false) {
  auto t = std::make_shared<rt::TextField>();
  rt::TextFormat f;
  f.font = "verdana";
  f.size = 18;
  f.color = kTextColour;
  f.align = centred ? rt::TextAlign::Center : rt::TextAlign::Left;
  f.leftMargin = 8;
  t->setDefaultTextFormat(f);
  t->setFieldSize(width, height);
  t->setY((height - 24) / 2);
  t->setSelectable(false);
  // The text lets the pointer through, so the sprite that holds it gets the click.
  t->setMouseEnabled(false);
  t->setText(text);
  return t;
}

// One list is open at a time: opening another closes it.
std::weak_ptr<rt::DisplayObject>& openList() {
  // Held weakly, so remembering the last opened list does not keep it alive.
  static std::weak_ptr<rt::DisplayObject> list;
  return list;
}

}  // namespace

std::shared_ptr<DropDownList> DropDownList::over(const std::shared_ptr<rt::DisplayObjectContainer>& box) {
  if (!box) return nullptr;
  // The list is scaled along with its box, so the box's shown size is divided by its scale: 200
  // wide at scale 2 gives a list 100 wide. A scale of 0 counts as 1 to avoid dividing by it.
  const double sx = box->scaleX() != 0 ? box->scaleX() : 1, sy = box->scaleY() != 0 ? box->scaleY() : 1;
  auto list = rt::make<DropDownList>(std::max(60.0, box->width() / sx), std::max(kRowHeight, box->height() / sy));
  box->addChild(list);
  return list;
}

DropDownList::DropDownList(double width, double height) : width_(width), height_(height) {
  field_ = std::make_shared<rt::Sprite>();
  label_ = rowText("", width_ - 36, height_);
  field_->addChild(label_);
  field_->setButtonMode(true);
  addChild(field_);
  drawField();
  field_->addEventListener(rt::events::kClick, rt::Listener::of(this, &DropDownList::onFieldClick));
}

void DropDownList::drawField() {
  auto& g = field_->graphics();
  g.clear();
  g.lineStyle(2, kLineColour);
  g.beginFill(0xFFFFFF);
  g.drawRoundRect(0, 0, width_, height_, 12);
  g.endFill();
  // The arrow that says the field opens.
  g.lineStyle(-1);
  g.beginFill(kTextColour);
  const double cx = width_ - 18, cy = height_ / 2;
  g.moveTo(cx - 8, cy - 4);
  g.lineTo(cx + 8, cy - 4);
  g.lineTo(cx, cy + 6);
  g.endFill();
  label_->setText(selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)] : "");
}

void DropDownList::setItems(std::vector<std::string> labels) {
  // Open rows carry indexes into the old labels, so they go before the labels are replaced.
  close();
  items_ = std::move(labels);
  selected_ = items_.empty() ? -1 : 0;
  firstRow_ = 0;
  drawField();
}

void DropDownList::setSelectedIndex(int index) {
  // An index out of range leaves the selection as it was; -1 clears it.
  if (index < -1 || index >= static_cast<int>(items_.size())) return;
  selected_ = index;
  drawField();
}

std::optional<std::string> DropDownList::selectedItem() const {
  if (selected_ < 0) return std::nullopt;
  return items_[static_cast<std::size_t>(selected_)];
}

void DropDownList::onFieldClick(rt::Event&) {
  if (isOpen()) close();
  else open();
}

void DropDownList::open() {
  if (items_.empty() || isOpen()) return;
  if (auto other = std::dynamic_pointer_cast<DropDownList>(openList().lock())) other->close();
  openList() = self();
  // Start on the page that holds the selection.
  firstRow_ = std::max(0, std::min(selected_, static_cast<int>(items_.size()) - kPageRows));
  rows_ = std::make_shared<rt::Sprite>();
  addChild(rows_);
  drawRows();
  // Below the field, or above it where the stage ends first.
  const double bottom = localToGlobal({0, height_ + rows_->height()}).y;
  rows_->setY(stage() && bottom > stage()->stageHeight() ? -rows_->height() : height_);
  // Over everything else of the panel its box lies on.
  if (auto* box = parent())
    if (auto* panel = box->parent()) panel->addChild(box->self());
}

void DropDownList::close() {
  if (!rows_) return;
  removeChild(rows_.get());
  rows_.reset();
}

void DropDownList::pick(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  close();
  selected_ = index;
  drawField();
  // Called last, so the callback sees the list closed and the new selection in place. Picking the
  // row that is already selected calls it as well.
  if (onChange) onChange();
}

void DropDownList::drawRows() {
  rows_->removeChildren();
  const int count = static_cast<int>(items_.size());
  const bool paged = count > kPageRows;
  double y = 0;
  auto addRow = [&](const std::string& text, uint32_t colour, std::function<void()> act, bool centred) {
    auto row = std::make_shared<rt::Sprite>();
    row->setY(y);
    auto& g = row->graphics();
    g.lineStyle(1, kLineColour);
    g.beginFill(colour);
    g.drawRect(0, 0, width_, kRowHeight);
    g.endFill();
    row->addChild(rowText(text, width_, kRowHeight, centred));
    row->setButtonMode(true);
    row->addEventListener(rt::events::kClick,
                          rt::Listener::keyed(row.get(), "row", [act = std::move(act)](rt::Event& e) {
                            // Keeps the click from bubbling on to the list, its box and the panel.
                            e.stopPropagation();
                            act();
                          }));
    rows_->addChild(row);
    y += kRowHeight;
  };
  if (paged)
    addRow("▲", kArrowRowColour, [this] {
      // From first row 12 the arrow goes to 4 and then to 0.
      firstRow_ = std::max(0, firstRow_ - kPageRows);
      drawRows();
    }, true);
  const int last = std::min(count, firstRow_ + kPageRows);
  for (int k = firstRow_; k < last; ++k)
    addRow(items_[static_cast<std::size_t>(k)], k == selected_ ? kSelectedRowColour : kRowColour, [this, k] { pick(k); },
           false);
  if (paged)
    addRow("▼", kArrowRowColour, [this, count] {
      // Stops at the last full page: with 20 items the first row goes 0, 8, 12. A paged sheet thus
      // has 8 items between its arrows on every page, and the side chosen in open() still fits.
      firstRow_ = std::min(std::max(0, count - kPageRows), firstRow_ + kPageRows);
      drawRows();
    }, true);
}
