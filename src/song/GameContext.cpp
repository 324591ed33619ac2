#include "song/GameContext.h"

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

}  // namespace

GameContext::GameContext() : m_ScoreBook(ConfigFilePath(SCORES_FILE)) {
  LoadFromIniFile();
  m_ScoreBook.Load();
}

GameContext::~GameContext() {
  SaveToIniFile();
  m_ScoreBook.SaveIfUnsaved();
}

void GameContext::LoadSongs(const std::vector<std::string>& roots) { LoadSongLibrary(m_pSongs, roots); }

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
    }
  }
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
    const DeviceInput deviceInput{i / NUM_DEVICE_BUTTONS, i % NUM_DEVICE_BUTTONS};
    ini.SetValueString("Input", deviceInput.ToString(), entries[i].ToString(), true);
  }
  for (const Switch& option : kSwitches)
    ini.SetValueString("GameOptions", option.key, this->*option.pFlag ? "1" : "0", true);
  ini.WriteIniFile();
}

bool GameContext::IsStepPressed(const StepInput& stepInput) const {
  PadInput padInput;
  StepToPad(stepInput, padInput);
  return IsPadButtonPressed(padInput);
}
