// ScreenFactory: the application's screen host: it builds each screen by name, handing it the
// parts of the game state it uses, and carries the screens' requests for the display mode, the
// game options and the end to the frame loop.
#pragma once

#include <memory>

#include "ui/Screens.h"

class GameState;

// A new host for the window manager; its screens are built on the services' game state
// (GetGameState); the loading and intro screens need none.
std::unique_ptr<ScreenHost> MakeScreenHost();
// The screen of that name, built with the parts of the state it uses.
std::unique_ptr<Window> MakeScreen(ScreenName name, GameState& state);
