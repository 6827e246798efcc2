// The account history in its protected store, and the account fields a login reply fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "rt/store/stores.hpp"

namespace {

using rt::store::Stores;
using rt::store::Value;

// Gives each test a data folder of its own with empty stores, so no account carries over from one
// test to the next.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart; the folder is removed first
    // in case an earlier run with the same id left one behind.
    dir_ = std::filesystem::temp_directory_path() / ("history-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Stores::reset(dir_);
  }
  void TearDown() override {
    // The stores are reset before their folder is deleted, so they no longer point at it.
    Stores::reset();
    std::filesystem::remove_all(dir_);
  }
  // Reduces the history to its ids in list order, so one comparison covers both which accounts are
  // kept and how they are sorted.
  static std::vector<std::string> uids() {
    std::vector<std::string> out;
    for (const auto& e : AccountHistory::getAccounts()) out.push_back(e.UID);
    return out;
  }
  std::filesystem::path dir_;
};

TEST_F(HistoryTest, KeepsThreeNewestFirstAndReplacesTheOldest) {
  AccountHistory::Update({"1", "one", "p1", 100});
  EXPECT_EQ(uids(), (std::vector<std::string>{"1"}));
  AccountHistory::Update({"2", "two", "p2", 300});
  AccountHistory::Update({"3", "three", "p3", 200});
  // The date decides the order, not the time of insertion: account 3 came last, but its 200 places
  // it behind the 300 of account 2.
  EXPECT_EQ(uids(), (std::vector<std::string>{"2", "3", "1"}));
  AccountHistory::Update({"4", "four", "p4", 400});
  EXPECT_EQ(uids(), (std::vector<std::string>{"4", "2", "3"})) << "the entry with the oldest date goes";
  AccountHistory::Update({"5", "five", "p5", 500});
  // Account 3, with 200, is now the oldest of the three and makes room for 500.
  EXPECT_EQ(uids(), (std::vector<std::string>{"5", "4", "2"}));

  // A known account only moves to the front: its first name and password stay.
  AccountHistory::Update({"2", "renamed", "other-password", 600});
  const auto list = AccountHistory::getAccounts();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].UID, "2");
  EXPECT_EQ(list[0].UAT, "two");
  EXPECT_EQ(list[0].PWD, "p2");
  EXPECT_EQ(list[0].LDATE, 600);

  // It survives a restart, in the protected store only.
  Stores::reset(dir_);
  EXPECT_EQ(uids(), (std::vector<std::string>{"2", "5", "4"}));
  // The plain store of the same name must not hold the list, because its entries contain
  // passwords.
  EXPECT_FALSE(Stores::plain(AccountHistory::kStoreName).has(AccountHistory::kKey));
}

TEST_F(HistoryTest, DamagedValuesReadAsAnEmptyList) {
  // One value for each level at which reading can fail: not a list at all (twice), a list entry
  // that is no record, and a record whose date is not a number.
  const Value damaged[] = {
      Value("not a list"),
      Value(42),
      Value(Value::List{Value("text entry")}),
      Value(Value::List{Value(Value::Record{{"UID", "1"}, {"UAT", "a"}, {"PWD", "b"}, {"LDATE", "yesterday"}})}),
  };
  for (const Value& v : damaged) {
    // Overwrites the list of one that the previous round stored, so each damaged value is read on
    // its own.
    Stores::protectedStore(AccountHistory::kStoreName).set(AccountHistory::kKey, v);
    EXPECT_TRUE(AccountHistory::getAccounts().empty()) << v.toJson();
    AccountHistory::Update({"7", "seven", "p7", 10});
    EXPECT_EQ(uids(), (std::vector<std::string>{"7"})) << "the first login after damage stores a list of one";
  }
}

TEST_F(HistoryTest, ForgettingAnAccountDropsItsPassword) {
  AccountHistory::Update({"1", "one", "p1", 100});
  AccountHistory::Update({"2", "two", "p2", 200});
  AccountHistory::Forget("1");
  EXPECT_EQ(uids(), (std::vector<std::string>{"2"}));
  // Forgetting an id that is not in the list changes nothing.
  AccountHistory::Forget("unknown");
  EXPECT_EQ(uids(), (std::vector<std::string>{"2"}));
}

TEST(AccountFieldsTest, AReplyWithoutChildrenLeavesEveryFieldEmpty) {
  // `full` is applied first, so the empty reply has old values to clear; starting with blank
  // fields would prove nothing.
  pugi::xml_document full, bare;
  full.load_string(
      "<root><Success>1</Success><UserInfo><Uid>11</Uid><Tag>t</Tag><UserSex>2</UserSex><Face>f.jpg</Face>"
      "<Email>e@x</Email><FaceFlag>1</FaceFlag><SSOcode>s</SSOcode><BbName>Ann</BbName></UserInfo></root>");
  bare.load_string("<root><Success>1</Success><UserInfo/></root>");
  AccountFields::apply(full, "ann1", "pw1");
  // Confirms that the first reply really filled the fields before the second one is expected to
  // empty them.
  EXPECT_EQ(GlobalData::UserSex, 2);
  EXPECT_EQ(GlobalData::urlFace, "f.jpg");
  AccountFields::apply(bare, "bob2", "pw2");
  EXPECT_EQ(GlobalData::UserAccount, "bob2");
  EXPECT_EQ(GlobalData::UserPass, "pw2");
  // Account and password are left out of this list because they come from the arguments of
  // `apply`, not from the reply.
  for (const std::string* f : {&GlobalData::UserOpenID, &GlobalData::UID, &GlobalData::UserSession, &GlobalData::Url_Face,
                               &GlobalData::urlFace, &GlobalData::UserEmail, &GlobalData::DynamicKey, &GlobalData::userBbName})
    EXPECT_EQ(*f, "");
  EXPECT_EQ(GlobalData::UserSex, 0);
  EXPECT_EQ(GlobalData::userSex, 0);
  EXPECT_EQ(GlobalData::UserFaceFlag, 0);
}

TEST(AccountFieldsTest, AdsRecordsAndHintFrames) {
  pugi::xml_document ads;
  ads.load_string(
      "<root><Success>1</Success>"
      "<Items Show_flag=\"2\" File=\"a.art\" Url=\"u\" Ver=\"1.5\"/>"
      "<Items Show_flag=\"x\" Ver=\"new\"/>"
      "<Items/></root>");
  // The three items are a complete one, one with unreadable numbers and one without attributes;
  // none of them is skipped.
  const auto items = AccountFields::readAds(&ads);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].SHOW, 2);
  EXPECT_EQ(items[0].FILE, "a.art");
  EXPECT_EQ(items[0].URL, "u");
  EXPECT_DOUBLE_EQ(items[0].VER, 1.5);
  EXPECT_EQ(items[1].SHOW, 0);
  // An unreadable version must lose every "is newer" comparison, whereas a missing one, as in the
  // third item, reads as plain 0.
  EXPECT_FALSE(items[1].VER > -std::numeric_limits<double>::max()) << "never newer than any version";
  EXPECT_EQ(items[2].VER, 0);
  EXPECT_TRUE(AccountFields::readAds(nullptr).empty());

  struct Case {
    const char* msg;
    int frame;
  };
  // The code is found within the surrounding message or standing alone, and text without a known
  // code, even an empty one, falls to frame 4.
  for (const Case& c : {Case{"登入失败:账号不存在(Code:10000)", 2}, Case{"登入失败:密码错误(Code:10001)", 3},
                        Case{"Code:10001", 3}, Case{"通讯数据错误!", 4}, Case{"", 4}})
    EXPECT_EQ(AccountFields::hintFrame(c.msg), c.frame) << c.msg;
}

}  // namespace
