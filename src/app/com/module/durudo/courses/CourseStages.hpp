#pragma once
// What the authored courses share: the addresses of a course's files, and the stage classes that
// only show art (opening and closing animation, teaching), made per course from its number.
//
// Every address is read from Mark when the stage is built, so a stage follows the module root its
// caller chose (the course flow switches to the remote root before each stage).
#include <string>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"

namespace courses {

// The stage's art bundle: <module root>/courses/course<N>/<stem>.art.
std::string stageArt(unsigned course, const std::string& stem);
// The lesson paragraphs: <library root>/swf/courses/course<N>/d.art.
std::string paragraphArt(unsigned course);
// A spoken prompt: <library root>/mp3/courses/course<N>/<file>.
std::string promptSound(unsigned course, const std::string& file);
// A number word: <library root>/mp3/<n>.mp3.
std::string numberSound(unsigned n);

// The loading texts of the stages.
inline constexpr const char* kAnimationInfo = "正在加载动画资源..";
inline constexpr const char* kTeachingInfo = "正在加载学习界面..";
inline constexpr const char* kParagraphInfo = "正在加载学习段落..";
inline constexpr const char* kPromptInfo = "正在加载提示音..";
inline constexpr const char* kSoundInfo = "正在加载音效..";
// The loading text of practice A, B or C ('A' to 'C').
const char* practiceInfo(char slot);

template <unsigned N>
class AnimationA : public AbstractAnimation {
 protected:
  void AbstractAdd() override { _loader->add(stageArt(N, "animationA"), ResourceLoader::options(Mark::UI_ID), kAnimationInfo); }
};

template <unsigned N>
class AnimationB : public AbstractAnimation {
 protected:
  void AbstractAdd() override { _loader->add(stageArt(N, "animationB"), ResourceLoader::options(Mark::UI_ID), kAnimationInfo); }
};

// The teaching screen, the blackboard (the base's), then the paragraphs. Course 1 loads the board
// first; its progress clip shows the board's text before the screen's.
template <unsigned N, bool BoardFirst = (N == 1)>
class Teaching : public AbstractTeaching {
 protected:
  void AbstractAdd() override {
    if (BoardFirst) AbstractTeaching::AbstractAdd();
    _loader->add(stageArt(N, "teaching"), ResourceLoader::options(Mark::UI_ID), kTeachingInfo);
    if (!BoardFirst) AbstractTeaching::AbstractAdd();
    _loader->add(paragraphArt(N), ResourceLoader::options(std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex)),
                 kParagraphInfo);
  }
};

}  // namespace courses
