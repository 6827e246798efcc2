#pragma once
// The practices that speak a number for the child to find: in one scene (FindNumberPractice, on
// AbstractPT6) or in each of four scenes, every scene with its own numbers (SceneNumberPractice,
// on AbstractPT18). A course gives its numbers, the words it speaks them with and the two halves
// of its prompt, the text before the number and the text after it.
//
// Loads: the practice screen, the prompt halves tip<k>_1.mp3 and tip<k>_2.mp3 (k = 1 to 3 for
// practices A to C) as "$tip1Sound" and "$tip2Sound", the number words in the order given.
#include <string>
#include <utility>
#include <vector>

#include "com/module/durudo/courses/practiceTemplate/AbstractPT18.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT6.hpp"

namespace courses {

struct NumberPrompt {
  unsigned course;
  char slot;                   // 'A' to 'C'
  std::vector<int> words;      // the number words to load, ascending
  std::string before, after;  // the prompt around the number
};

// One item of a practice's load queue.
struct QueuedFile {
  std::string url, id, info;
};
// What a number practice loads before the feedback sounds: screen, prompt halves, number words.
std::vector<QueuedFile> numberPracticeFiles(const NumberPrompt& prompt);

class FindNumberPractice : public AbstractPT6 {
 public:
  const NumberPrompt& prompt() const { return prompt_; }
  const std::vector<int>& numbers() const { return numbers_; }

 protected:
  FindNumberPractice(NumberPrompt prompt, std::vector<int> numbers)
      : prompt_(std::move(prompt)), numbers_(std::move(numbers)) {}

  void AbstractAdd() override;
  // Every play asks from the full list again.
  void AbstractPracticeInit() override;

 private:
  const NumberPrompt prompt_;
  const std::vector<int> numbers_;
};

class SceneNumberPractice : public AbstractPT18 {
 public:
  const NumberPrompt& prompt() const { return prompt_; }
  std::vector<std::string> tipTexts() override { return {prompt_.before, prompt_.after}; }
  std::vector<std::vector<int>> nums() override { return numbers_; }

 protected:
  SceneNumberPractice(NumberPrompt prompt, std::vector<std::vector<int>> numbers)
      : prompt_(std::move(prompt)), numbers_(std::move(numbers)) {}

  void AbstractAdd() override;

 private:
  const NumberPrompt prompt_;
  const std::vector<std::vector<int>> numbers_;
};

}  // namespace courses
