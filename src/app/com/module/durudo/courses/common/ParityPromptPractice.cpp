/*
 * Looks up a practice's two prompt texts by course and slot in a table built on the first call.
 */
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"

#include <map>
#include <utility>

namespace courses {

const std::vector<std::string>& parityPrompts(unsigned course, char slot) {
  // The same sentences are spoken in art/voices/picpt_prompts.tsv.
  static const std::map<std::pair<unsigned, char>, std::vector<std::string>> prompts = {
      {{21, 'A'}, {"小朋友，点一点鱿鱼多的瓶子。", "小朋友，点一点鱿鱼少的瓶子。"}},
      {{21, 'B'}, {"小朋友，点一点鱼多的小桶。", "小朋友，点一点鱼少的小桶。"}},
      {{21, 'C'}, {"小朋友，点一点东西多的一组。", "小朋友，点一点东西少的一组。"}},
      {{28, 'A'}, {"小朋友，点一点离圆圆近的海龟。", "小朋友，点一点离圆圆远的海龟。"}},
      {{28, 'B'}, {"小朋友，点一点离小明近的玩具。", "小朋友，点一点离小明远的玩具。"}},
      {{28, 'C'}, {"小朋友，点一点离小猴近的小汽车。", "小朋友，点一点离小猴远的小汽车。"}},
  };
  // Static because the result is returned by reference: a local empty list would be gone once the
  // function returns.
  static const std::vector<std::string> none;
  const auto it = prompts.find({course, slot});
  return it == prompts.end() ? none : it->second;
}

}  // namespace courses
