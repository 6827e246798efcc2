// The profile screen against the embedded learning service and the site's place list.
#include <pugixml.hpp>

#include "com/module/boot/UserInfo.hpp"
#include "parents_fixture.hpp"

namespace hubtest {
namespace {

class ProfileTest : public ParentsTest {
 protected:
  // Init() returns before the profile has come, so the screen counts as open once it has its panel
  // and a parent. On a timeout the screen is returned all the same.
  std::shared_ptr<UserInfo> openProfile() {
    auto s = rt::make<UserInfo>();
    s->Init();
    EXPECT_TRUE(pumpUntil([&] { return s->panel() && s->parent(); })) << "the profile did not show";
    return s;
  }
  static std::string selected(const std::shared_ptr<UserInfo>& s, const char* list) {
    return s->list(list)->selectedItem().value_or("<none>");
  }
  // pick() makes the screen react as to a user's choice, which refills the lists that depend on
  // this one; setSelectedIndex() would not report a change. A missing item ends this helper but
  // not the calling test.
  static void choose(const std::shared_ptr<UserInfo>& s, const char* list, const std::string& item) {
    const auto& items = s->list(list)->items();
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end()) << item << " not in " << list;
    s->list(list)->pick(static_cast<int>(at - items.begin()));
  }
  // The stored profile, straight from the service.
  pugi::xml_node getInfo() {
    // The node points into info_, which the next call loads anew, so a node from an earlier call
    // must not be used after it. A failed request leaves a null node, whose fields read as empty
    // text.
    auto res = direct_->Post("/main.ashx", *XmlCommand::GetInfo().body, "application/x-www-form-urlencoded");
    info_.load_string(res ? res->body.c_str() : "");
    return info_.child("root");
  }
  // Needs a signed-in account for the Uid and Tag. The fields go into the request as they are, so
  // the caller passes finished XML.
  void storeProfile(const std::string& fields) {
    auto res = direct_->Post("/main.ashx",
                             "<root name=\"ChangeInfo\"><Uid>" + GlobalData::UserOpenID + "</Uid><Tag>" +
                                 GlobalData::UserSession + "</Tag>" + fields + "</root>",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(res && res->body.find("<Success>1</Success>") != std::string::npos) << (res ? res->body : "");
  }
  void save(const std::shared_ptr<UserInfo>& s) {
    // Counted before the click, because earlier saves are in the list too. A request seen by the
    // proxy may still be unanswered, so the wait also needs the panel to take the mouse again.
    const auto before = proxy_->seen("ChangeInfo").size();
    click(find(s->panel(), "btnSave"));
    EXPECT_TRUE(pumpUntil([&] { return proxy_->seen("ChangeInfo").size() > before && s->panel()->mouseChildren(); }));
  }
  pugi::xml_document info_;
};

TEST_F(ProfileTest, HostileTextAndEveryFieldSurviveASaveAndTheNextOpening) {
  signIn();
  // Markup characters, both quotes, a character beyond 16 bits and the sequence that ends a CDATA
  // section, at the full length of ten.
  const std::string name = "<&'\"😀>宝]]>";  // 10 characters
  auto s = openProfile();
  text(s->panel(), "bbname")->setText(name);
  // The names read group, value, count: after this click getGroupValue(panel, "sex", 2) gives 1,
  // and bj_5_13 is value 5 in the group of 13.
  click(find(s->panel(), "sex_1_2"));
  click(find(s->panel(), "bj_5_13"));
  choose(s, "bbyear", "2019");
  choose(s, "bbmonth", "11");
  choose(s, "bbday", "30");
  // Province, city, district in this order: each choice refills the lists below it, so the city
  // can be found once its province is chosen.
  choose(s, "add_sheng", "广东");
  choose(s, "add_shi", "深圳市");
  choose(s, "add_qu", "南山区");
  save(s);
  EXPECT_EQ(text(s->panel(), "TIPS")->text(), UserInfo::kSaved);
  EXPECT_TRUE(s->m_ChangeYes);
  EXPECT_EQ(GlobalData::UserSex, 1);
  EXPECT_EQ(GlobalData::XmlUserInfo->child("root").child("UserInfo").child("BbName").text().get(), name);
  const auto sent = proxy_->seen("ChangeInfo");
  ASSERT_EQ(sent.size(), 1u);
  // Quotes may stand unescaped in element text; the less-than sign and the ampersand may not, nor
  // the greater-than sign after two closing brackets.
  EXPECT_NE(sent[0].body.find("<BbName>&lt;&amp;'\"😀&gt;宝]]&gt;</BbName><Sex>1</Sex><banji>5</banji>"),
            std::string::npos)
      << sent[0].body;

  const pugi::xml_node stored = getInfo();
  for (auto [element, value] : {std::pair{"BbName", name}, {"UserSex", std::string("1")}, {"ClassID", std::string("5")},
                                {"dateYear", std::string("2019")}, {"dateMonth", std::string("11")},
                                {"dateDay", std::string("30")}, {"addSheng", std::string("广东")},
                                {"addShi", std::string("深圳市")}, {"addQu", std::string("南山区")}})
    EXPECT_EQ(stored.child(element).text().get(), value) << element;

  click(find(s->panel(), "btnExit"));
  EXPECT_EQ(s->parent(), nullptr);
  auto again = openProfile();
  EXPECT_EQ(text(again->panel(), "bbname")->text(), name);
  EXPECT_EQ(util::getGroupValue(again->panel(), "sex", 2), 1);
  EXPECT_EQ(util::getGroupValue(again->panel(), "bj", 13), 5);
  for (auto [list, value] : {std::pair{"bbyear", "2019"}, {"bbmonth", "11"}, {"bbday", "30"}, {"add_sheng", "广东"},
                             {"add_shi", "深圳市"}, {"add_qu", "南山区"}})
    EXPECT_EQ(selected(again, list), value) << list;
}

TEST_F(ProfileTest, ANameOfTenCharactersIsSavedAndElevenAreRefusedUnsent) {
  signIn();
  auto s = openProfile();
  // Eleven of these characters are 33 bytes in UTF-8 and ten are 30, so a limit of ten has to
  // count characters, not bytes.
  text(s->panel(), "bbname")->setText("一二三四五六七八九十一");
  click(find(s->panel(), "btnSave"));
  EXPECT_EQ(text(s->panel(), "TIPS")->text(), UserInfo::kNameTooLong);
  pumpFor(50);
  EXPECT_TRUE(proxy_->seen("ChangeInfo").empty());
  text(s->panel(), "bbname")->setText("一二三四五六七八九十");
  save(s);
  EXPECT_EQ(text(s->panel(), "TIPS")->text(), UserInfo::kSaved);
  EXPECT_STREQ(getInfo().child("BbName").text().get(), "一二三四五六七八九十");
}

TEST_F(ProfileTest, AProfileWithoutPlaceOrMonthStartsOnBeijingAndTheFirstEntries) {
  signIn();
  storeProfile("<BbName>kid</BbName><Sex>0</Sex><banji>1</banji><dateYear>2020</dateYear><dateMonth></dateMonth>"
               "<dateDay></dateDay><addSheng></addSheng><addShi></addShi><addQu></addQu>");
  auto s = openProfile();
  EXPECT_EQ(s->c_UserSheng, "北京");
  EXPECT_EQ(s->c_UserShi, "北京市");
  for (auto [list, value] : {std::pair{"bbyear", "2020"}, {"bbmonth", "1"}, {"bbday", "1"}, {"add_sheng", "北京"},
                             {"add_shi", "北京市"}, {"add_qu", "东城区"}})
    EXPECT_EQ(selected(s, list), value) << list;
  EXPECT_EQ(s->list("bbyear")->items().back(), "1981");
  EXPECT_EQ(s->list("bbday")->items().size(), 31u);
  // Class 1 shows as stored, but neither 0 nor 1 can be chosen by a click; 2 can.
  EXPECT_EQ(util::getGroupValue(s->panel(), "bj", 13), 1);
  click(find(s->panel(), "bj_0_13"));
  EXPECT_EQ(util::getGroupValue(s->panel(), "bj", 13), 1);
  click(find(s->panel(), "bj_2_13"));
  EXPECT_EQ(util::getGroupValue(s->panel(), "bj", 13), 2);
}

TEST_F(ProfileTest, AnotherProvinceReplacesCitiesAndDistrictsAndTheSaveSendsItsFirstCityAndDistrict) {
  signIn();
  auto s = openProfile();
  // One pick works down the levels: the cities of 四川 replace the old ones, the first becomes the
  // selection, and its districts replace those below.
  choose(s, "add_sheng", "四川");
  const auto& cities = s->list("add_shi")->items();
  ASSERT_FALSE(cities.empty());
  EXPECT_EQ(cities.front(), "成都市");
  EXPECT_EQ(selected(s, "add_shi"), "成都市");
  EXPECT_EQ(selected(s, "add_qu"), s->list("add_qu")->items().front());
  EXPECT_EQ(std::find(s->list("add_qu")->items().begin(), s->list("add_qu")->items().end(), "东城区"),
            s->list("add_qu")->items().end());
  // No city or district was picked by hand, so the save has to read the selections that the refill
  // made.
  save(s);
  const pugi::xml_node stored = getInfo();
  EXPECT_STREQ(stored.child("addSheng").text().get(), "四川");
  EXPECT_STREQ(stored.child("addShi").text().get(), "成都市");
  EXPECT_EQ(stored.child("addQu").text().get(), s->list("add_qu")->items().front());
}

TEST_F(ProfileTest, FailedRepliesAndAMissingPlaceListFailAsTheyShould) {
  signIn();
  // The profile reply broken: the screen closes and says so.
  proxy_->breakNext("GetInfo", 1);
  auto s = rt::make<UserInfo>();
  s->Init();
  ASSERT_TRUE(pumpUntil([&] { return !s->shownMessage().empty(); }));
  EXPECT_EQ(s->shownMessage(), UserInfo::kProfileFailed);
  EXPECT_EQ(s->panel(), nullptr);
  EXPECT_EQ(s->parent(), nullptr);

  // No place list: empty lists, and the save sends the stored places.
  storeProfile("<BbName>kid</BbName><Sex>0</Sex><banji>3</banji><addSheng>上海</addSheng><addShi>上海市</addShi>"
               "<addQu>徐汇区</addQu>");
  // This is the copy SetUp() made for the test, so the packaged list stays whole. It has to go
  // before the screen opens.
  fs::remove(dir_ / "site/Address.xml");
  auto noPlaces = openProfile();
  for (const char* list : {"add_sheng", "add_shi", "add_qu"}) EXPECT_TRUE(noPlaces->list(list)->items().empty()) << list;
  const int sexBefore = GlobalData::UserSex;
  // One reply is broken: the first save fails and the second, with the same choices still on the
  // panel, succeeds.
  proxy_->breakNext("ChangeInfo", 1);
  click(find(noPlaces->panel(), "sex_1_2"));
  save(noPlaces);
  EXPECT_FALSE(text(noPlaces->panel(), "TIPS")->text().empty());
  EXPECT_NE(text(noPlaces->panel(), "TIPS")->text(), UserInfo::kSaved);
  EXPECT_EQ(GlobalData::UserSex, sexBefore) << "a refused save changes nothing";
  save(noPlaces);
  EXPECT_EQ(text(noPlaces->panel(), "TIPS")->text(), UserInfo::kSaved);
  const pugi::xml_node stored = getInfo();
  // With empty lists nothing is selected, and sending that would wipe the stored place, so the
  // screen sends what the profile held.
  EXPECT_STREQ(stored.child("addSheng").text().get(), "上海");
  EXPECT_STREQ(stored.child("addQu").text().get(), "徐汇区");
}

TEST_F(ProfileTest, ThePlaceListHoldsEveryProvinceWithCitiesAndDistricts) {
  pugi::xml_document file;
  ASSERT_TRUE(file.load_file((fs::path(TEST_BINARY_DIR) / "package/site/Address.xml").c_str()));
  const auto provinces = UserInfo::provinces(file);
  EXPECT_EQ(provinces.size(), 34u);
  for (const std::string& p : provinces) {
    const auto cities = UserInfo::cities(file, p);
    EXPECT_FALSE(cities.empty()) << p;
    for (const std::string& c : cities) EXPECT_FALSE(UserInfo::districts(file, c).empty()) << p << " " << c;
  }
  EXPECT_EQ(UserInfo::cities(file, "北京"), std::vector<std::string>{"北京市"});
  // Cities of one name under two provinces share their districts.
  pugi::xml_document twins;
  twins.load_string("<a><sheng name='甲'><shi name='同名市'><qu name='一区'/></shi></sheng>"
                    "<sheng name='乙'><shi name='同名市'><qu name='二区'/></shi></sheng></a>");
  // districts() takes a city name without its province, so both cities called 同名市 add theirs, in
  // the order of the file.
  EXPECT_EQ(UserInfo::districts(twins, "同名市"), (std::vector<std::string>{"一区", "二区"}));
}

TEST_F(ProfileTest, ClosingAfterASaveRedrawsTheHubsSexFrame) {
  signIn();
  // Set before the hub opens, so that mczs starts from a known frame. Frames count from 1: sex 0
  // is frame 1 and sex 1 is frame 2.
  GlobalData::UserSex = 0;
  auto hub = openHub();
  ASSERT_EQ(find<rt::MovieClip>(hub->mcMap, "mczs")->currentFrame(), 1);
  hub->YESInfo();
  auto s = waitFor<UserInfo>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(pumpUntil([&] { return s->panel() != nullptr; }));
  click(find(s->panel(), "sex_1_2"));
  save(s);
  click(find(s->panel(), "btnExit"));
  EXPECT_EQ(find<rt::MovieClip>(hub->mcMap, "mczs")->currentFrame(), 2);
}

}  // namespace
}  // namespace hubtest

namespace hubtest {
namespace {

// The drop-down list through its own clicks: the field opens it, the arrow rows page, a row picks.
TEST(DropDownListTest, FieldOpensArrowRowsPageAndARowPicksOnce) {
  const auto click = [](const rt::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kClick);
    target->dispatchEvent(e);
  };
  auto list = rt::make<DropDownList>(200, 40);
  std::vector<std::string> items;
  for (int k = 1; k <= 20; ++k) items.push_back(std::to_string(k));
  list->setItems(items);
  int changes = 0;
  list->onChange = [&] { ++changes; };
  const auto rows = [&] { return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(list->getChildAt(1)); };
  const auto label = [&](int row) {
    auto r = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rows()->getChildAt(row));
    return std::dynamic_pointer_cast<rt::TextField>(r->getChildAt(0))->text();
  };

  click(list->getChildAt(0));
  ASSERT_TRUE(list->isOpen());
  // Row 0 and the last row are the arrows, so items start at row 1 and an open list has kPageRows
  // + 2 rows.
  ASSERT_EQ(rows()->numChildren(), DropDownList::kPageRows + 2);
  EXPECT_EQ(label(1), "1");
  click(rows()->getChildAt(DropDownList::kPageRows + 1));  // ▼
  // A page is eight items, so the first item row goes from 1 to 9, and row 3 of that page is 9 + 2
  // = 11.
  EXPECT_EQ(label(1), "9");
  click(rows()->getChildAt(3));
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(list->selectedItem(), "11");
  EXPECT_EQ(changes, 1);

  click(list->getChildAt(0));
  EXPECT_EQ(label(1), "11") << "the list opens on the page of its selection";
  click(rows()->getChildAt(0));  // ▲
  // Paging back counts from the item on top, not from fixed pages: 11 - 8 = 3.
  EXPECT_EQ(label(1), "3");
  auto other = rt::make<DropDownList>(200, 40);
  other->setItems({"a", "b"});
  other->open();
  EXPECT_FALSE(list->isOpen()) << "one list open at a time";
  // Code can set a selection, as when a screen fills its lists, without the change being taken for
  // the user's choice.
  list->setSelectedIndex(0);
  EXPECT_EQ(changes, 1) << "only a user's pick reports a change";
}

}  // namespace
}  // namespace hubtest
