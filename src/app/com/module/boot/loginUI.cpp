#include "com/module/boot/loginUI.hpp"

loginUI::loginUI() = default;
loginUI::~loginUI() = default;

void loginUI::Init() {}

void loginUI::AppInit(std::string U, std::string P) {
  // Nothing to log in with yet; the credentials are dropped at once.
  U.assign(U.size(), '\0');
  P.assign(P.size(), '\0');
}
