/*
 * Program entry: the process's exit code is whatever RunGame returns.
 */
#include "app/Kobaltrix.h"

int main(int, char** argv) { return RunGame(argv[0]); }
