/*
 * Loads and saves the state that outlives a run and fills the song list. Construction reads the
 * settings file, then the score records and the song offsets; LoadSongs comes after that, because
 * it applies those offsets to the songs it adds. Songs that could not be read gather in
 * m_SongsNotRead, which feeds both the report file and the one-time notice. An empty path from
 * ConfigFilePath means that nothing may be read or written there.
 */
#include "song/GameContext.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"
#include "song/Song.h"
#include "song/SongLibrary.h"

GameContext* CONTEXT = nullptr;

namespace {

const char kSettingsFile[] = "Kobaltrix.ini";
// The five game options, in the order they are saved.
struct Switch {
  const char* key;
  // A pointer to member lets loading and saving walk the same table, so a key cannot be read into
  // one flag and written from another.
  bool GameContext::*pFlag;
};
const Switch kSwitches[] = {
    {"IsFullscreen", &GameContext::m_bIsFullscreen},   {"Shadows", &GameContext::m_bShadows},
    {"IgnoreJoyDirs", &GameContext::m_bIgnoreJoyDirs}, {"ShowFPS", &GameContext::m_bShowFPS},
    {"RandomVis", &GameContext::m_bRandomVis},
};
const char kAudioOffsetKey[] = "AudioOffsetMs";
const int kMaxAudioOffsetMs = 1000;

// A whole number of milliseconds within the limits, and nothing else.
bool ParseAudioOffset(const std::string& sValue, int& iOut) {
  // strtol alone would accept leading blanks and a plus sign, so the first character is checked
  // here.
  if (sValue.empty() || !(isdigit(static_cast<unsigned char>(sValue[0])) || sValue[0] == '-')) return false;
  char* end = nullptr;
  const long i = strtol(sValue.c_str(), &end, 10);
  // The end check refuses "12ms" and a lone "-". A number too big for long comes back as the
  // largest or smallest long, which the range check refuses.
  if (end != sValue.c_str() + sValue.size() || i < -kMaxAudioOffsetMs || i > kMaxAudioOffsetMs) return false;
  iOut = static_cast<int>(i);
  return true;
}

}  // namespace

// Both paths are fixed here, so SetConfigFolder has to be called before the context is made.
GameContext::GameContext()
    : m_ScoreBook(ConfigFilePath(SCORES_FILE)), m_SongOffsets(ConfigFilePath(SONG_OFFSETS_FILE)) {
  LoadFromIniFile();
  m_ScoreBook.Load();
  m_SongOffsets.Load();
}

GameContext::~GameContext() {
  SaveToIniFile();
  m_ScoreBook.SaveIfUnsaved();
}

void GameContext::LoadSongs(const std::vector<std::string>& roots, const std::function<void(int, int)>& progress) {
  SongScanOptions options;
  options.progress = progress;
  const size_t iFirstNew = m_pSongs.size();
  std::vector<SongNotRead> notRead = LoadSongLibrary(m_pSongs, roots, options);
  // Starts at the first song this scan added, so songs already in the list are not given their
  // nudge again.
  for (size_t i = iFirstNew; i < m_pSongs.size(); ++i) m_SongOffsets.ApplyTo(*m_pSongs[i]);
  m_SongsNotRead.insert(m_SongsNotRead.end(), notRead.begin(), notRead.end());
  m_bSongsNotReadNoticed = false;

  const std::string sPath = ConfigFilePath(SONGS_NOT_READ_FILE);
  if (sPath.empty()) return;  // the configuration folder cannot be written this run
  if (m_SongsNotRead.empty()) {
    // Removes the report of an earlier run, which would otherwise name songs that now read well.
    unlink(RealPath(sPath).c_str());
    return;
  }
  if (!WriteFileAtomically(sPath, SongsNotReadReport(m_SongsNotRead)))
    PrintWarning(FormatString("could not write '%s'", sPath.c_str()));
}

std::string GameContext::TakeSongsNotReadNotice() {
  if (m_bSongsNotReadNoticed) return std::string();
  m_bSongsNotReadNoticed = true;
  return SongsNotReadNotice(m_SongsNotRead);
}

void GameContext::LoadFromIniFile() {
  IniFile ini;
  const std::string sPath = ConfigFilePath(kSettingsFile);
  ini.SetFilePath(sPath);
  if (!sPath.empty() && ini.ReadIniFile()) {
    if (const IniFile::KeyTable* pInput = ini.FindSection("Input")) {
      for (const auto& [key, value] : *pInput) {
        DeviceInput deviceInput;
        deviceInput.FromString(key);
        PadInput padInput;
        padInput.FromString(value);
        m_InputMapping.SetEntry(deviceInput, padInput);
      }
    }
    if (const IniFile::KeyTable* pOptions = ini.FindSection("GameOptions")) {
      for (const Switch& option : kSwitches) {
        const auto found = pOptions->find(option.key);
        if (found != pOptions->end()) this->*option.pFlag = found->second == "1";
      }
      const auto offset = pOptions->find(kAudioOffsetKey);
      // A refused text leaves m_iAudioOffsetMs untouched, since ParseAudioOffset writes its result
      // only on success.
      if (offset != pOptions->end() && !ParseAudioOffset(offset->second, m_iAudioOffsetMs))
        Log("GameContext: ignoring %s=%s", kAudioOffsetKey, offset->second.c_str());
    }
  }
  // Has to come after the "Input" entries, so that the file cannot override the special keys, and
  // runs even when no file was read.
  ApplySpecialKeys();
}

void GameContext::SaveToIniFile() {
  const std::string sPath = ConfigFilePath(kSettingsFile);
  if (sPath.empty()) return;  // the configuration folder cannot be written this run
  IniFile ini;
  ini.SetFilePath(sPath);
  const auto& entries = m_InputMapping.Entries();
  for (int i = 0; i < NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS; ++i) {
    if (entries[i].pad == PAD_NONE) continue;
    // The table is flat, one device after another: with buttons 0 to 255, index 300 is device 1,
    // button 44.
    const DeviceInput deviceInput{i / NUM_DEVICE_BUTTONS, i % NUM_DEVICE_BUTTONS};
    ini.SetValueString("Input", deviceInput.ToString(), entries[i].ToString(), true);
  }
  for (const Switch& option : kSwitches)
    ini.SetValueString("GameOptions", option.key, this->*option.pFlag ? "1" : "0", true);
  ini.SetValueString("GameOptions", kAudioOffsetKey, std::to_string(m_iAudioOffsetMs), true);
  ini.WriteIniFile();
}

bool GameContext::IsStepPressed(const StepInput& stepInput) const {
  PadInput padInput;
  StepToPad(stepInput, padInput);
  return IsPadButtonPressed(padInput);
}
