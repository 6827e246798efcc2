#pragma once
// What the scene-choice and prompt-pair practices of the small class share: four rounds, their
// prompts (one fixed prompt heard once a play, or prompts tied to the round and stopped with it),
// the answer buttons they judge by, and the frame hooks they hang on the art themselves.
//
// Hooks hung with `hook` are not booked by the base: they stay until `removeCode`, which runs
// after the last round's answer has been judged, on exit and on the global close.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/common/CountingPractice.hpp"
#include "rt/display/text_field.hpp"

namespace courses {

class ChoicePractice : public CountingPractice {
 public:
  struct Prompt {
    std::string file;  // below the course's prompt folder, "tip1_2.mp3"
    std::string id;    // loader id, "$tip2Sound"
    std::string text;
  };

  // The number of own frame hooks on the art now (for tests).
  std::size_t ownHooks() const { return hooks_.size(); }

 protected:
  // `remoteArt`: the art comes from the remote module root whatever the current one is.
  ChoicePractice(unsigned course, char slot, std::vector<Prompt> prompts, bool remoteArt = false);
  // One fixed prompt: tip<slot>.mp3 as "$tipSound".
  ChoicePractice(unsigned course, char slot, std::string prompt, bool remoteArt = false);

  // Queues the art, then the prompts in their order, then the base's feedback sounds.
  void AbstractAdd() override;
  void removeCode() override { dropHooks(); }

  // Four rounds; the round prompts cycle through the prompts into four entries in `_tipTexts` and
  // `_tipSounds` ([first, second, first, second] for two), `_indexs` = [0, 1, 2, 3], `tip_txt`
  // emptied.
  void startRoundPrompts();
  // Shows prompt entry `p` and plays it as the round's prompt sound, which the base stops when the
  // round ends. `play` false: the sound is set but waits.
  void ask(std::size_t p, bool play = true);
  void ask(std::size_t p, const std::shared_ptr<rt::TextField>& field, bool play);

  // Scenes tied to prompts: takes one position out of `_frames`, `_tipTexts` and `_tipSounds`
  // together, shows and plays that prompt, and returns the frame (0 when none is left).
  int askTied();
  // Draws this round's prompt position into `_index` and asks it.
  void askNext(bool play = true);
  // 1 for a click on `first` (the first prompt's answer), 2 on `second`, 0 on anything else.
  static int pairChoice(rt::Event& e, const std::string& first, const std::string& second);
  // Whether answer 1 or 2 answers the round's prompt: the even positions ask the first prompt.
  bool fits(int answer) const { return (answer == 1) == (_index % 2 == 0); }

  // +1 for a click on `rightBtn`, -1 on `wrongBtn`, 0 on anything else.
  static int choiceOf(rt::Event& e);
  static rt::DisplayObject* targetOf(rt::Event& e);
  // The clip holding the clicked element (the effect clip around an answer button).
  static std::shared_ptr<rt::MovieClip> holderOf(rt::Event& e);
  static std::shared_ptr<rt::MovieClip> child(const std::shared_ptr<rt::MovieClip>& in, const std::string& name);
  // A uniform frame draw round(random x (last - first) + first): the middle ones twice as likely
  // as the two ends.
  static int drawBetween(int first, int last);

  // right or wrong on `effect`; after the last round's answer the own hooks go.
  void judge(bool isRight, const std::shared_ptr<rt::MovieClip>& effect);
  // A hook of the practice's own on `frame` (from 1) of `clip`.
  void hook(const std::shared_ptr<rt::MovieClip>& clip, int frame, std::function<void()> run);
  void dropHooks();

  const std::vector<Prompt> prompts_;
  const bool remoteArt_;

 private:
  struct Hook {
    std::weak_ptr<rt::MovieClip> clip;
    int index;
  };
  std::vector<Hook> hooks_;
};

}  // namespace courses
