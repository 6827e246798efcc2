#pragma once
// The avatar editor's host: loads the editor's art once a run, opens the editor panel over the
// hub and closes with it, running the close callback with the avatar as it then is. It reports
// "0x0002" to its opener when it closes. It does not listen for the global close, so a logout
// leaves it open (the window tracker still closes it).
#include <functional>
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/core/pixels.hpp"

class HeadCamera;

class HeadManager : public GUI {
 public:
  struct Closed {
    std::string URL;
    std::shared_ptr<const rt::PixelBuffer> BITMAP;
  };
  static constexpr const char* kArtFailed = "载入数据错误";

  HeadManager();
  ~HeadManager() override;
  void Exec(std::function<void(const Closed&)> Yes = {}) { m_YES = std::move(Yes); }
  void Init();
  void Clear() override;
  const std::shared_ptr<HeadCamera>& editor() const { return editor_; }

 private:
  void showEditor();
  void onEditorClosed(rt::Event&);

  std::function<void(const Closed&)> m_YES;
  std::shared_ptr<HeadCamera> editor_;
  bool closed_ = false;
};
