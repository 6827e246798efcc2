/*
 * Keeps the login history as one stored value that is replaced as a whole. Update and Forget both
 * load a copy through getAccounts, edit it and write it back with store, so a change to the copy
 * counts only once store has run. Sorting on both reading and writing keeps the order independent
 * of what was stored.
 */
#include "com/module/boot/AccountHistory.hpp"

#include <algorithm>
#include <chrono>

#include "rt/store/stores.hpp"

namespace {

using rt::store::Value;

rt::store::Store& historyStore() { return rt::store::Stores::protectedStore(AccountHistory::kStoreName); }

void sortNewestFirst(std::vector<HistoryEntry>& list) {
  // Stable, so entries with equal dates keep their relative order.
  std::stable_sort(list.begin(), list.end(),
                   [](const HistoryEntry& a, const HistoryEntry& b) { return a.LDATE > b.LDATE; });
}

// A stored entry must be a record with texts and a numeric date; anything else spoils the value.
bool readEntry(const Value& v, HistoryEntry& out) {
  if (!v.isRecord()) return false;
  const Value &uid = v["UID"], &uat = v["UAT"], &pwd = v["PWD"], &date = v["LDATE"];
  if (!uid.isString() || !uat.isString() || !pwd.isString() || !date.isNumber()) return false;
  out = {uid.asString(), uat.asString(), pwd.asString(), date.asNumber()};
  return true;
}

void store(std::vector<HistoryEntry> list) {
  sortNewestFirst(list);
  Value::List values;
  for (const HistoryEntry& e : list)
    values.emplace_back(Value::Record{{"UID", e.UID}, {"UAT", e.UAT}, {"PWD", e.PWD}, {"LDATE", e.LDATE}});
  // A failed flush is traced by the store; the value stays for this run.
  historyStore().set(AccountHistory::kKey, Value(std::move(values)));
}

}  // namespace

double AccountHistory::now() {
  using namespace std::chrono;
  // A double holds present-day epoch milliseconds exactly, being far below 2^53.
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::vector<HistoryEntry> AccountHistory::getAccounts() {
  std::vector<HistoryEntry> list;
  const auto stored = historyStore().get(kKey);
  if (!stored || !stored->isList()) return list;
  for (const Value& v : stored->asList()) {
    HistoryEntry e;
    // One malformed entry discards the entire list, so the next Update starts again with just its
    // own login.
    if (!readEntry(v, e)) return {};
    list.push_back(std::move(e));
  }
  sortNewestFirst(list);
  return list;
}

void AccountHistory::Update(const HistoryEntry& obj) {
  std::vector<HistoryEntry> list = getAccounts();
  std::size_t oldest = 0;
  bool known = false;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k].UID == obj.UID) {
      list[k].LDATE = obj.LDATE;
      known = true;
      // Stopping early leaves the search for the oldest unfinished, which is fine because that
      // index is used only for an unknown account.
      break;
    }
    if (list[k].LDATE < list[oldest].LDATE) oldest = k;
  }
  if (!known) {
    // With dates 300, 200, 100 and a new login at 400, index 2 is overwritten and the sort below
    // gives 400, 300, 200.
    if (list.size() >= kMaxEntries)
      list[oldest] = obj;
    else
      list.push_back(obj);
  }
  // A list that somehow grew past the cap keeps only its newest entries.
  sortNewestFirst(list);
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
  store(std::move(list));
}

void AccountHistory::Forget(const std::string& uid) {
  std::vector<HistoryEntry> list = getAccounts();
  const auto gone = std::remove_if(list.begin(), list.end(), [&](const HistoryEntry& e) { return e.UID == uid; });
  // No match means nothing to write, so the store is left untouched.
  if (gone == list.end()) return;
  list.erase(gone, list.end());
  store(std::move(list));
}
