// Fuzz target: the ini reader. The input is an ini file; it is read and every value of every
// section it names is fetched as text, integer and number.
#include "FuzzSupport.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  const std::string sPath = WriteFuzzInput("fuzz.ini", data, size);
  RunReader([&] {
    IniFile ini;
    ini.SetFilePath(sPath);
    if (!ini.ReadIniFile()) return;
    for (const char* sSection : {"Sprite", "Sequence", "Options", ""}) {
      const IniFile::KeyTable* pKeys = ini.FindSection(sSection);
      if (pKeys == nullptr) continue;
      const IniFile::KeyTable keys = *pKeys;
      for (const auto& [sKey, sValue] : keys) {
        ini.GetValueString(sSection, sKey);
        ini.GetValueInt(sSection, sKey);
        ini.GetValueFloat(sSection, sKey);
      }
    }
  });
  return 0;
}
