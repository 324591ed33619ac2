// The utility helpers: formatting, string lists, paths, rounding, random numbers, file sizes,
// the text line reader and the fatal error.
#include "base/Utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/WebPage.h"
#include "support/TestSupport.h"

namespace {

// The actual text is formatted while the table is being built, so all the FormatString calls have
// run before the first comparison. It is held as a std::string because it has to outlive the call
// that made it.
struct FormatCase {
  const char* expected;
  std::string actual;
};

TEST(FormatString, ConversionsWithWidthsAndPrecisions) {
  const FormatCase cases[] = {
      {" 50 FPS", FormatString("%3.0f FPS", 49.6f)},
      {"100 FPS", FormatString("%3.0f FPS", 100.0f)},
      {"007|", FormatString("%03d|", 7)},
      {"ab  |", FormatString("%-4s|", "ab")},
      {"4294967295", FormatString("%u", 0xFFFFFFFFu)},
      {"-12 1.50 x", FormatString("%d %.2f %s", -12, 1.5, "x")},
      {"", FormatString("%s", "")},
      {"100%", FormatString("%d%%", 100)},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.expected, c.actual);
}

TEST(FormatString, HasNoLengthLimit) {
  const std::string longText(100000, 'k');
  const std::string result = FormatString("<%s|%s>", longText.c_str(), longText.c_str());
  // The 3 counts '<', '|' and '>', so 200003 characters in all. A fixed buffer anywhere in the
  // formatter would cut the result short here.
  ASSERT_EQ(result.size(), 2 * longText.size() + 3);
  EXPECT_EQ(result.front(), '<');
  // Index 0 is '<' and the first text fills 1 to 100000, so three characters from index 100000 are
  // its last k, the bar at 100001 and the first k of the second text.
  EXPECT_EQ(result.substr(longText.size(), 3), "k|k");
  EXPECT_EQ(result.back(), '>');
}

struct SplitCase {
  const char* source;
  const char* delimiter;
  // Affects just the piece after the last delimiter: "a,b," gives two pieces when set and three
  // when not, while empty pieces at the start or in the middle stay either way.
  bool bIgnoreEmpty;
  std::vector<std::string> expected;
};

TEST(Log, WritesALineToStandardErrorOnlyWithTheSwitchSet) {
  // A switch that is set but empty counts as not set. In the case that does print, the "kobaltrix:
  // " prefix and the line feed come from Log, as the format string has neither.
  const struct {
    const char* sSwitch;  // nullptr: not set
    std::string wanted;
  } cases[] = {{nullptr, ""}, {"", ""}, {"1", "kobaltrix: read 3 songs from 'a b'\n"}};
  for (const auto& c : cases) {
    if (c.sSwitch == nullptr)
      unsetenv("KOBALTRIX_LOG");
    else
      setenv("KOBALTRIX_LOG", c.sSwitch, 1);
    testing::internal::CaptureStderr();
    Log("read %d songs from '%s'", 3, "a b");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.wanted) << (c.sSwitch ? c.sSwitch : "(not set)");
  }
  // The environment belongs to the whole process, so a switch left at "1" would make later tests
  // in this run write log lines too.
  unsetenv("KOBALTRIX_LOG");
}

TEST(Split, PiecesBetweenDelimitersOnlyTheLastTested) {
  // Matching goes from left to right and resumes after the whole delimiter: in "a:::b" the "::" at
  // index 1 is taken, the search goes on at index 3, and the third colon stays with the next piece
  // as ":b". An empty source gives no piece or one empty piece, depending on the flag.
  const SplitCase cases[] = {
      {"a,,b", ",", true, {"a", "", "b"}},
      {"a,,b", ",", false, {"a", "", "b"}},
      {"a,b,", ",", true, {"a", "b"}},
      {"a,b,", ",", false, {"a", "b", ""}},
      {",a", ",", true, {"", "a"}},
      {"", ",", true, {}},
      {"", ",", false, {""}},
      {"abc", ";", true, {"abc"}},
      {"abc", ";", false, {"abc"}},
      {"a::b::", "::", true, {"a", "b"}},
      {"a:::b", "::", true, {"a", ":b"}},
      {"1.5=120", "=", true, {"1.5", "120"}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> pieces;
    Split(c.source, c.delimiter, pieces, c.bIgnoreEmpty);
    EXPECT_EQ(pieces, c.expected) << '"' << c.source << "\" on \"" << c.delimiter << "\" ignore " << c.bIgnoreEmpty;
    // SplitViews takes a single character and has no flag; it follows the rule of bIgnoreEmpty
    // being true, so just those rows of the table can be reused for it.
    if (!c.bIgnoreEmpty || std::string_view(c.delimiter).size() != 1) continue;
    // The old entry must be gone afterwards: SplitViews replaces the list's content, whereas Split
    // adds to it.
    std::vector<std::string_view> views = {"left over"};
    SplitViews(c.source, c.delimiter[0], views);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.expected) << '"' << c.source << '"';
  }
}

TEST(Split, AppendsToWhatTheListHolds) {
  std::vector<std::string> pieces = {"kept"};
  Split("x,y", ",", pieces, true);
  EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "x", "y"}));
}

struct JoinCase {
  const char* separator;
  std::vector<std::string> list;
  const char* expected;
};

TEST(Join, EachElementFollowedBySeparatorLastCharacterRemoved) {
  // With {"a", ""} the text grows to "a::" and loses one character, giving "a:". The empty list
  // has nothing to remove and must still give an empty text.
  const JoinCase cases[] = {
      {":", {}, ""},
      {":", {"a"}, "a"},
      {":", {"a", "b", "c"}, "a:b:c"},
      {":", {"a", ""}, "a:"},
      {":", {"", ""}, ":"},
      // Only one character goes, so a longer separator stays half at the end.
      {", ", {"a", "b"}, "a, b,"},
  };
  for (const JoinCase& c : cases) EXPECT_EQ(Join(c.separator, c.list), c.expected);
}

TEST(SortStrings, AscendingIgnoringLetterCase) {
  // A plain byte comparison would put all the capitals first (Apple, Banana0, Z9, a, ...). Where
  // one word is the beginning of another, as with banana and Banana0, the shorter comes first.
  std::vector<std::string> list = {"cherry", "Banana0", "apple2", "banana", "Apple", "Z9", "a"};
  SortStrings(list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "Apple", "apple2", "banana", "Banana0", "cherry", "Z9"}));
}

struct SplitPathCase {
  bool bIsDirectory;
  const char* path;
  const char* drive;
  const char* directory;
  const char* fileName;
  const char* extension;
};

TEST(SplitPath, DriveDirectoryFileNameAndExtension) {
  // For a file, the backslashes on both sides of the directory are dropped: "C:\a\b.c.d" gives
  // "a". For a directory, all that follows the drive goes into the directory part with its leading
  // backslash, and a dot in it makes no extension. The extension starts after the last dot of the
  // last component, so "b.c.d" splits into "b.c" and "d". For a network path, server and share
  // together are the drive.
  const SplitPathCase cases[] = {
      {false, "Textures\\Logo dots.png", "", "Textures", "Logo dots", "png"},
      {false, "C:\\a\\b.c.d", "C:", "a", "b.c", "d"},
      {false, "C:\\file.txt", "C:", "", "file", "txt"},
      {false, "C:file.txt", "C:", "", "file", "txt"},
      {false, "DWIs\\Group\\Song\\song.dwi", "", "DWIs\\Group\\Song", "song", "dwi"},
      {false, "file", "", "", "file", ""},
      {false, "dir.x\\file", "", "dir.x", "file", ""},
      {false, "name.", "", "", "name", ""},
      {false, ".hidden", "", "", "", "hidden"},
      {false, "\\\\server\\share\\dir\\f.txt", "\\\\server\\share", "dir", "f", "txt"},
      {false, "\\\\server\\share\\f.txt", "\\\\server\\share", "", "f", "txt"},
      {false, "\\\\server\\share", "\\\\server\\share", "", "", ""},
      {false, "\\\\server", "\\\\server", "", "", ""},
      {true, "Songs\\Group.x", "", "Songs\\Group.x", "", ""},
      {true, "C:\\a\\b", "C:", "\\a\\b", "", ""},
      {true, "\\\\server\\share\\dir", "\\\\server\\share", "\\dir", "", ""},
  };
  for (const SplitPathCase& c : cases) {
    // All four start with text so that a part the path lacks has to be cleared, not merely left
    // alone.
    std::string drive = "old", directory = "old", fileName = "old", extension = "old";
    SplitPath(c.bIsDirectory, c.path, drive, directory, fileName, extension);
    EXPECT_EQ(drive, c.drive) << c.path;
    EXPECT_EQ(directory, c.directory) << c.path;
    EXPECT_EQ(fileName, c.fileName) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
}

TEST(RoundToInt, AddsHalfThenTruncatesTowardZero) {
  // Negative values show the difference from ordinary rounding: -1.6 + 0.5 is -1.1, which
  // truncates to -1, and -3.7 + 0.5 is -3.2, which gives -3. Callers that round negative values
  // get a result up to one higher than the nearest integer.
  const struct {
    float value;
    int expected;
  } cases[] = {{2.5f, 3}, {-2.5f, -2}, {-1.6f, -1}, {1.5f, 2},   {0.49f, 0},
               {0.5f, 1}, {-0.5f, 0},  {3.0f, 3},   {-3.7f, -3}, {1234.4f, 1234}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

// Sums beyond the int range are clamped to it and NaN gives 0; none of them is an undefined
// conversion.
TEST(RoundToInt, OutsideTheIntRangeClampedNaNGivesZero) {
  const float kInfinity = std::numeric_limits<float>::infinity();
  // Just below 2^31 floats are 128 apart, so 2147483520 is 2^31 - 128 and must pass through
  // unclamped. Beyond 2^31 they are 256 apart, which makes -2147483904 the first float that is
  // truly under INT_MIN.
  const struct {
    float value;
    int expected;
  } cases[] = {{3e9f, INT_MAX},
               {-3e9f, INT_MIN},
               {2147483648.0f, INT_MAX},     // 2^31, one above INT_MAX
               {2147483520.0f, 2147483520},  // the largest float below 2^31
               {-2147483648.0f, INT_MIN},    // -2^31 + 0.5 is -2^31 as a float
               {-2147483904.0f, INT_MIN},    // the next float below -2^31
               {1e30f, INT_MAX},
               {-1e30f, INT_MIN},
               {std::numeric_limits<float>::max(), INT_MAX},
               {std::numeric_limits<float>::lowest(), INT_MIN},
               {kInfinity, INT_MAX},
               {-kInfinity, INT_MIN},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {-std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(RandomInRange, GeneratorYieldsZeroTo32767) {
  SeedRandom(12345);
  int lowest = 32767, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int r = RandomValue();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  // With 100000 even draws over 32768 values, the chance that none falls in the lowest 16 is about
  // e^-49, so a failure points to a skewed or too narrow generator. The fixed seed makes the
  // outcome the same on each run.
  EXPECT_LT(lowest, 16);
  EXPECT_GT(highest, 32767 - 16);
}

TEST(RandomInRange, ScalesTheFullRangeOntoLowToHigh) {
  SeedRandom(777);
  // Both start outside the range, on the wrong side, so the first draw replaces them.
  float lowest = 10, highest = -10;
  for (int i = 0; i < 100000; ++i) {
    const float value = RandomInRange(-2.0f, 6.0f);
    ASSERT_GE(value, -2.0f);
    ASSERT_LE(value, 6.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // The last hundredth is 1/800 of the range of 8, so about 125 of the 100000 draws should land
  // there at either end.
  EXPECT_LT(lowest, -1.99f);
  EXPECT_GT(highest, 5.99f);
}

TEST(RandomInRange, SameSeedSameSequence) {
  SeedRandom(42);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(RandomValue());
  // Seeding again must reset the whole state of the generator, which RandomValue keeps between
  // calls; anything left over from the first eight draws would shift the second run.
  SeedRandom(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RandomValue(), first[i]);
}

TEST(FileSizeInBytes, SizeOrAllBitsWhenItCannotBeRead) {
  TempFolder folder;
  folder.Write("Songs/Five.dwi", "12345");
  folder.Write("Songs/empty.txt", "");
  // The names below are relative, so they resolve against this folder. It is declared after folder
  // and therefore destroyed before it.
  ScopedCurrentDirectory here(folder.Path());
  EXPECT_EQ(FileSizeInBytes("Songs\\Five.dwi"), 5u);
  // The file on disk is Songs/Five.dwi: backslashes act as separators and letter case is ignored,
  // even on a file system that tells cases apart.
  EXPECT_EQ(FileSizeInBytes("songs\\FIVE.DWI"), 5u);
  EXPECT_EQ(FileSizeInBytes("Songs\\empty.txt"), 0u);
  EXPECT_EQ(FileSizeInBytes("Songs\\missing.dwi"), 0xFFFFFFFFu);
  // A folder counts as unreadable. Callers must compare with 0xFFFFFFFF before using the size,
  // since 0 is the valid size of an empty file.
  EXPECT_EQ(FileSizeInBytes("Songs"), 0xFFFFFFFFu);
}

struct LinesCase {
  const char* name;
  std::string content;
  std::vector<std::string> expected;
};

TEST(TextLineReader, CarriageReturnBeforeLineFeedBelongsToTheLineEnd) {
  // One carriage return at most is removed, and just when a line feed follows: "a\r\r\n" keeps its
  // first one and "a\r" at the end of the file keeps its own. A line feed at the very end starts
  // no further line, so "a\nb\n" has two lines, while "\n\r\n\n" has three empty ones.
  const LinesCase cases[] = {
      {"CRLF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"last line without newline", "a\nb", {"a", "b"}},
      {"last line CRLF-less", "a\r\nb", {"a", "b"}},
      {"lone CR stays", "a\rb\n", {"a\rb"}},
      {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}},
      {"CR at the very end", "a\r", {"a\r"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"empty file", "", {}},
      {"runs between line ends", "#A:1;\r\n#B:\n2;\r\r\nx", {"#A:1;", "#B:", "2;\r", "x"}},
  };
  TempFolder folder;
  ScopedCurrentDirectory here(folder.Path());
  for (const LinesCase& c : cases) {
    folder.Write("Lines.txt", c.content);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines("lines.TXT", lines)) << c.name;
    EXPECT_EQ(lines, c.expected) << c.name;
    // The same lines one after another, read in one go.
    std::string joined = "old", expected;
    // The joined form puts nothing between the lines, so "a\r\nb\r\n" becomes "ab". The "old" that
    // joined starts with must not survive.
    for (const std::string& line : c.expected) expected += line;
    ASSERT_TRUE(ReadJoinedTextLines("lines.TXT", joined)) << c.name;
    EXPECT_EQ(joined, expected) << c.name;
  }
}

TEST(TextLineReader, MissingFileDoesNotOpen) {
  TempFolder folder;
  ScopedCurrentDirectory here(folder.Path());
  TextLineReader reader;
  EXPECT_FALSE(reader.Open("nothing.ini"));
  std::string line = "old";
  // Reading after a failed Open is allowed and reports the end of the text.
  EXPECT_FALSE(reader.ReadLine(line));
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadTextLines("nothing.ini", lines));
  std::string joined;
  EXPECT_FALSE(ReadJoinedTextLines("nothing.ini", joined));
}

TEST(TextLineReader, ReopeningStartsTheNewFile) {
  TempFolder folder;
  folder.Write("one.txt", "1a\n1b\n");
  folder.Write("two.txt", "2a\n");
  ScopedCurrentDirectory here(folder.Path());
  TextLineReader reader;
  std::string line;
  ASSERT_TRUE(reader.Open("one.txt"));
  ASSERT_TRUE(reader.ReadLine(line));
  // At this point "1b" is still unread in the first file. Opening the second must throw that away,
  // which the next two reads prove: "2a", then the end.
  ASSERT_TRUE(reader.Open("two.txt"));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "2a");
  EXPECT_FALSE(reader.ReadLine(line));
}

// Puts a folder first on PATH for the scope (or makes it the whole PATH).
class ScopedPath {
 public:
  ScopedPath(const std::filesystem::path& folder, bool bOnly) {
    const char* old = getenv("PATH");
    m_sOld = old != nullptr ? old : "";
    // The text built for the second choice is a temporary, but it lives until the end of this
    // statement and setenv makes its own copy.
    setenv("PATH", bOnly ? folder.c_str() : (folder.string() + ":" + m_sOld).c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", m_sOld.c_str(), 1); }

 private:
  // A copy rather than the pointer from getenv, which a later setenv may make invalid.
  std::string m_sOld;
};

// Polls up to 1000 times with 10 ms between, so it gives up after roughly ten seconds. The last
// check decides the result, which also counts a file that came during the final sleep.
bool WaitForFile(const std::filesystem::path& path) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(path);
}

TEST(OpenWebPage, StartsTheOpenerWithTheUrlAsOneArgumentAndNoShell) {
  TempFolder folder;
  // A stand-in opener that writes down how many arguments it got and the first one.
  const std::filesystem::path opener = folder.Write(
      "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
  chmod(opener.c_str(), 0755);
  // The rest of PATH is kept because the script itself needs mv.
  ScopedPath path(folder.Path() / "bin", false);
  ScopedCurrentDirectory here(folder.Path());

  // A shell would split this at the blank, the semicolon and the ampersand, and would run the
  // touch, leaving a file named shell-ran in the current folder. That is why the current folder is
  // the temporary one and why the test ends by looking for that file.
  const std::string url = "http://example.invalid/a b;$(touch shell-ran)&x='1'";
  EXPECT_TRUE(OpenWebPage(url));
  // The script writes to a .tmp file and then renames it, so once the .args file exists its
  // content is complete and can be read at once.
  ASSERT_TRUE(WaitForFile(folder.Path() / "bin" / "xdg-open.args"));
  std::ifstream args(folder.Path() / "bin" / "xdg-open.args");
  std::stringstream text;
  text << args.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shell-ran"));
}

TEST(OpenWebPage, ReportsFailureWhenTheOpenerCannotBeStarted) {
  TempFolder folder;
  // The empty folder is the whole PATH, so no opener installed on the machine can be found.
  ScopedPath path(folder.Path(), true);
  EXPECT_FALSE(OpenWebPage("http://example.invalid/"));
}

// With no browser the player is given the address to open by hand (the box cannot show here:
// no display).
TEST(OpenWebPage, WithNoBrowserTheAddressIsGiven) {
  TempFolder folder;
  ScopedPath path(folder.Path(), true);
  const char* pDisplay = getenv("DISPLAY");
  // Copied before unsetenv, after which the pointer from getenv may no longer be read. Below,
  // pDisplay just tells whether the variable was set at all.
  const std::string sDisplay = pDisplay != nullptr ? pDisplay : "";
  unsetenv("DISPLAY");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(OpenWebPageOrShowAddress("http://example.invalid/help"));
  const std::string text = ::testing::internal::GetCapturedStderr();
  if (pDisplay != nullptr) setenv("DISPLAY", sDisplay.c_str(), 1);
  EXPECT_NE(text.find("No web browser could be started"), std::string::npos) << text;
  EXPECT_NE(text.find("http://example.invalid/help"), std::string::npos) << text;
}

// Whether a browser could be started is what the opener's exit says: with a desktop it hands the
// page on and ends; without one it ends with a failure when there is no browser, or runs the
// browser itself and waits for it (still running after the wait: a browser shows the page).
TEST(OpenWebPage, TheAnswerIsWhetherTheOpenerStartedABrowser) {
  const struct {
    const char* name;
    const char* body;
    // How long to wait for the opener to end. With 0 the two-second sleep is still running when
    // the answer is given, which must count as opened; the others end long before 60.
    double fWait;
    bool bOpened;
  } cases[] = {
      {"the desktop opened it", "exit 0", 60, true},
      {"no browser was found", "exit 3", 60, false},
      {"the browser failed", "exit 4", 60, false},
      {"killed", "kill -9 $$", 60, false},
      {"a browser run by the opener", "exec sleep 2", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path opener = folder.Write("bin/xdg-open", std::string("#!/bin/sh\n") + c.body + "\n");
    chmod(opener.c_str(), 0755);
    ScopedPath path(folder.Path() / "bin", false);
    EXPECT_EQ(OpenWebPage("http://example.invalid/", c.fWait), c.bOpened);
  }
}

TEST(ShortenInTheMiddle, KeepsStartAndEndAsLongAsTheyFit) {
  // ShortenInTheMiddle leaves the question of what fits to a predicate, so a caller can measure in
  // any unit; here it is bytes.
  const auto atMost = [](size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
  // At 25 bytes the dots take 3 and leave 22, eleven for each side. At 10 they leave 7, and the
  // start gets the odd one: four and three. Counting goes by whole letters: at 14 bytes three
  // letters and the dots take 12, and a fourth letter would need 15. The bare dots are the
  // smallest result and come back even when they exceed the limit.
  const struct {
    const char* text;
    size_t limit;
    const char* shortened;
  } cases[] = {
      {"Songs/Broken Pack/Empty SM", 26, "Songs/Broken Pack/Empty SM"},  // fits as it is
      {"Songs/Broken Pack/Empty SM", 25, "Songs/Broke...ck/Empty SM"},
      {"Songs/Broken Pack/Empty SM", 10, "Song... SM"},
      {"Songs/Broken Pack/Empty SM", 4, "S..."},
      {"Songs/Broken Pack/Empty SM", 2, "..."},  // nothing fits
      {"abcdef", 5, "a...f"},
      // UTF-8 letters (three bytes each) are kept whole or dropped whole.
      {"リア充爆発しろ", 11, "リ...ろ"},
      {"リア充爆発しろ", 14, "リア...ろ"},
      {"リア充爆発しろ", 15, "リア...しろ"},
  };
  for (const auto& c : cases) {
    const std::string sGot = ShortenInTheMiddle(std::string(c.text), atMost(c.limit));
    EXPECT_EQ(sGot, c.shortened) << c.limit;
  }
}

TEST(FatalErrorLayouts, MessageThenBareFileNameAndLine) {
  int line = 0;
  // The line is taken on the line of the check itself, so the formatter must leave these alone.
  // clang-format off
  const std::string plain = CaptureFatal([&] { line = __LINE__; FATAL_ERROR("Kobaltrix is already running!"); });
  // Only the file name is expected, so the folders in the path the compiler supplies must be cut
  // off. The line is filled in by the lambda before this text is built.
  EXPECT_EQ(plain, FormatString("Kobaltrix is already running!\n\nUtils_test.cpp(%d)", line));

  const std::string named = CaptureFatal([&] {
    line = __LINE__; FATAL_ERROR_NAMED("Failed to switch screen modes", "GL_OUT_OF_MEMORY");
  });
  // clang-format on
  EXPECT_EQ(named, FormatString("Failed to switch screen modes (GL_OUT_OF_MEMORY)\n\nUtils_test.cpp(%d)", line));
}

// With no display there is no box: the text goes to standard error and the process exits 1.
void FatalWithoutDisplay(const char* text) {
  // This runs in the child process of a death test, so the changes to the environment do not reach
  // the other tests.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  FatalError(text);
}

TEST(FatalErrorDeathTest, PrintsTheTextAndExitsWithOne) {
  // The pattern is a regular expression searched for in the child's standard error, hence the
  // escaped dot and brackets.
  EXPECT_EXIT(FatalWithoutDisplay("Song has no BPM\n\nSong.cpp(12)"), testing::ExitedWithCode(1),
              "Song has no BPM\n\nSong\\.cpp\\(12\\)");
}

void ReturningHandler(const std::string&) {}

TEST(FatalErrorDeathTest, ExitsWithOneEvenWhenTheHandlerReturns) {
  // The handler is set inside the child process too, so the one in this process stays as it was.
  // The empty pattern accepts whatever is printed.
  EXPECT_EXIT(
      {
        SetFatalHandler(&ReturningHandler);
        FatalError("handled");
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace

namespace {

TEST(TextToWindows1252, Utf8LettersBecomeTheFontsBytesOtherTextStays) {
  // The text is converted as a whole or not at all: one byte that is not valid UTF-8, like the
  // final E9 after a proper C3 A9, means it is taken as Windows-1252 already and returned
  // unchanged. A valid letter without a Windows-1252 byte becomes a single question mark however
  // many bytes it had. One literal is written in pieces because a hex escape would otherwise
  // swallow the b or c after it.
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"Ascii", "Plain text 123", "Plain text 123"},
      {"Latin1Letters", "\xC3\xA9\xC3\xBC\xC3\xB1\xC3\x9F\xC3\x80\xC3\xBF", "\xE9\xFC\xF1\xDF\xC0\xFF"},
      {"HighWindows1252Letters", "\xE2\x82\xAC\xE2\x80\x9C\xC5\x92\xE2\x84\xA2\xC5\xB8", "\x80\x93\x8C\x99\x9F"},
      {"LettersTheFontsLack",
       "a\xE6\x97\xA5"
       "b\xF0\x9F\x8E\xB5"
       "c\xC2\x81",
       "a?b?c?"},
      {"Windows1252Kept", "Caf\xE9 \x93quoted\x94", "Caf\xE9 \x93quoted\x94"},
      {"CutOffSequenceKept", "ab\xC3", "ab\xC3"},
      {"OverlongKept", "\xC0\xAF", "\xC0\xAF"},
      {"SurrogateKept", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"OneBadByteKeepsTheWhole", "\xC3\xA9\xE9", "\xC3\xA9\xE9"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToWindows1252(c.text), c.expected) << c.name;
}

}  // namespace

namespace {

TEST(PlayersTexts, EachEncodingBecomesUtf8AndValidUtf8StaysAsItIs) {
  const struct {
    const char* name;
    // Lets one table drive three converters. Windows1252ToUtf8 converts without looking, while the
    // other two first keep text that is valid UTF-8. ShiftJisTextToUtf8 then tries Shift_JIS and
    // falls back to Windows-1252: a lone 81 is a lead byte with nothing after it, and being
    // undefined in Windows-1252 as well it ends as U+FFFD.
    std::string (*convert)(std::string_view);
    std::string text;
    std::string expected;
  } cases[] = {
      {"UTF-8 kept", &SongTextToUtf8, "リア充爆発しろ！", "リア充爆発しろ！"},
      {"ASCII kept", &SongTextToUtf8, "MAX 300", "MAX 300"},
      {"Windows-1252 letters", &SongTextToUtf8, "Caf\xE9 \x80 \x96", "Café € –"},
      {"Windows-1252 undefined byte", &Windows1252ToUtf8, "a\x81z", "a\xEF\xBF\xBDz"},
      {"Windows-1252 of valid UTF-8 converts anyway", &Windows1252ToUtf8, "\xC3\xA9", "Ã©"},
      {"Shift_JIS kana and kanji", &ShiftJisTextToUtf8, "\x83\x8A\x83\x41\x8F\x5B", "リア充"},
      {"Shift_JIS half-width kana", &ShiftJisTextToUtf8, "\xB1\xB2", "ｱｲ"},
      {"UTF-8 in a BMS file kept", &ShiftJisTextToUtf8, "初音ミク", "初音ミク"},
      {"neither: Windows-1252", &ShiftJisTextToUtf8, "\x81", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.convert(c.text), c.expected) << c.name;
    EXPECT_TRUE(IsValidUtf8(c.convert(c.text))) << c.name;
  }
  // E3 announces three bytes and just two are there; C0 AF spells a slash in two bytes where one
  // is enough, which UTF-8 forbids.
  EXPECT_FALSE(IsValidUtf8("\xE3\x81"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
  EXPECT_TRUE(IsValidUtf8(""));
}

TEST(PlayersTexts, CaseFoldsOverEveryScript) {
  const struct {
    std::string a, b;
  } alike[] = {
      {"ÄRGER", "ärger"}, {"STRASSE", "Straße"}, {"БЕЛЫЕ РОЗЫ", "белые розы"}, {"ΨΥΧΉ", "ψυχή"}, {"MAX 300", "max 300"},
  };
  // Both sides are folded, as the folded form is meant for comparing and not for display. It can
  // differ in length from the text: the ß of "Straße" has to match the two letters SS.
  for (const auto& c : alike) EXPECT_EQ(FoldCaseUtf8(c.a), FoldCaseUtf8(c.b)) << c.a;
  EXPECT_EQ(FoldCaseUtf8("リア充"), "リア充") << "no case: as it is";
  // Folding removes differences of case, not accents, so these two names stay distinct.
  EXPECT_NE(FoldCaseUtf8("Bär"), FoldCaseUtf8("Bar"));
}

}  // namespace
