// SettingRegistry: the settings kept in the settings file, each declared once beside the code
// that reads it, as a namespace-scope `const SettingDecl kName{{...}}` there. The settings file's
// reading and writing, the game options screen and --help all go through this list, so a new
// setting is one declaration. Values are whole numbers; a switch is 0 or 1; a setting with
// decimals holds its value in tenths (one decimal) or hundredths (two).
// Not for: the values themselves (the game state's Settings holds them) or the input mapping's
// table (its own section, read and written whole).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SettingSpec {
  const char* key;      // its key in the settings file
  const char* section;  // its section there
  int iDefault;
  int iMin, iMax;  // a switch: 0 and 1
  // A switch is set by exactly "1" in the file and cleared by any other value; a number is read
  // only as a whole number within the range (anything else keeps the value it had).
  bool bSwitch;
  // Its line on the game options screen (nullptr: not shown there), lines in ascending iLine, and
  // the words shown there in order, each with the value it stands for.
  const char* title = nullptr;
  int iLine = 0;
  std::vector<std::pair<const char*, int>> choices = {};
  const char* help = nullptr;  // what --help says it does
  // Hands a new value to the part of the game that keeps a copy of its own (the sprites'
  // shadows, say); nullptr: the users read it from the settings when they need it.
  void (*apply)(int iValue) = nullptr;
  // Decimals the file may hold (0 to 3): the value, its default and its range are then in tenths
  // (1), hundredths (2) or thousandths (3); the file holds whole numbers as before, and more
  // decimals than kept are rounded.
  int iDecimals = 0;
};

class SettingDecl {
 public:
  // Adds the setting to the registry (at static initialisation: one object per setting).
  explicit SettingDecl(SettingSpec spec);
  SettingDecl(const SettingDecl&) = delete;
  SettingDecl& operator=(const SettingDecl&) = delete;

  const SettingSpec& Spec() const { return m_Spec; }
  // Its place in the registry: the index of its value in a settings object.
  int Index() const { return m_iIndex; }
  // The value read from the file's text: true with the value, or false when the text is
  // refused (then the value stays as it was).
  bool Parse(const std::string& sText, int& iOut) const;
  // The value as the file holds it: a whole number, or with its decimals when it has any.
  std::string Format(int iValue) const;

 private:
  bool ParseDecimal(const std::string& sText, int& iOut) const;

  SettingSpec m_Spec;
  int m_iIndex;
};

// Every setting declared, in the order of declaration.
const std::vector<const SettingDecl*>& RegisteredSettings();
// The setting of that key, or nullptr.
const SettingDecl* FindSetting(const std::string& key);
