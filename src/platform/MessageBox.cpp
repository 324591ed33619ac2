/*
 * Wraps SDL's message box calls, turning SDL's zero-for-success result into a bool.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

bool ShowErrorMessageBox(const std::string& caption, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
}

bool AskYesNo(const std::string& caption, const std::string& text) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  const SDL_MessageBoxData data = {SDL_MESSAGEBOX_ERROR, nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
  // Starts as the No button's id, and only id 1 counts as Yes, so any other outcome reads as a
  // refusal.
  int chosen = 0;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) return false;
  return chosen == 1;
}
