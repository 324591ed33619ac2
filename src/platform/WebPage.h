// WebPage: opens a web address in the user's browser.
#pragma once

#include <string>

// Opens the URL in the user's browser through xdg-open (started without a shell, the URL its one
// argument). True when a browser could be started: xdg-open ended with success, or is still
// running after fWaitSeconds (it has handed the page to a browser it waits for; it is reaped in
// the background). False when xdg-open cannot be started or reports a failure (no browser, no
// desktop to ask).
bool OpenWebPage(const std::string& url, double fWaitSeconds = 3.0);

// OpenWebPage; when no browser could be started, the address is given instead, on standard
// error and in an error box, so the player can open it by hand. Returns OpenWebPage's answer.
bool OpenWebPageOrShowAddress(const std::string& url);
