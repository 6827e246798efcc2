#pragma once
// How the application was started: with an address to open ("openUrl", e.g. from a link
// myapp://login?u=...&p=...) or for any other reason ("standard", no arguments).
#include <string>
#include <vector>

#include "rt/core/event.hpp"

namespace rt {

struct Invocation {
  static constexpr const char* kOpenUrl = "openUrl";
  static constexpr const char* kStandard = "standard";

  std::string reason = kStandard;
  std::vector<std::string> arguments;  // openUrl: the address first
  bool operator==(const Invocation&) const = default;

  // The command line: `--invoke URL`, `--invoke=URL`, or the first plain argument that carries a
  // scheme ("name:..."). Other options are skipped; `--settings` takes the next argument as its value.
  static Invocation fromCommandLine(int argc, const char* const* argv);
};

namespace events {
inline constexpr const char* kInvoke = "invoke";
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
}  // namespace events

class InvokeEvent : public Event {
 public:
  explicit InvokeEvent(Invocation inv) : Event(events::kInvoke), invocation(std::move(inv)) {}
  const std::string& reason() const { return invocation.reason; }
  const std::vector<std::string>& arguments() const { return invocation.arguments; }
  Invocation invocation;
};

}  // namespace rt
