// The statement reader of SM and SSC files: where statements begin and end and what is dropped.
#include "song/SmFile.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Copies the tags and values into strings of their own, because the views die with the local file
// when this returns. The order of the statements is kept, so the tables also check order and
// repeats.
std::vector<std::pair<std::string, std::string>> StatementsOf(const std::string& text) {
  SmFile file;
  file.Parse(text);
  std::vector<std::pair<std::string, std::string>> statements;
  for (const SmStatement& statement : file.GetStatements())
    statements.emplace_back(std::string(statement.tag), std::string(statement.value));
  return statements;
}

// The statements' views point into the file's own text, so a file is neither copied nor moved.
static_assert(!std::is_copy_constructible_v<SmFile> && !std::is_copy_assignable_v<SmFile> &&
              !std::is_move_constructible_v<SmFile> && !std::is_move_assignable_v<SmFile>);

// A // comment runs to its line break, which stays in the value: in CommentsDropped the semicolon
// inside the comment ends nothing, so A becomes "1 \n" and closes at the semicolon on the next
// line. A statement left open is closed by a # that is first on its line, spaces aside, or by the
// end of the text.
TEST(SmFileTest, Statements) {
  using List = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* name;
    std::string text;
    List expected;
  } cases[] = {
      {"TwoStatements", "#A:1;#B:2;", {{"A", "1"}, {"B", "2"}}},
      {"InnerColonsKept", "#NOTES:a:b::c;", {{"NOTES", "a:b::c"}}},
      {"TextBetweenIgnored", "junk #A:1; more junk\n#B:2;", {{"A", "1"}, {"B", "2"}}},
      {"NoColon", "#NOTEDATA;#A:1;", {{"NOTEDATA", ""}, {"A", "1"}}},
      {"EmptyValue", "#A:;", {{"A", ""}}},
      {"CommentsDropped", "// #X:9;\n#A:1 // not 2;\n;#B:2;//", {{"A", "1 \n"}, {"B", "2"}}},
      {"CarriageReturnsDropped", "#A:1\r\n2;\r\n", {{"A", "1\n2"}}},
      {"ByteOrderMarkDropped", "\xEF\xBB\xBF#A:1;", {{"A", "1"}}},
      {"MissingFinalSemicolon", "#A:1;#B:2\n", {{"A", "1"}, {"B", "2\n"}}},
      {"LineStartingWithHashEndsAStatement", "#A:1\n  #B:2;", {{"A", "1\n  "}, {"B", "2"}}},
      {"HashInsideALineKept", "#TITLE:We're #1;", {{"TITLE", "We're #1"}}},
      {"SingleSlashKept", "#A:x/y;", {{"A", "x/y"}}},
      // Escapes stay in the values; what they escape ends nothing and starts no comment.
      {"EscapedSemicolon", "#A:x\\;y;#B:2;", {{"A", "x\\;y"}, {"B", "2"}}},
      {"EscapedSlashStartsNoComment", "#A:x\\//y;", {{"A", "x\\//y"}}},
      {"EscapedBackslashEscapesNothingMore", "#A:x\\\\;#B:2;", {{"A", "x\\\\"}, {"B", "2"}}},
      {"EscapedColonInTheTag", "#A\\:B:1;", {{"A\\:B", "1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(StatementsOf(c.text), c.expected) << c.name;
}

// SmFind gives an index from the start of the text even when the search begins later: in "x:y:z"
// from 2 it is 3. In a\:b:c the colon at 2 is escaped and the one at 4 is found, while in a\\:b
// the second backslash is itself escaped, so the colon at 3 counts.
TEST(SmFileTest, FindAndUnescape) {
  EXPECT_EQ(SmFind("a\\:b:c", ':'), 4u);
  EXPECT_EQ(SmFind("a\\\\:b", ':'), 3u);
  EXPECT_EQ(SmFind("a\\:", ':'), std::string_view::npos);
  EXPECT_EQ(SmFind("x:y:z", ':', 2), 3u);
  EXPECT_EQ(SmUnescape("We\\:re \\#1 \\\\o/"), "We:re #1 \\o/");
  EXPECT_EQ(SmUnescape("plain"), "plain");
  EXPECT_EQ(SmUnescape("end\\"), "end\\");  // a last backslash escapes nothing
}

TEST(SmFileTest, Numbers) {
  const struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {{"120", true, 120}, {" +1.5 \n", true, 1.5f}, {"-0.25", true, -0.25f}, {"1e3", true, 1000},
               {"", false, 7},     {"12x", false, 7},        {"inf", false, 7},       {"nan", false, 7},
               {"1e40", false, 7}, {"*", false, 7}};
  for (const auto& c : cases) {
    // Starts at 7, which no accepted case expects, so a refused text must leave the caller's value
    // untouched. 1e40 is well formed but beyond the range of a float.
    float value = 7;
    EXPECT_EQ(SmParseFloat(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
