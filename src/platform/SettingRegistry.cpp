#include "platform/SettingRegistry.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

std::vector<const SettingDecl*>& Registry() {
  static std::vector<const SettingDecl*> registry;
  return registry;
}

}  // namespace

SettingDecl::SettingDecl(SettingSpec spec) : m_Spec(std::move(spec)), m_iIndex(static_cast<int>(Registry().size())) {
  Registry().push_back(this);
}

bool SettingDecl::Parse(const std::string& sText, int& iOut) const {
  if (m_Spec.bSwitch) {
    iOut = sText == "1" ? 1 : 0;
    return true;
  }
  // A whole number within the limits, and nothing else.
  if (sText.empty() || !(isdigit(static_cast<unsigned char>(sText[0])) || sText[0] == '-')) return false;
  char* end = nullptr;
  errno = 0;
  const long i = strtol(sText.c_str(), &end, 10);
  if (errno != 0 || end != sText.c_str() + sText.size() || i < m_Spec.iMin || i > m_Spec.iMax) return false;
  iOut = static_cast<int>(i);
  return true;
}

const std::vector<const SettingDecl*>& RegisteredSettings() { return Registry(); }

const SettingDecl* FindSetting(const std::string& key) {
  for (const SettingDecl* pSetting : Registry())
    if (key == pSetting->Spec().key) return pSetting;
  return nullptr;
}
