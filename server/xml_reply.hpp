#pragma once
// A reply document of the learning service: <root><Success>1</Success>...</root>.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace svc {

class XmlReply {
 public:
  // Success 1.
  XmlReply();
  // Success 0 with a message.
  static XmlReply failure(std::string_view msg);

  pugi::xml_node root() { return doc_.document_element(); }
  XmlReply& add(std::string_view name, std::string_view text);
  XmlReply& add(std::string_view name, long long value);
  // A child element with attributes; returns it for further attributes.
  pugi::xml_node element(std::string_view name);

  std::string str() const;

 private:
  pugi::xml_document doc_;
};

}  // namespace svc
