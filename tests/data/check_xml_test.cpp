/*
 * Runs server replies through CheckXml and compares the success flag, the message and the presence
 * of data in the DataResult. A table covers the accepted and refused replies, and a second test
 * reads a value back out of the document that a success hands over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/data/CheckXml.hpp"

namespace {

std::string reply(const std::string& success, const std::string& msg = "") {
  return "<root><Success>" + success + "</Success>" + msg + "</root>";
}

TEST(CheckXml, GivesEveryResultOfItsTable) {
  struct Case {
    std::optional<std::string> reply;
    bool success;
    std::string msg;
  };
  // Success needs a leading number other than zero: -1 and " 3x" pass, 00 and abc fail. Blank or
  // comment-only text gives the message ending in two exclamation marks, malformed or absent text
  // the one ending in one.
  const std::vector<Case> cases = {
      {reply("1"), true, ""},
      {reply("2"), true, ""},
      {reply("-1"), true, ""},
      {reply(" 3x"), true, ""},
      {reply("0", "<Msg>密码错误 Code:10001</Msg>"), false, "密码错误 Code:10001"},
      {reply("", "<Msg>bad</Msg>"), false, "bad"},
      {reply("abc", "<Msg>bad</Msg>"), false, "bad"},
      {reply("00", "<Msg>z</Msg>"), false, "z"},
      {reply("0"), false, "服务器端数据错误,请联系客服!"},
      {reply("0", "<Msg></Msg>"), false, "服务器端数据错误,请联系客服!"},
      {"<root><Msg>no success</Msg></root>", false, "no success"},
      {"<root/>", false, "服务器端数据错误,请联系客服!"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\" ?><root><Success>1</Success></root>", true, ""},
      {"", false, "通讯数据错误!!"},
      {"   \n", false, "通讯数据错误!!"},
      {"<!-- nothing -->", false, "通讯数据错误!!"},
      {"<root><Success>1</Success>", false, "通讯数据错误!"},
      {"abc", false, "通讯数据错误!"},
      {"<html>oops</p>", false, "通讯数据错误!"},
      {"<root><Success>1</Success></root>trailing", false, "通讯数据错误!"},
      {"<a/><b/>", false, "通讯数据错误!"},
      {std::nullopt, false, "通讯数据错误!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply ? *c.reply : std::string("<no reply>"));
    const DataResult r = c.reply ? CheckXml(*c.reply) : CheckXml(std::nullopt);
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.msg, c.msg);
    // The document comes back on success only, so callers must test success before they use data.
    EXPECT_EQ(r.data != nullptr, c.success);
  }
}

TEST(CheckXml, SuccessKeepsTheParsedReply) {
  const DataResult r = CheckXml("<root><Success>1</Success><HB>k</HB></root>");
  ASSERT_TRUE(r.success);
  EXPECT_STREQ(r.data->child("root").child("HB").text().get(), "k");
}

}  // namespace
