// Song: one playable song as the library scan found it: where its files are, the texts of the
// song wheel, the tempo changes and stops that turn music time into beats, and its step
// patterns. Filled once by a loader (a DWI file or a folder of BMS files), completed by
// FillInDefaults, then read-only except for the offset, which gameplay may nudge.
// Not for: finding songs (SongLibrary) or playing them (gameplay, the music stream).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/GameMode.h"
#include "song/Steps.h"

// The last tempo segment runs up to this beat.
constexpr float SONG_END_BEAT = 40000.0f;

// True for a tempo a song can be played at: a finite number of beats per minute above 0.
bool IsUsableBPM(float fBPM);
// A tempo read as a double (strtod) as the 32-bit float the song keeps; one too large for a
// float is infinite (so not usable) instead of an undefined conversion.
float TempoAsFloat(double fBPM);

struct BPMSegment {
  float m_fStartBeat = -1.0f;
  float m_fBPM = -1.0f;
};

struct FreezeSegment {
  float m_fStartBeat = -1.0f;
  float m_fFreezeSeconds = -1.0f;
};

class Song {
 public:
  // Every string empty, offset 0, no segments, no patterns.
  Song() = default;

  // Reads a DWI file ("DWIs\group\file.dwi") into this fresh song, then FillInDefaults. Fatal
  // when the file cannot be opened, on an invalid note character or without a tempo. True.
  // The song's "Banners" and "Backgrounds" pictures are looked for under sRoot.
  bool LoadFromDWIFile(const std::string& sPath, const std::string& sRoot = ".");

  // Reads a BMS song folder ("BMSs\group\song"): one pattern per "*.bms" file in listing order
  // (a folder so named is no file), the texts, tempo, music, background and music start from
  // the first file, then FillInDefaults. Fatal without BMS files ("Couldn't find any BMS files
  // in '%s'") or tempo. Returns true.
  bool LoadSongInfoFromBMSDir(const std::string& sDir);

  // Gives missing texts their defaults, insists on a tempo ("No #BPM specified in '%s.'",
  // fatal) and searches the song's folder for music, banner and background files the song
  // file did not name or that do not exist.
  void FillInDefaults();

  // The beat and beats per second at fElapsedSeconds of music time (offset added). Negative
  // before the first segment starts; held on a stop's beat while it lasts. Writes neither output
  // when the song has no tempo. Allocates nothing.
  void GetBeatAndBPSAtTime(float fElapsedSeconds, float& fBeatOut, float& fBPSOut) const;

  // Appends, in pattern order, every pattern the game mode accepts; nothing for other values.
  void GetStepsForGameMode(GameMode mode, std::vector<Steps*>& out);
  // The easy, medium and hard meters the song wheel shows for the mode; -1 for none.
  void GetMetersForGameMode(GameMode mode, int& iEasyOut, int& iMediumOut, int& iHardOut);
  // The patterns whose meters those are (easy, medium, hard); nullptr for none.
  void GetMeterStepsForGameMode(GameMode mode, Steps* (&pStepsOut)[3]);

  // True when a music path is set and the file exists.
  bool HasMusicFile() const;

  // Appends the segment and sorts the tempo list by start beat (equal beats in no fixed order).
  // A segment whose tempo is not a finite number above 0 (NaN, infinite, 0, negative) is no
  // tempo: it is left out, and a song left without any segment is refused by FillInDefaults.
  void AddBPMSegment(const BPMSegment& segment);
  // Appends the segment and sorts the stop list by beat (equal beats in no fixed order). A stop
  // whose length is not a finite number of seconds (NaN, infinite) is no stop: it is left out,
  // as it would make every later beat NaN or hold the song for ever.
  void AddFreezeSegment(const FreezeSegment& segment);

  std::string GetSongFilePath() const { return m_sSongFilePath; }
  std::string GetGroupName() const { return m_sGroupName; }
  // The group folder's name as written, for display; the folded name when none was given.
  std::string GetGroupDisplayName() const { return m_sGroupDisplayName.empty() ? m_sGroupName : m_sGroupDisplayName; }
  std::string GetTitle() const { return m_sTitle; }
  // The title as the menus show it: followed by the subtitle when there is one.
  std::string GetDisplayTitle() const { return m_sSubtitle.empty() ? m_sTitle : m_sTitle + " " + m_sSubtitle; }
  std::string GetArtist() const { return m_sArtist; }
  std::string GetMusicPath() const { return m_sMusicPath; }
  std::string GetBannerPath() const { return m_sBannerPath; }
  std::string GetBackgroundPath() const { return m_sBackgroundPath; }

  std::string m_sSongFilePath;      // the DWI file's path; empty for BMS songs
  std::string m_sSongDir;           // DWI: the group folder without "\"; BMS: ends with "\"
  std::string m_sGroupName;         // lower-cased: what grouping, sorting and matching use
  std::string m_sGroupDisplayName;  // the group folder's name as written (set by the library scan)
  std::string m_sTitle;
  std::string m_sArtist;
  std::string m_sCreator;
  std::string m_sSubtitle;               // SM/SSC #SUBTITLE, shown after the title
  float m_fSampleStartSeconds = -1.0f;   // #SAMPLESTART: the wheel preview's start; < 0 none
  float m_fSampleLengthSeconds = -1.0f;  // #SAMPLELENGTH: the preview's length; <= 0 none
  float m_fDisplayBPMMin = 0.0f;         // #DISPLAYBPM: what the tempo display shows;
  float m_fDisplayBPMMax = 0.0f;         //   0 for none (the real tempo is shown)
  bool m_bSelectable = true;             // #SELECTABLE:NO hides the song from the wheel
  float m_fOffsetInBeats = 0.0f;         // in SECONDS, added to the music time
  std::string m_sMusicPath;
  std::string m_sBannerPath;
  std::string m_sBackgroundPath;
  std::vector<BPMSegment> m_BPMSegments;
  std::vector<FreezeSegment> m_FreezeSegments;
  std::vector<Steps> m_arraySteps;

 private:
  // The names of the song's own files matching the extension masks ("*.mp3"), mask by mask in
  // listing order; OwnFilePath turns such a name into a path.
  std::vector<std::string> ListOwnFiles(std::initializer_list<const char*> masks) const;
  std::string OwnFilePath(const std::string& sName) const;
  // The song's share of the first BMS file: header keys, then tempo channel 03, then the
  // music-start channel 01 (which needs the first tempo).
  void ReadBMSSongInfo(const std::string& sPath);
  // The meters of GetMetersForGameMode and the patterns they come from.
  void FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]);
  // The stop beats a tempo segment owns: [start, end), the last one also its end.
  bool SegmentOwnsBeat(size_t iSegment, float fBeat) const;
};
