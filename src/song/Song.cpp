#include "song/Song.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <limits>

#include <sys/stat.h>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/ImageDecoder.h"
#include "platform/SettingRegistry.h"

const SettingDecl kRomanisedNamesSetting{{.key = "RomanisedNames",
                                          .section = "GameOptions",
                                          .iDefault = 0,
                                          .iMin = 0,
                                          .iMax = 1,
                                          .bSwitch = true,
                                          .title = "Song names",
                                          .iLine = 5,
                                          .choices = {{"NATIVE", 0}, {"ROMANISED", 1}},
                                          .help = "show the songs' romanised names (#TITLETRANSLIT) where they have them",
                                          .apply = [](int iValue) { Song::SetRomanisedNames(iValue != 0); }}};

namespace {

// What FileSizeInBytes gives for a file it cannot open.
constexpr uint32_t kUnknownSize = 0xFFFFFFFFu;

// True when the text of the file name before its last dot is sStem, ignoring letter case.
bool HasStem(const std::string& sName, const std::string& sStem) {
  const size_t dot = sName.rfind('.');
  const size_t length = dot == std::string::npos ? sName.size() : dot;
  if (length != sStem.size()) return false;
  for (size_t i = 0; i < length; ++i)
    if (FoldCase(sName[i]) != FoldCase(sStem[i])) return false;
  return true;
}

// The folded extension of a file name, without the dot; "" for none.
std::string FoldedExtension(const std::string& sName) {
  const size_t dot = sName.rfind('.');
  return dot == std::string::npos ? std::string() : LowerCase(sName.substr(dot + 1));
}

bool IsOneOf(const std::string& sExtension, std::initializer_list<const char*> extensions) {
  for (const char* sOne : extensions)
    if (sExtension == sOne) return true;
  return false;
}

bool NameHas(const std::string& sName, std::initializer_list<const char*> words) {
  const std::string sFolded = LowerCase(sName);
  for (const char* sWord : words)
    if (sFolded.find(sWord) != std::string::npos) return true;
  return false;
}

// A picture of a song folder with its size from the file's header (0 x 0 when unreadable).
struct FolderPicture {
  std::string sName;
  int iWidth = 0, iHeight = 0;
};

}  // namespace

float TempoAsFloat(double fBPM) {
  if (fBPM > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (fBPM < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(fBPM);  // NaN stays NaN
}

bool ReadSongFile(const std::string& sPath, std::string& sOut) {
  sOut.clear();
  FILE* pFile = OpenGameFile(sPath, "rb");
  if (pFile == nullptr) return false;
  struct stat info;
  const bool bRegular = fstat(fileno(pFile), &info) == 0 && S_ISREG(info.st_mode);
  if (bRegular && static_cast<uint64_t>(info.st_size) <= MAX_SONG_FILE_BYTES)
    sOut.reserve(static_cast<size_t>(info.st_size));
  // Read in pieces up to one byte past the limit, whatever the size said.
  char buffer[65536];
  size_t iGot = 0;
  while (sOut.size() <= MAX_SONG_FILE_BYTES && (iGot = fread(buffer, 1, sizeof buffer, pFile)) > 0)
    sOut.append(buffer, iGot);
  const bool bFailed = ferror(pFile) != 0;
  const int iError = errno;
  fclose(pFile);
  if (sOut.size() > MAX_SONG_FILE_BYTES) {
    sOut.clear();
    sOut.shrink_to_fit();
    errno = EFBIG;
    return false;
  }
  if (bFailed) errno = iError != 0 ? iError : EIO;
  return !bFailed;
}

std::string CannotOpen() {
  if (errno == EFBIG) return FormatString("too large (over %d MB)", static_cast<int>(MAX_SONG_FILE_BYTES >> 20));
  return FormatString("cannot be opened (%s)", strerror(errno));
}

void Song::GetDisplayBPMRange(const Steps* pSteps, float& fLowOut, float& fHighOut) const {
  if (m_fDisplayBPMMax > 0.0f) {
    fLowOut = m_fDisplayBPMMin;
    fHighOut = m_fDisplayBPMMax;
    return;
  }
  GetTiming(pSteps).GetTempoRange(fLowOut, fHighOut);
}

void Song::GetStepsForGameMode(GameMode mode, std::vector<Steps*>& out) {
  for (Steps& steps : m_arraySteps) {
    bool bAccepted = false;
    switch (mode) {
      case GAME_MODE_SINGLE: bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE; break;
      case GAME_MODE_6PANELS: bAccepted = steps.m_NotesType == NOTES_TYPE_6PANELS; break;
      case GAME_MODE_VERSUS:
        bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE || steps.m_NotesType == NOTES_TYPE_COUPLE ||
                    steps.m_NotesType == NOTES_TYPE_BATTLE;
        break;
      case GAME_MODE_DOUBLE: bAccepted = steps.m_NotesType == NOTES_TYPE_DOUBLE; break;
    }
    if (bAccepted) out.push_back(&steps);
  }
}

void Song::GetMetersForGameMode(GameMode mode, int& iEasyOut, int& iMediumOut, int& iHardOut) {
  int iMeters[3];
  Steps* pSteps[3];
  FindMeters(mode, iMeters, pSteps);
  iEasyOut = iMeters[0];
  iMediumOut = iMeters[1];
  iHardOut = iMeters[2];
}

void Song::GetMeterStepsForGameMode(GameMode mode, Steps* (&pStepsOut)[3]) {
  int iMeters[3];
  FindMeters(mode, iMeters, pStepsOut);
}

void Song::FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]) {
  enum { EASY, MEDIUM, HARD };
  for (int i = 0; i < 3; ++i) {
    iMetersOut[i] = -1;
    pStepsOut[i] = nullptr;
  }
  const auto take = [&](int iSlot, Steps* pSteps) {
    iMetersOut[iSlot] = pSteps->m_iMeter;
    pStepsOut[iSlot] = pSteps;
  };
  std::vector<Steps*> patterns;
  GetStepsForGameMode(mode, patterns);
  // Named difficulties: Easy (else Beginner), Medium and Hard; Challenge and Edit are in none.
  Steps* pBeginner = nullptr;
  for (Steps* pSteps : patterns) {
    switch (pSteps->m_Difficulty) {
      case STEPS_DIFFICULTY_NONE: continue;
      case STEPS_DIFFICULTY_BEGINNER: pBeginner = pSteps; break;
      case STEPS_DIFFICULTY_EASY: take(EASY, pSteps); break;
      case STEPS_DIFFICULTY_MEDIUM: take(MEDIUM, pSteps); break;
      case STEPS_DIFFICULTY_HARD: take(HARD, pSteps); break;
      case STEPS_DIFFICULTY_CHALLENGE:
      case STEPS_DIFFICULTY_EDIT: break;
    }
  }
  if (pStepsOut[EASY] == nullptr && pBeginner != nullptr) take(EASY, pBeginner);
  for (Steps* pSteps : patterns) {
    if (pSteps->m_Difficulty != STEPS_DIFFICULTY_NONE) continue;
    const int iMeter = pSteps->m_iMeter;
    switch (pSteps->m_DifficultyClass) {
      case DIFFICULTY_BASIC: take(EASY, pSteps); break;
      case DIFFICULTY_ANOTHER: take(MEDIUM, pSteps); break;
      case DIFFICULTY_MANIAC: take(HARD, pSteps); break;
      case DIFFICULTY_OTHER:
        if (iMetersOut[EASY] == -1 && iMeter <= 4)
          take(EASY, pSteps);
        else if (iMetersOut[HARD] == -1 && iMeter >= 7)
          take(HARD, pSteps);
        else if (iMetersOut[MEDIUM] == -1)
          take(MEDIUM, pSteps);
        break;
    }
  }
}

std::string Song::GetDisplayTitle() const {
  const bool bRomanised = s_bRomanisedNames && !m_sTitleTranslit.empty();
  const std::string& sTitle = bRomanised ? m_sTitleTranslit : m_sTitle;
  const std::string& sSubtitle = bRomanised && !m_sSubtitleTranslit.empty() ? m_sSubtitleTranslit : m_sSubtitle;
  return sSubtitle.empty() ? sTitle : sTitle + " " + sSubtitle;
}

std::string Song::GetRomanisedTitle() const {
  if (m_sTitleTranslit.empty()) return "";
  const std::string& sSubtitle = m_sSubtitleTranslit.empty() ? m_sSubtitle : m_sSubtitleTranslit;
  return sSubtitle.empty() ? m_sTitleTranslit : m_sTitleTranslit + " " + sSubtitle;
}

std::string Song::GetDisplayArtist() const {
  return s_bRomanisedNames && !m_sArtistTranslit.empty() ? m_sArtistTranslit : m_sArtist;
}

bool Song::HasMusicFile() const { return !m_sMusicPath.empty() && FileExists(m_sMusicPath); }

// A BMS song's folder is its own. A DWI song's folder is its group's, shared by every DWI song of
// the group, so only the files named like the DWI file itself ("mysong.ogg" for "mysong.dwi")
// are the song's. Only regular files are taken, whatever the names: a folder called "art.png" is
// no picture, and a link to nothing, a fifo or a device is no file. (A file whose size cannot be
// read never becomes the banner or the background: FillInDefaults skips it.)
std::vector<std::string> Song::ListOwnFiles(const std::vector<std::string>& masks) const {
  std::string sDrive, sDir, sFileName, sExtension;
  if (!m_sSongFilePath.empty()) SplitPath(false, m_sSongFilePath, sDrive, sDir, sFileName, sExtension);
  // A group folder may hold thousands of songs: only the run of names starting with the stem is
  // looked at.
  std::vector<std::string> own;
  for (const DirectoryEntry& entry : ReadDirectoryStartingWith(RealPath(m_sSongDir), sFileName))
    if (entry.bIsFile && (m_sSongFilePath.empty() || HasStem(entry.name, sFileName))) own.push_back(entry.name);
  std::vector<std::string> names;
  for (const std::string& sMask : masks)
    for (const std::string& sName : own)
      if (MatchWildcard(sMask, sName)) names.push_back(sName);
  return names;
}

std::string Song::OwnFilePath(const std::string& sName) const {
  return m_sSongFilePath.empty() ? m_sSongDir + sName : m_sSongDir + "\\" + sName;
}

void Song::FillInDefaults() {
  ShrinkPatterns();
  if (m_sTitle.empty()) m_sTitle = "Untitled song";
  if (m_sArtist.empty()) m_sArtist = "Unknown artist";
  if (m_sCreator.empty()) m_sCreator = "Unknown creator";

  if (IsInSongFolder()) {
    FindSongFolderFiles();
    if (m_sBannerPath.empty()) m_sBannerPath = kDefaultBannerPath;
    if (m_sBackgroundPath.empty()) m_sBackgroundPath = kDefaultBackgroundPath;
    return;
  }

  if (m_sMusicPath.empty() || !FileExists(m_sMusicPath)) {
    const std::vector<std::string> music = ListOwnFiles({"*.mp3", "*.ogg", "*.wav"});
    m_sMusicPath = music.empty() ? std::string() : OwnFilePath(music.front());
  }

  if (m_sBannerPath.empty() || !FileExists(m_sBannerPath)) {
    uint32_t iSmallest = kUnknownSize;
    std::string sBanner;
    for (const std::string& sName : ListOwnFiles({"*.png", "*.jpg", "*.bmp"})) {
      const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
      if (iSize == kUnknownSize) continue;  // cannot be opened: never the banner
      if (iSize < iSmallest) {
        iSmallest = iSize;
        sBanner = sName;
      }
    }
    m_sBannerPath = sBanner.empty() ? kDefaultBannerPath : OwnFilePath(sBanner);
  }

  if (!m_sBackgroundPath.empty() && FileExists(m_sBackgroundPath)) return;
  uint32_t iLargest = 0;
  std::string sBackground;
  std::vector<std::string> masks;
  for (const char* sMovie : kMovieExtensions) masks.push_back(std::string("*.") + sMovie);
  masks.insert(masks.end(), {"*.png", "*.jpg", "*.bmp"});
  for (const std::string& sName : ListOwnFiles(masks)) {
    const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
    if (iSize == kUnknownSize) continue;  // cannot be opened: never the background
    if (iSize > iLargest) {
      iLargest = iSize;
      sBackground = sName;
    }
  }
  m_sBackgroundPath = sBackground.empty() ? kDefaultBackgroundPath : OwnFilePath(sBackground);
}

bool Song::IsInSongFolder() const { return m_bSongFolder || IsOneOf(FoldedExtension(m_sSongFilePath), {"sm", "ssc"}); }

namespace {

// A song folder as FindSongFolderFiles looks at it: listed once (through the scan's cache), its
// files looked up in the listing and opened by their real paths, without a lookup of the whole
// path each time.
struct SongFolder {
  std::string sPrefix;      // the folder as a game path with its "\\"; "" for the current one
  std::string sRealFolder;  // the folder on disk
  std::vector<DirectoryEntry> listing;
  std::vector<std::string> files;  // the names of the listing's files, folders left out

  explicit SongFolder(const std::string& sSongFilePath) {
    std::string sDrive, sFolder, sFileName, sExtension;
    SplitPath(false, sSongFilePath, sDrive, sFolder, sFileName, sExtension);
    sFolder = sDrive + sFolder;
    sPrefix = sFolder.empty() ? std::string() : sFolder + "\\";
    sRealFolder = RealPath(sFolder);
    listing = ReadDirectory(sRealFolder);
    for (const DirectoryEntry& entry : listing)
      if (entry.bIsFile) files.push_back(entry.name);
  }
  std::string RealFile(const std::string& sName) const {
    return sRealFolder.empty() ? sName : sRealFolder + "/" + sName;
  }

  // What the step file names is relative to the song folder (either slash); a path a reader
  // already joined to the folder is taken as it is. "" when there is no such file.
  std::string Resolve(const std::string& sNamed) const {
    if (sNamed.empty()) return std::string();
    std::string sRelative = sNamed;
    std::replace(sRelative.begin(), sRelative.end(), '/', '\\');
    const bool bJoined = !sPrefix.empty() && CompareNoCase(sRelative.substr(0, sPrefix.size()), sPrefix) == 0;
    const std::string sName = bJoined ? sRelative.substr(sPrefix.size()) : sRelative;
    if (sName.find('\\') == std::string::npos) {  // a file of the folder itself: found in the listing
      const auto found = std::find_if(listing.begin(), listing.end(), [&](const DirectoryEntry& entry) {
        return CompareNoCase(entry.name, sName) == 0;
      });
      // The name as the listing has it: its letter case is resolved here, once.
      if (found != listing.end() && found->bIsFile) return sPrefix + found->name;
      if (!bJoined || found != listing.end()) return std::string();  // not there, or no file
    }
    if (FileExists(sPrefix + sRelative)) return sPrefix + sRelative;
    if (CompareNoCase(sRelative.substr(0, sPrefix.size()), sPrefix) == 0 && FileExists(sRelative)) return sRelative;
    return std::string();
  }

  // The first file of the first kind of music that has one.
  std::string FirstMusic() const {
    for (const char* sKind : {"ogg", "mp3", "wav", "flac"}) {
      const auto found = std::find_if(files.begin(), files.end(),
                                      [&](const std::string& sName) { return FoldedExtension(sName) == sKind; });
      if (found != files.end()) return sPrefix + *found;
    }
    return std::string();
  }

  // The pictures whose header can be read (anything else could not be shown), and the movies.
  void FindPictures(std::vector<FolderPicture>& pictures, std::vector<std::string>& movies) const {
    for (const std::string& sName : files) {
      const std::string sKind = FoldedExtension(sName);
      if (IsMovieFileName(sName)) movies.push_back(sName);
      if (!IsOneOf(sKind, {"png", "jpg", "jpeg", "bmp"})) continue;
      FolderPicture picture{sName};
      const auto readSize = [&](FILE* pFile) { return ReadImageSize(pFile, picture.iWidth, picture.iHeight); };
      if (!ReadFromFileHead(RealFile(sName), 65536, readSize)) picture.iWidth = picture.iHeight = 0;
      if (picture.iWidth > 0) pictures.push_back(picture);
    }
  }
};

// A picture named with "bn" or "banner", else one at least 2.5 times wider than high; "" for none.
std::string ChooseBanner(const std::vector<FolderPicture>& pictures) {
  const auto named = std::find_if(pictures.begin(), pictures.end(), [](const FolderPicture& p) {
    return NameHas(p.sName, {"bn", "banner"});
  });
  const auto wide = std::find_if(pictures.begin(), pictures.end(), [](const FolderPicture& p) {
    return static_cast<double>(p.iWidth) >= 2.5 * static_cast<double>(p.iHeight);
  });
  const auto chosen = named != pictures.end() ? named : wide;
  return chosen != pictures.end() ? chosen->sName : std::string();
}

// Not the banner: a picture named with "bg" or "background", else a movie so named, else any
// movie, else the largest picture; "" for none.
std::string ChooseBackground(const std::vector<FolderPicture>& pictures, const std::vector<std::string>& movies,
                             const std::function<bool(const std::string&)>& isBanner) {
  for (const FolderPicture& picture : pictures)
    if (!isBanner(picture.sName) && NameHas(picture.sName, {"bg", "background"})) return picture.sName;
  for (const std::string& sMovie : movies)
    if (NameHas(sMovie, {"bg", "background"})) return sMovie;
  if (!movies.empty()) return movies.front();
  int64_t iLargest = 0;
  std::string sLargest;
  for (const FolderPicture& picture : pictures) {
    const int64_t iArea = static_cast<int64_t>(picture.iWidth) * picture.iHeight;
    if (isBanner(picture.sName) || iArea <= iLargest) continue;
    iLargest = iArea;
    sLargest = picture.sName;
  }
  return sLargest;
}

// A change to nothing stays; one whose file is not a picture or movie of the folder goes.
void ResolveBackgroundChanges(const SongFolder& folder, std::vector<BackgroundChange>& changes) {
  std::erase_if(changes, [&](BackgroundChange& change) {
    if (change.sPath.empty()) return false;
    change.sPath = folder.Resolve(change.sPath);
    const std::string sKind = FoldedExtension(change.sPath);
    return change.sPath.empty() || !(IsMovieFileName(change.sPath) || IsOneOf(sKind, {"png", "jpg", "jpeg", "bmp"}));
  });
}

}  // namespace

void Song::FindSongFolderFiles() {
  const SongFolder folder(m_sSongFilePath);
  m_sMusicPath = folder.Resolve(m_sMusicPath);
  m_sBannerPath = folder.Resolve(m_sBannerPath);
  m_sBackgroundPath = folder.Resolve(m_sBackgroundPath);
  for (std::vector<BackgroundChange>& changes : m_BackgroundChanges) ResolveBackgroundChanges(folder, changes);
  if (m_sMusicPath.empty()) m_sMusicPath = folder.FirstMusic();
  if (!m_sBannerPath.empty() && !m_sBackgroundPath.empty()) return;

  std::vector<FolderPicture> pictures;
  std::vector<std::string> movies;
  folder.FindPictures(pictures, movies);
  if (m_sBannerPath.empty()) {
    const std::string sBanner = ChooseBanner(pictures);
    if (!sBanner.empty()) m_sBannerPath = folder.sPrefix + sBanner;
  }
  if (!m_sBackgroundPath.empty()) return;
  const std::string sBackground = ChooseBackground(pictures, movies, [&](const std::string& sName) {
    return CompareNoCase(folder.sPrefix + sName, m_sBannerPath) == 0;
  });
  if (!sBackground.empty()) m_sBackgroundPath = folder.sPrefix + sBackground;
}

void Song::ShrinkPatterns() {
  for (Steps& steps : m_arraySteps) {
    steps.m_TapRows.ShrinkToFit();
    steps.m_HoldNotes.shrink_to_fit();
    steps.m_MineRows.ShrinkToFit();
    steps.m_LiftRows.ShrinkToFit();
    steps.m_FakeRows.ShrinkToFit();
  }
}
