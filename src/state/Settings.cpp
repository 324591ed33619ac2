/*
 * Moves the settings between memory and one ini file: registered settings, input mapping, pads,
 * window placement and wheel place. Loading starts from the defaults and lets each valid entry
 * replace its own value, so a bad or missing number costs only that entry. The registered values
 * sit in one vector, indexed by registration order. Loading also decides whether saving may
 * happen: a file that exists but cannot be read blocks every later save in the run, and the
 * player's notice is kept until it is taken.
 */
#include "state/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Utils.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"

const SettingDecl kAudioOffsetSetting{{"AudioOffsetMs", "GameOptions", 0, -1000, 1000, false, nullptr, 0, {},
                                        "how much later than the music the player hears it, in ms"}};

namespace {

const char kSettingsFile[] = "Kobaltrix.ini";

// A whole number from iMin to iMax, and nothing else (no spaces, no sign but "-").
bool ParseWholeNumber(const std::string& sValue, int iMin, int iMax, int& iOut) {
  // strtol would skip leading spaces and accept "+", so " 5" and "+5" are refused here. A lone "-"
  // passes this line, but strtol then converts nothing and the end check below refuses it.
  if (sValue.empty() || !(isdigit(static_cast<unsigned char>(sValue[0])) || sValue[0] == '-')) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  const long i = strtol(sValue.c_str(), &end, 10);
  // The end pointer must reach the end of the text: "12px" stops at "p" and is refused. On failure
  // iOut is untouched, and the callers rely on that to keep their start values.
  if (errno != 0 || end != sValue.c_str() + sValue.size() || i < iMin || i > iMax) return false;
  iOut = static_cast<int>(i);
  return true;
}

// Which pad each joystick device's "Input" entries belong to: "<device>=<GUID> <name>".
const char kPadsSection[] = "Pads";

// ---- The main window's size and place: section "Window" (Width, Height, X, Y, Maximised). ----
// Read before the window opens; written only when they differ from the start values.
const char kWindowSection[] = "Window";
// 1048576, allowed on both sides of zero, since a window can stand at negative coordinates.
const int kMaxWindowCoordinate = 1 << 20;

// Each entry that is a whole number in its range is taken; X and Y only together.
void ReadWindowSection(const IniFile& ini, WindowPlacement& placement) {
  // A missing key is turned into an empty string below, which ParseWholeNumber refuses, so absent
  // and malformed numbers end the same way.
  const IniFile::KeyTable* pWindow = ini.FindSection(kWindowSection);
  if (pWindow == nullptr) return;
  const auto value = [pWindow](const char* key) {
    const auto found = pWindow->find(key);
    return found != pWindow->end() ? found->second : std::string();
  };
  ParseWholeNumber(value("Width"), WindowPlacement::kMinWidth, WindowPlacement::kMaxSide, placement.iWidth);
  ParseWholeNumber(value("Height"), WindowPlacement::kMinHeight, WindowPlacement::kMaxSide, placement.iHeight);
  // Parsed into locals first, so a good X beside a bad Y does not leave half a position in
  // placement.
  int x = 0, y = 0;
  if (ParseWholeNumber(value("X"), -kMaxWindowCoordinate, kMaxWindowCoordinate, x) &&
      ParseWholeNumber(value("Y"), -kMaxWindowCoordinate, kMaxWindowCoordinate, y)) {
    placement.bHasPosition = true;
    placement.iX = x;
    placement.iY = y;
  }
  // Unlike the numbers, this is always assigned once the section exists: anything but "1", or no
  // entry, means false.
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

// ---- Where the wheel stood: section "Wheel" (Song, Group, Sort, DifficultyP1, DifficultyP2). ----
const char kWheelSection[] = "Wheel";

// With a section present, an absent Song or Group becomes empty, while a bad Sort or difficulty
// keeps the value already in place. A difficulty may be -1, but Sort may not.
void ReadWheelSection(const IniFile& ini, WheelPlace& place) {
  const IniFile::KeyTable* pWheel = ini.FindSection(kWheelSection);
  if (pWheel == nullptr) return;
  const auto value = [pWheel](const char* key) {
    const auto found = pWheel->find(key);
    return found != pWheel->end() ? found->second : std::string();
  };
  place.sSong = value("Song");
  place.sGroup = value("Group");
  ParseWholeNumber(value("Sort"), 0, 63, place.iSort);
  ParseWholeNumber(value("DifficultyP1"), -1, 1023, place.iDifficulty[0]);
  ParseWholeNumber(value("DifficultyP2"), -1, 1023, place.iDifficulty[1]);
}

void WriteWheelSection(IniFile& ini, const WheelPlace& place) {
  if (place == WheelPlace()) return;
  ini.SetValueString(kWheelSection, "Song", place.sSong, true);
  ini.SetValueString(kWheelSection, "Group", place.sGroup, true);
  ini.SetValueString(kWheelSection, "Sort", std::to_string(place.iSort), true);
  ini.SetValueString(kWheelSection, "DifficultyP1", std::to_string(place.iDifficulty[0]), true);
  ini.SetValueString(kWheelSection, "DifficultyP2", std::to_string(place.iDifficulty[1]), true);
}

}  // namespace

// Pushed in registration order, because Value uses a setting's Index() as its position in
// m_Values.
Settings::Settings() {
  for (const SettingDecl* pSetting : RegisteredSettings()) m_Values.push_back(pSetting->Spec().iDefault);
}

// Returns a reference into m_Values, so callers can assign through it. An unknown key is fatal,
// and at() throws if the index lies past the values made in the constructor.
int& Settings::Value(const std::string& key) {
  const SettingDecl* pSetting = FindSetting(key);
  if (pSetting == nullptr) FATAL_ERROR(FormatString("No setting '%s'", key.c_str()));
  return m_Values.at(static_cast<size_t>(pSetting->Index()));
}

void Settings::Apply() const {
  for (const SettingDecl* pSetting : RegisteredSettings())
    if (pSetting->Spec().apply != nullptr) pSetting->Spec().apply(Get(*pSetting));
}

// Reads the file on its own and touches no member. Any failure, including an empty path, gives the
// start placement.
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
  // A failed read with no error text enters neither branch: the defaults stay, no notice is made
  // and saving remains allowed.
  if (!sPath.empty() && ini.ReadIniFile()) {
    if (const IniFile::KeyTable* pInput = ini.FindSection("Input")) {
      for (const auto& [key, value] : *pInput) m_InputMapping.SetEntryFromText(key, value);
    }
    if (const IniFile::KeyTable* pPads = ini.FindSection(kPadsSection)) {
      // The key is one digit, so "3" gives device 3, while "12" or "0" is passed over.
      for (const auto& [key, value] : *pPads)
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '4')
          m_InputMapping.GetPadSlots().SetPad(key[0] - '0', PadIdentity::FromString(value));
    }
    // Goes by the registered settings, not by the file's keys, so unknown entries in the file are
    // ignored and absent ones keep their defaults.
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
    ReadWindowSection(ini, m_WindowPlacement);
    ReadWheelSection(ini, m_WheelPlace);
  } else if (!sPath.empty() && !ini.GetLastError().empty()) {
    // There but not readable (a fifo or a device, never waited on; one too large): it is left
    // as it is, and the player told as of a failed save.
    m_bUnreadable = m_bSaveFailed = true;
    PrintWarning(ini.GetLastError() + " The default settings are used and not saved.");
    m_sSaveNotice = FormatString(
        "The settings file \"%s\"\ncannot be read. It is left as it is,\nand this run plays with the\ndefault settings.",
        kSettingsFile);
  }
  // Outside the branches, so it runs whether or not a file was read, and after the "Input" entries
  // are in.
  ApplySpecialKeys();
}

bool Settings::SaveToIniFile() {
  const std::string sPath = ConfigFilePath(kSettingsFile);
  if (sPath.empty()) return true;  // the configuration folder could not be written at start (said then)
  if (m_bUnreadable) return false;  // never over a file that could not be read (said at start)
  // Filled from the members alone; nothing is read back from the old file here.
  IniFile ini;
  ini.SetFilePath(sPath);
  const auto& entries = m_InputMapping.Entries();
  // The entries lie flat, device by device: index 2 * NUM_DEVICE_BUTTONS + 5 splits into device 2,
  // button 5. Unmapped buttons are not written.
  for (int i = 0; i < NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS; ++i) {
    if (entries[i].pad == PAD_NONE) continue;
    const DeviceInput deviceInput{i / NUM_DEVICE_BUTTONS, i % NUM_DEVICE_BUTTONS};
    ini.SetValueString("Input", deviceInput.ToString(), entries[i].ToString(), true);
  }
  // Loading takes only the keys "1" to "4" and uses the digit as the device number, so DEVICE_JOY1
  // to DEVICE_JOY4 must keep those values.
  for (int device = DEVICE_JOY1; device <= DEVICE_JOY4; ++device) {
    const PadIdentity& pad = m_InputMapping.GetPadSlots().GetPad(device);
    if (!pad.IsEmpty()) ini.SetValueString(kPadsSection, std::to_string(device), pad.ToString(), true);
  }
  for (const SettingDecl* pSetting : RegisteredSettings())
    ini.SetValueString(pSetting->Spec().section, pSetting->Spec().key, pSetting->Format(Get(*pSetting)), true);
  WriteWindowSection(ini, m_WindowPlacement);
  WriteWheelSection(ini, m_WheelPlace);
  if (ini.WriteIniFile()) return true;
  // Copied before PrintWarning runs, as later calls may change errno.
  const std::string sReason = std::strerror(errno);
  PrintWarning(FormatString("could not write '%s': %s", sPath.c_str(), sReason.c_str()));
  // Only the first failed save makes a notice; later ones print the warning and return false, so
  // the player is not told repeatedly.
  if (!m_bSaveFailed)
    m_sSaveNotice = FormatString("The settings could not be saved\nin \"%s\":\n%s.\nThey last until the game ends.",
                                 kSettingsFile, sReason.c_str());
  m_bSaveFailed = true;
  return false;
}

// The swap leaves the member empty, so each notice is handed out once.
std::string Settings::TakeSaveNotice() {
  std::string sNotice;
  sNotice.swap(m_sSaveNotice);
  return sNotice;
}
