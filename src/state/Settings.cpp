#include "state/Settings.h"

#include <cerrno>
#include <cstring>

#include "base/Utils.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"

const SettingDecl kAudioOffsetSetting{{"AudioOffsetMs", "GameOptions", 0, -1000, 1000, false, nullptr, 0, {},
                                        "how much later than the music the player hears it, in ms"}};

namespace {

const char kSettingsFile[] = "Kobaltrix.ini";

}  // namespace

Settings::Settings() {
  for (const SettingDecl* pSetting : RegisteredSettings()) m_Values.push_back(pSetting->Spec().iDefault);
}

int& Settings::Value(const std::string& key) {
  const SettingDecl* pSetting = FindSetting(key);
  if (pSetting == nullptr) FATAL_ERROR(FormatString("No setting '%s'", key.c_str()));
  return m_Values.at(static_cast<size_t>(pSetting->Index()));
}

void Settings::Apply() const {
  for (const SettingDecl* pSetting : RegisteredSettings())
    if (pSetting->Spec().apply != nullptr) pSetting->Spec().apply(Get(*pSetting));
}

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
    for (const SettingDecl* pSetting : RegisteredSettings()) {
      const IniFile::KeyTable* pSection = ini.FindSection(pSetting->Spec().section);
      if (pSection == nullptr) continue;
      const auto found = pSection->find(pSetting->Spec().key);
      if (found == pSection->end()) continue;
      int iValue = 0;
      if (pSetting->Parse(found->second, iValue))
        Set(*pSetting, iValue);
      else
        Log("Settings: ignoring %s=%s", pSetting->Spec().key, found->second.c_str());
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
  for (const SettingDecl* pSetting : RegisteredSettings())
    ini.SetValueString(pSetting->Spec().section, pSetting->Spec().key, pSetting->Format(Get(*pSetting)), true);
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
