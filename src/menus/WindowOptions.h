// WindowOptions: the base of the options screens. Each line of the screen offers a few words to
// choose from; the base owns the layout of the lines, the players' cursors with their highlight
// boxes and underlines, the input handling and the fade in and out. A kind supplies its table of
// lines, its header picture and cursor mode (through Set), and reads the choices from the game state,
// writes them back and names the screens that follow NEXT and BACK. Both NEXT and BACK export
// the choices once the screen has faded to black.
// The choice words are black; each line's words sit on a light translucent plate so that they
// read over the dark menu movie.
// Not for: what the options do (the screens that read the game state) or the song preview (MUSIC is
// left playing).
#pragma once

#include "actors/BitmapText.h"
#include "actors/SolidRect.h"
#include "actors/Sprite.h"
#include "ui/TransitionFade.h"
#include "ui/Window.h"

const int MAX_OPTION_LINES = 20;
const int MAX_OPTION_CHOICES = 20;
const int MAX_LINE_CHOICES = 10;  // choices one table row can name

// One line of a kind's static table: its title and its choice words.
struct OptionLineData {
  const char* m_szTitle;
  int m_iNumChoices;  // 1 to MAX_LINE_CHOICES
  const char* m_szChoices[MAX_LINE_CHOICES];
};

enum OptionsCursorMode {
  CURSOR_PLAYER1_ONLY = 0,  // player 2's movement buttons do nothing
  CURSOR_PER_PLAYER = 1,    // each player has a cursor, choices, highlight and underlines
  CURSOR_SHARED = 2,        // player 2's buttons do what player 1's do
};

enum { MSG_OPTIONS_NEXT = 94, MSG_OPTIONS_BACK = 95 };

class WindowOptions : public Window {
 public:
  // Background movie, help line, colours; every choice and cursor at 0; starts fading in from
  // black (0.5 s). The kind's constructor must call Set next.
  WindowOptions();
  // Releases the actors; nothing is exported (only NEXT and BACK export).
  virtual ~WindowOptions();

  // Advances every actor and the fade.
  void Update(float fDeltaTime) override;
  // Background, header, help, the lines' plates, highlights, lines (title, underlines, choices),
  // the fade on top.
  void Draw() override;
  // Ignores every press while the fade to black runs; otherwise the base dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // A click on a choice word moves the cursor to its line and chooses it: the left button player
  // 1's cursor, the right one player 2's in CURSOR_PER_PLAYER. Ignored while the fade runs.
  void MouseInput(const MouseEvent& event) override;
  // MSG_OPTIONS_NEXT and MSG_OPTIONS_BACK export the choices and leave; others are ignored.
  void HandleMessage(int message) override;

  // Player 1's cursor: up or down a line, left or right a choice; nothing at a limit (no wrap).
  void MenuUpP1() override;
  void MenuDownP1() override;
  void MenuLeftP1() override;
  void MenuRightP1() override;
  // Player 2's cursor in CURSOR_PER_PLAYER; player 1's in CURSOR_SHARED; none otherwise.
  void MenuUpP2() override;
  void MenuDownP2() override;
  void MenuLeftP2() override;
  void MenuRightP2() override;
  // Fades to black wiping right (next sound), then exports and goes to the next screen.
  void MenuNext() override;
  // Fades to black wiping left (back sound), then exports and goes to the previous screen.
  void MenuBack() override;

  // Reads the current values from the game state into the choice indices.
  virtual void ImportOptions() = 0;
  // Writes the choice indices back into the game state.
  virtual void ExportOptions() = 0;
  // Makes the screen after NEXT the only window.
  virtual void GoToNextState() = 0;
  // Makes the screen after BACK the only window.
  virtual void GoToPrevState() = 0;

  // The line player p's cursor is on (0 or 1).
  int GetCurrentLine(int p) const { return m_iCurrentLine[p]; }
  // Player p's choice index on a line.
  int GetSelectedChoice(int p, int iLine) const { return m_iSelectedChoice[p][iLine]; }
  // Player p's box around the cursor's choice and the bar under a line's choice.
  const SolidRect& GetHighlight(int p) const { return m_rectHighlight[p]; }
  const SolidRect& GetUnderline(int p, int iLine) const { return m_rectUnderline[p][iLine]; }
  // The text of one choice of a line.
  const BitmapText& GetChoiceText(int iLine, int iChoice) const { return m_textChoices[iLine][iChoice]; }
  // The light plate behind a line's choices.
  const SolidRect& GetPlate(int iLine) const { return m_rectPlates[iLine]; }
  // The screen's header picture.
  const Sprite& GetHeader() const { return m_sprHeader; }

 protected:
  // Stores the mode and the kind's table (iNumLines of 1 to MAX_OPTION_LINES), loads the header
  // picture at (320, 50), imports the choices, lays out the lines and places the boxes at once.
  void Set(OptionsCursorMode mode, const OptionLineData* pLines, int iNumLines, const char* szHeaderPath);

  OptionsCursorMode m_CursorMode = CURSOR_PLAYER1_ONLY;
  const OptionLineData* m_pOptionLines = nullptr;
  int m_iNumOptionLines = 0;
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  Sprite m_sprBackground;
  BitmapText m_textLineTitles[MAX_OPTION_LINES];
  BitmapText m_textChoices[MAX_OPTION_LINES][MAX_OPTION_CHOICES];
  int m_iSelectedChoice[2][MAX_OPTION_LINES] = {};
  int m_iCurrentLine[2] = {0, 0};
  SolidRect m_rectUnderline[2][MAX_OPTION_LINES];
  SolidRect m_rectHighlight[2];
  SolidRect m_rectPlates[MAX_OPTION_LINES];
  TransitionFade m_Fade;

 private:
  void MoveLine(int p, int iDelta);
  void MoveChoice(int p, int iDelta);
  // The highlight's size and centre for player p's cursor.
  void HighlightPlace(int p, float& fWidth, float& fHeight, float& fX, float& fY) const;
  void PlaceUnderlines();
  void PlacePlate(int iLine);
  void PlaceHighlightAtOnce(int p);
  void TweenHighlight(int p);
};
