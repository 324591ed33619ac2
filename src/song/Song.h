// Song: one playable song as the library scan found it: where its files are, the texts of the
// song wheel, the tempo map that turns music time into beats (its TimingData part), and its
// step patterns. Filled once by a loader (a DWI, SM or SSC file or a folder of BMS files),
// completed by FillInDefaults, then read-only except for the offset, which gameplay may nudge.
// Not for: finding songs (SongLibrary) or playing them (gameplay, the music stream).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/GameMode.h"
#include "song/ReadResult.h"
#include "song/Steps.h"
#include "song/TimingData.h"

// A tempo read as a double (strtod) as the 32-bit float the song keeps; one too large for a
// float is infinite (so not usable) instead of an undefined conversion.
float TempoAsFloat(double fBPM);

// The largest song file read (a BMS song: each of its files), 16 MiB: far above any real step
// file (a few hundred kilobytes; a pack's largest some megabytes), and small enough that the
// readers' lists of its statements stay within some hundreds of megabytes whatever it holds.
constexpr size_t MAX_SONG_FILE_BYTES = 16u << 20;
// Reads a player's song file whole; false when it cannot be opened or read (errno set) or is
// larger than MAX_SONG_FILE_BYTES (errno EFBIG, nothing read).
bool ReadSongFile(const std::string& sPath, std::string& sOut);
// Why the last ReadSongFile failed, in words: "cannot be opened (No such file or directory)",
// "too large (over 16 MB)".
std::string CannotOpen();
// The reason of a DWI or BMS song without a usable tempo.
constexpr char kNoDWITempo[] = "No #BPM specified";

class BmsFile;

// The song's own tempo map is its TimingData base (GetBeatAndBPSAtTime, the segment lists and
// the offset); an SSC pattern may bring its own (GetTiming).
// The game's own pictures a song without one of its own shows (and one whose picture cannot be
// shown).
constexpr char kDefaultBannerPath[] = "Banners\\default.png";
constexpr char kDefaultBackgroundPath[] = "Backgrounds\\default.png";

// One entry of #BGCHANGES or #BGCHANGES2: from its beat (on the grid) on, its layer shows the
// picture or movie at sPath, a file of the song folder; an empty path shows nothing there
// ("-nosongbg-": the song's background off).
struct BackgroundChange {
  float fStartBeat = 0.0f;
  std::string sPath;
  bool operator==(const BackgroundChange&) const = default;
};
// Layer 0 (#BGCHANGES) stands in place of the song's background; layer 1 (#BGCHANGES2) is drawn
// over it.
constexpr int NUM_BACKGROUND_LAYERS = 2;

class Song : public TimingData {
 public:
  // Every string empty, offset 0, no segments, no patterns.
  Song() = default;

  // The readers take the text of a song file and fill this fresh song from it; they return why
  // the song cannot be played, if it cannot, and touch no file. The Load functions read the
  // files and, when the song can be played, complete it with FillInDefaults.

  // A DWI file ("DWIs\group\file.dwi"): refused on an invalid note character or without a
  // tempo (kNoDWITempo). LoadFromDWIFile also gives a DWI song outside a song folder its
  // "Banners" and "Backgrounds" pictures under sRoot.
  ReadResult ReadDWI(std::string_view text, const std::string& sPath);
  ReadResult LoadFromDWIFile(const std::string& sPath, const std::string& sRoot = ".");

  // An SM or SSC file (by its extension) of a song folder: refused without a usable tempo
  // ("No #BPMS"), when it is empty ("empty file"), or when no chart can be played (the
  // reason of the first); a chart that cannot be read is left out with its reason.
  ReadResult ReadSM(std::string_view text, const std::string& sPath);
  ReadResult LoadFromSMFile(const std::string& sPath);

  // A BMS song folder ("BMSs\group\song"): one pattern per "*.bms" file (texts in listing
  // order; a folder so named is no file), the texts, tempo, music, background and music start
  // from the first file. Refused without BMS files ("no BMS files") or tempo (kNoDWITempo).
  ReadResult ReadBMS(const std::string& sDir, const std::vector<std::string_view>& texts);
  ReadResult LoadSongInfoFromBMSDir(const std::string& sDir);

  // Gives back the room the patterns kept for rows to come, gives missing texts their defaults
  // and searches the song's folder for music, banner and background files the song file did
  // not name or that do not exist. A song of a song folder (IsInSongFolder) takes what its step
  // file names, relative to the folder (a file of the folder itself by its name in the folder's
  // listing, whatever case it was named in; fifos, devices and dead links are no files), else:
  // music the first ".ogg", ".mp3", ".wav", ".flac";
  // banner a picture named with "bn" or "banner", else one at least 2.5 times wider than high;
  // background a picture or movie named with "bg" or "background", else a movie, else the
  // largest other picture.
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
  // The title as the menus show it (UTF-8): followed by the subtitle when there is one; with
  // romanised names on, the file's romanised title and subtitle where it has them.
  std::string GetDisplayTitle() const;
  // The romanised title (and subtitle, romanised where given) whatever the option; "" when the
  // file romanises no title. What a screen shows when no installed font has the title's letters.
  std::string GetRomanisedTitle() const;

  std::string GetArtist() const { return m_sArtist; }
  // The artist as the menus show it: the romanised one with romanised names on, where given.
  std::string GetDisplayArtist() const;
  // The "Song names" game option: the texts as written (false, the default) or the files'
  // romanised ones. The application hands it over at start-up and when the options change.
  static void SetRomanisedNames(bool bOn) { s_bRomanisedNames = bOn; }
  static bool GetRomanisedNames() { return s_bRomanisedNames; }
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
  // SM/SSC #TITLETRANSLIT, #SUBTITLETRANSLIT, #ARTISTTRANSLIT: the texts in Latin letters, for
  // where the native ones cannot be drawn; empty for none.
  std::string m_sTitleTranslit, m_sSubtitleTranslit, m_sArtistTranslit;
  float m_fSampleStartSeconds = -1.0f;   // #SAMPLESTART: the wheel preview's start; < 0 none
  float m_fSampleLengthSeconds = -1.0f;  // #SAMPLELENGTH: the preview's length; <= 0 none
  float m_fDisplayBPMMin = 0.0f;         // #DISPLAYBPM: what the tempo display shows;
  float m_fDisplayBPMMax = 0.0f;         //   0 for none (the real tempo is shown)
  bool m_bDisplayBPMHidden = false;      // #DISPLAYBPM:*: the tempo display shows no number
  bool m_bSelectable = true;             // #SELECTABLE:NO hides the song from the wheel
  std::string m_sMusicPath;
  std::string m_sBannerPath;
  std::string m_sBackgroundPath;
  // Each layer's background changes in beat order; FillInDefaults resolves their files in the
  // song folder (letter case as the listing has it) and drops those that are no picture or
  // movie there. Empty for a song without changes (only SM and SSC files give them).
  std::vector<BackgroundChange> m_BackgroundChanges[NUM_BACKGROUND_LAYERS];
  std::vector<Steps> m_arraySteps;

 private:
  // The names of the song's own files matching the extension masks ("*.mp3"), mask by mask in
  // listing order; OwnFilePath turns such a name into a path.
  std::vector<std::string> ListOwnFiles(const std::vector<std::string>& masks) const;
  std::string OwnFilePath(const std::string& sName) const;
  // A DWI song's pictures in the "Backgrounds" and "Banners" trees under sRoot.
  void LookUpTreePictures(const std::string& sRoot, const std::string& sFileName);
  // FillInDefaults' search for a song of a song folder (see there).
  void FindSongFolderFiles();
  // The song's share of the first BMS file: header keys, then tempo channel 03, then the
  // music-start channel 01 (which needs the first tempo).
  void ReadBMSSongInfo(const BmsFile& file);
  // Every pattern's rows and holds in no more memory than they need (the patterns are read whole).
  void ShrinkPatterns();
  // ReadDWI of a text it may change: its lines are joined in place.
  ReadResult ReadJoinedDWI(std::string& sText, const std::string& sPath);
  // The meters of GetMetersForGameMode and the patterns they come from.
  void FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]);

  static inline bool s_bRomanisedNames = false;
};

class SettingDecl;
// "RomanisedNames": the game option Song names (handed on through Song::SetRomanisedNames).
extern const SettingDecl kRomanisedNamesSetting;
