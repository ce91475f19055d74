// Opening a link with what the device offers for it (a store page, a web page).
#pragma once
#include <string>

namespace ka {

// The identifier the app is known by in the stores.
std::string app_identifier();
// Hands the link to the platform when a window is open, and logs it; headless runs only log it.
// True when the platform took the link.
bool open_link(const std::string& url);

}  // namespace ka
