/*
 * Swaps the global screen and texture manager for ones on a recording device, then restores them.
 * Scopes must end in reverse order of creation.
 */
#include "support/RecordingScreen.h"

#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"

ScopedRecordingScreen::ScopedRecordingScreen(double (*pClock)())
    : m_pScreen(new TarnScreen(m_Device, pClock)), m_pPreviousScreen(SCREEN), m_pPreviousTextures(TEXTURES) {
  SCREEN = m_pScreen;
  TEXTURES = new TarnTextureManager(m_pScreen);
}

ScopedRecordingScreen::~ScopedRecordingScreen() {
  // The textures were built on this screen, so they go first.
  delete TEXTURES;
  delete m_pScreen;
  SCREEN = m_pPreviousScreen;
  TEXTURES = m_pPreviousTextures;
}
