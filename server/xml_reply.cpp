/*
 * Builds the reply as a pugixml tree under one root and turns it into text on request; Success is
 * created first, so it leads the children, and failure only rewrites its value.
 */
#include "xml_reply.hpp"

#include <sstream>

namespace svc {

XmlReply::XmlReply() {
  doc_.append_child("root").append_child("Success").text().set("1");
}

XmlReply XmlReply::failure(std::string_view msg) {
  XmlReply r;
  r.root().child("Success").text().set("0");
  r.add("Msg", msg);
  return r;
}

XmlReply& XmlReply::add(std::string_view name, std::string_view text) {
  // pugixml expects null-terminated strings, which a string_view does not promise, hence the
  // copies.
  root().append_child(std::string(name).c_str()).text().set(std::string(text).c_str());
  return *this;
}

XmlReply& XmlReply::add(std::string_view name, long long value) {
  return add(name, std::to_string(value));
}

pugi::xml_node XmlReply::element(std::string_view name) {
  return root().append_child(std::string(name).c_str());
}

std::string XmlReply::str() const {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  doc_.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace svc
