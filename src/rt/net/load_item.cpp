/*
 * Maps item types to factories and file extensions to types, and turns fetched bytes into content
 * for the built-in types. A caller gets a type from typeForAddress() or names one, has make()
 * build an item and calls its decode() once. The text and XML items produce their own content
 * first and then pass the bytes on to BinaryItem, which keeps them and reports success.
 */
#include "rt/net/load_item.hpp"

#include <map>

namespace rt::net {
namespace {

struct Registry {
  std::map<std::string, ItemFactory> types;
  std::map<std::string, std::string> extensions;
  Registry() {
    auto binary = [](const ItemInfo&) { return std::make_unique<BinaryItem>(); };
    types["binary"] = binary;
    types["image"] = binary;
    types["sound"] = binary;
    types["art"] = binary;
    types["text"] = [](const ItemInfo&) { return std::make_unique<TextItem>(); };
    types["xml"] = [](const ItemInfo&) { return std::make_unique<XmlItem>(); };
    for (const char* e : {".png", ".jpg", ".jpeg", ".gif", ".bmp"}) extensions[e] = "image";
    for (const char* e : {".mp3", ".wav", ".ogg"}) extensions[e] = "sound";
    for (const char* e : {".txt", ".json", ".ashx"}) extensions[e] = "text";
    extensions[".xml"] = "xml";
  }
};

// Built on first use, so types can be registered even while other static objects are being
// initialised.
Registry& registry() {
  static Registry r;
  return r;
}

// No element and no text: only blanks, comments or processing instructions.
bool holdsNothing(const Bytes& bytes) {
  // The fragment flag lets pugixml accept input without a root element and keep top-level text.
  // Default parsing drops comments, processing instructions and blank text, so "  <!-- x -->"
  // leaves no node and gives true, while "hello" leaves a text node and gives false.
  pugi::xml_document fragment;
  if (!fragment.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_auto))
    return false;
  for (pugi::xml_node n : fragment.children())
    if (n.type() == pugi::node_element || n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return false;
  return true;
}

}  // namespace

void ItemTypes::registerType(const std::string& type, ItemFactory factory) {
  // An empty factory removes the type.
  if (factory) registry().types[type] = std::move(factory);
  else registry().types.erase(type);
}

bool ItemTypes::has(const std::string& type) { return registry().types.count(type) != 0; }

std::unique_ptr<LoadItem> ItemTypes::make(const ItemInfo& info) {
  auto it = registry().types.find(info.type);
  if (it == registry().types.end()) return nullptr;
  return it->second(info);
}

void ItemTypes::registerExtension(const std::string& extension, const std::string& type) {
  std::string e = extension;
  // Stored in lower case because typeForAddress() looks extensions up that way.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  registry().extensions[e] = type;
}

std::string ItemTypes::typeForAddress(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  const auto slash = address.find_last_of('/');
  const auto dot = address.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "binary";
  std::string e(address.substr(dot));
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = registry().extensions.find(e);
  return it == registry().extensions.end() ? "binary" : it->second;
}

void BinaryItem::decode(Bytes bytes, const ItemInfo&, Done done) {
  bytes_ = std::make_shared<Bytes>(std::move(bytes));
  done("");
}

void TextItem::decode(Bytes bytes, const ItemInfo& info, Done done) {
  // The text is copied before the next line moves the bytes away.
  text_ = std::make_shared<std::string>(bytes.begin(), bytes.end());
  BinaryItem::decode(std::move(bytes), info, std::move(done));
}

void XmlItem::decode(Bytes bytes, const ItemInfo& info, Done done) {
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer parses a private copy, so the bytes can be moved on afterwards.
  auto parsed = doc->load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  // A body with nothing in it (empty, blanks, a comment) is an empty document, not a broken one:
  // the reader decides what nothing means.
  if (parsed.status == pugi::status_no_document_element && holdsNothing(bytes)) {
    doc_ = doc;
    BinaryItem::decode(std::move(bytes), info, std::move(done));
    return;
  }
  // Plain text without a root element also ends here. doc_ and the kept bytes stay unset.
  if (!parsed) {
    done(std::string("not XML: ") + parsed.description());
    return;
  }
  doc_ = doc;
  BinaryItem::decode(std::move(bytes), info, std::move(done));
}

}  // namespace rt::net
