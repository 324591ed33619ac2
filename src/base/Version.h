// Version: the game's version, the one of the build's project (CMakeLists.txt), shown by the
// title screen and --version.
#pragma once

// "0.1.0" and so on.
const char* GameVersion();
