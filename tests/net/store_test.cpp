/*
 * Drives the key-value stores against real files and checks both what they return and what they
 * leave on disk. Values go in through set, the store is then reopened or Stores is reset, and get
 * must give them back from the files. Stores holds one data folder for the whole process, so the
 * tests that use it begin with reset(dir) and end by pointing it at another folder. The others
 * open PlainStore or ProtectedStore on paths of their own and leave that shared state alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "net_support.hpp"
#include "rt/store/stores.hpp"

namespace {

namespace fs = std::filesystem;
using rt::store::PlainStore;
using rt::store::ProtectedStore;
using rt::store::Stores;
using rt::store::Value;

// A file that can't be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every byte written anywhere below the folder.
std::string everything(const fs::path& dir) {
  // Only contents are joined, so a text that appears just in a file name isn't found.
  std::string all;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) all += slurp(e.path());
  return all;
}

TEST(Value, RoundTripsThroughJson) {
  Value::Record rec{{"name", "小明 \"quoted\"\n"}, {"n", 3.25}, {"ok", true}, {"none", nullptr}};
  Value v(Value::List{Value(rec), Value(1767603600000.0), Value(-0.1), Value("]]>'; DROP TABLE kv;--")});
  auto back = Value::fromJson(v.toJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
  EXPECT_EQ(back->asList()[0]["name"].asString(), "小明 \"quoted\"\n");
  // Non-finite numbers (the fuzzer's "inf") would come back as null.
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"\\x\"", "1 2", "inf", "-nan", "[infinity]", "-"})
    EXPECT_FALSE(Value::fromJson(bad)) << bad;
}

TEST(Stores, KeepValuesAcrossARestart) {
  nettest::ScratchDir dir;
  Stores::reset(dir.path);
  {
    // The references end with this block, so everything after the reset has to ask Stores for its
    // store again.
    auto& main = Stores::plain("mainStore");
    EXPECT_TRUE(main.set("UserName", "kid01"));
    EXPECT_TRUE(main.set("LineType", 2));
    EXPECT_TRUE(main.set("DeTime", 1767603600000.0));
    // The key holds both kinds of quote and an SQL comment mark, so it would break any statement
    // it was pasted into instead of bound.
    EXPECT_TRUE(main.set("weird'key\"; --", true));
    EXPECT_TRUE(main.set("gone", "x"));
    EXPECT_TRUE(main.remove("gone"));
    // remove tells whether there was something to remove: true for "gone", false for a key that
    // was never set.
    EXPECT_FALSE(main.remove("never"));
    // The same key in a second store: after the restart each must still have its own value.
    Stores::plain("otherStore").set("UserName", "not mine");
    EXPECT_EQ(&Stores::plain("mainStore"), &main);  // one store per name

    auto& history = Stores::protectedStore("historyStore");
    Value::List entries{Value(Value::Record{{"uid", "42"}, {"name", "kid01"}, {"pass", "pw-history-123"}})};
    EXPECT_TRUE(history.set("list", Value(entries)));
    // This store shares its name with the plain one, yet the plain "mainStore" must not see
    // PassWord below.
    EXPECT_TRUE(Stores::protectedStore("mainStore").set("PassWord", "pw-main-456"));
  }
  Stores::reset();  // what a restart does
  auto& main = Stores::plain("mainStore");
  EXPECT_EQ(main.get("UserName")->asString(), "kid01");
  EXPECT_EQ(main.get("LineType")->asNumber(), 2);
  EXPECT_EQ(main.get("DeTime")->asNumber(), 1767603600000.0);
  EXPECT_TRUE(main.get("weird'key\"; --")->asBool());
  EXPECT_FALSE(main.has("gone"));
  EXPECT_EQ(main.get("PassWord"), std::nullopt);
  EXPECT_EQ(Stores::plain("otherStore").get("UserName")->asString(), "not mine");
  EXPECT_EQ(Stores::protectedStore("mainStore").get("PassWord")->asString(), "pw-main-456");
  auto list = Stores::protectedStore("historyStore").get("list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->asList().at(0)["pass"].asString(), "pw-history-123");
  // Stores outlives the test, so it is pointed away from the scratch folder before that goes out
  // of scope.
  Stores::reset(fs::temp_directory_path() / "durudo-unused");
}

TEST(Stores, NoPasswordIsWrittenInClearAndTheKeyIsTheUsersAlone) {
  nettest::ScratchDir dir;
  const fs::path key = dir.path / "keys" / "protected.key";
  {
    auto store = ProtectedStore::open(dir.path / "protected" / "p.sealed", key, "p");
    ASSERT_TRUE(store->set("PassWord", "pw-clear-check-789"));
    // Both passwords begin with "pw-clear-check", so the one search below finds the current value
    // as well as any leftover of the replaced one.
    ASSERT_TRUE(store->set("PassWord", "pw-clear-check-790"));
    auto plain = PlainStore::open(dir.path / "stores.sqlite", "mainStore");
    plain->set("UserName", "kid01");
  }
  const std::string all = everything(dir.path);
  EXPECT_EQ(all.find("pw-clear-check"), std::string::npos);
  EXPECT_NE(all.find("kid01"), std::string::npos);  // the plain store is plain, as a check of the scan
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(key.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A key that was left readable by others is tightened on open.
  ::chmod(key.c_str(), 0644);
  // Opening must do two things at once: narrow the mode from 0644 to 0600 and still read the last
  // value with the same key.
  auto again = ProtectedStore::open(dir.path / "protected" / "p.sealed", key, "p");
  EXPECT_EQ(again->get("PassWord")->asString(), "pw-clear-check-790");
  ::stat(key.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Stores, TheDataFolderAndThePlainStoreAreTheUsersAlone) {
  nettest::ScratchDir scratch;
  // 01000 lies outside the 0777 mask, so a missing path can't pass for any expected mode.
  const auto modeOf = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000u;
  };
  // Made fresh, and left open to others by an older build: both end the user's alone.
  const fs::path fresh = scratch.path / "fresh" / "data", older = scratch.path / "older";
  fs::create_directories(older);
  // SQLite takes a file of zero length as an empty database, so this one can be opened and filled.
  std::ofstream(older / "stores.sqlite").close();
  ::chmod(older.c_str(), 0755);
  ::chmod((older / "stores.sqlite").c_str(), 0644);
  for (const fs::path& dir : {fresh, older}) {
    SCOPED_TRACE(dir.string());
    Stores::reset(dir);
    EXPECT_TRUE(Stores::plain("mainStore").set("UserName", "kid01"));
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(dir / "stores.sqlite"), 0600u);
  }
  Stores::reset(fs::temp_directory_path() / "durudo-unused");
}

TEST(Stores, DamagedSealedDataIsSetAsideNotMisread) {
  nettest::ScratchDir dir;
  const fs::path data = dir.path / "p.sealed", key = dir.path / "keys" / "k";
  ProtectedStore::open(data, key, "p")->set("PassWord", "secret-1");
  std::string bytes = slurp(data);
  // One flipped bit in the last byte is the least damage there can be, and it must already make
  // the data unreadable.
  bytes[bytes.size() - 1] ^= 0x01;
  std::ofstream(data, std::ios::binary | std::ios::trunc) << bytes;
  // The capture starts before open because the damage is met there, and what is printed must not
  // hold the secret.
  testing::internal::CaptureStderr();
  auto store = ProtectedStore::open(data, key, "p");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store->has("PassWord"));
  EXPECT_TRUE(fs::exists(data.string() + ".unreadable"));
  EXPECT_EQ(err.find("secret-1"), std::string::npos);
  // Setting the damaged file aside leaves a usable store, whose new value reaches the disk and is
  // read by another open.
  EXPECT_TRUE(store->set("PassWord", "secret-2"));
  EXPECT_EQ(ProtectedStore::open(data, key, "p")->get("PassWord")->asString(), "secret-2");
}

TEST(Stores, AFailedFlushIsTracedAndTheValueStaysForTheRun) {
  nettest::ScratchDir dir;
  const fs::path folder = dir.path / "vanishing";
  auto plain = PlainStore::open(folder / "stores.sqlite", "mainStore");
  // The key lives outside the folder that is about to vanish, so only the data path fails.
  auto sealed = ProtectedStore::open(folder / "p.sealed", dir.path / "keys" / "k", "p");
  ASSERT_TRUE(plain->set("UserName", "before"));
  fs::remove_all(folder);  // the journal and the temp file can no longer be made
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plain->set("UserName", "after"));
  fs::remove_all(folder);
  // A regular file at this path keeps the folder from being created again, so the sealed store has
  // nowhere to write.
  std::ofstream(folder) << "a file where the folder was";
  EXPECT_FALSE(sealed->set("PassWord", "pw-in-memory"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("flush failed"), std::string::npos);
  EXPECT_EQ(err.find("pw-in-memory"), std::string::npos);
  // A false from set means "not on disk", not "not set": get gives the new value, not "before".
  EXPECT_EQ(plain->get("UserName")->asString(), "after");
  EXPECT_EQ(sealed->get("PassWord")->asString(), "pw-in-memory");
}

}  // namespace
