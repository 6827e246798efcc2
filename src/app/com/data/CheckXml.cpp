/*
 * Turns the text of a service reply into a DataResult, and decides for a parsed reply whether its
 * batch must stop. CheckXml parses the text, insists on a single root element, then reads Success
 * through textOf and leadingIntegerIsNonZero. Rejections are built by failure, which leaves data
 * null. replyStopsBatch takes a document that is already parsed and does not use the integer
 * reading.
 */
#include "com/data/CheckXml.hpp"

#include <cctype>
#include <exception>
#include <string>

namespace {

// The whole text of an element, over every text and CDATA section in it.
std::string textOf(pugi::xml_node n) {
  std::string s;
  // Direct children only: "1" followed by a CDATA "2" reads as "12", while text inside a nested
  // element is left out.
  for (pugi::xml_node t : n.children())
    if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) s += t.value();
  return s;
}

DataResult failure(std::string msg) {
  DataResult r;
  r.msg = std::move(msg);
  return r;
}

}  // namespace

// Stops at the first character that is not a digit: " -12ab" is true, "0x1" is false because only
// its 0 is read. No number is built, so a long run of digits cannot overflow.
bool leadingIntegerIsNonZero(std::string_view text) {
  size_t k = 0;
  while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  bool nonZero = false;
  for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k)
    if (text[k] != '0') nonZero = true;
  return nonZero;
}

bool replyStopsBatch(const pugi::xml_document& reply) {
  const pugi::xml_node success = reply.document_element().child("Success");
  return success && std::string_view(success.text().get()) == "0";
}

DataResult CheckXml(std::nullopt_t) { return failure(kReplyNotXml); }

DataResult CheckXml(std::string_view reply) {
  try {
    auto doc = std::make_shared<pugi::xml_document>();
    // Parsed as a fragment so that stray text or a second element around the root is seen.
    const auto parsed = doc->load_buffer(reply.data(), reply.size(),
                                         pugi::parse_default | pugi::parse_fragment);
    if (!parsed) return failure(kReplyNotXml);
    pugi::xml_node root;
    int elements = 0;
    for (pugi::xml_node n : doc->children()) {
      if (n.type() == pugi::node_element) {
        root = n;
        ++elements;
      } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        return failure(kReplyNotXml);
      }
    }
    // An empty or blank reply parses as a fragment without error and arrives here with no element.
    if (elements == 0) return failure(kReplyEmpty);
    if (elements > 1) return failure(kReplyNotXml);

    if (pugi::xml_node ok = root.child("Success"); ok && leadingIntegerIsNonZero(textOf(ok))) {
      DataResult r;
      r.success = true;
      r.data = std::move(doc);
      return r;
    }
    const pugi::xml_node msg = root.child("Msg");
    // A missing Msg is a null node without children, so it reads as empty and gets the stock
    // message too.
    const std::string text = textOf(msg);
    return failure(text.empty() ? kReplyNoMsg : text);
  } catch (const std::exception&) {
    return failure(kReplyNotXml);
  }
}
