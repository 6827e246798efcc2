#include "com/data/GlobalData.hpp"

#include "rt/store/stores.hpp"

namespace {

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

rt::store::Store& GlobalData::getShareObject() { return rt::store::Stores::plain(kMainStore); }

rt::store::Store& GlobalData::getProtectedShareObject() { return rt::store::Stores::protectedStore(kMainStore); }
