// Compiled as code of the song layer: the compiler itself must not find SDL's headers.
#include <SDL.h>
