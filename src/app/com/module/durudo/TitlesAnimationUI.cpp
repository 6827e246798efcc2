/*
 * Puts one art file in the loader's queue under Mark::UI_ID and leaves everything after that to
 * the base class.
 */
#include "com/module/durudo/TitlesAnimationUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"

TitlesAnimationUI::TitlesAnimationUI() = default;
TitlesAnimationUI::~TitlesAnimationUI() = default;

void TitlesAnimationUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/titlesAnimation.art",
               {.id = Mark::UI_ID, .type = "", .preventCache = false, .context = {}}, "正在加载片头动画..");
}
