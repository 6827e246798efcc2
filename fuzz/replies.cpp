// The XML readers of service replies, fed as the loader hands them over (parsed with pugixml's
// defaults, encoding detected): login UserInfo, the ads list, the login hint, the learning state,
// a ranking page, the practice room's names and badge, the school replies of the homework run,
// and the heartbeat, which the hub checks over the parsed reply written back as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "com/data/CheckXml.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/HeartBeatReply.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/others_ui/RankPage.hpp"
#include "com/module/durudo/passModule/PracticeReplies.hpp"
#include "com/module/school/SchoolReply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckXml(text);
  AccountFields::hintFrame(text);
  LearningState::toUnsigned(text);
  RankPage::secondsText(text);
  pugi::xml_document reply;
  if (!reply.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) return 0;
  AccountFields::apply(reply, "kid01", "secret");
  AccountFields::readAds(&reply);
  LearningState::apply(reply);
  for (const auto& row : RankPage::read(reply).rows) RankPage::secondsText(row.value);
  PracticeReplies::practiceNames(reply);
  PracticeReplies::badgeOf(reply);
  SchoolReply::succeeded(&reply);
  SchoolReply::courseOf(&reply);
  struct Text : pugi::xml_writer {
    std::string out;
    void write(const void* bytes, std::size_t n) override { out.append(static_cast<const char*>(bytes), n); }
  } written;
  reply.save(written, "", pugi::format_raw);
  HeartBeatReply::read(CheckXml(written.out));
  return 0;
}
