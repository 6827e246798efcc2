#pragma once
// Outcome of checking a service reply (CheckXml).
#include <memory>
#include <string>

#include <pugixml.hpp>

struct DataResult {
  bool success = false;
  std::string msg;                                 // reason of a failure
  std::shared_ptr<const pugi::xml_document> data;  // the parsed reply when successful
};
