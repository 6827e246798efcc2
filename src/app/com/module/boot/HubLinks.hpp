#pragma once
// The pages the hub opens outside the application. Settings keys with these defaults.
#include <string>

#include "com/data/GlobalData.hpp"
#include "rt/settings.hpp"

struct HubLinks {
  HubLinks() = delete;
  static constexpr const char* kProductPage = "hub_product_page";  // default: site root + "aproduct.html"
  static constexpr const char* kReviewPage = "hub_review_page";    // the app's review page in the store
  static constexpr const char* kMoreAppsPage = "hub_more_apps_page";  // the maker's apps in the store

  static std::string productPage() { return get(kProductPage, GlobalData::WEBHOST + "aproduct.html"); }
  static std::string reviewPage() { return get(kReviewPage, GlobalData::WEBHOST + "store/review.html"); }
  static std::string moreAppsPage() { return get(kMoreAppsPage, GlobalData::WEBHOST + "store/apps.html"); }

 private:
  static std::string get(const char* key, const std::string& fallback) {
    return rt::Settings::global().getUrl(key, fallback);
  }
};
