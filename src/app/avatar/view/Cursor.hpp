#pragma once
// The pointer shape over the crop frame. The frame itself asks the host for the hand (button
// mode); this picture follows the pointer and stays empty, as no shape pictures are packed.
#include <memory>
#include <string>

#include "rt/display/display_object.hpp"

class Cursor : public rt::Bitmap {
 public:
  static constexpr const char* MOVE = "move";
  static constexpr const char* RESIZE = "resize";
  static const std::shared_ptr<Cursor>& getInstance() {
    static const std::shared_ptr<Cursor> instance(new Cursor());
    return instance;
  }
  // "move", "resize", or "" for the system's automatic shape.
  void show(const std::string& kind = "") { kind_ = kind; }
  const std::string& shown() const { return kind_; }

 private:
  Cursor() { setVisible(true); }
  std::string kind_;
};
