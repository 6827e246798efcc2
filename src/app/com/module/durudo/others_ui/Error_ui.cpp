/*
 * Shows a fixed failure message in the popup's art and leaves through exit() when the close button
 * is clicked; a text field or button absent from the art is simply passed over.
 */
#include "com/module/durudo/others_ui/Error_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/display/text_field.hpp"

void Error_ui::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/others_ui/error.art", ResourceLoader::options(Mark::UI_ID), "正在读取错误信息..");
}

void Error_ui::AbstractIndeControl() {
  if (auto text = _ui->getChild<rt::TextField>("error_txt")) text->setText(kMessage);
  if (auto button = _ui->getChildByName("close_btn"))
    addEvent(button, rt::events::kClick, rt::Listener::of(this, &Error_ui::onClick));
}

void Error_ui::onClick(rt::Event&) { exit(); }
