#pragma once
// What a successful login leaves behind: the account fields of GlobalData filled from the login
// reply, the ads list read from the ads reply, and the credentials kept in "mainStore" (the
// password in the protected store under the same key). Shared by the login screen, the recovery
// re-login and the settings screen's account switch.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "com/data/GlobalData.hpp"

struct AccountFields {
  AccountFields() = delete;

  // Fills every sign-in and profile field from the reply's UserInfo. A child the reply lacks
  // leaves its field empty ("" or 0), never the previous account's value.
  static void apply(const pugi::xml_document& reply, const std::string& name, const std::string& password);

  // The ads records of a GetAd reply, in reply order; none for a missing reply.
  static std::vector<AdItem> readAds(const pugi::xml_document* reply);

  // Hint frame of the login screen after the last failed try: 2 unknown account, 3 wrong password,
  // 4 anything else.
  static int hintFrame(std::string_view message);
};

// The login keys of "mainStore" (GlobalData.getShareObject, PassWord in its protected part).
struct LoginStore {
  LoginStore() = delete;

  static std::string userName();  // "" when missing
  static std::string passWord();  // "" when missing or not UserName's; from the protected store
  static constexpr const char* kPasswordOwner = "PassWordOf";  // protected: the account of PassWord
  // Writes UserName, PassWord (protected) and LineType; a failed flush is only traced.
  static void write(const std::string& name, const std::string& password, int lineType);
  // Removes UserName and PassWord (the other keys stay); false when a store could not be written.
  static bool forget();
};

// Overwrites a secret held in memory before it is dropped.
void wipeSecret(std::string& secret);
