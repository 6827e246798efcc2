/*
 * Turns a checked reply into its two fields, or into nothing when the check failed or no document
 * came.
 */
#include "com/module/boot/HeartBeatReply.hpp"

std::optional<HeartBeatReply> HeartBeatReply::read(const DataResult& checked) {
  if (!checked.success || !checked.data) return std::nullopt;
  const pugi::xml_node root = checked.data->child("root");
  HeartBeatReply reply;
  reply.msgCount = root.child("MsgCount").text().as_int(0);
  reply.loginCode = root.child("HB").text().as_string();
  return reply;
}
