// Kobaltrix: the program's entry, start-up and shutdown of the global services, and the frame
// loop. A frame is one update step (window manager, then input) and one render step, then a
// 20 ms sleep. The steps are separate so that tests can run frames with a fixed time step.
#pragma once

#include <functional>

class GraphicsDevice;
class PlatformWindow;

// Runs the game: single instance, working directory, window, services, frame loop, shutdown.
// Returns the process exit code (0 after a normal exit, 1 when the window cannot be created).
int RunGame(const char* argv0);

// The update step with the given frame time: the window manager, then the frame's input.
void UpdateStep(float fDeltaTime);
// The render step: begin the frame, set the logical screen's projection, draw the windows, end
// the frame, then present it. beforeShow, when given, sees the finished frame before it is
// presented (tests read it back there).
void RenderStep(const std::function<void(GraphicsDevice&)>& beforeShow = {});
// Switches between the window and desktop full screen and saves the choice. False when the
// window refuses the switch: the window, the full-screen flag and the saved setting stay as
// they were (the game plays on in the mode it has).
bool ApplyFullscreen(bool bFullscreen);
// The main window, or nullptr before it exists.
PlatformWindow* GetMainWindow();
// Asks the frame loop to end after the current frame and shut down normally (exit code 0).
void RequestQuit();
// True once RequestQuit has been called (and not cleared since).
bool IsQuitRequested();
// Forgets a quit request, for running several plays in one process (the screen harness).
void ClearQuitRequest();
