// Clock: the high-resolution monotonic clock (SDL's performance counter).
#pragma once

// Seconds since an arbitrary fixed point; the counter's frequency is read once.
double ClockSeconds();
