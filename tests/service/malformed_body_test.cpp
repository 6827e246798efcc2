// Bodies cut short, wrongly encoded or oversized, aimed at the commands that write: each gets a
// reply document with Success 0 and a message, and the stored account stays as it was, also
// across a restart.
#include <string>
#include <vector>

#include "service_fixture.hpp"

namespace svctest {
namespace {

using MalformedBodyTest = ServiceTest;

std::string nested(const char* tag, int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += std::string("<") + tag + ">";
    close += std::string("</") + tag + ">";
  }
  return open + close;
}

// UTF-16LE with its byte-order mark, the last byte cut off (ASCII text only).
std::string utf16Cut(const std::string& ascii) {
  std::string out = "\xff\xfe";
  for (char c : ascii) out += std::string{c, '\0'};
  out.pop_back();
  return out;
}

TEST_F(MalformedBodyTest, AccountsSurviveEveryBadBody) {
  const Login l = guestAndLogin();
  const std::string change = "<root name=\"Manager_Pass\"><P1>" + l.password +
                             "</P1><P2>abcd1234</P2><Type>0</Type>" + uidTag(l) + "</root>";
  const std::string rename = "<root name=\"ChangeInfo\">" + uidTag(l) + "<BbName>小明</BbName><Sex>1</Sex></root>";

  std::vector<std::string> bodies;
  // Every cut of the two writing commands (the whole ones would succeed).
  for (const std::string* whole : {&change, &rename})
    for (size_t n = 0; n < whole->size(); ++n) bodies.push_back(whole->substr(0, n));
  auto inRename = [&](const std::string& name) {
    return "<root name=\"ChangeInfo\">" + uidTag(l) + "<BbName>" + name + "</BbName><Sex>1</Sex></root>";
  };
  const std::vector<std::string> encodings = {
      inRename("\xe9t\xe9"),                   // Latin-1 under the UTF-8 default
      inRename("\xc3\x28"),                    // a lead byte without its continuation
      inRename("\xe0\x80\xaf"),                // an overlong form
      inRename("\xed\xa0\x80"),                // a UTF-16 surrogate written as UTF-8
      inRename("\xf4\x90\x80\x80"),            // past U+10FFFF
      std::string("\xff\xfe<\0r\0o\0", 8),     // UTF-16 cut after a few characters
      utf16Cut(change),                        // the whole command in UTF-16, its last byte missing
  };
  bodies.insert(bodies.end(), encodings.begin(), encodings.end());
  // Under the 1 MB command cap, but far over any field's own limit or nesting a reader should walk.
  bodies.push_back(inRename(std::string(900000, 'a')));
  bodies.push_back(inRename(nested("a", 60000)));
  std::string manyFields = "<root name=\"Manager_Pass\">" + uidTag(l);
  for (int i = 0; i < 40000; ++i) manyFields += "<f" + std::to_string(i) + "/>";
  bodies.push_back(manyFields + "</root>");

  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 80) + " (" + std::to_string(body.size()) + " bytes)");
    const Reply r = post("/main.ashx", body, "text/xml");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.get("Success"), "0");
    EXPECT_FALSE(r.get("Msg").empty());
  }

  const auto unchanged = [&] {
    const Reply again = login(l.account, l.password);
    EXPECT_TRUE(again.ok()) << again.body;
    EXPECT_STRNE(again.root().child("UserInfo").child("BbName").text().get(), "小明");
    EXPECT_EQ(service_->core().store().accountCount(), 1);
  };
  unchanged();
  start();
  unchanged();
}

}  // namespace
}  // namespace svctest
