#include "com/data/GlobalData.hpp"

#include <stdexcept>

namespace {
std::shared_ptr<rt::KeyValueStore> g_mainStore;

std::string withSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}
}  // namespace

void GlobalData::init() {
  const std::string service = withSlash(serviceHost);
  const std::string avatar = withSlash(avatarHost);
  siteRoot = withSlash(siteRoot);
  Url_KVRX = service + "main.ashx";
  Mark::POST_URL = service + "durudo.ashx";
  URL_ZV = service + "zuvia.ashx";
  Url_HeadUpload = avatar + "Upfile.ashx";
  WEBHOST = siteRoot;
  Url_lib = siteRoot;
  webModule = siteRoot + "android/sxmodule";
  tempModule = webModule;
  tempLib = siteRoot + "android/sxlib";
}

rt::KeyValueStore& GlobalData::getShareObject() {
  if (!g_mainStore) throw std::logic_error("GlobalData::getShareObject: the application has not opened mainStore");
  return *g_mainStore;
}

void GlobalData::setShareObject(std::shared_ptr<rt::KeyValueStore> store) { g_mainStore = std::move(store); }
