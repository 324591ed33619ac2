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
  if (sValue.empty() || !(isdigit(static_cast<unsigned char>(sValue[0])) || sValue[0] == '-')) return false;
  char* end = nullptr;
  const long i = strtol(sValue.c_str(), &end, 10);
  if (end != sValue.c_str() + sValue.size() || i < -kMaxAudioOffsetMs || i > kMaxAudioOffsetMs) return false;
  iOut = static_cast<int>(i);
  return true;
}

}  // namespace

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

namespace {

// How many of the songs left out the prompt names.
constexpr size_t kNamesShown = 5;

// Each song left out: its real path, then its reason's lines indented, then an empty line.
std::string SongsNotReadText(const std::vector<SongNotRead>& notRead) {
  std::string sText =
      FormatString("%d songs could not be read and are not on the song wheel:\n\n", static_cast<int>(notRead.size()));
  for (const SongNotRead& song : notRead) {
    sText += RealPath(song.sPath) + "\n";  // as the player finds it on the disk
    std::vector<std::string> lines;
    Split(song.sReason, "\n", lines, true);
    for (const std::string& sLine : lines)
      if (!sLine.empty()) sText += "    " + sLine + "\n";
    sText += "\n";
  }
  return sText;
}

}  // namespace

void GameContext::LoadSongs(const std::vector<std::string>& roots, const std::function<void(int, int)>& progress) {
  SongScanOptions options;
  options.progress = progress;
  const size_t iFirstNew = m_pSongs.size();
  std::vector<SongNotRead> notRead = LoadSongLibrary(m_pSongs, roots, options);
  for (size_t i = iFirstNew; i < m_pSongs.size(); ++i) m_SongOffsets.ApplyTo(*m_pSongs[i]);
  m_SongsNotRead.insert(m_SongsNotRead.end(), notRead.begin(), notRead.end());
  m_bSongsNotReadNoticed = false;

  const std::string sPath = ConfigFilePath(SONGS_NOT_READ_FILE);
  if (sPath.empty()) return;  // the configuration folder cannot be written this run
  if (m_SongsNotRead.empty()) {
    unlink(RealPath(sPath).c_str());
    return;
  }
  if (!WriteFileAtomically(sPath, SongsNotReadText(m_SongsNotRead)))
    PrintWarning(FormatString("could not write '%s'", sPath.c_str()));
}

std::string GameContext::TakeSongsNotReadNotice() {
  if (m_SongsNotRead.empty() || m_bSongsNotReadNoticed) return std::string();
  m_bSongsNotReadNoticed = true;
  const size_t count = m_SongsNotRead.size();
  std::string sText =
      count == 1 ? "1 song could not be read" : FormatString("%d songs could not be read", static_cast<int>(count));
  for (size_t i = 0; i < count && i < kNamesShown; ++i) sText += "\n" + m_SongsNotRead[i].sName;
  if (count > kNamesShown) sText += FormatString("\nand %d more", static_cast<int>(count - kNamesShown));
  sText += FormatString("\n(see \"%s\")", SONGS_NOT_READ_FILE);
  return sText;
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
      if (offset != pOptions->end() && !ParseAudioOffset(offset->second, m_iAudioOffsetMs))
        Log("GameContext: ignoring %s=%s", kAudioOffsetKey, offset->second.c_str());
    }
  } else if (!ini.GetLastError().empty()) {
    m_bSettingsUnreadable = true;
    PrintWarning(ini.GetLastError() + " The default settings are used and not saved.");
    m_sSettingsNotice = FormatString(
        "NOTE:\n \nThe settings file %s\ncannot be read. It is left as it is,\nand this run plays with the\ndefault "
        "settings.",
        kSettingsFile);
  }
  ApplySpecialKeys();
}

void GameContext::SaveToIniFile() {
  const std::string sPath = ConfigFilePath(kSettingsFile);
  if (sPath.empty() || m_bSettingsUnreadable) return;  // nothing to write, or never over what was not read
  IniFile ini;
  ini.SetFilePath(sPath);
  const auto& entries = m_InputMapping.Entries();
  for (int i = 0; i < NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS; ++i) {
    if (entries[i].pad == PAD_NONE) continue;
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
