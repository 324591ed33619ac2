// kobaltrix_key_sender: presses and releases keys through XTest at scheduled clock times, and
// writes down when each was sent, for the timed plays of the end-to-end tests.
//
//   kobaltrix_key_sender WINDOW START SCHEDULE LOG
//
// WINDOW is the X window that gets the keyboard focus first (decimal or 0x hex id). START is the
// instant the schedule counts from, in seconds of CLOCK_MONOTONIC (the clock of the game's
// diagnostic trace), or "now". SCHEDULE has one key event a line, "<seconds> <keysym> down|up"
// (seconds after START; keysyms as X names them: Left, Return, ...; '#' starts a comment); events
// are sent in the order of their times, those of one time in the order of the file. Each event
// is sent when its time comes: the sender sleeps until just before it, then spins on the clock,
// reads it, sends and flushes the connection.
//
// LOG gets a first line "clocks <monotonic> <monotonic raw>" (one instant on both clocks: SDL's
// performance counter reads CLOCK_MONOTONIC_RAW on Linux, which runs apart from CLOCK_MONOTONIC),
// then a line per event: "<scheduled> <sent> <sent raw> <keysym> down|up", clocks in seconds,
// <sent> on CLOCK_MONOTONIC, <sent raw> on CLOCK_MONOTONIC_RAW, both read just before the send.
// Exit code 0 when every event was sent, 1 on a failure while sending, 2 on bad arguments or a
// bad schedule (then nothing is sent).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct KeyEvent {
  double fSeconds = 0;  // after the start instant
  std::string sKeysym;
  bool bDown = false;
  unsigned uKeycode = 0;
};

double Now(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One instant on both clocks: the raw reading between two monotonic ones, from the tightest of
// a few tries.
void ClockPair(double& fMonotonic, double& fRaw) {
  double fBestWidth = 1e9;
  for (int i = 0; i < 16; ++i) {
    const double fBefore = Now(CLOCK_MONOTONIC);
    const double fRawNow = Now(CLOCK_MONOTONIC_RAW);
    const double fAfter = Now(CLOCK_MONOTONIC);
    if (fAfter - fBefore < fBestWidth) {
      fBestWidth = fAfter - fBefore;
      fMonotonic = (fBefore + fAfter) / 2;
      fRaw = fRawNow;
    }
  }
}

// Sleeps until shortly before the instant, then spins: a sleep alone wakes up to a scheduler
// tick late, the spin is exact to the clock's reading.
void WaitUntil(double fInstant) {
  constexpr double kSpinSeconds = 0.0015;
  const double fWake = fInstant - kSpinSeconds;
  if (Now(CLOCK_MONOTONIC) < fWake) {
    timespec wake{};
    wake.tv_sec = static_cast<time_t>(fWake);
    wake.tv_nsec = static_cast<long>((fWake - static_cast<double>(wake.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
  }
  while (Now(CLOCK_MONOTONIC) < fInstant) {
  }
}

bool ReadSchedule(const char* sPath, std::vector<KeyEvent>& events, std::string& sError) {
  std::ifstream file(sPath);
  if (!file) {
    sError = std::string("cannot read the schedule ") + sPath + ": " + std::strerror(errno);
    return false;
  }
  std::string sLine;
  for (int iLine = 1; std::getline(file, sLine); ++iLine) {
    sLine = sLine.substr(0, sLine.find('#'));
    std::istringstream fields(sLine);
    KeyEvent event;
    std::string sKind, sRest;
    if (!(fields >> event.fSeconds)) {
      if (sLine.find_first_not_of(" \t\r") == std::string::npos) continue;  // empty or a comment
      sError = "line " + std::to_string(iLine) + ": no time in \"" + sLine + "\"";
      return false;
    }
    if (!(fields >> event.sKeysym >> sKind) || (sKind != "down" && sKind != "up") || (fields >> sRest)) {
      sError = "line " + std::to_string(iLine) + ": not \"<seconds> <keysym> down|up\": \"" + sLine + "\"";
      return false;
    }
    event.bDown = sKind == "down";
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const KeyEvent& a, const KeyEvent& b) { return a.fSeconds < b.fSeconds; });
  return true;
}

bool ParseWindow(const char* sText, Window& window) {
  char* pEnd = nullptr;
  errno = 0;
  const unsigned long uId = std::strtoul(sText, &pEnd, 0);
  window = static_cast<Window>(uId);
  return errno == 0 && pEnd != sText && *pEnd == '\0' && uId != 0;
}

bool ParseStart(const char* sText, double& fStart) {
  if (std::strcmp(sText, "now") == 0) {
    fStart = Now(CLOCK_MONOTONIC);
    return true;
  }
  char* pEnd = nullptr;
  fStart = std::strtod(sText, &pEnd);
  return pEnd != sText && *pEnd == '\0';
}

int Usage(const char* sProblem) {
  std::fprintf(stderr, "kobaltrix_key_sender: %s\nUsage: kobaltrix_key_sender WINDOW START|now SCHEDULE LOG\n",
               sProblem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage("four arguments expected");
  Window window = 0;
  if (!ParseWindow(argv[1], window)) return Usage((std::string("not a window id: ") + argv[1]).c_str());
  double fStart = 0;
  if (!ParseStart(argv[2], fStart)) return Usage((std::string("not a start instant: ") + argv[2]).c_str());
  std::vector<KeyEvent> events;
  std::string sError;
  if (!ReadSchedule(argv[3], events, sError)) return Usage(sError.c_str());

  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) return Usage("cannot open the X display (is DISPLAY set?)");
  int iEvent = 0, iError = 0, iMajor = 0, iMinor = 0;
  if (!XTestQueryExtension(pDisplay, &iEvent, &iError, &iMajor, &iMinor))
    return Usage("the X server has no XTest extension");
  for (KeyEvent& event : events) {
    const KeySym keysym = XStringToKeysym(event.sKeysym.c_str());
    event.uKeycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(pDisplay, keysym);
    if (event.uKeycode == 0) return Usage(("no key for the keysym " + event.sKeysym).c_str());
  }
  FILE* pLog = std::fopen(argv[4], "w");
  if (!pLog) return Usage((std::string("cannot write the log ") + argv[4] + ": " + std::strerror(errno)).c_str());

  XSetInputFocus(pDisplay, window, RevertToParent, CurrentTime);
  XSync(pDisplay, False);
  double fMonotonic = 0, fRaw = 0;
  ClockPair(fMonotonic, fRaw);
  std::fprintf(pLog, "clocks %.6f %.6f\n", fMonotonic, fRaw);

  int iLate = 0;
  double fLatest = 0;
  for (const KeyEvent& event : events) {
    const double fDue = fStart + event.fSeconds;
    WaitUntil(fDue);
    // The clocks are read before the send: the write to the socket wakes the X server, which
    // with the game it wakes in turn may run before this process does again, so a reading after
    // it can come after the game has stamped the key (by milliseconds on a loaded machine).
    const double fSent = Now(CLOCK_MONOTONIC);
    const double fSentRaw = Now(CLOCK_MONOTONIC_RAW);
    XTestFakeKeyEvent(pDisplay, event.uKeycode, event.bDown ? True : False, CurrentTime);
    XFlush(pDisplay);
    if (fSent - fDue > 0.001) ++iLate;
    fLatest = std::max(fLatest, fSent - fDue);
    // Written after the send, so the writing never delays one; flushed so a reader can follow.
    std::fprintf(pLog, "%.6f %.6f %.6f %s %s\n", fDue, fSent, fSentRaw, event.sKeysym.c_str(),
                 event.bDown ? "down" : "up");
    std::fflush(pLog);
  }
  XSync(pDisplay, False);
  XCloseDisplay(pDisplay);
  const bool bWritten = std::fclose(pLog) == 0;
  if (iLate > 0)
    std::fprintf(stderr, "kobaltrix_key_sender: %d of %zu events sent more than 1 ms late (at most %.1f ms)\n", iLate,
                 events.size(), fLatest * 1000);
  if (!bWritten) {
    std::fprintf(stderr, "kobaltrix_key_sender: the log %s could not be written\n", argv[4]);
    return 1;
  }
  return 0;
}
