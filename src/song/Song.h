// Song: one playable song as the library scan found it: where its files are, the texts of the
// song wheel, the tempo map that turns music time into beats (its TimingData part), and its
// step patterns. Filled once by a loader (a DWI, SM or SSC file or a folder of BMS files),
// completed by FillInDefaults, then read-only except for the offset, which gameplay may nudge.
// Not for: finding songs (SongLibrary) or playing them (gameplay, the music stream).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/GameMode.h"
#include "song/Steps.h"
#include "song/TimingData.h"

// A tempo read as a double (strtod) as the 32-bit float the song keeps; one too large for a
// float is infinite (so not usable) instead of an undefined conversion.
float TempoAsFloat(double fBPM);

// The song's own tempo map is its TimingData base (GetBeatAndBPSAtTime, the segment lists and
// the offset); an SSC pattern may bring its own (GetTiming).
// The game's own pictures a song without one of its own shows (and one whose picture cannot be
// shown).
constexpr char kDefaultBannerPath[] = "Banners\\default.png";
constexpr char kDefaultBackgroundPath[] = "Backgrounds\\default.png";

class Song : public TimingData {
 public:
  // Every string empty, offset 0, no segments, no patterns.
  Song() = default;

  // Reads a DWI file ("DWIs\group\file.dwi") into this fresh song, then FillInDefaults. Fatal
  // when the file cannot be opened, on an invalid note character or without a tempo. True.
  // The song's "Banners" and "Backgrounds" pictures are looked for under sRoot.
  bool LoadFromDWIFile(const std::string& sPath, const std::string& sRoot = ".");

  // Reads an SM or SSC file (by its extension) of a song folder into this fresh song, then
  // FillInDefaults. Fatal errors as the DWI reader's (a file that cannot be opened, no usable
  // tempo, a broken SSC block ...).
  bool LoadFromSMFile(const std::string& sPath);

  // Reads a BMS song folder ("BMSs\group\song"): one pattern per "*.bms" file in listing order
  // (a folder so named is no file), the texts, tempo, music, background and music start from
  // the first file, then FillInDefaults. Fatal without BMS files ("Couldn't find any BMS files
  // in '%s'") or tempo. Returns true.
  bool LoadSongInfoFromBMSDir(const std::string& sDir);

  // Gives back the room the patterns kept for rows to come, gives missing texts their defaults,
  // insists on a tempo ("No #BPM specified in '%s.'", fatal) and searches the song's folder for
  // music, banner and background files the song file did not name or that do not exist. A song
  // of a song folder (IsInSongFolder) takes what its step file names, relative to the folder,
  // else: music the first ".ogg", ".mp3", ".wav", ".flac"; banner a picture named with "bn" or
  // "banner", else one at least 2.5 times wider than high; background a picture or movie named
  // with "bg" or "background", else a movie, else the largest other picture.
  void FillInDefaults();
  // True for a song whose step file is the one song of its own folder ("Songs\pack\song\"):
  // every file there is the song's. SM and SSC songs always are.
  bool IsInSongFolder() const;

  // The tempo map a pattern is played with: its own when it has one, else the song's.
  const TimingData& GetTiming(const Steps* pSteps) const {
    return pSteps != nullptr && pSteps->m_pTiming ? *pSteps->m_pTiming : *this;
  }
  // What a tempo display shows for the pattern (nullptr: the song): #DISPLAYBPM when the song
  // has one, else the lowest and highest tempo of the pattern's tempo map.
  void GetDisplayBPMRange(const Steps* pSteps, float& fLowOut, float& fHighOut) const;

  // Appends, in pattern order, every pattern the game mode accepts; nothing for other values.
  void GetStepsForGameMode(GameMode mode, std::vector<Steps*>& out);
  // The easy, medium and hard meters the song wheel shows for the mode; -1 for none.
  void GetMetersForGameMode(GameMode mode, int& iEasyOut, int& iMediumOut, int& iHardOut);
  // The patterns whose meters those are (easy, medium, hard); nullptr for none.
  void GetMeterStepsForGameMode(GameMode mode, Steps* (&pStepsOut)[3]);

  // True when a music path is set and the file exists.
  bool HasMusicFile() const;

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
  bool m_bSongFolder = false;       // set before loading a step file of a song folder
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
  std::string m_sMusicPath;
  std::string m_sBannerPath;
  std::string m_sBackgroundPath;
  std::vector<Steps> m_arraySteps;

 private:
  // The names of the song's own files matching the extension masks ("*.mp3"), mask by mask in
  // listing order; OwnFilePath turns such a name into a path.
  std::vector<std::string> ListOwnFiles(std::initializer_list<const char*> masks) const;
  std::string OwnFilePath(const std::string& sName) const;
  // A DWI song's pictures in the "Backgrounds" and "Banners" trees under sRoot.
  void LookUpTreePictures(const std::string& sRoot, const std::string& sFileName);
  // FillInDefaults' search for a song of a song folder (see there).
  void FindSongFolderFiles();
  // The song's share of the first BMS file: header keys, then tempo channel 03, then the
  // music-start channel 01 (which needs the first tempo).
  void ReadBMSSongInfo(const std::string& sPath);
  // Every pattern's rows and holds in no more memory than they need (the patterns are read whole).
  void ShrinkPatterns();
  // The meters of GetMetersForGameMode and the patterns they come from.
  void FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]);
};
