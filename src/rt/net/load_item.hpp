#pragma once
// Item classes of the queued loader, and the registry that maps item types to them.
//
// The loader fetches every item as bytes (from the package folder or over HTTP) and hands them to
// a fresh instance of the item class registered for the item's type, which makes the content.
// Built in: "binary" (the bytes), "text" (a string), "xml" (a parsed pugi::xml_document; anything
// that is not well-formed XML with a root element fails). "image", "sound" and "art" start out as
// "binary" aliases; the image decoder, the sound player and the art-bundle reader register their
// own classes under these names, and the unscrambler registers "Decrypt".
//
// Content convention: content() holds a std::shared_ptr<T>; QueueLoader::getContent<T> reads it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "rt/net/fetch_result.hpp"

namespace rt::net {

struct ItemInfo {
  std::string id;
  std::string address;  // the address, or the url of a request
  std::string type;
  bool fromPackage = false;  // bytes read from the application's own package folder
  std::any context;          // the caller's ItemOptions::context, untouched
};

class LoadItem {
 public:
  virtual ~LoadItem() = default;
  // "" on success, else the reason of the failure.
  using Done = std::function<void(const std::string& error)>;
  // Called once with the fetched bytes. Call done exactly once, now or later on the loop's thread
  // (an item that loads art may finish on a later tick). After abandon(), done is ignored.
  virtual void decode(Bytes bytes, const ItemInfo& info, Done done) = 0;
  // The content, by convention a std::shared_ptr<T>; empty until decode succeeded.
  virtual std::any content() const = 0;
  // The fetched bytes when the class keeps them (binary, text, xml), else nullptr.
  virtual const Bytes* bytes() const { return nullptr; }
  // The item left the queue while decoding: stop work in progress.
  virtual void abandon() {}
};

using ItemFactory = std::function<std::unique_ptr<LoadItem>(const ItemInfo&)>;

class ItemTypes {
 public:
  // Registers (or replaces) the class of a type. Types are case-sensitive.
  static void registerType(const std::string& type, ItemFactory factory);
  static bool has(const std::string& type);
  static std::unique_ptr<LoadItem> make(const ItemInfo& info);

  // Type guessed for an address when the caller names none, by its extension (lower case, with the
  // point, e.g. ".png" -> "image"); a query is ignored. Unknown extensions give "binary".
  static void registerExtension(const std::string& extension, const std::string& type);
  static std::string typeForAddress(std::string_view address);
};

// The built-in classes, for item classes that build on them.
class BinaryItem : public LoadItem {
 public:
  void decode(Bytes bytes, const ItemInfo& info, Done done) override;
  std::any content() const override { return bytes_; }
  const Bytes* bytes() const override { return bytes_.get(); }

 protected:
  std::shared_ptr<Bytes> bytes_;
};

class TextItem : public BinaryItem {
 public:
  void decode(Bytes bytes, const ItemInfo& info, Done done) override;
  std::any content() const override { return text_; }

 private:
  std::shared_ptr<std::string> text_;
};

class XmlItem : public BinaryItem {
 public:
  void decode(Bytes bytes, const ItemInfo& info, Done done) override;
  std::any content() const override { return doc_; }

 private:
  std::shared_ptr<pugi::xml_document> doc_;
};

}  // namespace rt::net
