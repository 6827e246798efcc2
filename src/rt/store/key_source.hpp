#pragma once
// Where the protected stores' key may live besides its key file: the desktop secret service
// (the freedesktop Secret Service over the session bus, through libsecret).
//
// The service is asked only when this build has libsecret, <AppConfig::envPrefix>SECRET_SERVICE
// is not "0" and DBUS_SESSION_BUS_ADDRESS names a bus (an "autolaunch:" address is refused, so no
// bus is ever started for us). Every call gives up after a short timeout (a locked keyring that
// would show an unlock prompt counts as unreachable), and any error reads as "unreachable". The key
// is the item's secret, base64-encoded, under the schema AppConfig::secretSchema with one
// attribute, "key-file": the absolute path its key file has or would have, so each data folder has
// its own key.
#include <array>
#include <filesystem>
#include <string>

namespace rt::store::keysource {

using Key = std::array<unsigned char, 32>;

enum class Lookup { Found, Missing, Unreachable };

// Whether this build can talk to a secret service at all.
bool builtIn();
// Whether <AppConfig::envPrefix>SECRET_SERVICE turns the secret service off ("0", "off", "false", "no").
bool turnedOff();
// Whether the secret service may be asked at all (see above); reads the environment on each call.
bool serviceAllowed();
// The key stored for `keyFile`. Missing also covers an item whose secret is not a key.
Lookup lookup(const std::filesystem::path& keyFile, Key& key);
// Stores (or replaces) the key for `keyFile`; false when the service did not confirm it.
bool store(const std::filesystem::path& keyFile, const Key& key);
// The note left beside the key file's place once the key went to the service (it holds no key):
// without it a run that cannot reach the service would make a new key and set the data aside.
std::filesystem::path markerFile(const std::filesystem::path& keyFile);

}  // namespace rt::store::keysource
