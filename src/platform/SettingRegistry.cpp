/*
 * Keeps the list of setting declarations and converts a setting's value between its text and an
 * int. Each SettingDecl adds itself when constructed, and FindSetting searches the list by key. A
 * setting with decimals is held multiplied by a power of ten, and its limits are on that same
 * scale.
 */
#include "platform/SettingRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>

namespace {

std::vector<const SettingDecl*>& Registry() {
  // Built on first use, so declarations that are globals can register whatever order their source
  // files are initialised in.
  static std::vector<const SettingDecl*> registry;
  return registry;
}

}  // namespace

SettingDecl::SettingDecl(SettingSpec spec) : m_Spec(std::move(spec)), m_iIndex(static_cast<int>(Registry().size())) {
  Registry().push_back(this);
}

bool SettingDecl::Parse(const std::string& sText, int& iOut) const {
  if (m_Spec.bSwitch) {
    // Text other than "1" means off; a switch never fails to parse.
    iOut = sText == "1" ? 1 : 0;
    return true;
  }
  if (m_Spec.iDecimals > 0) return ParseDecimal(sText, iOut);
  // A whole number within the limits, and nothing else.
  if (sText.empty() || !(isdigit(static_cast<unsigned char>(sText[0])) || sText[0] == '-')) return false;
  char* end = nullptr;
  errno = 0;
  const long i = strtol(sText.c_str(), &end, 10);
  if (errno != 0 || end != sText.c_str() + sText.size() || i < m_Spec.iMin || i > m_Spec.iMax) return false;
  iOut = static_cast<int>(i);
  return true;
}

// A number with a decimal point or without one within the limits, and nothing else: digits, a
// leading "-" and at most one point.
bool SettingDecl::ParseDecimal(const std::string& sText, int& iOut) const {
  if (sText.empty() || !(isdigit(static_cast<unsigned char>(sText[0])) || sText[0] == '-')) return false;
  if (sText.find_first_not_of("-.0123456789") != std::string::npos || sText.find('-', 1) != std::string::npos ||
      std::count(sText.begin(), sText.end(), '.') > 1)
    return false;
  char* end = nullptr;
  errno = 0;
  const double f = strtod(sText.c_str(), &end);
  if (errno != 0 || end != sText.c_str() + sText.size()) return false;
  // Rounding matters: with two decimals "0.29" times 100 comes out just below 29, and a plain cast
  // would give 28.
  const double scaled = std::round(f * std::pow(10.0, m_Spec.iDecimals));
  if (!(scaled >= m_Spec.iMin && scaled <= m_Spec.iMax)) return false;
  iOut = static_cast<int>(scaled);
  return true;
}

std::string SettingDecl::Format(int iValue) const {
  if (m_Spec.iDecimals <= 0) return std::to_string(iValue);
  int iScale = 1;
  for (int i = 0; i < m_Spec.iDecimals; ++i) iScale *= 10;
  const int iWhole = iValue / iScale, iPart = std::abs(iValue % iScale);
  if (iPart == 0) return std::to_string(iWhole);
  std::string sPart = std::to_string(iPart);
  // Puts back the zeros the remainder lost. With two decimals, -5 gives whole 0 and part "05", and
  // as 0 carries no sign the "-" is added by hand: "-0.05".
  sPart.insert(0, static_cast<size_t>(m_Spec.iDecimals) - sPart.size(), '0');
  while (sPart.back() == '0') sPart.pop_back();
  return (iValue < 0 && iWhole == 0 ? "-" : "") + std::to_string(iWhole) + "." + sPart;
}

const std::vector<const SettingDecl*>& RegisteredSettings() { return Registry(); }

const SettingDecl* FindSetting(const std::string& key) {
  for (const SettingDecl* pSetting : Registry())
    if (key == pSetting->Spec().key) return pSetting;
  return nullptr;
}
