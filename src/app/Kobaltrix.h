// Kobaltrix: the program's entry, start-up and shutdown of the global services, and the frame
// loop. A frame is one update step (window manager, then input) and one render step, then a
// 20 ms sleep. The steps are separate so that tests can run frames with a fixed time step.
#pragma once

#include <functional>
#include <string>

class GraphicsDevice;
class PlatformWindow;

// Runs the game: the command line, single instance, the folders (see UserFolders), window,
// services, frame loop, shutdown. Returns the process exit code (0 after a normal exit or after
// --help and --version, 1 when the window cannot be created, 2 for a wrong command line).
int RunGame(int argc, char** argv);

// The update step with the given frame time: the frame's presses and releases (each press to the
// top window, in the order of their stamps), then the window manager's update.
void UpdateStep(float fDeltaTime);
// The render step: begin the frame, set the logical screen's projection, draw the windows, end
// the frame, then present it. whileDrawing, when given, is called over and over while the device
// draws the frame on its own (the frame loop reads input there). beforeShow, when given, sees the
// finished frame before it is presented (tests read it back there).
void RenderStep(const std::function<void(GraphicsDevice&)>& beforeShow = {},
                const std::function<void()>& whileDrawing = {});
// Switches between the window and desktop full screen and saves the choice (unless bSave is
// false: the command line's choice holds for one run). False when the
// window refuses the switch: the window, the full-screen flag and the saved setting stay as
// they were (the game plays on in the mode it has).
bool ApplyFullscreen(bool bFullscreen, bool bSave = true);
// UpdateNotice for the folders this run found (a portable copy's before RunGame finds them).
std::string GetUpdateNotice();
// The main window, or nullptr before it exists.
PlatformWindow* GetMainWindow();
// Asks the frame loop to end after the current frame and shut down normally (exit code 0).
void RequestQuit();
// True once RequestQuit has been called (and not cleared since).
bool IsQuitRequested();
// Forgets a quit request, for running several plays in one process (the screen harness).
void ClearQuitRequest();
