// WindowSelectSong: the song wheel. Every song of the library is put into a group per group
// name; the current group's songs turn on a wheel of diamond banners under a preview of the
// current song (background picture, meters, title, tempo) while its music plays. Left and
// Right move through the group, Up and Down change group, the diagonals change the sort order
// (title or highest tempo), NEXT opens the steps selection over the wheel, BACK leaves. Every
// new wheel starts at the first group, its first song and the title order, and puts the song
// options' rate and pitch back to 100% and +0. The preview always plays at 100% and +0; a song
// with a sample repeats it with a fade. While the steps selection is over the wheel, the tempo
// display follows player 1's pattern. Songs that are not selectable are not on the wheel.
// What it lists is SongWheelList, the words around the panel WheelCaptions, the music WheelPreview.
// Not for: choosing patterns (WindowSelectSteps) or keeping choices between visits.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "actors/WheelBanner.h"
#include "menus/SongInfoPanel.h"
#include "menus/SongWheelList.h"
#include "menus/WheelCaptions.h"
#include "menus/WheelPreview.h"
#include "menus/WheelScroll.h"
#include "sound/SoundSet.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "song/ScoreBook.h"
#include "state/Library.h"
#include "state/Selection.h"
#include "state/Settings.h"

class Song;
class Steps;

// One song on the wheel with its banner, made when the groups are built; the banner's picture is
// read only when about to be seen (PictureCache). The preview panel is the screen's, one for the
// current song.
struct WheelItem {
  Song* m_pSong = nullptr;  // one of the library's songs; not owned
  std::string m_sSortTitle;  // the title case-folded over Unicode, set by the list
  WheelBanner m_Banner;
  // What the wheel writes on or under the banner: the title and artist on the game's plate, the
  // title under a picture other songs share; "" nothing.
  std::string m_sOnPlate, m_sUnder;
};

using SongGroup = SongWheelList<WheelItem>::Group;

class WindowSelectSong : public Window {
 public:
  enum {
    MSG_PREV_SORT = 89,
    MSG_NEXT_SORT = 90,
    MSG_PREV_GROUP = 91,
    MSG_NEXT_GROUP = 92,
    MSG_SONG_CHOSEN = 93,
    MSG_GO_SELECT_STEPS = 94,
    MSG_GO_BACK = 95,
    MSG_PLAY_PREVIEW = 96,
  };

  // Builds the groups from the library's songs, shows the first song of the first group in title
  // order, clears the message queue, stops MUSIC, opens the logo wipe and plays the preview.
  // With no songs: no groups and the title "Sorry, you have no songs". A missing picture,
  // font or sound is fatal.
  WindowSelectSong(Library& library, Selection& selection, ScoreBook& scores, Settings& settings);
  ~WindowSelectSong() override;

  // Eases the wheel's scroll and slide (0.3 s each) and updates every actor of the screen. The
  // first update of the first wheel of the run shows, in a prompt, what was wrong with the
  // score records' file when it was read.
  void Update(float fDeltaTime) override;
  // Background, black band, panel, preview, wheel of 11 banners, texts, then the wipe.
  void Draw() override;
  // Ignored entirely while the wipe closes, and from NEXT until the steps selection above has
  // been left (the wheel is uncovered); otherwise the usual menu dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // The screen's own messages (89 to 96) and MSG_UNCOVERED; every other one is ignored.
  void HandleMessage(int message) override;
  // The mouse wheel turns the song wheel a song a notch (turned away from the player: back, as
  // Left); a click on a banner moves the wheel to its song, on the middle one chooses it as NEXT
  // does. Ignored when Input is.
  void MouseInput(const MouseEvent& event) override;

  // Previous group, 0.3 s after the wheel starts sliding out.
  void MenuUp() override;
  // Next group, 0.3 s later.
  void MenuDown() override;
  // Previous song of the group, wrapping from the first to the last.
  void MenuLeft() override;
  // Next song of the group, wrapping from the last to the first.
  void MenuRight() override;
  // Chooses the current song: the steps selection opens 0.3 s later, unless BACK has started
  // closing the wipe by then.
  void MenuNext() override;
  // Closes the wipe; then the game mode screen.
  void MenuBack() override;
  // Previous sort order, 0.3 s later.
  void MenuUpLeft() override;
  // Next sort order, 0.3 s later.
  void MenuUpRight() override;

  // The groups in wheel order (none for an empty library); group i is 0 to GetNumGroups() - 1.
  int GetNumGroups() const { return m_List.GetNumGroups(); }
  const SongGroup& GetGroup(int i) const { return m_List.GetGroup(i); }
  // Indices of the group shown and of its current song, in the group's present order.
  int GetCurrentGroup() const { return m_List.GetCurrentGroup(); }
  int GetCurrentItem() const { return m_List.GetCurrentItem(); }
  // The order the current group was last sorted in.
  SongSortOrder GetSortOrder() const { return m_List.GetSortOrder(); }
  // The current song, or nullptr when there are no groups.
  Song* GetCurrentSong() const { return m_List.GetCurrentSong(); }
  // The wheel's scroll in item steps (easing to 0) and its slide (0 shown, 1 off screen).
  float GetWheelOffset() const { return m_fWheelOffset; }
  float GetWheelSlide() const { return m_fWheelSlide; }
  // The writing on (or under) the banner at place k of the wheel (0 to 10, the current one 5),
  // and whether it is drawn.
  const UnicodeText& GetBannerText(int k) const { return m_textBanners[k]; }
  bool BannerTextShown(int k) const { return m_pTextFor[k] != nullptr; }
  // The key help line.
  const BitmapText& GetHelpText() const { return m_textHelp; }
  // The logo wipe: opening at the start, closing after BACK.
  const TransitionLogoDots& GetTransition() const { return m_Transition; }
  // "Group: " and the current group's name, zoomed down to fit left of the preview panel.
  const UnicodeText& GetGroupText() const { return m_Captions.GetGroupText(); }
  // "Order: " and the sort order's name, below the group text and fitted the same way.
  const BitmapText& GetOrderText() const { return m_Captions.GetOrderText(); }
  // The current song's title (and subtitle) over the wheel, and its tempo display.
  const UnicodeText& GetTitleText() const { return m_Captions.GetTitleText(); }
  const BPMDisplay& GetBPMDisplay() const { return m_Captions.GetBPMDisplay(); }
  // What the preview playing now repeats.
  const PreviewSpan& GetPreviewSpan() const { return m_Preview.GetSpan(); }
  // The search line: open, and its text.
  bool IsSearching() const { return m_bSearching; }
  const std::string& GetSearchText() const { return m_List.GetSearch(); }
  const BitmapText& GetSearchLine() const { return m_textSearch; }
  // Held Left or Right is moving the wheel.
  bool IsScrolling() const { return m_Scroll.IsHeld(); }

 private:
  Library& m_Library;
  Selection& m_Selection;
  ScoreBook& m_ScoreBook;
  Settings& m_Settings;
  // The wheel stands where the settings' wheel place says (its order; the song by its path, else
  // its group).
  void RestorePlace();
  // Steps iDelta songs at once (a held button's moves of one frame).
  void MoveSongs(int iDelta);
  void ChangeSort(int iDelta);
  // Keyboard keys of the search line and the sort; true when the key was taken.
  bool SearchOrSortKey(const DeviceInput& deviceInput, const PadInput& padInput);
  void OpenSearch();
  void CloseSearch(bool bRestore);
  void ShowSearchLine();
  void DrawBannerText(int k, const WheelItem& item, float fX, float fY);
  songwheel::SongStats StatsOf(const Song& song) const;
  void BeforeSongChange();
  void AfterSongChange();
  // Which banner, as the wheel stands, is under the point: songs from the current one (0 the middle,
  // negative before it), kNoBanner for none.
  static constexpr int kNoBanner = 1000;
  int BannerAt(float fX, float fY);
  // The tempo display shows the current song's display tempo for the pattern (nullptr: the song).
  void ShowTempoOf(const Steps* pSteps);
  void FollowStepsCursor();
  // Asks the picture cache for the banners just off either side of the wheel and the
  // backgrounds of the current song's neighbours.
  void PrefetchPictures();
  // BeforeSongChange, slide the wheel out and queue the message for 0.3 s later.
  void SlideOutThen(int message);
  // BACK has started closing the wipe (or it has closed): the way to the steps is off.
  bool BackStarted() const { return m_Transition.IsClosing() || m_Transition.IsClosed(); }

  SongWheelList<WheelItem> m_List;
  SongInfoPanel m_InfoPanel;  // the current song's, loaded again at every song change
  float m_fWheelOffset = 0;
  int m_iWheelSlideDirection = 1;  // 1 slides the wheel in, 0 out
  float m_fWheelSlide = 1.0f;      // 0 shown, 1 300 pixels lower, off screen
  Sprite m_sprPreviewLeft, m_sprPreviewRight;
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  Sprite m_sprBackground;
  WheelCaptions m_Captions;
  SoundSet m_soundChange, m_soundSelect, m_soundSongComment;
  TransitionLogoDots m_Transition;
  // NEXT was taken and the wheel has not been uncovered since: it takes no press.
  bool m_bSongChosen = false;
  bool m_bUpdated = false;
  WheelPreview m_Preview;
  const Steps* m_pTempoShownFor = nullptr;  // the pattern whose tempo is shown; nullptr the song's
  WheelScroll m_Scroll;
  PadInput m_HeldPad;           // the button whose holding scrolls
  PadInput m_LastPad;           // the button of the press being dispatched
  float m_fClock = 0;           // seconds of updates, the scroll's clock
  bool m_bPreviewDue = false;   // the song changed; its preview waits for the wheel to stand still
  bool m_bSearching = false;
  Song* m_pBeforeSearch = nullptr;  // the current song when the search line opened
  BitmapText m_textSearch;
  // The writing on or under the wheel's banners, one per place on the wheel, and the item each
  // was last set for.
  UnicodeText m_textBanners[11];
  const WheelItem* m_pTextFor[11] = {};
  // Per song ("title\nartist" as the records keep it): plays, last play, best grade.
  std::unordered_map<std::string, songwheel::SongStats> m_PlayedStats;
};
