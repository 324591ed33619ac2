/*
 * Plays a song's preview on the shared MUSIC stream. Play opens the music once to learn its
 * length, and when there is a sample StartSpan opens it again at the sample's start. Update has to
 * be called regularly, as the fade out and the restart both depend on it polling the position.
 */
#include "menus/WheelPreview.h"

#include <algorithm>

#include "menus/SongMusic.h"
#include "song/Song.h"
#include "sound/MusicStream.h"

namespace {
// The preview's fade in and out; a sample shorter than four fades fades for a quarter of it.
const float kPreviewFadeSeconds = 0.5f;
}  // namespace

PreviewSpan PreviewSpan::ForSong(const Song& song, float fMusicSeconds) {
  PreviewSpan span;
  // Written as negations so that NaN is turned away too.
  if (!(song.m_fSampleStartSeconds >= 0) || !(song.m_fSampleLengthSeconds > 0)) return span;
  span.fStart = song.m_fSampleStartSeconds;
  span.fEnd = span.fStart + song.m_fSampleLengthSeconds;
  if (fMusicSeconds > 0) span.fEnd = std::min(span.fEnd, fMusicSeconds);
  if (!(span.fEnd > span.fStart)) return PreviewSpan();
  // A 1 second sample fades for 0.25 seconds, a 10 second one for 0.5.
  span.fFade = std::min(kPreviewFadeSeconds, (span.fEnd - span.fStart) / 4);
  span.bLoops = true;
  return span;
}

void WheelPreview::Play(const Song* pSong) {
  m_pSong = pSong;
  MUSIC->Stop();
  // Cleared before the early returns, so Update cannot loop the previous song's span.
  m_Span = PreviewSpan();
  if (pSong == nullptr || !pSong->HasMusicFile()) return;
  if (!LoadSongMusic(*pSong)) return;  // silence
  m_Span = PreviewSpan::ForSong(*pSong, MUSIC->GetLengthSeconds());
  if (m_Span.bLoops) {
    StartSpan();
    return;
  }
  MUSIC->Play();
}

void WheelPreview::Stop() {
  MUSIC->Stop();
  m_pSong = nullptr;
  m_Span = PreviewSpan();
}

void WheelPreview::StartSpan() {
  MUSIC->Stop();
  if (!LoadSongMusic(*m_pSong, m_Span.fStart)) {
    m_Span = PreviewSpan();  // silence, and no restarting
    return;
  }
  MUSIC->FadeTo(0, 0);
  MUSIC->FadeTo(1, m_Span.fFade);
  MUSIC->Play();
  m_bFadingOut = false;
}

void WheelPreview::Update() {
  if (!m_Span.bLoops || m_pSong == nullptr) return;
  const float fPosition = MUSIC->GetPositionSeconds();
  if (m_Span.RestartsAt(fPosition)) {
    StartSpan();
  } else if (!m_bFadingOut && m_Span.FadesOutAt(fPosition)) {
    // Fades over the time left, not fFade, so a late Update still aims for silence at the end.
    MUSIC->FadeTo(0, m_Span.fEnd - fPosition);
    m_bFadingOut = true;
  }
}
