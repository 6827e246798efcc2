#pragma once
// Base of the four fact tables. Every child of `tileList_mc` is a tile named "kj_" + first operand
// + second operand + "_" + play order (an operand of 10 is "a"); tapping a tile chooses it: it
// lights up (frame 3), the tip bubble shows its fact and its words are spoken. "zd_btn" plays the
// tiles by themselves in play order, each when the previous one's words have ended, and the
// table falls back to manual play after the last. "sound_btn" plays the table's song.
//
// A subclass queues its art, song and words (AbstractAdd), writes the tiles' facts
// (AbstractShowText, usually through writeFacts) and names the words of a fact (tileWords).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"

class SoundMerge;
class SoundUnit;

class AbstractKouJue : public AbstractGUI {
 public:
  struct Tile {
    int a = 0, b = 0, order = 0;
  };
  // The numbers a tile's name carries; false for a name that is no tile's.
  static bool parseTile(const std::string& name, Tile& out);

  explicit AbstractKouJue(std::shared_ptr<rt::DisplayObject> lastUI);
  ~AbstractKouJue() override;

  bool automatic() const { return automatic_; }
  int playOrder() const { return order_; }
  const std::shared_ptr<rt::MovieClip>& chosen() const { return chosen_; }
  const std::vector<std::string>& spokenWords() const { return words_; }
  const std::shared_ptr<SoundMerge>& tileSpeech() const { return speech_; }
  const std::shared_ptr<SoundUnit>& song() const { return song_; }
  // The ids of the words that speak a fact, each followed by a short pause.
  virtual std::vector<std::string> tileWords(int a, int b) const = 0;

 protected:
  void AbstractControl() override;
  void modExit(rt::Event& e) override;
  virtual void AbstractShowText() = 0;
  // The speech of the chosen tile.
  std::shared_ptr<SoundMerge> getTileSound();

  // Queues the table's art and song (the loaders' ids "@swf" and "$koujueSong"), then the word
  // files ("dengyu.mp3" as "dengyuSound") and the number words, with the loading texts given.
  void queue(const std::string& art, const std::string& artText, const std::string& song,
             const std::string& songText, const std::vector<std::string>& words, const std::vector<int>& numbers);
  // Writes "a glyph b = r" into every tile's `txt`.
  void writeFacts(const std::string& glyph, const std::function<int(int, int)>& result);
  static std::string word(int n) { return std::to_string(n) + "Sound"; }

 private:
  void onClick(rt::Event& e);
  void onOver(rt::Event& e);
  void onOut(rt::Event& e);
  void onTipShow(rt::Event& e);
  std::shared_ptr<rt::MovieClip> tileOf(rt::Event& e) const;
  std::shared_ptr<rt::MovieClip> tileAt(int order) const;
  void choose(const std::shared_ptr<rt::MovieClip>& tile);
  void onSpeechEnd();
  void turnTile(const std::shared_ptr<rt::MovieClip>& tile, int frame);
  void showFact(const std::shared_ptr<rt::MovieClip>& tile);
  void setAutomatic(bool on);
  void stopSounds();

  std::shared_ptr<rt::MovieClip> tiles_, tip_, playMode_, chosen_;
  std::shared_ptr<SoundMerge> speech_;
  std::shared_ptr<SoundUnit> song_;
  std::vector<std::string> words_;
  std::map<const rt::DisplayObject*, std::string> facts_;  // each tile's fact text
  bool automatic_ = false;
  int order_ = 0;
};
