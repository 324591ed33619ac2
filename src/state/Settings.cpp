#include "state/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>

#include "base/Utils.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"

namespace {

const char kSettingsFile[] = "Kobaltrix.ini";
// The five game options, in the order they are saved.
struct Switch {
  const char* key;
  bool Settings::*pFlag;
};
const Switch kSwitches[] = {
    {"IsFullscreen", &Settings::m_bIsFullscreen},   {"Shadows", &Settings::m_bShadows},
    {"IgnoreJoyDirs", &Settings::m_bIgnoreJoyDirs}, {"ShowFPS", &Settings::m_bShowFPS},
    {"RandomVis", &Settings::m_bRandomVis},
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

void Settings::LoadFromIniFile() {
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
        Log("Settings: ignoring %s=%s", kAudioOffsetKey, offset->second.c_str());
    }
  }
  ApplySpecialKeys();
}

bool Settings::SaveToIniFile() {
  const std::string sPath = ConfigFilePath(kSettingsFile);
  if (sPath.empty()) return true;  // the configuration folder cannot be written this run (told at start)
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
  if (ini.WriteIniFile()) return true;
  const std::string sReason = std::strerror(errno);
  PrintWarning(FormatString("could not write '%s': %s", sPath.c_str(), sReason.c_str()));
  if (!m_bSaveFailed)
    m_sSaveNotice = FormatString("The settings could not be saved\nin \"%s\":\n%s.\nThey last until the game ends.",
                                 kSettingsFile, sReason.c_str());
  m_bSaveFailed = true;
  return false;
}

std::string Settings::TakeSaveNotice() {
  std::string sNotice;
  sNotice.swap(m_sSaveNotice);
  return sNotice;
}
