/*
 * Lays out rows of choice words, moves one or two cursors over them and leaves through a fade. Set
 * builds the layout from the derived class's table; afterwards m_iCurrentLine and
 * m_iSelectedChoice hold the players' state, and boxes and underlines are placed from these
 * indices and the words' own positions. Keys and clicks change the indices, then re-place the
 * underlines and tween the highlight. NEXT and BACK only start the closing fade; its end message
 * makes HandleMessage export the choices and change screens.
 */
#include "menus/WindowOptions.h"

#include <cmath>

#include <string>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"

namespace {

const ColorRGBA kPlayerColors[2] = {{0.4f, 1.0f, 0.8f, 1.0f}, {1.0f, 0.5f, 0.2f, 1.0f}};
const float kChoiceZoom = 0.8f;
const float kTweenSeconds = 0.2f;
// A pale blue-white plate: over the darkest movie picture it is still light enough for the
// black words to stand out at better than 7:1.
const ColorRGBA kPlateColor = {0.88f, 0.92f, 1.0f, 0.72f};
const float kPlateHeight = 34;  // the words' cells and a margin; 6 pixels between rows
const float kPlateMargin = 10;  // beside the first and last word, past the highlight boxes

// Wraps a character code in a string so that it can pass through %s. The temporaries in the help
// line live until the whole call has ended, which keeps their c_str() pointers valid.
std::string OneByte(int iByte) { return std::string(1, static_cast<char>(iByte)); }

float ZoomedWidth(const BitmapText& text) { return text.GetWidestLineWidth() * text.GetZoomX(); }

}  // namespace

WindowOptions::WindowOptions() {
  Log("WindowOptions::WindowOptions()");
  LoadMenuBackground(m_sprBackground);
  LoadHelpLine(m_textHelp, FormatString("Use %s %s to select,  %s %s to change,  then press NEXT", OneByte(3).c_str(),
                                        OneByte(4).c_str(), OneByte(1).c_str(), OneByte(2).c_str()));

  for (SolidRect& plate : m_rectPlates) plate.SetColor(kPlateColor);
  for (int p = 0; p < 2; ++p) {
    m_rectHighlight[p].SetColor(kPlayerColors[p]);
    for (SolidRect& underline : m_rectUnderline[p]) underline.SetColor(kPlayerColors[p]);
  }

  m_Fade.OpenWipingRight(0);
}

WindowOptions::~WindowOptions() { Log("WindowOptions::~WindowOptions()"); }

// Call it from the derived constructor, not from this base's: it runs the pure virtual
// ImportOptions, which needs the derived members it reads to be ready. The table is not copied, so
// it must stay in place as long as the window does.
void WindowOptions::Set(OptionsCursorMode mode, const OptionLineData* pLines, int iNumLines, const char* szHeaderPath) {
  m_CursorMode = mode;
  m_pOptionLines = pLines;
  m_iNumOptionLines = iNumLines;

  m_sprHeader.LoadFromTexture(szHeaderPath);
  m_sprHeader.SetXY(320, 50);

  // Comes before the layout because the underlines and boxes below are placed on the imported
  // choices.
  ImportOptions();

  for (int i = 0; i < m_iNumOptionLines; ++i) {
    const float fY = 100.0f + 40.0f * i;
    BitmapText& title = m_textLineTitles[i];
    title.LoadFromFontName("Arial Black with Outline");
    title.SetText(m_pOptionLines[i].m_szTitle);
    // A long title shrinks to stay clear of the first choice's plate (x 24 to x 136).
    const float fTitleWidth = title.GetWidestLineWidth();
    // The limit is reached at a width of 140. A title 200 wide gets zoom 0.56 and takes 112
    // pixels; one 100 wide keeps 0.8 and takes 80. Centred on x 80, the widest reaches 136, and
    // the plate starts at 150 - 10 = 140.
    title.SetZoom(fTitleWidth * 0.8f > 112 ? 112 / fTitleWidth : 0.8f);
    title.SetXY(80, fY);

    float fRunningX = 150;
    for (int c = 0; c < m_pOptionLines[i].m_iNumChoices; ++c) {
      BitmapText& choice = m_textChoices[i][c];
      choice.LoadFromFontName("Arial Bold");
      choice.SetText(m_pOptionLines[i].m_szChoices[c]);
      choice.SetColor(ColorRGBA{0, 0, 0, 1});
      choice.SetShadow(false);  // a grey copy beside black words on a light plate reads as doubled
      choice.SetZoom(kChoiceZoom);
      const float fWidth = choice.GetWidestLineWidth() * kChoiceZoom;
      // Texts are placed by their centre while fRunningX is a left edge. A first word 60 wide is
      // centred at 180, and the next one starts at 150 + 60 + 20 = 230.
      choice.SetXY(fRunningX + fWidth / 2, fY);
      fRunningX += fWidth + 20;
    }
    PlacePlate(i);
  }

  // These read the words' centres and widths, so they must follow the loop.
  PlaceUnderlines();
  PlaceHighlightAtOnce(0);
  PlaceHighlightAtOnce(1);
}

void WindowOptions::HighlightPlace(int p, float& fWidth, float& fHeight, float& fX, float& fY) const {
  const int iLine = m_iCurrentLine[p];
  const BitmapText& choice = m_textChoices[iLine][m_iSelectedChoice[p][iLine]];
  // The two boxes are shifted in opposite directions, so that when both cursors are on one word an
  // edge of player 1's box still shows beside player 2's, which is drawn later.
  const float fShift = p == 0 ? -2.0f : 2.0f;
  // The box reaches 4 pixels past the word on each side, 6 with the shift, which stays within the
  // plate's margin of 10.
  fWidth = ZoomedWidth(choice) + 8;
  fHeight = 34;
  fX = choice.GetX() + fShift;
  fY = choice.GetY() - fShift;
}

// From the left edge of the line's first word to the right edge of its last, plus a margin.
void WindowOptions::PlacePlate(int iLine) {
  const BitmapText& first = m_textChoices[iLine][0];
  // A line needs at least one choice, or this index would be -1.
  const BitmapText& last = m_textChoices[iLine][m_pOptionLines[iLine].m_iNumChoices - 1];
  const float fLeft = first.GetX() - ZoomedWidth(first) / 2 - kPlateMargin;
  const float fRight = last.GetX() + ZoomedWidth(last) / 2 + kPlateMargin;
  SolidRect& plate = m_rectPlates[iLine];
  plate.SetZoomX(fRight - fLeft);
  plate.SetZoomY(kPlateHeight);
  // With words 60 and 40 wide, the first starts at 150 and the last ends at 270, so the plate runs
  // from 140 to 280: 140 wide, centred at 210.
  plate.SetXY((fLeft + fRight) / 2, first.GetY());
}

void WindowOptions::PlaceUnderlines() {
  for (int p = 0; p < 2; ++p) {
    const float fShiftX = p == 0 ? -2.0f : 2.0f;
    // The bars are 4 high, so player 1's covers 15 to 19 below the word's centre and player 2's 11
    // to 15. They meet without overlapping, even on the same choice.
    const float fShiftY = p == 0 ? 17.0f : 13.0f;
    for (int i = 0; i < m_iNumOptionLines; ++i) {
      const BitmapText& choice = m_textChoices[i][m_iSelectedChoice[p][i]];
      SolidRect& underline = m_rectUnderline[p][i];
      underline.SetZoomX(ZoomedWidth(choice) + 8);
      underline.SetZoomY(4);
      underline.SetXY(choice.GetX() + fShiftX, choice.GetY() + fShiftY);
    }
  }
}

void WindowOptions::PlaceHighlightAtOnce(int p) {
  float fWidth, fHeight, fX, fY;
  HighlightPlace(p, fWidth, fHeight, fX, fY);
  m_rectHighlight[p].SetZoomX(fWidth);
  m_rectHighlight[p].SetZoomY(fHeight);
  m_rectHighlight[p].SetXY(fX, fY);
}

void WindowOptions::TweenHighlight(int p) {
  float fWidth, fHeight, fX, fY;
  HighlightPlace(p, fWidth, fHeight, fX, fY);
  SolidRect& highlight = m_rectHighlight[p];
  // The box glides from wherever it is now, so a press during an earlier tween carries on from
  // that point.
  highlight.StartTween(kTweenSeconds, TweenLinear);
  highlight.SetTargetZoomX(fWidth);
  highlight.SetTargetZoomY(fHeight);
  highlight.SetTargetXY(fX, fY);
}

void WindowOptions::MoveLine(int p, int iDelta) {
  const int iLine = m_iCurrentLine[p] + iDelta;
  // A move past either end changes nothing, which keeps the line index valid for the arrays.
  if (iLine < 0 || iLine >= m_iNumOptionLines) return;
  m_iCurrentLine[p] = iLine;
  DiagnosticTrace::Write("menu options %d %d %d", p + 1, iLine, m_iSelectedChoice[p][iLine]);
  PlaceUnderlines();
  TweenHighlight(p);
}

void WindowOptions::MoveChoice(int p, int iDelta) {
  const int iLine = m_iCurrentLine[p];
  // Each line remembers its own choice for each player, so moving between lines does not alter
  // what was chosen.
  const int iChoice = m_iSelectedChoice[p][iLine] + iDelta;
  if (iChoice < 0 || iChoice >= m_pOptionLines[iLine].m_iNumChoices) return;
  m_iSelectedChoice[p][iLine] = iChoice;
  DiagnosticTrace::Write("menu options %d %d %d", p + 1, iLine, iChoice);
  PlaceUnderlines();
  TweenHighlight(p);
}

void WindowOptions::MenuUpP1() { MoveLine(0, -1); }
void WindowOptions::MenuDownP1() { MoveLine(0, +1); }
void WindowOptions::MenuLeftP1() { MoveChoice(0, -1); }
void WindowOptions::MenuRightP1() { MoveChoice(0, +1); }

void WindowOptions::MenuUpP2() {
  // In CURSOR_PLAYER1_ONLY neither test holds and the press is dropped. In CURSOR_SHARED the move
  // goes to player 1's indices, and player 2's stay as they were imported.
  if (m_CursorMode == CURSOR_PER_PLAYER) MoveLine(1, -1);
  if (m_CursorMode == CURSOR_SHARED) MenuUpP1();
}

void WindowOptions::MenuDownP2() {
  if (m_CursorMode == CURSOR_PER_PLAYER) MoveLine(1, +1);
  if (m_CursorMode == CURSOR_SHARED) MenuDownP1();
}

void WindowOptions::MenuLeftP2() {
  if (m_CursorMode == CURSOR_PER_PLAYER) MoveChoice(1, -1);
  if (m_CursorMode == CURSOR_SHARED) MenuLeftP1();
}

void WindowOptions::MenuRightP2() {
  if (m_CursorMode == CURSOR_PER_PLAYER) MoveChoice(1, +1);
  if (m_CursorMode == CURSOR_SHARED) MenuRightP1();
}

void WindowOptions::MenuNext() { m_Fade.CloseWipingRight(MSG_OPTIONS_NEXT); }
void WindowOptions::MenuBack() { m_Fade.CloseWipingLeft(MSG_OPTIONS_BACK); }

void WindowOptions::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Keeps the choices as they were when NEXT or BACK was pressed, and stops a second press from
  // starting another fade. The opening fade does not block input.
  if (m_Fade.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowOptions::MouseInput(const MouseEvent& event) {
  if (m_Fade.IsClosing() || event.kind != MouseEvent::CLICK) return;
  // The left button is player 1's; the right one player 2's where each player has a cursor.
  const int p = event.iButton == 3 && m_CursorMode == CURSOR_PER_PLAYER ? 1 : 0;
  // Drops the other buttons, and the right one too when player 2 has no cursor of their own.
  if (event.iButton != 1 && p == 0) return;
  for (int iLine = 0; iLine < m_iNumOptionLines; ++iLine) {
    for (int iChoice = 0; iChoice < m_pOptionLines[iLine].m_iNumChoices; ++iChoice) {
      const BitmapText& choice = m_textChoices[iLine][iChoice];
      // A word's hit area reaches 4 pixels past its sides and 17 above and below its centre. Words
      // are 20 apart and rows 40, so areas never overlap and the first match is the only one.
      if (std::fabs(event.fX - choice.GetX()) > ZoomedWidth(choice) / 2 + 4 ||
          std::fabs(event.fY - choice.GetY()) > kPlateHeight / 2)
        continue;
      m_iCurrentLine[p] = iLine;
      m_iSelectedChoice[p][iLine] = iChoice;
      DiagnosticTrace::Write("menu options %d %d %d", p + 1, iLine, iChoice);
      PlaceUnderlines();
      TweenHighlight(p);
      return;
    }
  }
}

void WindowOptions::HandleMessage(int message) {
  switch (message) {
    case MSG_OPTIONS_NEXT:
      // Export comes first, so the choices are stored before the next screen is made and this one
      // is left.
      ExportOptions();
      GoToNextState();
      break;
    case MSG_OPTIONS_BACK:
      ExportOptions();
      GoToPrevState();
      break;
    default: break;
  }
}

void WindowOptions::Update(float fDeltaTime) {
  m_sprBackground.Update(fDeltaTime);
  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  m_rectHighlight[0].Update(fDeltaTime);
  m_rectHighlight[1].Update(fDeltaTime);
  for (int i = 0; i < m_iNumOptionLines; ++i) {
    m_textLineTitles[i].Update(fDeltaTime);
    for (int c = 0; c < m_pOptionLines[i].m_iNumChoices; ++c) m_textChoices[i][c].Update(fDeltaTime);
    m_rectUnderline[0][i].Update(fDeltaTime);
    m_rectUnderline[1][i].Update(fDeltaTime);
  }
  m_Fade.Update(fDeltaTime);
}

void WindowOptions::Draw() {
  const bool bDrawPlayer2 = m_CursorMode == CURSOR_PER_PLAYER;
  m_sprBackground.Draw();
  m_sprHeader.Draw();
  m_textHelp.Draw();
  for (int i = 0; i < m_iNumOptionLines; ++i) m_rectPlates[i].Draw();
  // The highlight boxes are opaque, so they go over the plates but must come before the words, or
  // they would hide the chosen one.
  m_rectHighlight[0].Draw();
  if (bDrawPlayer2) m_rectHighlight[1].Draw();
  for (int i = 0; i < m_iNumOptionLines; ++i) {
    m_textLineTitles[i].Draw();
    m_rectUnderline[0][i].Draw();
    if (bDrawPlayer2) m_rectUnderline[1][i].Draw();
    for (int c = 0; c < m_pOptionLines[i].m_iNumChoices; ++c) m_textChoices[i][c].Draw();
  }
  m_Fade.Draw();
}
