// The hub's rules on ads records: the new-version button and the ad click.
#include <gtest/gtest.h>

#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/ClassMap.hpp"

namespace {

// Runs a one-record reply through the real parser. The attributes go in as written, and no record
// at all gives a default AdItem.
AdItem readOne(const std::string& attributes) {
  pugi::xml_document doc;
  doc.load_string(("<root><Success>1</Success><Items " + attributes + "/></root>").c_str());
  auto ads = AccountFields::readAds(&doc);
  return ads.empty() ? AdItem{} : ads.front();
}

TEST(HubRules, NewVersionButtonOnlyForANewerNumber) {
  struct Case {
    const char* attributes;
    bool shown;
  } cases[] = {{"Ver=\"1.1\"", false}, {"Ver=\"1.2\"", true}, {"Ver=\"abc\"", false},
               {"", false},            {"Ver=\"2\"", true},   {"Ver=\"1.0\"", false}};
  // The border lies between 1.1, which hides the button, and 1.2; a missing or non-numeric Ver
  // hides it too.
  for (const Case& c : cases) EXPECT_EQ(ClassMap::offersNewVersion(readOne(c.attributes)), c.shown) << c.attributes;
}

TEST(HubRules, AdClickNeedsAnAddressLongerThanOneCharacterAndAShowFlag) {
  struct Case {
    const char* url;
    int show;
    bool opens;
  } cases[] = {{"", 2, false}, {"x", 2, false}, {"ab", 2, true}, {"http://a/b", 0, false}, {"http://a/b", 1, true},
               {"http://a/b", 2, true}};
  // The border is between one character and two, and a SHOW of 0 keeps even a full address closed.
  for (const Case& c : cases) EXPECT_EQ(ClassMap::adOpens(AdItem{0, c.show, c.url, ""}), c.opens) << c.url << " " << c.show;
}

}  // namespace
