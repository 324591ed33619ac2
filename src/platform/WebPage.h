// WebPage: opens a web address in the user's browser.
#pragma once

#include <string>

// Opens the URL in the user's browser through xdg-open (no shell). Returns a value above 32
// when the opener was started, 0 when it could not be.
int OpenWebPage(const std::string& url);
