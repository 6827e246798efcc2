#pragma once
// The sample course of the engine's tests and benchmark: the package copied once per process with
// the fixture art (tests/engine/fixture) compiled into its "fixture/" folder, and a creator whose
// stages load it. Not a shipped course: the authored courses come with their own creators.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "rt/art/bundle_format.hpp"
#include "artsrc/source_compiler.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace enginetest {

namespace fs = std::filesystem;

inline rt::net::ItemOptions item(const std::string& id) {
  rt::net::ItemOptions o;
  o.id = id;
  return o;
}

// The built package with the sample course's bundles beside it, made once per test process.
class SamplePackage {
 public:
  static const fs::path& dir() {
    static SamplePackage p;
    return p.package_;
  }
  ~SamplePackage() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  SamplePackage() {
    root_ = fs::temp_directory_path() / ("engine-pkg-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    package_ = root_ / "package";
    fs::copy(fs::path(TEST_BINARY_DIR) / "package", package_, fs::copy_options::recursive);
    fs::create_directories(package_ / "fixture");
    artsrc::CompileOptions o;
    o.libDir = std::string(TEST_SOURCE_DIR) + "/art/lib";
    o.rootDir = std::string(TEST_SOURCE_DIR) + "/art";
    for (const char* name : {"animation", "teaching", "paragraph", "practice"}) {
      const fs::path src = fs::path(TEST_SOURCE_DIR) / "tests/engine/fixture" / (std::string(name) + ".xml");
      std::ifstream in(src);
      std::stringstream text;
      text << in.rdbuf();
      auto r = artsrc::compileSourceText(text.str(), src, o);
      if (!r.ok) throw std::runtime_error("fixture art: " + r.error);
      const auto bytes = rt::art::encodeBundle(r.data);
      std::ofstream out(package_ / "fixture" / (std::string(name) + ".art"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  fs::path root_, package_;
};

class SampleAnimation : public AbstractAnimation {
 protected:
  void AbstractAdd() override { _loader->add("/appapk/fixture/animation.art", item(Mark::UI_ID), "正在加载动画资源.."); }
};

class SampleTeaching : public AbstractTeaching {
 protected:
  void AbstractAdd() override {
    AbstractTeaching::AbstractAdd();
    _loader->add("/appapk/fixture/teaching.art", item(Mark::UI_ID), "正在加载学习界面..");
    _loader->add("/appapk/fixture/paragraph.art", item(std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex)),
                 "正在加载学习段落..");
  }
};

// A practice of `rounds` rounds: "right_btn" is the right answer, "wrong_btn" a wrong one, and
// anything else no answer. It counts its hooks.
class SamplePractice : public AbstractPractice {
 public:
  explicit SamplePractice(unsigned rounds = 4, std::optional<std::string> rightUrl = std::nullopt)
      : rounds_(rounds), rightUrl_(std::move(rightUrl)) {}

  int inits = 0, starts = 0, clears = 0, removes = 0, clicks = 0;
  std::vector<unsigned> shownScores;
  std::shared_ptr<rt::MovieClip> effect() const { return effect_; }
  // Effect clips registered per round instead of once (the hook must stay single).
  bool registerEveryRound = false;
  // Answers with no effect clip at all.
  bool noEffect = false;

 protected:
  std::optional<std::string> getRightSoundURL() override { return rightUrl_; }
  void AbstractAdd() override {
    _loader->add("/appapk/fixture/practice.art", item(Mark::UI_ID), "正在加载练习一界面..");
    AbstractPractice::AbstractAdd();
  }
  void AbstractPracticeInit() override {
    ++inits;
    _totalRoundNum = rounds_;
    effect_ = _ui->getChild<rt::MovieClip>("effect_mc");
    addScriptToEffect(effect_);
  }
  void AbstractPracticeStart() override {
    ++starts;
    if (registerEveryRound) addScriptToEffect(effect_);
    if (auto t = _ui->getChild<rt::TextField>("tip_txt")) t->setText("第" + std::to_string(_currentRoundNum) + "题");
  }
  void AbstractClickEvent(rt::Event& e) override {
    ++clicks;
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    const auto effect = noEffect ? nullptr : effect_;
    if (target->name() == "right_btn") right(effect);
    else if (target->name() == "wrong_btn") wrong(effect);
  }
  void showTime(unsigned score) override { shownScores.push_back(score); }
  void practiceClear() override { ++clears; }
  void removeCode() override { ++removes; }

 private:
  unsigned rounds_;
  std::optional<std::string> rightUrl_;
  std::shared_ptr<rt::MovieClip> effect_;
};

class SampleCreator : public ICreator {
 public:
  std::shared_ptr<AbstractAnimation> createAnimationA() override { return rt::make<SampleAnimation>(); }
  std::shared_ptr<AbstractAnimation> createAnimationB() override { return rt::make<SampleAnimation>(); }
  std::shared_ptr<AbstractTeaching> createTeaching() override { return rt::make<SampleTeaching>(); }
  std::shared_ptr<AbstractPractice> createPracticeA() override { return rt::make<SamplePractice>(); }
  std::shared_ptr<AbstractPractice> createPracticeB() override { return rt::make<SamplePractice>(5); }
  std::shared_ptr<AbstractPractice> createPracticeC() override { return rt::make<SamplePractice>(10); }
};

}  // namespace enginetest
