// MessageBox: the desktop's modal message boxes, usable before any game window exists.
// Not for: anything drawn by the game itself.
#pragma once

#include <string>

// Shows an error box with one OK button and waits until it is dismissed. Returns false when
// no box could be shown (no display): the caller has already printed the text.
bool ShowErrorMessageBox(const std::string& caption, const std::string& text);

// Shows an error box with Yes and No buttons. Returns true for Yes; false for No, or when no
// box could be shown.
bool AskYesNo(const std::string& caption, const std::string& text);
