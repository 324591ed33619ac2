/*
 * Turns ticks of SDL's performance counter into seconds, using their frequency.
 */
#include "platform/Clock.h"

#include <SDL.h>

double ClockSeconds() {
  static const double kFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / kFrequency;
}
