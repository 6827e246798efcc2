#pragma once
// What the request builders read of the global state and settings. By default it is read from
// GlobalData and Mark at each build, so the builders always see the current sign-in and
// endpoints; tests install a source of their own.
#include <functional>
#include <string>

struct RequestContext {
  std::string userOpenID;          // GlobalData.UserOpenID: Uid of the account commands
  std::string userSession;         // GlobalData.UserSession: Tag of the account commands
  std::string uid;                 // GlobalData.UID: Uid of the maths and school commands
  std::string comeFrom = "dovazevorivar";  // GlobalData.ComeFrom
  std::string mainEndpoint;        // GlobalData.Url_KVRX ("main.ashx" on the service host)
  std::string mathsEndpoint;       // Mark.POST_URL ("durudo.ashx" on the service host)
  std::string siblingEndpoint;     // GlobalData.URL_ZV ("zuvia.ashx" on the service host)
  std::string headUploadEndpoint;  // GlobalData.Url_HeadUpload ("Upfile.ashx" on the avatar host)
  std::string serviceHost;         // the service host setting, for "school.ashx" and "safety.ashx"
};

using RequestContextSource = std::function<RequestContext()>;

// Replaces the source; an empty function restores the default (read from GlobalData).
void setRequestContextSource(RequestContextSource source);
RequestContext currentRequestContext();

// host + "/" + path, with exactly one slash between; an empty host gives the path alone.
std::string joinUrl(const std::string& host, const std::string& path);
