// WheelCaptions: the song wheel's words around its preview panel: the current song's title
// (and subtitle) over the wheel, its tempo display right of the panel, and left of it the group
// ("Group: " and the group folder's name) and the sort order ("Order: Title" or "Order: BPM"),
// both pulsing. Each shrinks where it would not fit its room: the labels left of the panel, the
// title across the screen, the tempo's digits between the panel and their label.
// Not for: the panel itself (SongInfoPanel) or what the wheel lists (SongWheelList).
#pragma once

#include <string>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "menus/BPMDisplay.h"
#include "menus/SongWheelList.h"

class WheelCaptions {
 public:
  // Loads the fonts; the title says "Sorry, you have no songs" until a song is shown.
  WheelCaptions();

  // "Group: " and the name, and the order, zoomed down to fit left of the preview panel.
  void ShowGroup(const std::string& sDisplayName);
  void ShowOrder(SongSortOrder order);
  // The title (and subtitle), zoomed down to fit the screen's width; sRomanised instead when no
  // installed font has some of the title's letters and the song romanises its title.
  void ShowTitle(const std::string& sTitle, const std::string& sRomanised = "");
  void ShowTempo(float fLow, float fHigh) { m_BPMDisplay.SetRange(fLow, fHigh); }

  void Update(float fDeltaTime);
  // Title, tempo, group, order.
  void Draw();

  const UnicodeText& GetGroupText() const { return m_textGroup; }
  const BitmapText& GetOrderText() const { return m_textOrder; }
  const UnicodeText& GetTitleText() const { return m_textTitle; }
  const BPMDisplay& GetBPMDisplay() const { return m_BPMDisplay; }

 private:
  BPMDisplay m_BPMDisplay;
  // The title and the group's name come from the player's files: any script.
  UnicodeText m_textTitle;
  UnicodeText m_textGroup;
  BitmapText m_textOrder;
};
