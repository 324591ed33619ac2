// WheelPreview: the song wheel's preview of the current song's music, always at 100% and +0. A
// song with a sample repeats that part of its music with a fade in after each start and out
// before each end; one without plays its music from the start, once.
// Not for: the music of play (WindowDancing's own stream).
#pragma once

class Song;

// The part of a song's music its wheel preview repeats: from start to end with a fade of
// fFade seconds in after each start and out before each end. bLoops is false for a song
// without a sample start and length (or one starting past its music's end): its preview plays
// the music from its start, once, as ever.
struct PreviewSpan {
  bool bLoops = false;
  float fStart = 0, fEnd = 0, fFade = 0;
  // The span of the song's sample for music fMusicSeconds long (0 when not known), the end held
  // to the music's end.
  static PreviewSpan ForSong(const Song& song, float fMusicSeconds);
  // At this music position, whether to start fading out, and whether to start over.
  bool FadesOutAt(float fPosition) const { return bLoops && fPosition >= fEnd - fFade; }
  bool RestartsAt(float fPosition) const { return bLoops && fPosition >= fEnd; }
};

class WheelPreview {
 public:
  // Stops MUSIC and plays pSong's music on it (nothing for nullptr or a song without music).
  void Play(const Song* pSong);
  // Stops MUSIC; the preview waits for the next Play.
  void Stop();
  // Fades out before the span's end and starts it over at its end.
  void Update();
  // What the preview playing now repeats.
  const PreviewSpan& GetSpan() const { return m_Span; }

 private:
  // Loads the song's music at its sample start, fading in, and plays it.
  void StartSpan();

  const Song* m_pSong = nullptr;
  PreviewSpan m_Span;
  bool m_bFadingOut = false;
};
