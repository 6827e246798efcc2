#include "com/module/boot/ClassMap.hpp"

#include "com/data/GlobalData.hpp"
#include "rt/display/text_field.hpp"

ClassMap::ClassMap() { m_ModuleName = "科目主界面"; }

void ClassMap::Init() {
  m_keepAlive = std::static_pointer_cast<ClassMap>(self());
  auto text = std::make_shared<rt::TextField>();
  text->setFieldSize(1000, 80);
  text->setX(140);
  text->setY(360);
  text->setText("欢迎你，" + GlobalData::userBbName + "（" + GlobalData::UserAccount + "）");
  UI = std::make_shared<rt::MovieClip>();
  UI->addChild(text);
  if (GlobalData::DisplayOC) GlobalData::DisplayOC->addChild(UI);
}
