#pragma once
// The last three accounts logged in on this device, newest first, kept in the protected store
// "historyStore" under the key "History" because every entry holds a password. The login screen
// records each typed login; nothing reads the list back for display.
#include <string>
#include <vector>

struct HistoryEntry {
  std::string UID;    // account id (UserInfo/Uid of the login reply)
  std::string UAT;    // login name as typed
  std::string PWD;    // the password
  double LDATE = 0;   // last login, epoch milliseconds
};

class AccountHistory {
 public:
  AccountHistory() = delete;

  static constexpr const char* kStoreName = "historyStore";
  static constexpr const char* kKey = "History";
  static constexpr std::size_t kMaxEntries = 3;

  // The stored list, newest first; empty when nothing or something unreadable is stored.
  static std::vector<HistoryEntry> getAccounts();
  // Records a login. A known account only takes the new date (name and password stay as first
  // stored); an unknown one is appended, or replaces the oldest entry once three are stored.
  static void Update(const HistoryEntry& obj);
  // Drops every entry of an account, so a forgotten account leaves no password behind.
  static void Forget(const std::string& uid);

  // Current date and time as epoch milliseconds, the LDATE of a new login.
  static double now();
};
