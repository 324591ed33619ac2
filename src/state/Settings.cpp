#include "state/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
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

// A whole number from iMin to iMax, and nothing else (no spaces, no sign but "-").
bool ParseWholeNumber(const std::string& sValue, int iMin, int iMax, int& iOut) {
  if (sValue.empty() || !(isdigit(static_cast<unsigned char>(sValue[0])) || sValue[0] == '-')) return false;
  char* end = nullptr;
  errno = 0;
  const long i = strtol(sValue.c_str(), &end, 10);
  if (errno != 0 || end != sValue.c_str() + sValue.size() || i < iMin || i > iMax) return false;
  iOut = static_cast<int>(i);
  return true;
}

// Milliseconds within the limits, whole or with a decimal point, and nothing else; kept to a
// tenth.
bool ParseAudioOffset(const std::string& sValue, double& fOut) {
  if (sValue.empty() || !(isdigit(static_cast<unsigned char>(sValue[0])) || sValue[0] == '-')) return false;
  if (sValue.find_first_not_of("-.0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  const double f = strtod(sValue.c_str(), &end);
  if (errno != 0 || end != sValue.c_str() + sValue.size() || !(f >= -kMaxAudioOffsetMs && f <= kMaxAudioOffsetMs))
    return false;
  fOut = std::round(f * 10) / 10;
  return true;
}

// As ParseAudioOffset reads it: a whole number when it is one (as older versions wrote it),
// else to a tenth.
std::string FormatAudioOffset(double fMs) {
  const double fTenths = std::round(fMs * 10);
  if (std::fmod(fTenths, 10) == 0) return std::to_string(static_cast<long>(fTenths / 10));
  return FormatString("%.1f", fTenths / 10);
}

// Which pad each joystick device's "Input" entries belong to: "<device>=<GUID> <name>".
const char kPadsSection[] = "Pads";

// ---- The main window's size and place: section "Window" (Width, Height, X, Y, Maximised). ----
// Read before the window opens; written only when they differ from the start values.
const char kWindowSection[] = "Window";
const int kMaxWindowCoordinate = 1 << 20;

// Each entry that is a whole number in its range is taken; X and Y only together.
void ReadWindowSection(const IniFile& ini, WindowPlacement& placement) {
  const IniFile::KeyTable* pWindow = ini.FindSection(kWindowSection);
  if (pWindow == nullptr) return;
  const auto value = [pWindow](const char* key) {
    const auto found = pWindow->find(key);
    return found != pWindow->end() ? found->second : std::string();
  };
  ParseWholeNumber(value("Width"), WindowPlacement::kMinWidth, WindowPlacement::kMaxSide, placement.iWidth);
  ParseWholeNumber(value("Height"), WindowPlacement::kMinHeight, WindowPlacement::kMaxSide, placement.iHeight);
  int x = 0, y = 0;
  if (ParseWholeNumber(value("X"), -kMaxWindowCoordinate, kMaxWindowCoordinate, x) &&
      ParseWholeNumber(value("Y"), -kMaxWindowCoordinate, kMaxWindowCoordinate, y)) {
    placement.bHasPosition = true;
    placement.iX = x;
    placement.iY = y;
  }
  placement.bMaximised = value("Maximised") == "1";
}

void WriteWindowSection(IniFile& ini, const WindowPlacement& placement) {
  if (placement == WindowPlacement()) return;
  ini.SetValueString(kWindowSection, "Width", std::to_string(placement.iWidth), true);
  ini.SetValueString(kWindowSection, "Height", std::to_string(placement.iHeight), true);
  if (placement.bHasPosition) {
    ini.SetValueString(kWindowSection, "X", std::to_string(placement.iX), true);
    ini.SetValueString(kWindowSection, "Y", std::to_string(placement.iY), true);
  }
  ini.SetValueString(kWindowSection, "Maximised", placement.bMaximised ? "1" : "0", true);
}
// ---- end of the window's settings ----

}  // namespace

WindowPlacement Settings::ReadWindowPlacement() {
  WindowPlacement placement;
  IniFile ini;
  const std::string sPath = ConfigFilePath(kSettingsFile);
  ini.SetFilePath(sPath);
  if (!sPath.empty() && ini.ReadIniFile()) ReadWindowSection(ini, placement);
  return placement;
}

void Settings::LoadFromIniFile() {
  IniFile ini;
  const std::string sPath = ConfigFilePath(kSettingsFile);
  ini.SetFilePath(sPath);
  if (!sPath.empty() && ini.ReadIniFile()) {
    if (const IniFile::KeyTable* pInput = ini.FindSection("Input")) {
      for (const auto& [key, value] : *pInput) m_InputMapping.SetEntryFromText(key, value);
    }
    if (const IniFile::KeyTable* pPads = ini.FindSection(kPadsSection)) {
      for (const auto& [key, value] : *pPads)
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '4')
          m_InputMapping.GetPadSlots().SetPad(key[0] - '0', PadIdentity::FromString(value));
    }
    if (const IniFile::KeyTable* pOptions = ini.FindSection("GameOptions")) {
      for (const Switch& option : kSwitches) {
        const auto found = pOptions->find(option.key);
        if (found != pOptions->end()) this->*option.pFlag = found->second == "1";
      }
      const auto offset = pOptions->find(kAudioOffsetKey);
      if (offset != pOptions->end() && !ParseAudioOffset(offset->second, m_fAudioOffsetMs))
        Log("Settings: ignoring %s=%s", kAudioOffsetKey, offset->second.c_str());
    }
    ReadWindowSection(ini, m_WindowPlacement);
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
  for (int device = DEVICE_JOY1; device <= DEVICE_JOY4; ++device) {
    const PadIdentity& pad = m_InputMapping.GetPadSlots().GetPad(device);
    if (!pad.IsEmpty()) ini.SetValueString(kPadsSection, std::to_string(device), pad.ToString(), true);
  }
  for (const Switch& option : kSwitches)
    ini.SetValueString("GameOptions", option.key, this->*option.pFlag ? "1" : "0", true);
  ini.SetValueString("GameOptions", kAudioOffsetKey, FormatAudioOffset(m_fAudioOffsetMs), true);
  WriteWindowSection(ini, m_WindowPlacement);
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
