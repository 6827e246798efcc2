#pragma once
// What the practice templates share on top of the practice base: the course's getters, draws
// without repetition, prompt sounds, spoken numbers and lookups of the practice art.
//
// A course practice on a template is built with no arguments and overrides:
//   - AbstractAdd: queue (queue(url, id, info)) the practice art as "@swf" and the prompt sounds
//     under the ids its template reads (each template's header lists them), then call
//     AbstractPractice::AbstractAdd last;
//   - the getter its template asks for: tipText, tipTexts, numMax or nums.
// Everything else (rounds, draws, judging, the effect clip) is the template's. A course that
// overrides practiceClear calls PracticeTemplate::practiceClear too.
//
// Shared art instances of the practice art: `tip_txt` (prompt text), `mc` (the scene: one frame
// per scene), `effect` (effect clip with "normal", "right".."rightOver", "wrong".."wrongOver"),
// `exit_btn` (handled by the base; never an answer).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/module/durudo/AbstractPractice.hpp"
#include "rt/display/movie_clip.hpp"

class PracticeTemplate : public AbstractPractice {
 public:
  // The loader ids of the number words: "1Sound" to "10Sound" and "20Sound".
  static std::string numberWordId(int n) { return std::to_string(n) + "Sound"; }
  // The words that speak n: one word for 1 to 10 and 20, else "10Sound" and the units' word (so
  // numbers above 20 sound like teens, and 30 names a "0Sound" no library has: keep to 1-20).
  static std::vector<std::string> numberWordIds(int n);
  // Where a course queues its number words from (the shared library of sounds).
  static std::string numberWordUrl(int n);

  // What the course supplies; the templates read the one they need. Empty (0) unless overridden.
  virtual std::string tipText() { return {}; }
  virtual std::vector<std::string> tipTexts() { return {}; }
  virtual int numMax() { return 0; }
  virtual std::vector<std::vector<int>> nums() { return {}; }

 protected:
  // Queues one item of the course's resources under its loader id (AbstractAdd).
  void queue(const std::string& url, const std::string& id, const std::string& info);

  // A draw position over n entries left: round(random x (n - 1)); the middle ones come more often.
  static std::size_t drawPosition(std::size_t n);
  // Removes and returns the entry at `at`.
  template <class T>
  static T takeAt(std::vector<T>& list, std::size_t at) {
    T v = std::move(list.at(at));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return v;
  }
  // 1, 2, ..., n (scene frames) and 0, 1, ..., n - 1 (prompt indexes).
  static std::vector<int> oneTo(int n);
  static std::vector<int> zeroTo(int n);

  // The scene `mc` goes to a frame drawn without repetition from _frames; returns the frame. The
  // draw position stays in _index until a prompt is drawn.
  int drawScene();
  // A prompt index drawn without repetition from _indexs, kept in _index.
  int drawPrompt();
  // Frame-bound draw: one position over _frames and _indexs together, so frame k comes with
  // prompt k; the scene goes to the frame, _index becomes the prompt index.
  int drawSceneWithPrompt();

  // Named children of the practice art and of the scene.
  std::shared_ptr<rt::MovieClip> artClip(const std::string& name) const;
  std::shared_ptr<rt::MovieClip> scene() const { return artClip("mc"); }
  std::shared_ptr<rt::MovieClip> sceneClip(const std::string& name) const;
  void setTip(const std::string& text);

  // A new unit over the loaded sound of that id; none when nothing was loaded under it.
  std::shared_ptr<SoundUnit> promptSound(const std::string& id) const;
  // The prompt of this round: kept in _tipSound, so the base cuts it off when the round ends.
  void playRoundPrompt(const std::shared_ptr<SoundUnit>& sound);
  // A prompt that stays for the whole play: shows `text`, plays `soundId` once, never cut off.
  void showFixedPrompt(const std::string& text, const std::string& soundId);
  // Speaks "$tip1Sound", n in number words, "$tip2Sound" with 40 ms after each, as the round's
  // spoken prompt (_tipSound_M).
  void speakNumberPrompt(int n);

  // The round prompts by prompt index: texts and sounds (by loader id) in parallel, the indexes
  // 0 to n - 1 in _indexs.
  void setPrompts(const std::vector<std::string>& texts, const std::vector<std::string>& soundIds);
  // Two prompts asked twice each: prompt indexes 0-3, the even ones the first text and
  // "$tip1Sound", the odd ones the second text and "$tip2Sound"; `tip_txt` empty.
  void setTwoPrompts();
  // Draws a prompt index (or takes _index as it is, when `draw` is off) and shows and plays it.
  void askPrompt(bool draw = true);
  // Two-prompt judging: `btn1` is right for an even prompt index, `btn2` for an odd one; none for
  // any other element.
  static std::optional<bool> judgeByParity(const rt::DisplayObject* d, unsigned promptIndex);

  // The clicked element of a click event, and whether it is a button of the art.
  static rt::DisplayObject* clicked(rt::Event& e);
  static bool isButton(const rt::DisplayObject* d);
  // The parent of an element as an effect clip (the two-effect templates), or none.
  static std::shared_ptr<rt::MovieClip> parentClip(const rt::DisplayObject* d);
  // A button named "btn" + n: true when n is `number`, false for any other "btn..." name, none
  // for elements whose name does not begin with "btn".
  static std::optional<bool> judgeNumberButton(const rt::DisplayObject* d, int number);

  // Stops the fixed prompt; templates call it from practiceClear.
  void practiceClear() override;

 private:
  std::shared_ptr<SoundUnit> fixedPrompt_;
};
