// ScreenFactory: the application's screen host: it builds each screen by name and carries the
// screens' requests for the display mode, the game options and the end to the frame loop.
#pragma once

#include <memory>

#include "ui/Screens.h"

// A new host for the window manager.
std::unique_ptr<ScreenHost> MakeScreenHost();
