/*
 * Feeds script text to the parser and compares the lines it keeps, or the message it gives, with
 * tables of expected results; no script is run here. The command table is passed to both Parse and
 * Append, so each text is checked against the commands handed in with it. A refused text gives a
 * false result and leaves the reason in the error string. The last test calls Match directly, the
 * lookup that splits a line into a command and its arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"

namespace bs {
namespace {

TEST(ScriptParseTest, KeepsCommandLinesWithTheirFileLineNumbers) {
  std::string error;
  auto script = ScriptRunner::Parse(
      "# a comment\n"
      "\n"
      "wait 0.5\r\n"
      "  press //Play Button  \n"
      "drag -12.5 40\n"
      "release\n"
      "tap Canvas/Card/Coin\n"
      "screenshot out/shot one.png\n"
      "print pref Money\n"
      "print text //Title\n"
      "print active //Card/Star\n"
      "set pref Name string two words\n"
      "set pref Count int -3\n"
      "set pref Rate float 1e-3\n"
      "dump prefs",
      ScriptCommands::Standard(), error);
  ASSERT_TRUE(script) << error;
  struct Expected {
    int number;
    std::string text;
    // What is left after the command's name: "set pref Name string two words" matches "set pref"
    // and leaves "Name string two words". It is empty for a command without arguments.
    std::string args;
  };
  const Expected expected[] = {
      {3, "wait 0.5", "0.5"},
      {4, "press //Play Button", "//Play Button"},
      {5, "drag -12.5 40", "-12.5 40"},
      {6, "release", ""},
      {7, "tap Canvas/Card/Coin", "Canvas/Card/Coin"},
      {8, "screenshot out/shot one.png", "out/shot one.png"},
      {9, "print pref Money", "Money"},
      {10, "print text //Title", "//Title"},
      {11, "print active //Card/Star", "//Card/Star"},
      {12, "set pref Name string two words", "Name string two words"},
      {13, "set pref Count int -3", "Count int -3"},
      {14, "set pref Rate float 1e-3", "Rate float 1e-3"},
      {15, "dump prefs", ""},
  };
  // Stops the test on a wrong count, because the loop below indexes both lists by the same i.
  ASSERT_EQ(script->lines().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script->lines()[i].number, expected[i].number);
    EXPECT_EQ(script->lines()[i].text, expected[i].text);
    EXPECT_EQ(script->lines()[i].args, expected[i].args);
  }
}

TEST(ScriptParseTest, ABadLineIsReportedWithItsNumberTextAndUsage) {
  struct Case {
    std::string script;
    // A part of the message, searched for rather than compared whole, so a case may leave out the
    // line number or the usage.
    std::string error;
  };
  const Case cases[] = {
      {"wait 1\njump //Play", "line 2: unknown command (see docs/automation.md)"},
      {"waiting 2", "line 1: unknown command"},
      {"wait", "line 1 (wait): expected seconds (a number >= 0) (usage: wait SECONDS)"},
      {"wait -1", "line 1 (wait -1): expected seconds"},
      {"wait 1s", "line 1 (wait 1s): expected seconds"},
      {"# c\npress", "line 2 (press): expected a node path (usage: press NODE)"},
      {"drag 10", "line 1 (drag 10): expected DX DY (canvas units) (usage: drag DX DY)"},
      {"drag 1 2 3", "line 1 (drag 1 2 3): expected DX DY"},
      {"drag 1 nan", "line 1 (drag 1 nan): expected DX DY"},
      {"release now", "line 1 (release now): takes no arguments"},
      {"dump prefs all", "line 1 (dump prefs all): takes no arguments"},
      {"print", "line 1: unknown command"},
      {"print pref", "line 1 (print pref): expected a key"},
      {"screenshot", "line 1 (screenshot): expected a file"},
      {"set pref K bool 1", "line 1 (set pref K bool 1): type must be int, float or string"},
      {"set pref K int 1.5", "line 1 (set pref K int 1.5): not a 32-bit integer: \"1.5\""},
      {"set pref K int 3000000000", "not a 32-bit integer"},
      {"set pref K float x", "not a number: \"x\""},
      {"set pref K", "expected KEY int|float|string VALUE"},
      {"key f1",
       "line 1 (key f1): expected a key name (usage: "
       "key space|escape|backspace|delete|enter|tab|left|right|home|end|m)"},
      {"key", "expected a key name"},
      // The arrows up and down go through "key down NAME" alone.
      {"key up", "line 1 (key up): expected a key name"},
      {"type", "line 1 (type): expected the text to type (usage: type TEXT)"},
      {"at frame -1", "line 1 (at frame -1): expected a frame number >= 0 (usage: at frame N)"},
      {"wait frames 1.5", "expected a count >= 0 (usage: wait frames N)"},
      {"press at 10", "line 1 (press at 10): expected X Y (canvas units) (usage: press at X Y)"},
      {"drag to 1 inf", "expected X Y (canvas units) (usage: drag to X Y)"},
      {"release at 1 2 3", "expected X Y (canvas units)"},
      {"key down f1", "expected a key name (usage: key down NAME)"},
      {"text hello", "expected a JSON string (usage: text \"UTF-8\")"},
      {"text \"open", "expected a JSON string"},
      {"compose \"a\"", "expected a cursor >= 0 and a JSON string"},
      {"seed -1", "line 1 (seed -1): expected a whole number >= 0 (usage: seed N)"},
      {"now 2025-01-02", "expected YYYY-MM-DD HH:MM:SS"},
      {"ads interstitial close never", "expected by-hand or itself"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier script cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(c.script, ScriptCommands::Standard(), error)) << c.script;
    EXPECT_NE(error.find(c.error), std::string::npos)
        << "script: " << c.script << "\nerror: " << error;
  }
}

// A generated script grows while it runs: its numbers go on from the text read before, and a
// bad line leaves the script as it was.
TEST(ScriptParseTest, AppendedTextGoesOnNumberingAndABadLineAddsNothing) {
  const ScriptCommands commands = ScriptCommands::Standard();
  std::string error;
  auto script = ScriptRunner::Parse("wait 1\n\n", commands, error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->Append("# note\nrelease\n", commands, error)) << error;
  EXPECT_FALSE(script->Append("wait 2\nwiat 3\n", commands, error));
  EXPECT_EQ(error, "line 6: unknown command (see docs/automation.md)");
  ASSERT_TRUE(script->Append("key space", commands, error)) << error;
  // The three are "wait 1", "release" and "key space"; a fourth would mean that "wait 2" had
  // slipped in.
  ASSERT_EQ(script->lines().size(), 3u);
  EXPECT_EQ(script->lines()[1].number, 4);
  EXPECT_EQ(script->lines()[1].text, "release");
  EXPECT_EQ(script->lines()[2].number, 5);
  EXPECT_EQ(script->lines()[2].text, "key space");
}

// A text without commands is a valid script with an empty list, not an error.
TEST(ScriptParseTest, AnEmptyOrCommentOnlyScriptHasNoLines) {
  for (const char* text : {"", "\n\n", "# only\n   # comments\n"}) {
    std::string error;
    auto script = ScriptRunner::Parse(text, ScriptCommands::Standard(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->lines().empty());
  }
}

TEST(ScriptParseTest, FeaturesAddCommandsAndTheLongestNameWins) {
  ScriptCommands commands = ScriptCommands::Standard();
  // The handlers only fill the table: Match looks a command up and does not run it.
  commands.Add("ads", "ads WHAT", nullptr,
               [](ScriptContext&, std::string_view) { return CommandResult::Ok(); });
  commands.Add("ads show", "ads show PLACEMENT", nullptr,
               [](ScriptContext&, std::string_view) { return CommandResult::Ok(); });
  struct Case {
    std::string line;
    std::string name;
    std::string args;
  };
  // A name has to end at a word's end. "ads showcase" begins with the letters of "ads show", yet
  // falls back to "ads" with "showcase" as its argument.
  const Case cases[] = {
      {"ads show rewarded", "ads show", "rewarded"},
      {"ads skip", "ads", "skip"},
      {"ads showcase", "ads", "showcase"},
      {"print pref X", "print pref", "X"},
  };
  for (const Case& c : cases) {
    std::string_view args;
    const ScriptCommands::Command* command = commands.Match(c.line, args);
    // Must hold before the name is read through the pointer.
    ASSERT_NE(command, nullptr) << c.line;
    EXPECT_EQ(command->name, c.name);
    EXPECT_EQ(args, c.args);
  }
}

}  // namespace
}  // namespace bs
