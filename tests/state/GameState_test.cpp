/*
 * Exercises GameState through real files: a test puts Kobaltrix.ini into a temporary folder that
 * is the current directory, makes a context, which loads the file, and looks at the result.
 * Destroying the context saves again, so tests that check the saved text close the context's block
 * first and read the file afterwards. Input lines such as Key Return=0-7 end up in one table
 * indexed by device and button, and the mapping tests follow that table from device to pad button
 * and on to the step columns of each game mode. Score records and the song library are checked
 * from the same folder.
 */
#include "state/GameState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "input/TarnInput.h"
#include "platform/PlatformWindow.h"
#include "platform/UserFolders.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

// The settings file as the game writes it (the ini writer orders keys within a section).
const char kExampleFile[] =
    "[Input]\n"
    "1-4=0-7\n"
    "2-31=1-5\n"
    "Key A=1-0\n"
    "Key Down=0-2\n"
    "Key Escape=0-6\n"
    "Key Left=0-0\n"
    "Key Return=0-7\n"
    "Key Right=0-5\n"
    "Key Up=0-3\n"
    "\n"
    "[GameOptions]\n"
    "AudioOffsetMs=-12\n"
    "IgnoreJoyDirs=1\n"
    "IsFullscreen=0\n"
    "PictureMemoryMB=256\n"
    "RandomVis=1\n"
    "RomanisedNames=1\n"
    "Shadows=0\n"
    "ShowFPS=1\n"
    "\n";

// What is saved when nothing but the six special keys is mapped. A value is pad-button counted
// from zero, so Key Return=0-7 is PAD_1 with PAD_BUTTON_NEXT. The blank line at the end belongs to
// the section, which lets tests append kDefaultOptions directly and compare whole files.
const char kSpecialKeysOnly[] =
    "[Input]\n"
    "Key Down=0-2\n"
    "Key Escape=0-6\n"
    "Key Left=0-0\n"
    "Key Return=0-7\n"
    "Key Right=0-5\n"
    "Key Up=0-3\n"
    "\n";

// The start values as they are saved. Tests also use it as input, as a file that has options but
// no [Input] section.
const char kDefaultOptions[] =
    "[GameOptions]\n"
    "AudioOffsetMs=0\n"
    "IgnoreJoyDirs=0\n"
    "IsFullscreen=0\n"
    "PictureMemoryMB=256\n"
    "RandomVis=0\n"
    "RomanisedNames=0\n"
    "Shadows=1\n"
    "ShowFPS=0\n"
    "\n";

// Each test runs in a program folder of its own.
class GameStateSettingsTest : public ::testing::Test {
 protected:
  // Replaces the whole file. It has to run before the context is made, or be followed by
  // LoadFromIniFile, for the content to be seen.
  void WriteSettings(const std::string& content) { m_Folder.Write("Kobaltrix.ini", content); }
  // Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A missing
  // file gives an empty string rather than an error; use SettingsExist to tell the two apart.
  std::string ReadSettings() const {
    std::ifstream in(m_Folder.Path() / "Kobaltrix.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool SettingsExist() const { return std::filesystem::exists(m_Folder.Path() / "Kobaltrix.ini"); }
  // Reads the flat table directly, past DeviceToPad, so unmapped entries can be seen too. Device
  // 1, button 4 is at NUM_DEVICE_BUTTONS + 4. The index is not checked, so device and button must
  // lie inside the table.
  static PadInput Entry(const GameState& context, int device, int button) {
    return context.settings.m_InputMapping.Entries()[device * NUM_DEVICE_BUTTONS + button];
  }
  // An entry counts as mapped as soon as it has a pad, whatever its button number: {PAD_1, 9}
  // counts. A fresh context gives 6, the special keys.
  static int CountMapped(const GameState& context) {
    int count = 0;
    for (const PadInput& entry : context.settings.m_InputMapping.Entries()) count += entry.pad != PAD_NONE;
    return count;
  }

  // The order of these two members matters: the folder must exist before m_Current enters it, and
  // since members are destroyed in reverse, m_Current goes before the folder does.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
};

// A fifo in place of the settings file is never waited on nor written over; the player is told
// as of a save that failed, once.
TEST_F(GameStateSettingsTest, AFifoForTheSettingsIsLeftAloneWithANotice) {
  // The fifo stands at the path before the context is made, so the load in the constructor meets
  // it as well as the explicit save.
  const ScopedFifos fifo({m_Folder.Path() / "Kobaltrix.ini"});
  // Declared outside the lambda because the context is gone by the time the text is checked.
  std::string sNotice;
  fifo.Run([&] {
    GameState context;
    EXPECT_EQ(CountMapped(context), 6);  // the defaults
    EXPECT_FALSE(context.settings.SaveToIniFile());
    sNotice = context.settings.TakeSaveNotice();
    // Taking the notice empties it, so a second call has nothing to report.
    EXPECT_EQ(context.settings.TakeSaveNotice(), "");
  });
  EXPECT_NE(sNotice.find("cannot be read"), std::string::npos) << sNotice;
  // Checked after the context has ended, so its closing save is covered too.
  EXPECT_TRUE(fifo.AreStillFifos());
}

// No file exists here, so these are the values the members start with. Other tests rely on them,
// for instance Shadows being on and the other switches off when a line is not recognised.
TEST_F(GameStateSettingsTest, StartValues) {
  GameState context;
  EXPECT_EQ(context.selection.m_GameMode, GAME_MODE_SINGLE);
  EXPECT_EQ(context.results[1].m_iMaxCombo, 0);
  EXPECT_TRUE(context.library.m_pSongs.empty());
  EXPECT_EQ(context.selection.m_pCurrentSong, nullptr);
  EXPECT_EQ(context.selection.m_pCurrentSteps[1], nullptr);
  EXPECT_FALSE(context.settings.Value("IsFullscreen"));
  EXPECT_TRUE(context.settings.Value("Shadows"));
  EXPECT_FALSE(context.settings.Value("IgnoreJoyDirs"));
  EXPECT_FALSE(context.settings.Value("ShowFPS"));
  EXPECT_FALSE(context.settings.Value("RandomVis"));
  EXPECT_FALSE(context.settings.Value("RomanisedNames"));
  EXPECT_EQ(context.selection.m_PlayerOptions[0].m_fSpeed, 1.0f);
  EXPECT_TRUE(context.selection.m_PlayerOptions[1].m_bFreezes);
  EXPECT_EQ(context.selection.m_PlayerOptions[1].m_Turn, TURN_OFF);
  EXPECT_EQ(context.selection.m_SongOptions.m_FailType, FAIL_ARCADE);
  // An unmapped entry is exactly {PAD_NONE, -1}. The second check reads device 4, button 255, at
  // the far end of the table.
  EXPECT_EQ(Entry(context, 0, 30), (PadInput{PAD_NONE, -1}));
  EXPECT_EQ(Entry(context, 4, 255), (PadInput{PAD_NONE, -1}));
}

TEST_F(GameStateSettingsTest, NoFileGivesTheDefaultsAndTheFirstSaveCreatesIt) {
  {
    GameState context;
    EXPECT_EQ(CountMapped(context), 6);
    EXPECT_EQ(Entry(context, 0, 28), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
    // Loading alone must not create the file; only a save does.
    EXPECT_FALSE(SettingsExist());
    context.settings.SaveToIniFile();
    EXPECT_EQ(ReadSettings(), std::string(kSpecialKeysOnly) + kDefaultOptions);
  }
  // The context's closing save has run by now and must give the same text as the explicit one.
  EXPECT_EQ(ReadSettings(), std::string(kSpecialKeysOnly) + kDefaultOptions);
}

TEST_F(GameStateSettingsTest, TheExampleFileLoadsAndSavesBackByteForByte) {
  WriteSettings(kExampleFile);
  {
    GameState context;
    EXPECT_EQ(Entry(context, 1, 4), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
    EXPECT_EQ(Entry(context, 0, 30), (PadInput{PAD_2, PAD_BUTTON_LEFT}));
    EXPECT_EQ(Entry(context, 2, 31), (PadInput{PAD_2, PAD_BUTTON_RIGHT}));
    EXPECT_TRUE(context.settings.Value("IgnoreJoyDirs"));
    EXPECT_FALSE(context.settings.Value("Shadows"));
    EXPECT_TRUE(context.settings.Value("ShowFPS"));
    EXPECT_TRUE(context.settings.Value("RandomVis"));
    EXPECT_TRUE(context.settings.Value("RomanisedNames"));
    EXPECT_EQ(context.settings.Value("AudioOffsetMs"), -120);  // tenths
    context.settings.SaveToIniFile();
    EXPECT_EQ(ReadSettings(), kExampleFile);
    // Saving a second time shows that sections and keys are replaced and do not pile up.
    context.settings.SaveToIniFile();
    EXPECT_EQ(ReadSettings(), kExampleFile);
  }
  EXPECT_EQ(ReadSettings(), kExampleFile);  // the destructor's save
}

// A settings file that cannot be replaced fails the save, says why once, and is left as it was.
TEST_F(GameStateSettingsTest, AFailedSaveLeavesOneNoticeWithTheReason) {
  const std::filesystem::path file = m_Folder.Path() / "Kobaltrix.ini";
  // Each case puts a different obstacle at the settings path and names a piece of the system's
  // error text that the notice must carry.
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "directory"},
      {"a symlink loop", [&] { std::filesystem::create_symlink("Kobaltrix.ini", file); }, "symbolic links"},
      {"a file nobody may write",
       [&] {
         // The file has to be written before its write permission is taken away. The reason is
         // matched without its first letter, so the capital in the system's message does not
         // matter.
         WriteSettings(kDefaultOptions);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
       },
       "ermission"},
  };
  for (const Case& c : cases) {
    // The obstacle is put in place before the Settings object exists, so the object has not seen a
    // usable file at this path.
    c.make();
    Settings settings;
    EXPECT_FALSE(settings.SaveToIniFile()) << c.name;
    const std::string sNotice = settings.TakeSaveNotice();
    // The notice must name the file as well as the reason, since the player has to find out which
    // file is meant.
    EXPECT_NE(sNotice.find("Kobaltrix.ini"), std::string::npos) << c.name << ": " << sNotice;
    EXPECT_NE(sNotice.find(c.reason), std::string::npos) << c.name << ": " << sNotice;
    EXPECT_EQ(settings.TakeSaveNotice(), "") << c.name;
    // The same failure again still returns false but leaves no new notice, so repeated saves do
    // not repeat the message.
    EXPECT_FALSE(settings.SaveToIniFile()) << c.name;
    EXPECT_EQ(settings.TakeSaveNotice(), "") << c.name << ": said once";
    // Clears the path for the next case, whether it holds a folder, a link or a file. A link is
    // removed itself and not followed.
    std::filesystem::remove_all(file);
  }
  // With the obstacles gone, a new object saves normally, which shows that the failures came from
  // the path and not from the settings.
  Settings settings;
  EXPECT_TRUE(settings.SaveToIniFile());
  EXPECT_EQ(settings.TakeSaveNotice(), "");
}

// Two rules meet here. A recognised key with any value but 1 turns the switch off, so Shadows=yes
// gives false although Shadows starts as true. A key that is not recognised, through a space or
// different case, leaves the start value, so isfullscreen=1 changes nothing.
TEST_F(GameStateSettingsTest, SwitchesAreTrueOnlyForExactlyOne) {
  struct Case {
    const char* line;
    bool bFullscreen, bShadows;
  };
  const Case cases[] = {
      {"IsFullscreen=1", true, true},   {"IsFullscreen = 1", false, true},  // the key ends with a space: not recognised
      {"IsFullscreen= 1", false, true}, {"IsFullscreen=1 ", false, true},  {"IsFullscreen=01", false, true},
      {"isfullscreen=1", false, true},  {"Shadows=0", false, false},       {"Shadows=yes", false, false},
      {"Shadows=", false, false},       {"Other=1", false, true},
  };
  for (const Case& c : cases) {
    // Overwrites what the previous case's context saved when it ended, so each case starts from
    // its single line.
    WriteSettings(std::string("[GameOptions]\n") + c.line + "\n");
    GameState context;
    EXPECT_EQ(context.settings.Value("IsFullscreen"), c.bFullscreen) << c.line;
    EXPECT_EQ(context.settings.Value("Shadows"), c.bShadows) << c.line;
  }
}

// Whole numbers as older files hold them, or decimals, kept in tenths; written back the same way.
TEST_F(GameStateSettingsTest, TheAudioOffsetIsMillisecondsToATenthWithinASecond) {
  // Accepted values run from -1000 to 1000 ms inclusive and are stored times ten: 12.5 becomes 125
  // and 3.14 becomes 31, written back as 3.1. A value beyond the range is refused, not clamped, so
  // 1001 does not turn into 1000.
  struct Case {
    const char* value;
    int iExpected;  // tenths; 7: the value is refused and the start value kept
    const char* written;
  };
  const Case cases[] = {
      {"25", 250, "25"},        {"-40", -400, "-40"},     {"1000", 10000, "1000"}, {"-1000", -10000, "-1000"},
      {"0", 0, "0"},            {"12.5", 125, "12.5"},    {"-0.3", -3, "-0.3"},    {"3.14", 31, "3.1"},
      {"7.", 70, "7"},          {"1001", 7, "0.7"},       {"1000.1", 7, "0.7"},    {"abc", 7, "0.7"},
      {"", 7, "0.7"},           {" 5", 7, "0.7"},         {"5ms", 7, "0.7"},       {"1e2", 7, "0.7"},
      {"1.2.3", 7, "0.7"},      {"-5-", 7, "0.7"},        {"99999999999999999999", 7, "0.7"},
  };
  for (const Case& c : cases) {
    WriteSettings(std::string("[GameOptions]\nAudioOffsetMs=") + c.value + "\n");
    GameState context;
    // The constructor has loaded the file once already. Setting 7 and loading again makes a
    // refusal visible: 7 differs from the start value 0 and from each accepted case, and is saved
    // as 0.7.
    context.settings.Value("AudioOffsetMs") = 7;
    context.settings.LoadFromIniFile();
    EXPECT_EQ(context.settings.Value("AudioOffsetMs"), c.iExpected) << c.value;
    context.settings.SaveToIniFile();
    // The newline in the search text ends the number, so a saved 3.14 would not pass for 3.1.
    EXPECT_NE(ReadSettings().find(std::string("AudioOffsetMs=") + c.written + "\n"), std::string::npos) << c.value;
  }
}

// The special keys do not depend on the [Input] section: they are mapped on loading and appear in
// the file again at the next save.
TEST_F(GameStateSettingsTest, ADeletedInputSectionLeavesTheSpecialKeys) {
  WriteSettings(kDefaultOptions);
  {
    GameState context;
    EXPECT_EQ(CountMapped(context), 6);
    // Keys are addressed by code here: 1 is Escape and 203 is Left, the keys saved as Key
    // Escape=0-6 and Key Left=0-0.
    EXPECT_EQ(Entry(context, 0, 1), (PadInput{PAD_1, PAD_BUTTON_BACK}));
    EXPECT_EQ(Entry(context, 0, 203), (PadInput{PAD_1, PAD_BUTTON_LEFT}));
  }
  EXPECT_EQ(ReadSettings(), std::string(kSpecialKeysOnly) + kDefaultOptions);
}

// One file holds good and bad lines together, so a bad line must affect neither its neighbours nor
// entries elsewhere in the table.
TEST_F(GameStateSettingsTest, InputEntries) {
  WriteSettings(
      "[Input]\n"
      "0-30=1-2\n"
      "0-31=5\n"     // no "-": unmapped
      "0-32=2-3\n"   // no such pad: unmapped
      "0-33=0-9\n"   // no such button: kept as it is
      "0-28=1-3\n"   // the special keys win
      "5-1=0-0\n"    // no such device: ignored
      "0-256=0-0\n"  // no such button: ignored
      "-1-3=0-0\n"
      "abc=0-0\n"
      "Key Nonsense=0-0\n"  // no key of that name: ignored
      "Key Q=1-1\n"
      "0-40=0-4\n"  // four keys for one pad button are all taken
      "0-41=0-4\n"
      "0-42=0-4\n"
      "0-43=0-4\n");
  GameState context;
  EXPECT_EQ(Entry(context, 0, 30), (PadInput{PAD_2, PAD_BUTTON_DOWN}));
  EXPECT_EQ(Entry(context, 0, 31), (PadInput{PAD_NONE, -1}));
  EXPECT_EQ(Entry(context, 0, 32), (PadInput{PAD_NONE, -1}));
  // The button number is not checked against the known buttons, so 9 stays in the table and the
  // entry counts as mapped.
  EXPECT_EQ(Entry(context, 0, 33), (PadInput{PAD_1, 9}));
  EXPECT_EQ(Entry(context, 0, 28), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
  // Guards against a button number running over into the next device: taken as a plain offset with
  // 256 buttons to a device, 0-256 would land on device 1, button 0.
  EXPECT_EQ(Entry(context, 1, 0), (PadInput{PAD_NONE, -1}));
  EXPECT_EQ(Entry(context, 1, 1), (PadInput{PAD_NONE, -1}));
  // Loading does not apply the limit that SetInputMap has, where a fourth input for one pad button
  // unmaps the earlier three.
  for (int key = 40; key <= 43; ++key) EXPECT_EQ(Entry(context, 0, key), (PadInput{PAD_1, PAD_BUTTON_UPRIGHT})) << key;
  // Key Q is key 16 of the keyboard, so a named line reaches the same entry as 0-16 would.
  EXPECT_EQ(Entry(context, 0, 16), (PadInput{PAD_2, PAD_BUTTON_UPLEFT}));
  // Six special keys, then 0-30, 0-33 and Key Q, then keys 40 to 43, 13 in all. The total also
  // catches an ignored line that was stored somewhere not looked at above.
  EXPECT_EQ(CountMapped(context), 6 + 3 + 4);
}

// A file from before keys had names reads as it did, and is saved with the names.
TEST_F(GameStateSettingsTest, KeysStoredByNumberReadAsBeforeAndAreSavedByName) {
  WriteSettings(
      "[Input]\n"
      "0-1=0-6\n"
      "0-200=0-3\n"
      "0-203=0-0\n"
      "0-205=0-5\n"
      "0-208=0-2\n"
      "0-28=0-7\n"
      "0-30=1-0\n"
      "1-4=0-7\n"
      "2-31=1-5\n"
      "\n"
      "[GameOptions]\n"
      "AudioOffsetMs=-12\n"
      "IgnoreJoyDirs=1\n"
      "IsFullscreen=0\n"
      "PictureMemoryMB=256\n"
      "RandomVis=1\n"
      "RomanisedNames=1\n"
      "Shadows=0\n"
      "ShowFPS=1\n"
      "\n");
  {
    GameState context;
    EXPECT_EQ(Entry(context, 0, 30), (PadInput{PAD_2, PAD_BUTTON_LEFT}));
    EXPECT_EQ(Entry(context, 1, 4), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
    // Six special keys, key 30 and one button on each of two joysticks.
    EXPECT_EQ(CountMapped(context), 9);
  }
  // The old file holds the same mapping as kExampleFile, so the two must match after a save:
  // 0-30=1-0 turns into Key A=1-0, while joystick lines such as 1-4=0-7 keep their numbers.
  EXPECT_EQ(ReadSettings(), kExampleFile);
}

// Key names with "=" in them come back from the file: the line splits at its last "=".
TEST_F(GameStateSettingsTest, KeyNamesHoldingAnEqualsSignReadBack) {
  {
    // The mappings are made in a block of their own, so that they reach the file through the
    // context's closing save and the second context has only the file to read them from.
    GameState context;
    context.settings.SetInputMap({DEVICE_KEYBOARD, 13}, {PAD_2, PAD_BUTTON_UP}, false);   // "="
    context.settings.SetInputMap({DEVICE_KEYBOARD, 141}, {PAD_2, PAD_BUTTON_UPLEFT}, false);  // "Keypad ="
    context.settings.SetInputMap({DEVICE_KEYBOARD, 12}, {PAD_2, PAD_BUTTON_DOWN}, false);  // "-"
  }
  const std::string saved = ReadSettings();
  // The key is "Key =" and the value 1-3. Splitting at the first equals sign would leave the key
  // "Key " and the value "=1-3", and the mapping would be lost.
  EXPECT_NE(saved.find("Key ==1-3\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Key Keypad ==1-1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Key -=1-2\n"), std::string::npos) << saved;
  GameState context;
  EXPECT_EQ(Entry(context, 0, 13), (PadInput{PAD_2, PAD_BUTTON_UP}));
  EXPECT_EQ(Entry(context, 0, 141), (PadInput{PAD_2, PAD_BUTTON_UPLEFT}));
  EXPECT_EQ(Entry(context, 0, 12), (PadInput{PAD_2, PAD_BUTTON_DOWN}));
  // The total shows that no line was taken for some other key as well.
  EXPECT_EQ(CountMapped(context), 6 + 3);
}

// The pad each joystick device's entries belong to is kept beside them; a file without it (an
// older one) leaves the devices to the pads in the order they come.
TEST_F(GameStateSettingsTest, ThePadsKeptForTheJoystickDevicesReadAndSaveBack) {
  // A [Pads] line is the device number, then the pad's identifier and its name, parted by the
  // first space. Device 2 is left out on purpose and 5 is beyond the last joystick device.
  const std::string file = std::string(
                               "[Input]\n"
                               "1-4=0-7\n"
                               "2-31=1-5\n"
                               "\n"
                               "[Pads]\n"
                               "1=03000000aa0000000100000000000000 Red Dance Pad\n"
                               "3=03000000bb0000000200000000000000 Pad = with signs\n"
                               "5=03000000cc0000000300000000000000 No such device\n"
                               "\n") +
                           kDefaultOptions;
  WriteSettings(file);
  {
    GameState context;
    const PadSlots& slots = context.settings.m_InputMapping.GetPadSlots();
    EXPECT_EQ(slots.GetPad(DEVICE_JOY1), (PadIdentity{"03000000aa0000000100000000000000", "Red Dance Pad"}));
    EXPECT_TRUE(slots.GetPad(DEVICE_JOY2).IsEmpty());
    // Unlike key names in [Input], the name stands to the right of the equals sign here, so the
    // line must split at its first one for the name to survive.
    EXPECT_EQ(slots.GetPad(DEVICE_JOY3), (PadIdentity{"03000000bb0000000200000000000000", "Pad = with signs"}));
    EXPECT_EQ(Entry(context, 1, 4), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
  }
  std::string expected = file;
  // Removes the line for device 5, from its start through its newline, because that entry is
  // dropped on loading and must not come back in the save.
  expected.erase(expected.find("5=03"), expected.find("\n", expected.find("5=03")) + 1 - expected.find("5=03"));
  const std::string saved = ReadSettings();
  // Compared from [Pads] onwards only, since the [Input] section gains the special keys when it is
  // saved.
  EXPECT_EQ(saved.substr(saved.find("[Pads]")), expected.substr(expected.find("[Pads]")));

  // The second half is the older file: entries for a joystick but no [Pads] section. The entries
  // must load all the same, with each joystick device's pad empty.
  WriteSettings("[Input]\n1-4=0-7\n");
  GameState older;
  for (int device = DEVICE_JOY1; device <= DEVICE_JOY4; ++device)
    EXPECT_TRUE(older.settings.m_InputMapping.GetPadSlots().GetPad(device).IsEmpty()) << device;
  EXPECT_EQ(Entry(older, 1, 4), (PadInput{PAD_1, PAD_BUTTON_NEXT}));
}

// The window's size and place: read before the window opens and by the game state alike, each
// entry only when it is a whole number in its range, X and Y only together; written only when
// they differ from the start values.
TEST_F(GameStateSettingsTest, TheWindowSizeAndPlaceReadAndSaveBack) {
  // The third value tells whether a place was given. It separates X=0 and Y=0, a real place, from
  // no place at all, which also shows zeros. A refused entry falls back alone to its start value,
  // 640 x 480 for the size.
  const struct {
    const char* entries;
    WindowPlacement expected;
  } cases[] = {
      {"Width=1280\nHeight=720\nX=40\nY=-30\nMaximised=1\n", {1280, 720, true, 40, -30, true}},
      {"Width=1280\nHeight=720\n", {1280, 720, false, 0, 0, false}},
      {"X=40\n", {640, 480, false, 0, 0, false}},  // a place needs both
      {"Width=100\nHeight=99999\n", {640, 480, false, 0, 0, false}},  // out of range
      {"Width= 800\nHeight=600px\nMaximised=yes\n", {640, 480, false, 0, 0, false}},
      {"Width=320\nHeight=240\nX=0\nY=0\nMaximised=0\n", {320, 240, true, 0, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    WriteSettings(std::string("[Window]\n") + c.entries);
    // The static read needs no Settings object, so it can run before the game state exists. It
    // must agree with what the context loads, or the window would open in one place and be saved
    // as another.
    EXPECT_EQ(Settings::ReadWindowPlacement(), c.expected);
    GameState context;
    EXPECT_EQ(context.settings.m_WindowPlacement, c.expected);
  }

  WriteSettings("");
  {
    GameState context;
    context.settings.SaveToIniFile();
    EXPECT_EQ(ReadSettings().find("[Window]"), std::string::npos) << "nothing to keep";
    // Set after the explicit save, so only the context's closing save can have written the section
    // checked below.
    context.settings.m_WindowPlacement = WindowPlacement{1000, 700, true, 12, 34, true};
  }
  // One search text covers the whole section, in the key order of the ini writer, and so also
  // shows that nothing stands between the entries.
  EXPECT_NE(ReadSettings().find("[Window]\nHeight=700\nMaximised=1\nWidth=1000\nX=12\nY=34\n"),
            std::string::npos)
      << ReadSettings();
  EXPECT_EQ(Settings::ReadWindowPlacement(), (WindowPlacement{1000, 700, true, 12, 34, true}));
}

// Where the wheel stood: saved only once a song was chosen, read back whole; numbers out of
// range keep their start values.
TEST_F(GameStateSettingsTest, TheWheelsPlaceSavesAndReadsBack) {
  WriteSettings("");
  {
    GameState context;
    context.settings.SaveToIniFile();
    EXPECT_EQ(ReadSettings().find("[Wheel]"), std::string::npos) << "nothing to keep";
    // The path has a space and an equals sign in it on purpose; both must come back unchanged.
    context.settings.m_WheelPlace = WheelPlace{"Songs/Pack 2/Song=9/song.sm", "pack 2", 4, {2, 103}};
  }
  {
    GameState context;
    EXPECT_EQ(context.settings.m_WheelPlace, (WheelPlace{"Songs/Pack 2/Song=9/song.sm", "pack 2", 4, {2, 103}}));
  }
  WriteSettings("[Wheel]\nSong=x.dwi\nSort=-3\nDifficultyP1=5000\nDifficultyP2=1\n");
  GameState context;
  // Each entry is judged alone: Sort=-3 falls back to 0 and DifficultyP1=5000 to -1, while
  // DifficultyP2=1 is kept. The second text has no line in the file and stays empty.
  EXPECT_EQ(context.settings.m_WheelPlace, (WheelPlace{"x.dwi", "", 0, {-1, 1}}));
}

TEST_F(GameStateSettingsTest, AValueWithoutDashUnmapsWhatASaveHadMapped) {
  {
    GameState context;
    context.settings.SetInputMap({DEVICE_JOY1, 4}, {PAD_2, PAD_BUTTON_NEXT}, false);
  }
  const std::string saved = ReadSettings();
  // An ASSERT, because the replace below needs the text to be there; with find returning npos it
  // would throw.
  ASSERT_NE(saved.find("1-4=1-7\n"), std::string::npos);
  std::string edited = saved;
  // Takes out the dash, so 1-7 becomes 17, which no longer splits into a pad and a button.
  edited.replace(edited.find("1-4=1-7"), 7, "1-4=17");
  WriteSettings(edited);
  GameState context;
  PadInput pad;
  EXPECT_FALSE(context.settings.DeviceToPad({DEVICE_JOY1, 4}, pad));
}

TEST_F(GameStateSettingsTest, LoadSongsKeepsTheLibraryInScanOrder) {
  // Folder b is written before A, so the expected order, A first, cannot come from the order of
  // creation.
  m_Folder.Write("DWIs/b/one.dwi", "#TITLE:One;#BPM:120;#SINGLE:BASIC:1:4;");
  m_Folder.Write("DWIs/A/two.dwi", "#TITLE:Two;#BPM:120;#SINGLE:BASIC:1:4;");
  GameState context;
  context.library.LoadSongs(context.offsets);
  // Stops the test here if the count is wrong, since the checks below index the list.
  ASSERT_EQ(context.library.m_pSongs.size(), 2u);
  EXPECT_EQ(context.library.m_pSongs[0]->GetTitle(), "Two");
  EXPECT_EQ(context.library.m_pSongs[1]->GetTitle(), "One");
}

// An installed game keeps its settings in the configuration folder; when that cannot be
// written it starts with the defaults and writes nothing anywhere.
TEST_F(GameStateSettingsTest, SettingsLiveInTheConfigurationFolderAndNowhereWhenItIsUnusable) {
  const std::filesystem::path config = m_Folder.Path() / "config";
  std::filesystem::create_directory(config);
  m_Folder.Write("config/Kobaltrix.ini", "[GameOptions]\nShowFPS=1\n");
  // The folder is state of the whole program, not of a context, so it must be set before the
  // context that should use it. The second argument says whether the folder can be written.
  SetConfigFolder(config.string(), true);
  {
    GameState context;
    EXPECT_TRUE(context.settings.Value("ShowFPS"));
    // A change that only the context's closing save can bring into the file; it is looked for
    // further down.
    context.settings.Value("RandomVis") = true;
    EXPECT_TRUE(context.scores.Add({ScoreRecord{}}));
  }
  EXPECT_FALSE(SettingsExist());  // not beside the program
  EXPECT_TRUE(std::filesystem::exists(config / SCORES_FILE));
  EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / SCORES_FILE));
  std::ifstream saved(config / "Kobaltrix.ini");
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("RandomVis=1"), std::string::npos) << text.str();

  // Same folder, now marked as not writable. Its files are still there, with ShowFPS=1 and one
  // record, so reading them by mistake would show in the checks below.
  SetConfigFolder(config.string(), false);
  {
    GameState context;
    EXPECT_FALSE(context.settings.Value("ShowFPS"));  // the defaults
    EXPECT_EQ(CountMapped(context), 6);
    context.settings.Value("ShowFPS") = false;
    context.settings.SaveToIniFile();
    EXPECT_TRUE(context.scores.GetRecords().empty());  // the folder's records are not read
    // Adding fails visibly, with an error text to show, instead of seeming to have kept the
    // record.
    EXPECT_FALSE(context.scores.Add({ScoreRecord{}}));
    EXPECT_FALSE(context.scores.GetSaveError().empty());
  }
  // Set back because the folder would otherwise stay in force for later tests in the same program.
  // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
  SetConfigFolder("", true);
  std::ifstream again(config / "Kobaltrix.ini");
  std::stringstream after;
  after << again.rdbuf();
  // Neither the explicit save nor the context's closing one may have touched the file.
  EXPECT_EQ(after.str(), text.str());
  EXPECT_FALSE(SettingsExist());
}

// The mapping in every game mode.
class GameStateMappingTest : public ::testing::Test {
 protected:
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
  // Declared last, so it is made after the current directory has changed and destroyed before it
  // changes back. Both its load and its closing save therefore happen in the temporary folder.
  GameState m_Context;
};

// A step button's bit is 1 shifted by its pad button number: Left 0 gives 1, Up 3 gives 8, Right 5
// gives 32. In double play the second pad's columns follow six bits higher, so its Left is 64 and
// its Right 2048. Buttons without a column in the mode give no bits, such as Next, or the
// diagonals in double play.
TEST_F(GameStateMappingTest, PadToStep) {
  struct Case {
    GameMode mode;
    PadInput pad;
    int player, bits;
  };
  const Case cases[] = {
      {GAME_MODE_SINGLE, {PAD_1, PAD_BUTTON_LEFT}, PLAYER_1, 1},
      {GAME_MODE_SINGLE, {PAD_1, PAD_BUTTON_RIGHT}, PLAYER_1, 32},
      {GAME_MODE_SINGLE, {PAD_1, PAD_BUTTON_NEXT}, PLAYER_1, 0},
      {GAME_MODE_SINGLE, {PAD_2, PAD_BUTTON_LEFT}, PLAYER_NONE, 1},
      {GAME_MODE_SINGLE, {PAD_NONE, -1}, PLAYER_NONE, 0},
      {GAME_MODE_6PANELS, {PAD_1, PAD_BUTTON_UPLEFT}, PLAYER_1, 2},
      {GAME_MODE_6PANELS, {PAD_1, PAD_BUTTON_UPRIGHT}, PLAYER_1, 16},
      {GAME_MODE_VERSUS, {PAD_2, PAD_BUTTON_UPRIGHT}, PLAYER_2, 16},
      {GAME_MODE_VERSUS, {PAD_1, PAD_BUTTON_DOWN}, PLAYER_1, 4},
      {GAME_MODE_VERSUS, {PAD_NONE, -1}, PLAYER_NONE, 0},
      {GAME_MODE_DOUBLE, {PAD_1, PAD_BUTTON_UP}, PLAYER_1, 8},
      {GAME_MODE_DOUBLE, {PAD_2, PAD_BUTTON_LEFT}, PLAYER_1, 64},
      {GAME_MODE_DOUBLE, {PAD_2, PAD_BUTTON_DOWN}, PLAYER_1, 256},
      {GAME_MODE_DOUBLE, {PAD_2, PAD_BUTTON_UP}, PLAYER_1, 512},
      {GAME_MODE_DOUBLE, {PAD_2, PAD_BUTTON_RIGHT}, PLAYER_1, 2048},
      {GAME_MODE_DOUBLE, {PAD_1, PAD_BUTTON_UPLEFT}, PLAYER_1, 0},
      {GAME_MODE_DOUBLE, {PAD_2, PAD_BUTTON_NEXT}, PLAYER_1, 0},
      {GAME_MODE_DOUBLE, {PAD_NONE, -1}, PLAYER_1, 0},  // every press is the one player's
      {static_cast<GameMode>(7), {PAD_1, PAD_BUTTON_LEFT}, PLAYER_NONE, 0},
  };
  for (const Case& c : cases) {
    m_Context.selection.m_GameMode = c.mode;
    // Made anew for each case, so a result left over from the case before cannot pass.
    StepInput step;
    InputMapping::PadToStep(m_Context.selection.m_GameMode, c.pad, step);
    EXPECT_EQ(step.player, c.player) << c.mode << " " << c.pad.ToString();
    EXPECT_EQ(step.columnBits, c.bits) << c.mode << " " << c.pad.ToString();
  }
}

// The way back takes exactly one bit. Bits 3 stand for two buttons and match none, which is
// reported as button 9, with the pad still known in single play. In double play the bit alone
// picks the pad and the player is ignored: player 2 with bit 1 is still PAD_1.
TEST_F(GameStateMappingTest, StepToPad) {
  struct Case {
    GameMode mode;
    StepInput step;
    PadInput pad;
  };
  const Case cases[] = {
      {GAME_MODE_SINGLE, {PLAYER_1, 8}, {PAD_1, PAD_BUTTON_UP}},
      {GAME_MODE_6PANELS, {PLAYER_1, 2}, {PAD_1, PAD_BUTTON_UPLEFT}},
      {GAME_MODE_VERSUS, {PLAYER_2, 32}, {PAD_2, PAD_BUTTON_RIGHT}},
      {GAME_MODE_SINGLE, {PLAYER_1, 3}, {PAD_1, 9}},
      {GAME_MODE_DOUBLE, {PLAYER_2, 1}, {PAD_1, PAD_BUTTON_LEFT}},
      {GAME_MODE_DOUBLE, {PLAYER_1, 64}, {PAD_2, PAD_BUTTON_LEFT}},
      {GAME_MODE_DOUBLE, {PLAYER_1, 2048}, {PAD_2, PAD_BUTTON_RIGHT}},
      {GAME_MODE_DOUBLE, {PLAYER_1, 2}, {PAD_NONE, 9}},
      {static_cast<GameMode>(7), {PLAYER_1, 1}, {PAD_NONE, 9}},
  };
  for (const Case& c : cases) {
    m_Context.selection.m_GameMode = c.mode;
    PadInput pad;
    InputMapping::StepToPad(m_Context.selection.m_GameMode, c.step, pad);
    EXPECT_EQ(pad, c.pad) << c.mode << " " << c.step.player << " " << c.step.columnBits;
  }
}

TEST_F(GameStateMappingTest, DeviceToPad) {
  PadInput pad;
  EXPECT_TRUE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 28}, pad));  // the special keys, at once
  EXPECT_EQ(pad, (PadInput{PAD_1, PAD_BUTTON_NEXT}));
  // A failed lookup still writes to pad: the entry exists, so its unmapped value is copied out.
  EXPECT_FALSE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 30}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_NONE, -1}));  // never one of the pad buttons
  // With no device there is no entry to copy, so pad keeps what it held. Callers must go by the
  // return value, since pad may still show an older button.
  pad = PadInput{PAD_1, PAD_BUTTON_UP};
  EXPECT_FALSE(m_Context.settings.DeviceToPad({DEVICE_NONE, 0}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_1, PAD_BUTTON_UP}));
}

TEST_F(GameStateMappingTest, SetInputMap) {
  const PadInput p2Left{PAD_2, PAD_BUTTON_LEFT};
  DeviceInput found[3];

  m_Context.settings.SetInputMap({DEVICE_KEYBOARD, 1}, p2Left, false);  // Escape is refused
  // The return value is the number of inputs found, and places in the array beyond it are set to
  // DEVICE_NONE.
  EXPECT_EQ(m_Context.settings.PadToDevice(p2Left, found), 0);
  EXPECT_EQ(found[0].device, DEVICE_NONE);

  // Mapped out of order on purpose, so that the check below can tell the order of the table from
  // the order of mapping.
  for (int key : {32, 30, 31}) m_Context.settings.SetInputMap({DEVICE_KEYBOARD, key}, p2Left, false);
  m_Context.settings.SetInputMap({DEVICE_JOY1, 4}, {PAD_1, PAD_BUTTON_NEXT}, false);
  ASSERT_EQ(m_Context.settings.PadToDevice(p2Left, found), 3);
  EXPECT_EQ(found[0].button, 30);  // table order
  EXPECT_EQ(found[2].button, 32);

  m_Context.settings.SetInputMap({DEVICE_JOY2, 5}, p2Left, false);  // a fourth unmaps the three
  ASSERT_EQ(m_Context.settings.PadToDevice(p2Left, found), 1);
  EXPECT_EQ(found[0].device, DEVICE_JOY2);
  // The array still held three keys from the call before, so this shows that the places no longer
  // used are cleared.
  EXPECT_EQ(found[1].device, DEVICE_NONE);
  PadInput pad;
  EXPECT_FALSE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 30}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_NONE, -1}));

  // Next has Return and joystick 1's first button: a third joins, and with override a fourth.
  m_Context.settings.SetInputMap({DEVICE_KEYBOARD, 57}, {PAD_1, PAD_BUTTON_NEXT}, false);
  // Return, joystick 1, key 57 and now key 58 make four. Without override this would have unmapped
  // the others, as the joystick did to the three keys above.
  m_Context.settings.SetInputMap({DEVICE_KEYBOARD, 58}, {PAD_1, PAD_BUTTON_NEXT}, true);
  EXPECT_TRUE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 28}, pad));
  EXPECT_TRUE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 57}, pad));
  EXPECT_TRUE(m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 58}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_1, PAD_BUTTON_NEXT}));

  m_Context.settings.SetInputMap({DEVICE_JOY2, 5}, {PAD_NONE, PAD_BUTTON_LEFT}, false);  // no pad: unmaps
  EXPECT_FALSE(m_Context.settings.DeviceToPad({DEVICE_JOY2, 5}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_NONE, -1}));
}

TEST_F(GameStateMappingTest, SpecialKeys) {
  for (int code : {1, 28, 200, 203, 205, 208}) EXPECT_TRUE(m_Context.settings.IsSpecialKey({DEVICE_KEYBOARD, code})) << code;
  EXPECT_FALSE(m_Context.settings.IsSpecialKey({DEVICE_KEYBOARD, 30}));
  // The device counts as well as the number: 1 is Escape on the keyboard but an ordinary button on
  // a joystick.
  EXPECT_FALSE(m_Context.settings.IsSpecialKey({DEVICE_JOY1, 1}));
  // Even with override, Left must be back on PAD_1 once ApplySpecialKeys has run, so the menus can
  // still be worked from the keyboard.
  m_Context.settings.SetInputMap({DEVICE_KEYBOARD, 203}, {PAD_2, PAD_BUTTON_UP}, true);
  m_Context.settings.ApplySpecialKeys();
  PadInput pad;
  m_Context.settings.DeviceToPad({DEVICE_KEYBOARD, 203}, pad);
  EXPECT_EQ(pad, (PadInput{PAD_1, PAD_BUTTON_LEFT}));
}

TEST_F(GameStateMappingTest, HeldButtonsThroughTheTable) {
  PlatformWindow pump;
  TarnInput input(&pump);
  // INPUT is a global pointer to a local object here, so it has to be cleared before the test
  // ends.
  INPUT = &input;
  // Sends a key change the way SDL would deliver it and pumps at once, so the new state can be
  // asked for as soon as the call returns.
  auto key = [&](SDL_Scancode scancode, bool bDown) {
    SDL_Event event{};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
    pump.PumpEvents();
  };
  m_Context.settings.SetInputMap({DEVICE_KEYBOARD, 30}, {PAD_1, PAD_BUTTON_UP}, false);  // A

  key(SDL_SCANCODE_RETURN, true);
  EXPECT_TRUE(m_Context.settings.IsPadButtonPressed({PAD_1, PAD_BUTTON_NEXT}));
  EXPECT_FALSE(m_Context.settings.IsPadButtonPressed({PAD_2, PAD_BUTTON_NEXT}));
  key(SDL_SCANCODE_RETURN, false);
  EXPECT_FALSE(m_Context.settings.IsPadButtonPressed({PAD_1, PAD_BUTTON_NEXT}));

  key(SDL_SCANCODE_A, true);
  // A is key 30, mapped to PAD_1 Up, and Up is bit 8. The query goes from step to pad button to
  // the keys mapped to it, and then to their held state.
  EXPECT_TRUE(m_Context.settings.m_InputMapping.IsStepPressed(m_Context.selection.m_GameMode, {PLAYER_1, 8}));
  EXPECT_FALSE(m_Context.settings.m_InputMapping.IsStepPressed(m_Context.selection.m_GameMode, {PLAYER_2, 8}));
  m_Context.selection.m_GameMode = GAME_MODE_DOUBLE;
  EXPECT_TRUE(m_Context.settings.m_InputMapping.IsStepPressed(m_Context.selection.m_GameMode, {PLAYER_2, 8}));  // double play ignores the player
  // Bit 512 is Up on the second pad, 8 shifted by six, and nothing is mapped there.
  EXPECT_FALSE(m_Context.settings.m_InputMapping.IsStepPressed(m_Context.selection.m_GameMode, {PLAYER_1, 512}));
  key(SDL_SCANCODE_A, false);
  EXPECT_FALSE(m_Context.settings.m_InputMapping.IsStepPressed(m_Context.selection.m_GameMode, {PLAYER_1, 8}));
  INPUT = nullptr;
}

// The score records are read beside the settings when the context is made, and what a save
// could not write is written when it ends.
TEST_F(GameStateSettingsTest, ScoreRecordsAreReadAtTheStartAndTheUnsavedSavedAtTheEnd) {
  ScoreRecord record;
  record.m_sDate = "2025-03-01 21:04:17";
  record.m_iScore = 777;
  m_Folder.Write(SCORES_FILE, ScoreBook::Serialize({record}));
  {
    GameState context;
    EXPECT_EQ(context.scores.GetRecords(), std::vector<ScoreRecord>{record});
    // The new book points into a folder that does not exist yet, so Add cannot write and the
    // record stays unsaved in memory. The backslash has to be taken as a folder separator for this
    // to work.
    context.scores = ScoreBook("Later\\Scores.txt");
    EXPECT_FALSE(context.scores.Add({record}));
    // Made while the context is still alive, so the closing save finds the folder and succeeds
    // where Add had failed.
    std::filesystem::create_directory(m_Folder.Path() / "Later");
  }
  // A separate book that knows only the file, so the record must really have been written.
  ScoreBook later("Later\\Scores.txt");
  later.Load();
  EXPECT_EQ(later.GetRecords(), std::vector<ScoreRecord>{record});
}

}  // namespace
