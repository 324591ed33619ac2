// WindowSelectSong: the song wheel. Every song of the library is put into a group per group
// name; the current group's songs turn on a wheel of diamond banners under a preview of the
// current song (background picture, meters, title, tempo) while its music plays. Left and
// Right move through the group, Up and Down change group, the diagonals change the sort order
// (title or highest tempo), NEXT opens the steps selection over the wheel, BACK leaves. Every
// new wheel starts at the first group, its first song and the title order, and puts the song
// options' rate and pitch back to 100% and +0. The preview always plays at 100% and +0; a song
// with a sample repeats it with a fade. While the steps selection is over the wheel, the tempo
// display follows player 1's pattern. Songs that are not selectable are not on the wheel.
// Not for: choosing patterns (WindowSelectSteps) or keeping choices between visits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "actors/WheelBanner.h"
#include "menus/BPMDisplay.h"
#include "menus/SongInfoPanel.h"
#include "sound/SoundSet.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "song/ScoreBook.h"
#include "state/Library.h"
#include "state/Selection.h"

class Song;
class Steps;

enum SongSortOrder { SORT_TITLE = 0, SORT_BPM = 1, NUM_SORT_ORDERS = 2 };

// One song on the wheel with its preview panel and banner, loaded when the groups are built.
struct WheelItem {
  WheelItem(const Selection& selection, const ScoreBook& scores) : m_InfoPanel(selection, scores) {}
  Song* m_pSong = nullptr;  // one of the library's songs; not owned
  SongInfoPanel m_InfoPanel;
  WheelBanner m_Banner;
};

struct SongGroup {
  std::string m_sName;         // the songs' folded group name, which the grouping matches
  std::string m_sDisplayName;  // the group folder's name as written, shown on the group text
  std::vector<std::unique_ptr<WheelItem>> m_Items;
};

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
  WindowSelectSong(Library& library, Selection& selection, ScoreBook& scores);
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

  // The part of a song's music its wheel preview repeats: from start to end with a fade of
  // fFade seconds in after each start and out before each end. bLoops is false for a song
  // without a sample start and length (or one starting past its music's end): its preview plays
  // the music from its start, once, as ever.
  struct PreviewSpan {
    bool bLoops = false;
    float fStart = 0, fEnd = 0, fFade = 0;
    // The span of pSong's sample for music fMusicSeconds long (0 when not known), the end held
    // to the music's end.
    static PreviewSpan ForSong(const Song& song, float fMusicSeconds);
    // At this music position, whether to start fading out, and whether to start over.
    bool FadesOutAt(float fPosition) const { return bLoops && fPosition >= fEnd - fFade; }
    bool RestartsAt(float fPosition) const { return bLoops && fPosition >= fEnd; }
  };

  // Orders group names as the game's 17-bucket string hash set lists them: buckets ascending,
  // the most recently inserted name first inside a bucket. sNames are distinct, in insertion
  // order.
  static std::vector<std::string> OrderGroupNames(const std::vector<std::string>& sNames);

  // The groups in wheel order (none for an empty library); group i is 0 to GetNumGroups() - 1.
  int GetNumGroups() const { return static_cast<int>(m_Groups.size()); }
  const SongGroup& GetGroup(int i) const { return m_Groups[i]; }
  // Indices of the group shown and of its current song, in the group's present order.
  int GetCurrentGroup() const { return m_iCurrentGroup; }
  int GetCurrentItem() const { return m_iCurrentItem; }
  // The order the current group was last sorted in.
  SongSortOrder GetSortOrder() const { return m_SortOrder; }
  // The current song, or nullptr when there are no groups.
  Song* GetCurrentSong() const;
  // The wheel's scroll in item steps (easing to 0) and its slide (0 shown, 1 off screen).
  float GetWheelOffset() const { return m_fWheelOffset; }
  float GetWheelSlide() const { return m_fWheelSlide; }
  // The key help line.
  const BitmapText& GetHelpText() const { return m_textHelp; }
  // The logo wipe: opening at the start, closing after BACK.
  const TransitionLogoDots& GetTransition() const { return m_Transition; }
  // "Group: " and the current group's name, zoomed down to fit left of the preview panel.
  const BitmapText& GetGroupText() const { return m_textGroup; }
  // The current song's title (and subtitle) over the wheel, and its tempo display.
  const BitmapText& GetTitleText() const { return m_textTitle; }
  const BPMDisplay& GetBPMDisplay() const { return m_BPMDisplay; }
  // What the preview playing now repeats.
  const PreviewSpan& GetPreviewSpan() const { return m_PreviewSpan; }

 private:
  Library& m_Library;
  Selection& m_Selection;
  ScoreBook& m_ScoreBook;
  void InitSongOrderings();
  void BeforeSongChange();
  void AfterSongChange();
  void SortCurrentGroup();
  void ShowGroupName();
  void PlayPreview();
  // The tempo display shows the current song's display tempo for the pattern (nullptr: the song).
  void ShowTempoOf(const Steps* pSteps);
  void FollowStepsCursor();
  // Loads the current song's music at its sample start, fading in, and plays it.
  void StartPreviewSpan();
  // Fades out before the span's end and starts it over at its end.
  void UpdatePreview();
  // BeforeSongChange, slide the wheel out and queue the message for 0.3 s later.
  void SlideOutThen(int message);
  // BACK has started closing the wipe (or it has closed): the way to the steps is off.
  bool BackStarted() const { return m_Transition.IsClosing() || m_Transition.IsClosed(); }
  SongGroup& CurrentGroup() { return m_Groups[m_iCurrentGroup]; }
  WheelItem& CurrentItem() { return *CurrentGroup().m_Items[m_iCurrentItem]; }

  std::vector<SongGroup> m_Groups;
  int m_iCurrentGroup = 0;
  SongSortOrder m_SortOrder = SORT_TITLE;
  int m_iCurrentItem = 0;
  float m_fWheelOffset = 0;
  int m_iWheelSlideDirection = 1;  // 1 slides the wheel in, 0 out
  float m_fWheelSlide = 1.0f;      // 0 shown, 1 300 pixels lower, off screen
  Sprite m_sprPreviewLeft, m_sprPreviewRight;
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  Sprite m_sprBackground;
  BPMDisplay m_BPMDisplay;
  BitmapText m_textTitle;
  BitmapText m_textGroup, m_textOrder;
  SoundSet m_soundChange, m_soundSelect, m_soundSongComment;
  TransitionLogoDots m_Transition;
  // NEXT was taken and the wheel has not been uncovered since: it takes no press.
  bool m_bSongChosen = false;
  bool m_bUpdated = false;
  PreviewSpan m_PreviewSpan;
  const Steps* m_pTempoShownFor = nullptr;  // the pattern whose tempo is shown; nullptr the song's
  bool m_bPreviewFadingOut = false;
};
