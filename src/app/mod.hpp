#pragma once
// The maths module root. The hub's main button makes it, listens on it for "0x0001" (leave the
// module) and adds it to the root container. Once on the stage it sets the display handles and the
// asset roots, logs in to the maths service ("sxlogin") and starts ModuleStart.
#include <any>
#include <memory>
#include <string>

#include "rt/core/guard.hpp"
#include "rt/display/movie_clip.hpp"

class ResourceLoader;
class ModuleStart;

class mod : public rt::MovieClip, public rt::TwoPhase {
 public:
  // The profile values the root keeps once it is on the stage; nothing reads them further.
  struct Info {
    std::string UserAccount, UserOpenID, Url_Face, UserBbName;
    int UserSex = 0;
  };

  mod();
  ~mod() override;

  void setInfo(std::any obj) { info_ = std::move(obj); }
  const std::any& info() const { return info_; }
  const std::shared_ptr<ModuleStart>& moduleStart() const { return start_; }

 protected:
  void postConstruct() override;

 private:
  void onAddedToStage(rt::Event& e);
  void onLoggedIn();

  std::any info_;
  std::shared_ptr<ResourceLoader> loader_;
  std::shared_ptr<ModuleStart> start_;
  rt::Guard guard_;
};
