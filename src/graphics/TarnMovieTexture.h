// TarnMovieTexture: a texture whose picture is a playing movie (AVI, MPG, MPEG). While the
// movie is drawn, a decoder thread of its own reads the file with FFmpeg, paced by the frames'
// timestamps, and leaves each frame as 24-bit BGR with its rows bottom first (so the picture
// shows upside down unless its user flips it) in the back one of two frame buffers; binding the
// texture on the main thread uploads the newest complete frame. The movie loops forever on its
// own clock, which starts when the texture is made. A movie nobody draws costs no file, thread,
// frame buffer or CPU: half a second after its last bind its decoder closes, and the next bind
// opens it again on a new thread, which goes on at the frame the clock has reached (until then
// the texture shows the last frame it had). So a screen may load a library's worth of movies.
// Not for: sound (movies play silent), seeking, pausing, or use from any thread but the main one.
#pragma once

#include <memory>
#include <string>

#include "graphics/TarnTexture.h"

// Shows a message (caption, text) and waits until it is dismissed.
using MoviePrompt = bool (*)(const std::string& caption, const std::string& text);
// Told a frame's time (seconds into the movie), on the decoder thread.
using MovieFrameHook = void (*)(double fFrameSeconds);

class TarnMovieTexture : public TarnTexture {
 public:
  // Opens the movie, makes its texture showing the first frame and starts its clock; every
  // failure is fatal (a file that cannot be opened, or whose video cannot be decoded, first
  // offers the decoders' web page). The file is closed again until the movie is drawn.
  TarnMovieTexture(GameScreen* pScreen, const std::string& sFileName);
  // The same for a movie that may be damaged (a player's): a file that cannot be opened,
  // decoded or given a texture is not fatal and offers no web page; the failed step's message
  // and the reason go to sError and the texture stays empty (the clock never starts).
  TarnMovieTexture(GameScreen* pScreen, const std::string& sFileName, std::string& sError);
  // Stops and joins the decoder thread, then releases the decoder and the texture.
  ~TarnMovieTexture() override;

  // The texture, first updated with the newest complete frame when one arrived since the last
  // bind. Counts as drawing the movie: a closed decoder opens again on a new thread. Fatal when
  // that cannot be done: no thread ("Could not start the movie's decoder thread."), or the last
  // opening failed (the file has gone, no memory for the frame buffers), with that step's
  // message. A file that stops yielding frames keeps its last frame, silently.
  TextureHandle GetD3DTexture() override;
  // BuildGraph, CreateFrameTextures, StartPlayback.
  void Create() override;

  // Creates the frame buffers and the device texture at the video's size and puts the first
  // frame in the texture, so the first bind already shows a picture. Fatal "Could not create
  // the movie's texture!" for a video wider or higher than 16384 pixels, when the buffers' memory
  // cannot be had, or when the device refuses the texture.
  virtual void CreateFrameTextures();
  // Opens the file and its video decoder, takes the image size from the video and decodes the
  // first frame. Fatal on failure (see the constructor).
  virtual void BuildGraph();
  // Starts the movie's clock and closes the decoder until the first bind.
  virtual void StartPlayback();
  // Stops and joins the decoder thread and releases the decoder, for good; safe to call twice.
  virtual void StopAndRelease();

  // Replaces the message box that says the codec is missing (tests record it); nullptr restores
  // the desktop message box.
  static void SetPrompt(MoviePrompt pPrompt);
  // Called by every decoder with each frame it will show, just before it waits for the frame's
  // time (tests use it to make a decoder late, as a busy machine would); nullptr: none.
  static void SetFrameWaitHook(MovieFrameHook pHook);

 private:
  // The steps of BuildGraph and CreateFrameTextures: false with the failed step's message
  // (pFailed) and the reason.
  bool OpenMovie(const char*& pFailed, std::string& sReason);
  bool MakeFrameTextures(const char*& pFailed, std::string& sReason);

  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
  TextureHandle m_Texture = 0;
};
