// KeyNames: the game's key codes (the PC keyboard's set 1 numbering, extended keys from 0x80 up;
// the older settings files store them as numbers) against SDL's scan codes, and SDL's names of
// the keys, which the settings file and the pad configuration screen use.
// Not for: reading the keyboard (TarnInput) or the text forms of a device button (DeviceInput).
#pragma once

#include <string>

const int NUM_GAME_KEYS = 256;  // codes 0 to 255; 0 is no key

// The game's code of an SDL scan code, 0 when the key has none.
int GameKeyOfScancode(int sdlScancode);
// SDL's name of the key with the game's code ("Return", "Left Shift", "Keypad 7", "="); "" for a
// code no key has, or a key SDL gives no name.
std::string GameKeyName(int code);
// The game's code of the key SDL gives that name (in any letter case); 0 when no key with a
// code has it.
int GameKeyFromName(const std::string& name);
