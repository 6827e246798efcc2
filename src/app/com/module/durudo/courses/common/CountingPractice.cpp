/*
 * Queues a practice's art and its one prompt, then shows and speaks that prompt under the same
 * loader id, so queueArt has to run and the loading finish before showPrompt can play anything.
 * The helpers read numbers out of instance names and draw list positions.
 */
#include "com/module/durudo/courses/common/CountingPractice.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/text_field.hpp"

namespace courses {

CountingPractice::CountingPractice(unsigned course, char slot, std::string prompt)
    : course_(course), slot_(slot), prompt_(std::move(prompt)) {}

void CountingPractice::queueArt() {
  const std::string stem = std::string("practice") + slot_;
  _loader->add(stageArt(course_, stem), ResourceLoader::options(Mark::UI_ID), practiceInfo(slot_));
  _loader->add(promptSound(course_, "tip" + std::to_string(slot_ - 'A' + 1) + ".mp3"),
               ResourceLoader::options("$tipSound"), kPromptInfo);
}

void CountingPractice::showPrompt() {
  if (auto tip = _ui->getChild<rt::TextField>("tip_txt")) tip->setText(prompt_);
  if (auto sound = _loader ? _loader->getSound("$tipSound") : nullptr) {
    opening_ = std::make_shared<SoundUnit>(std::move(sound));
    opening_->play();
  }
}

std::shared_ptr<rt::MovieClip> CountingPractice::clip(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

// At most three digits are accepted, which keeps the conversion in range: "t10" gives 10, while
// "t1234" gives 0. A name such as "s0" also gives 0, so zero cannot serve as a real number.
unsigned CountingPractice::numberIn(const std::string& name, char prefix) {
  if (name.size() < 2 || name.size() > 4 || name[0] != prefix) return 0;
  if (!std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
  return static_cast<unsigned>(std::stoul(name.substr(1)));
}

// Rounding gives the two ends half the weight of a middle position: with three entries, a random
// value of 0.2 gives 0, 0.5 gives 1 and 0.8 gives 2. An empty list also gives 0, so `pick` needs
// at least one entry.
std::size_t CountingPractice::drawIndex(std::size_t count) {
  if (count <= 1) return 0;
  const double r = rt::Loop::current().random();
  return std::min(count - 1, static_cast<std::size_t>(std::floor(r * static_cast<double>(count - 1) + 0.5)));
}

}  // namespace courses
