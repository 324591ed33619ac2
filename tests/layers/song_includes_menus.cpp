// Compiled as code of the song layer: the compiler itself must not find the menus layer.
#include <menus/WindowSelectSong.h>
