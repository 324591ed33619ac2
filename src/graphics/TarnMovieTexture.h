// TarnMovieTexture: a texture whose picture is a playing movie (AVI, MPG, MPEG). A decoder
// thread of its own reads the file with FFmpeg, paced by the frames' timestamps, and leaves
// each frame as 24-bit BGR with its rows bottom first (so the picture shows upside down unless
// its user flips it) in the back one of two frame buffers; binding the texture on the main
// thread uploads the newest complete frame. The movie loops forever on its own clock, which
// starts when the texture is made. A movie nobody draws parks its decoder (no CPU); drawn
// again, it shows the frame its clock has reached.
// Not for: sound (movies play silent), seeking, pausing, or use from any thread but the main one.
#pragma once

#include <memory>
#include <string>

#include "graphics/TarnTexture.h"

// Asks a Yes/No question (caption, text); true for Yes.
using MoviePrompt = bool (*)(const std::string& caption, const std::string& text);

class TarnMovieTexture : public TarnTexture {
 public:
  // Opens the movie, makes its texture and starts playing; every failure is fatal (a file that
  // cannot be opened, or whose video cannot be decoded, first offers the decoders' web page).
  TarnMovieTexture(TarnScreen* pScreen, const std::string& sFileName);
  // Stops and joins the decoder thread, then releases the decoder and the texture.
  ~TarnMovieTexture() override;

  // The texture, first updated with the newest complete frame when one arrived since the last
  // bind. Counts as drawing the movie: a parked decoder wakes up.
  TextureHandle GetD3DTexture() override;
  // BuildGraph, CreateFrameTextures, StartPlayback.
  void Create() override;

  // Creates the device texture at the video's size (fatal "Could not create the D3DX texture!").
  virtual void CreateFrameTextures();
  // Opens the file and its video decoder, takes the image size from the video and decodes the
  // first frame, so the first bind already shows a picture. Fatal on failure (see the class).
  virtual void BuildGraph();
  // Starts the decoder thread (fatal "Could not run the DirectShow graph." when it cannot).
  virtual void StartPlayback();
  // Stops and joins the decoder thread and releases the decoder; safe to call twice.
  virtual void StopAndRelease();

  // Replaces the Yes/No question of the codec prompt (tests answer it); nullptr restores the
  // desktop message box.
  static void SetPrompt(MoviePrompt pPrompt);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
  TextureHandle m_Texture = 0;
};
