#pragma once
// Sample practices on the practice templates: each test writes its practice art (compiled from a
// small source) and silent sounds into a scratch package, builds a practice of the template with
// the course data of the case, and plays it headless on the virtual clock.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "maths_base/maths_fixture.hpp"
#include "rt/audio/sound.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace tpl {

// A silent mono 8 kHz 16-bit WAV of the given length (the sound loader reads WAV and MP3 alike).
inline std::vector<std::uint8_t> silentWav(int ms) {
  const uint32_t samples = 8 * static_cast<uint32_t>(ms);
  const uint32_t data = samples * 2;
  std::vector<uint8_t> wav(44 + data, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    wav[at] = static_cast<uint8_t>(v);
    wav[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(wav.data(), "RIFF", 4);
  put32(4, 36 + data);
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, 8000);
  put32(28, 16000);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(wav.data() + 36, "data", 4);
  put32(40, data);
  return wav;
}

// ---- art sources ------------------------------------------------------------------------------

inline std::string button(const std::string& name, int x, int y, const std::string& label = "") {
  return "<button name=\"" + name + "\" style=\"blue\" label=\"" + (label.empty() ? name : label) + "\" w=\"120\" h=\"90\" size=\"24\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
inline std::string text(const std::string& name, int x, int y, int w = 600) {
  return "<text name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" +
         std::to_string(w) + "\" h=\"50\" size=\"28\"></text>";
}
inline std::string place(const std::string& symbol, const std::string& name, int x, int y) {
  return "<place symbol=\"" + symbol + "\" name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\"/>";
}
// A clip of the given frames, each frame's content as written.
inline std::string clip(const std::string& name, const std::vector<std::string>& frames, int x = 0, int y = 0) {
  std::string s = "<clip name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">";
  for (const auto& f : frames) s += "<frame>" + f + "<stop/></frame>";
  return s + "</clip>";
}
// An effect clip symbol whose every frame also holds `inner` (buttons or cards inside the effect).
inline std::string effectSymbol(const std::string& symbol, const std::string& inner) {
  return "<symbol name=\"" + symbol + "\">" +                                                      //
         "<frame n=\"1\" label=\"normal\">" + inner + "</frame>" +                                 //
         "<frame n=\"2\" label=\"right\">" + inner + "<place symbol=\"Fx_Tick\" name=\"tick\"/></frame>" +
         "<frame n=\"6\" label=\"rightOver\">" + inner + "<place symbol=\"Fx_Tick\" name=\"tick\"/><stop/></frame>" +
         "<frame n=\"7\" label=\"wrong\">" + inner + "<place symbol=\"Fx_Cross\" name=\"cross\"/></frame>" +
         "<frame n=\"11\" label=\"wrongOver\">" + inner + "<place symbol=\"Fx_Cross\" name=\"cross\"/><stop/></frame>" +
         "</symbol>";
}
// A practice art: the shared libraries, extra symbols, then the main content with `tip_txt`,
// `exit_btn` and (unless `withEffect` is off) the effect clip `effect`.
inline std::string practiceArt(const std::string& content, const std::string& symbols = "", bool withEffect = true) {
  return "<bundle fps=\"24\"><include lib=\"common/buttons\"/><include lib=\"common/effects\"/>" + symbols +
         "<main><frame>" + text("tip_txt", 40, 20, 900) + place("Btn_Exit", "exit_btn", 1180, 20) +
         (withEffect ? place("Fx_RightWrong", "effect", 640, 700) : "") + content + "<stop/></frame></main></bundle>";
}

// ---- the sample practice ---------------------------------------------------------------------

// What a course supplies to a template.
struct CourseData {
  std::string art;                  // art source text
  std::vector<std::string> sounds;  // prompt sound ids to queue ("$tipSound", "1Sound", ...)
  std::string tipText;
  std::vector<std::string> tipTexts;
  int numMax = 0;
  std::vector<std::vector<int>> nums;
  std::vector<int> spokenNums;  // AbstractPT6: the course's numbers
  bool numberWords = false;     // queue the number words "1Sound" to "10Sound" and "20Sound"
};

// Where a prompt id's sound lives in the scratch package.
inline std::string promptAddress(const std::string& id) {
  std::string file;
  for (char c : id)
    if (c != '$') file += c;
  return "/appapk/sxmodule/sample/" + file + ".mp3";
}

// Inspection of what every sample shows its test.
class SampleView {
 public:
  virtual ~SampleView() = default;
  virtual std::shared_ptr<rt::Sound> roundPrompt() const = 0;   // the sound kept as this round's prompt
  virtual std::shared_ptr<rt::Sound> loaded(const std::string& id) const = 0;
  virtual bool speaking() const = 0;                             // a spoken prompt is set for this round
  virtual std::size_t spokenSoundsDone() const = 0;              // sounds of the spoken prompt played so far
};

template <class T>
class Sample : public T, public SampleView {
 public:
  Sample(CourseData d, std::string artAddress) : data_(std::move(d)), art_(std::move(artAddress)) {}
  std::shared_ptr<rt::Sound> roundPrompt() const override { return this->_tipSound ? this->_tipSound->sound() : nullptr; }
  std::shared_ptr<rt::Sound> loaded(const std::string& id) const override {
    return this->_loader ? this->_loader->getSound(id) : nullptr;
  }
  bool speaking() const override { return this->_tipSound_M != nullptr; }
  std::size_t spokenSoundsDone() const override { return this->_tipSound_M ? this->_tipSound_M->currentIndex() : 0; }

  std::string tipText() override { return data_.tipText; }
  std::vector<std::string> tipTexts() override { return data_.tipTexts; }
  int numMax() override { return data_.numMax; }
  std::vector<std::vector<int>> nums() override { return data_.nums; }

 protected:
  void AbstractAdd() override {
    this->queue(art_, Mark::UI_ID, "正在加载练习一界面..");
    for (const auto& id : data_.sounds) this->queue(promptAddress(id), id, "正在加载声音..");
    if (data_.numberWords)
      for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20})
        this->queue(PracticeTemplate::numberWordUrl(n), PracticeTemplate::numberWordId(n), "正在加载声音..");
    T::AbstractAdd();
  }

  CourseData data_;
  std::string art_;
};

class TemplateTest : public mbase::MathsTest {
 protected:
  void SetUp() override {
    MathsTest::SetUp();
    Mark::PNAME_LIB = "/appapk/lib";
    GlobalData::localModule = "/appapk/sxmodule";
    const auto feedback = silentWav(200);
    for (int k = 0; k < 4; ++k) {
      addArt("lib/mp3/right" + std::to_string(k) + ".mp3", feedback);
      addArt("lib/mp3/wrong" + std::to_string(k) + ".mp3", feedback);
    }
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}) addArt("lib/mp3/" + std::to_string(n) + ".mp3", silentWav(300));
    for (const char* id : {"$tipSound", "$tip1Sound", "$tip2Sound", "$tipSound1", "$tipSound2", "$tipSound3", "$tipSound4",
                           "$tipSound5", "1Sound", "2Sound", "3Sound", "4Sound"})
      addArt(promptAddress(id).substr(std::strlen("/appapk/")), silentWav(3000));
  }

  // Builds a sample practice (Sample<Template> or a class derived from it) over the course data
  // and waits until it shows.
  template <class S>
  std::shared_ptr<S> open(const CourseData& d) {
    static int serial = 0;
    auto art = addArt("sxmodule/sample/practice" + std::to_string(++serial) + ".art", mbase::bundleBytes(d.art));
    auto p = rt::make<S>(d, art);
    results_.clear();
    p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event& e) {
      if (auto* u = dynamic_cast<UIEvent*>(&e)) results_.push_back(std::any_cast<PracticeResult>(u->data));
    }));
    EXPECT_TRUE(pumpUntil([&] { return p->isBuilt(); })) << "the sample practice did not load";
    return p;
  }

  // Plays frames until the round moves on (or the play completes).
  void finishRound(AbstractPractice& p) {
    const unsigned round = p.currentRound();
    const std::size_t done = results_.size();
    for (int k = 0; k < 400 && p.currentRound() == round && results_.size() == done; ++k) loop.advanceFrames(1);
    ASSERT_TRUE(p.currentRound() != round || results_.size() != done) << "the round never ended";
  }

  static void click(const rt::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kClick);
    target->dispatchEvent(e);
  }
  template <class T = rt::DisplayObject>
  static std::shared_ptr<T> find(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    if (!in) return nullptr;
    for (const auto& c : in->children()) {
      if (c->name() == name)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
      if (auto sub = find<T>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return sub;
    }
    return nullptr;
  }
  static std::string tipOf(const std::shared_ptr<rt::DisplayObjectContainer>& ui) {
    auto t = find<rt::TextField>(ui, "tip_txt");
    return t ? t->text() : "<no tip_txt>";
  }

  std::vector<PracticeResult> results_;
};

}  // namespace tpl
