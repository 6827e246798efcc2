#pragma once
// The editor's note line: the text field "tip" of the panel given by the latest init.
#include <memory>
#include <string>

#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

class MessageBar {
 public:
  static MessageBar& getInstance() {
    static MessageBar instance;
    return instance;
  }
  MessageBar(const MessageBar&) = delete;
  MessageBar& operator=(const MessageBar&) = delete;

  void init(const std::shared_ptr<rt::MovieClip>& panel) { _parent = panel; }
  void setNote(const std::string& text = "") {
    if (auto panel = _parent.lock())
      if (auto tip = panel->getChild<rt::TextField>("tip")) tip->setText(text);
  }

 private:
  MessageBar() = default;
  std::weak_ptr<rt::MovieClip> _parent;
};
