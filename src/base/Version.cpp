/*
 * Hands out the version string the build defines and stops compilation without it.
 */
#include "base/Version.h"

#ifndef KOBALTRIX_VERSION
#error "KOBALTRIX_VERSION is the project version, given by the build"
#endif

const char* GameVersion() { return KOBALTRIX_VERSION; }
