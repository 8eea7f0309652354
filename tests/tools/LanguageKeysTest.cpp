// Every text a player reads goes through the language sheet: the keys the code looks up and the
// keys the templates bind by name must be rows of the sheet with a text in every language, and a
// template text that is neither bound to a key nor marked untranslated is English in every
// language. The code is read as text: calls of the lookups (and of every function that hands its
// argument on to one) with a literal, a named constant or a literal kept for later (TextKey).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LanguageConfig.h"
#include "framework/LanguageType.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

fs::path Repo() { return BILLSTACK_SOURCE_DIR; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Covers ASCII letters, digits and the underscore, whatever the locale. Bytes of multi-byte UTF-8
// characters are not word characters, so they end a name.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The casts to unsigned char are needed because std::isspace is undefined for negative values,
// which UTF-8 bytes have where char is signed.
std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Writes one code point as one to four bytes. U+2019 falls in the three-byte range: 0x2019 >> 12
// is 2, giving 0xE2, the middle six bits are 0, giving 0x80, and the low six are 0x19, giving
// 0x99.
void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// C++ source read for its lookups: comments blanked, string literals decoded.
class SourceScan {
 public:
  struct Lookup {
    std::string function;
    std::size_t keyArgument;
  };

  // `sources`: file name -> text. The lookups every other one ends in take the key first.
  explicit SourceScan(const std::map<std::string, std::string>& sources) {
    // The three stages depend on each other. All files must be blanked before the forwarders are
    // searched, and the set of lookups must be complete before keys are collected, or a key passed
    // to a late-found wrapper would be missed.
    for (const auto& [name, text] : sources) files_[name] = BlankComments(text);
    lookups_ = {{"GetTextByKey", 0}, {"GetValueToKey", 0}};
    FindForwarders();
    for (const auto& [name, code] : files_) CollectKeys(name, code);
  }

  const std::set<std::string>& keys() const { return keys_; }
  const std::map<std::string, std::size_t>& lookups() const { return lookups_; }

 private:
  // Replaces comments by spaces, leaving literals (and so every offset) as they are.
  static std::string BlankComments(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '"' || out[i] == '\'') {
        // Literals are stepped over whole, so a "//" inside a string doesn't start a comment. A
        // backslash skips the character after it, which keeps an escaped quote from ending the
        // literal.
        const char quote = out[i];
        for (++i; i < out.size() && out[i] != quote; ++i)
          if (out[i] == '\\') ++i;
      } else if (out.compare(i, 2, "//") == 0) {
        // The line break itself stays, because Resolve later looks for the start of a line.
        for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
      } else if (out.compare(i, 2, "/*") == 0) {
        // A block comment that is never closed runs to the end of the text.
        const std::size_t end = out.find("*/", i + 2);
        const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
        for (; i < stop; ++i)
          if (out[i] != '\n') out[i] = ' ';
        // The inner loop stops just past the comment and the outer loop adds one more, so without
        // this step the next character would go unexamined.
        --i;
      }
    }
    return out;
  }

  // The balanced text from the bracket at `open` to its partner (exclusive), skipping literals.
  static std::optional<std::size_t> Close(const std::string& code, std::size_t open) {
    // The bracket at `open` is counted first and brings the depth to 1, so the return to 0 marks
    // its partner. The three kinds of bracket share one counter.
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
      const char c = code[i];
      if (c == '"' || c == '\'') {
        for (++i; i < code.size() && code[i] != c; ++i)
          if (code[i] == '\\') ++i;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (--depth == 0) return i;
      }
    }
    // The text ended with brackets still open; callers skip such a call or body.
    return std::nullopt;
  }

  // The top-level arguments of the call whose '(' is at `open`.
  static std::vector<std::string> Arguments(const std::string& code, std::size_t open,
                                            std::size_t close) {
    // A comma splits arguments when it is outside nested brackets and literals: `a, g(b, c)` gives
    // "a" and "g(b, c)".
    std::vector<std::string> args;
    std::size_t start = open + 1;
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
      const char c = code[i];
      if (c == '"' || c == '\'') {
        for (++i; i < close && code[i] != c; ++i)
          if (code[i] == '\\') ++i;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        --depth;
      } else if (c == ',' && depth == 0) {
        args.push_back(Trim(std::string_view(code).substr(start, i - start)));
        start = i + 1;
      }
    }
    const std::string last = Trim(std::string_view(code).substr(start, close - start));
    // Tells `f()` from `f(a, )`: the first has no arguments, the second keeps an empty last one so
    // that positions stay true.
    if (!last.empty() || !args.empty()) args.push_back(last);
    return args;
  }

  // One or more adjacent literals ("a" "b"), decoded; nothing for any other expression.
  static std::optional<std::string> Literal(std::string_view expr) {
    std::string out;
    std::size_t i = 0;
    bool any = false;
    // Each round takes one quoted piece and appends it to `out`, so "a" "b" becomes ab.
    for (;;) {
      while (i < expr.size() && std::isspace(static_cast<unsigned char>(expr[i]))) ++i;
      if (i == expr.size()) break;
      // Anything between or after the pieces makes the expression computed: `"a" + b` is rejected
      // although it starts with a literal.
      if (expr[i] != '"') return std::nullopt;
      for (++i; i < expr.size() && expr[i] != '"'; ++i) {
        if (expr[i] != '\\') {
          out += expr[i];
          continue;
        }
        const char e = expr[++i];
        if (e == 'n') {
          out += '\n';
        } else if (e == 't') {
          out += '\t';
        } else if (e == 'u' || e == 'U') {
          // At this point `i` is on the u or U, so the hex digits start one further. Adding their
          // number leaves `i` on the last digit, and the loop's own step moves past it.
          const std::size_t digits = e == 'u' ? 4 : 8;
          AppendUtf8(out, std::stoul(std::string(expr.substr(i + 1, digits)), nullptr, 16));
          i += digits;
        } else {
          // The escaped character stands for itself, which covers \" and \\.
          out += e;
        }
      }
      // The text ran out before the closing quote, so this is no complete literal.
      if (i == expr.size()) return std::nullopt;
      ++i;
      any = true;
    }
    // Separates an empty expression, which is no literal, from "", which decodes to an empty
    // string.
    if (!any) return std::nullopt;
    return out;
  }

  // `std::string(x)`, `std::string_view(x)` and `TextKey(x)` look up what x is.
  static std::string Unwrap(std::string expr) {
    // Runs until a pass removes nothing, so nested wrappers come off too:
    // `TextKey(std::string("a"))` ends as `"a"`.
    for (bool again = true; again;) {
      again = false;
      for (std::string_view wrapper : {"std::string_view(", "std::string(", "TextKey("}) {
        if (expr.starts_with(wrapper) && expr.ends_with(')')) {
          expr =
              Trim(std::string_view(expr).substr(wrapper.size(), expr.size() - wrapper.size() - 1));
          again = true;
        }
      }
    }
    return expr;
  }

  // The keys an argument stands for: a literal, both sides of `c ? "a" : "b"`, or a name given
  // literals (in the same file or its header; a qualified constant, `Names::kDone`, anywhere);
  // empty when it is computed.
  std::vector<std::string> Resolve(const std::string& file, std::string expr) const {
    // The forms are tried from most to least specific: a literal is answered at once, a choice is
    // split and resolved side by side, and what remains must be a plain or qualified name to be
    // searched for in the sources.
    expr = Unwrap(Trim(expr));
    if (auto literal = Literal(expr)) return {*literal};
    if (const std::size_t q = expr.find(" ? "); q != std::string::npos) {
      // Splits at the first " : " after the question mark. The right side may itself be a choice,
      // as in `a ? "x" : b ? "y" : "z"`, and the recursion then takes it apart.
      const std::size_t colon = expr.find(" : ", q);
      if (colon != std::string::npos) {
        std::vector<std::string> a = Resolve(file, expr.substr(q + 3, colon - q - 3));
        std::vector<std::string> b = Resolve(file, expr.substr(colon + 3));
        // When one side is computed the whole choice counts as computed, and the literal on the
        // other side is not reported.
        if (a.empty() || b.empty()) return {};
        a.insert(a.end(), b.begin(), b.end());
        return a;
      }
    }
    const std::size_t scope = expr.rfind("::");
    // For `Names::kDone` the search is for `kDone`; the qualifier matters below just by being
    // there.
    const std::string name = scope == std::string::npos ? expr : expr.substr(scope + 2);
    // Member accesses, calls and expressions with operators contain other characters and stop here
    // as computed.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordChar)) return {};
    // Pairs files by path, so `dir/View.cpp` goes with `dir/View.h`. A header is paired with
    // itself.
    const std::string header = fs::path(file).replace_extension(".h").string();
    std::vector<std::string> found;
    for (const auto& [other, code] : files_) {
      const bool near = other == file || other == header;
      // An unqualified name is not searched for in unrelated files, where the same name could mean
      // something else.
      if (!near && scope == std::string::npos) continue;
      for (std::size_t at = code.find(name); at != std::string::npos;
           at = code.find(name, at + name.size())) {
        // Requires a whole word, so searching for `kTip` doesn't match inside `kTipText`.
        if ((at > 0 && IsWordChar(code[at - 1])) ||
            (at + name.size() < code.size() && IsWordChar(code[at + name.size()])))
          continue;
        std::size_t i = at + name.size();
        while (i < code.size() && code[i] == ' ') ++i;
        // The name must be followed by = or {, as in an assignment or an initializer; other uses
        // say nothing about its value.
        if (i >= code.size() || (code[i] != '=' && code[i] != '{')) continue;
        // A comparison with == is not an assignment.
        if (code[i] == '=' && i + 1 < code.size() && code[i + 1] == '=') continue;
        // The value ends at the next semicolon or closing brace. If there is neither, substr
        // clamps the length and takes the rest of the text.
        const std::size_t end = code.find_first_of(";}", i + 1);
        const std::string value = code.substr(i + 1, end - i - 1);
        // On the first line rfind returns npos, and adding 1 wraps that to 0, the start of the
        // text.
        const std::size_t lineStart = code.rfind('\n', at) + 1;
        const bool constant =
            code.substr(lineStart, at - lineStart).find("constexpr") != std::string::npos;
        // Outside the file and its header, the name must follow constexpr on its line; an ordinary
        // variable of that name elsewhere would add keys that don't belong here.
        if (!near && !constant) continue;
        if (auto literal = Literal(Unwrap(Trim(value)))) found.push_back(*literal);
      }
    }
    // A name can be given several literals, one per branch, and all of them are returned since
    // each may reach the lookup.
    return found;
  }

  // `open` and `close` are the offsets of the two parentheses in the scanned text, as Arguments
  // expects them.
  struct Call {
    std::string name;
    std::size_t open, close;
  };
  // Finds every word followed by a parenthesis, which includes declarations and definitions as
  // well as calls. FindForwarders relies on this to see function definitions, and CollectKeys has
  // to cope with them.
  static std::vector<Call> Calls(const std::string& code) {
    std::vector<Call> calls;
    for (std::size_t i = 0; i < code.size(); ++i) {
      if (code[i] == '"' || code[i] == '\'') {
        const char quote = code[i];
        for (++i; i < code.size() && code[i] != quote; ++i)
          if (code[i] == '\\') ++i;
        continue;
      }
      if (code[i] != '(' || i == 0) continue;
      // Walks back over blanks and then over the name, so `Toast ("x")` is found like
      // `Toast("x")`.
      std::size_t end = i;
      while (end > 0 && code[end - 1] == ' ') --end;
      std::size_t start = end;
      while (start > 0 && IsWordChar(code[start - 1])) --start;
      // No name stands before the parenthesis, as in a grouped expression `(a + b)`.
      if (start == end) continue;
      static const std::set<std::string, std::less<>> kKeywords = {
          "if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof"};
      if (kKeywords.count(std::string_view(code).substr(start, end - start))) continue;
      // The scan goes on right after the opening parenthesis and not after the closing one, so
      // calls nested in the arguments are recorded too.
      if (auto close = Close(code, i))
        calls.push_back({code.substr(start, end - start), i, *close});
    }
    return calls;
  }

  // A function that hands one of its parameters to a lookup as the key is a lookup too.
  void FindForwarders() {
    // Repeats until a pass adds nothing, because a wrapper may be read before the function it
    // forwards to. For Tip, Toast and OpenTipsView, each can be recognised once the next one is
    // known. It ends because a name is added at most once.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [file, code] : files_) {
        for (const Call& call : Calls(code)) {
          std::size_t body = call.close + 1;
          while (body < code.size() &&
                 (std::isspace(static_cast<unsigned char>(code[body])) || IsWordChar(code[body])))
            ++body;  // const, override, noexcept
          // A brace after the parameter list marks a definition; a plain call or a declaration
          // ends in something else and is passed over.
          if (body >= code.size() || code[body] != '{') continue;
          const auto bodyEnd = Close(code, body);
          if (!bodyEnd) continue;
          std::vector<std::string> params;
          for (const std::string& p : Arguments(code, call.open, call.close)) {
            // Cuts off a default value, then takes the last word as the parameter's name: `const
            // std::string& what = "x"` gives `what`.
            const std::string decl = Trim(p.substr(0, p.find('=')));
            std::size_t s = decl.size();
            while (s > 0 && IsWordChar(decl[s - 1])) --s;
            params.push_back(decl.substr(s));
          }
          const std::string inner = code.substr(body, *bodyEnd - body);
          for (const Call& use : Calls(inner)) {
            const auto lookup = lookups_.find(use.name);
            if (lookup == lookups_.end()) continue;
            const std::vector<std::string> args = Arguments(inner, use.open, use.close);
            // A call with too few arguments doesn't reach the key position, for instance one to
            // another function of the same name.
            if (lookup->second >= args.size()) continue;
            // Unwrapping lets `GetValueToKey(std::string(text))` count as handing on `text`.
            const std::string key = Unwrap(args[lookup->second]);
            const auto param = std::find(params.begin(), params.end(), key);
            // A function already in the table keeps its first entry. This also keeps `grew` from
            // being set again for it, which would make the outer loop endless.
            if (param == params.end() || lookups_.count(call.name)) continue;
            // Stores the position of the forwarded parameter: for `Tip(int n, const std::string&
            // what)` it is 1, so later calls are read at their second argument.
            lookups_[call.name] = static_cast<std::size_t>(param - params.begin());
            grew = true;
          }
        }
      }
    }
  }

  void CollectKeys(const std::string& file, const std::string& code) {
    for (const Call& call : Calls(code)) {
      const std::vector<std::string> args = Arguments(code, call.open, call.close);
      // TextKey marks a literal kept for later use, so its argument is a key wherever it appears.
      // Its own declaration has no literal there and adds nothing.
      if (call.name == "TextKey" && args.size() == 1) {
        if (auto literal = Literal(args[0])) keys_.insert(*literal);
        continue;
      }
      const auto lookup = lookups_.find(call.name);
      if (lookup == lookups_.end() || lookup->second >= args.size()) continue;
      // A lookup's declaration also comes through here, but `std::string_view key` has blanks in
      // it, so Resolve returns nothing.
      for (const std::string& key : Resolve(file, args[lookup->second])) keys_.insert(key);
    }
  }

  // File name to source text with comments blanked; Resolve searches it across files.
  std::map<std::string, std::string> files_;
  // Function name to the position of its key argument. Functions are told apart by bare name,
  // without class or parameter types.
  std::map<std::string, std::size_t> lookups_;
  std::set<std::string> keys_;
};

TEST(LanguageKeyScan, FindsTheKeysEveryFormOfLookupNames) {
  const struct {
    const char* name;
    std::string source;
    std::set<std::string> keys;
  } cases[] = {
      {"literal, escapes and adjacent literals",
       R"(a->GetTextByKey("Max", true); m.GetValueToKey("I HAVEN\u2019T\n" "GOT");)",
       {"Max", "I HAVEN\xE2\x80\x99T\nGOT"}},
      {"a constant",
       R"(constexpr std::string_view kTip = "Tip *"; Localise(x); GetValueToKey(kTip);)",
       {"Tip *"}},
      {"a qualified constant", R"(GetTextByKey(Names::kDone, false);)", {"Done"}},
      {"both sides of a choice",
       R"(GetTextByKey(capacity ? "/to total" : "/hour", false);)",
       {"/to total", "/hour"}},
      {"a variable given literals",
       R"(std::string_view k; if (a) k = "paypal account"; else k = "amazon account";
          GetTextByKey(k, false);)",
       {"paypal account", "amazon account"}},
      {"wrappers of wrappers, at their own argument",
       R"(void Toast(std::string_view text) { tips->OpenTipsView(text); }
          void TipsView::OpenTipsView(std::string_view text) { mgr->GetValueToKey(text); }
          void Tip(int n, const std::string& what) { Toast(what); }
          Toast("Skip ads"); Tip(3, "Not ready");)",
       {"Skip ads", "Not ready"}},
      {"literals kept for later", R"(const char* kWord = TextKey("CASH");)", {"CASH"}},
      {"a name given literals only in an unrelated file", R"(GetTextByKey(kDone, false);)", {}},
      {"computed keys and comments are not keys",
       R"(// GetTextByKey("commented", true);
          /* GetValueToKey("blocked") */
          GetTextByKey(entry.name, true); GetValueToKey(colour + "*", get);
          std::string GetTextByKey(std::string_view key, bool isSpace);)",
       {}},
  };
  for (const auto& c : cases) {
    // Every case is scanned together with names.h, which is not the header of case.cpp.
    // `Names::kDone` is therefore found there, while the bare `kDone` must resolve to nothing.
    std::map<std::string, std::string> files = {{"case.cpp", c.source}};
    files["names.h"] = R"(struct Names { static constexpr std::string_view kDone = "Done"; };)";
    EXPECT_EQ(SourceScan(files).keys(), c.keys) << c.name;
  }
}

// The sheet as the game loads it: key -> the 19 language cells.
std::map<std::string, std::vector<std::string>> Sheet() {
  std::string error;
  const auto table =
      ExcelManager::FromJson(ReadFile(Repo() / "assets/data/LanguageConfig.json"), error);
  EXPECT_TRUE(table) << error;
  // If two rows share a key, try_emplace keeps the first. When the table fails to load the map
  // stays empty, and the failure has already been recorded.
  std::map<std::string, std::vector<std::string>> rows;
  if (table)
    for (const ExcelItem& row : table->_dataArray)
      if (!row.Items.empty()) rows.try_emplace(row.Items[0], row.Items);
  return rows;
}

// What is wrong with a key in the sheet, or nothing.
std::optional<std::string> SheetProblem(const std::map<std::string, std::vector<std::string>>& rows,
                                        const std::string& key) {
  // Names for the messages, in column order. The array starts at En, which is column 1, hence the
  // `column - 1` below.
  static const char* const kLanguages[] = {"En", "PT", "JP",  "Thai", "Ru", "My",  "Vi",
                                           "Ar", "Tr", "Phi", "CN",   "De", "IDN", "Es",
                                           "Fr", "TW", "Kr",  "Br",   "MX"};
  const auto row = rows.find(key);
  if (row == rows.end()) return "no row";
  std::string missing;
  // Collects every missing language before reporting, so one run names them all. A row that is too
  // short counts as missing its last columns.
  for (std::size_t column = 1; column <= 19; ++column)
    if (column >= row->second.size() || row->second[column].empty())
      missing += std::string(missing.empty() ? "" : ", ") + kLanguages[column - 1];
  if (!missing.empty()) return "no text in " + missing;
  return std::nullopt;
}

TEST(LanguageKeys, EveryKeyTheCodeLooksUpIsInTheSheetInEveryLanguage) {
  // Keyed by path relative to the repository, with the extension kept, so that Resolve can match a
  // source file to its header.
  std::map<std::string, std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(Repo() / "src")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
      sources[fs::relative(entry.path(), Repo()).string()] = ReadFile(entry.path());
  }
  const SourceScan scan(sources);
  // The scan reads the real tree: the game's own wrappers of the lookups are found as such.
  for (const char* wrapper : {"Localised", "OpenTipsView", "Toast"})
    EXPECT_TRUE(scan.lookups().count(wrapper)) << wrapper;
  // Guards against a scan that finds nothing, which would let the loop below pass without checking
  // a key.
  ASSERT_FALSE(scan.keys().empty());
  const auto rows = Sheet();
  for (const std::string& key : scan.keys())
    if (auto problem = SheetProblem(rows, key)) ADD_FAILURE() << "\"" << key << "\": " << *problem;
}

// One Text component found in a template: `path` leads from the root to its node, and `name` is
// the node's own name, from which the key is read.
struct TemplateText {
  std::string file, path, name, text;
  bool untranslated = false;
  bool underTool = false;  // a LanguageTool on the node or above it in the template
};

// Walks the tree depth first. `underTool` is passed by value, so a LanguageTool found on a node
// applies to that node and its descendants but not to its siblings.
void CollectTexts(const nlohmann::json& node, const std::string& file, const std::string& path,
                  bool underTool, std::vector<TemplateText>& out) {
  const std::string name = node.value("name", std::string("Node"));
  const std::string here = path.empty() ? name : path + "/" + name;
  // The components are gone through twice, so a LanguageTool listed after the Text on the same
  // node still counts for it.
  const nlohmann::json components = node.value("components", nlohmann::json::array());
  for (const auto& c : components)
    if (c.value("type", "") == "LanguageTool") underTool = true;
  for (const auto& c : components)
    if (c.value("type", "") == "Text")
      out.push_back(
          {file, here, name, c.value("text", ""), c.value("untranslated", false), underTool});
  for (const auto& child : node.value("children", nlohmann::json::array()))
    CollectTexts(child, file, here, underTool, out);
}

std::vector<TemplateText> AllTemplateTexts() {
  std::vector<TemplateText> texts;
  const fs::path root = Repo() / "assets/prefabs";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The last argument turns exceptions off, so a malformed file comes back as a discarded value.
    // It is reported as a failure and the remaining templates are still read.
    const auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << entry.path();
    if (!json.is_discarded())
      CollectTexts(json, fs::relative(entry.path(), root).string(), "", false, texts);
  }
  return texts;
}

// The key a node's name binds, as the language tool reads it: between the first and second '-',
// before any '='.
std::optional<std::string> BoundKey(const std::string& name) {
  // Example: "Timer-Time left: *=5" gives "Time left: *", and "Tip-Not a key-2" gives "Not a key".
  // A name without a dash binds nothing.
  const std::size_t first = name.find('-');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = name.find('-', first + 1);
  // Without a second dash the npos is used as the length, which takes everything to the end of the
  // name.
  std::string key =
      name.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  return key.substr(0, key.find('='));
}

// What is wrong with the templates' texts: one line per text shown in every language as written,
// bound to a key the sheet lacks or with no language tool to show it, or marked untranslated with
// a key in its name (the mark wins, so the key would never show).
std::vector<std::string> TemplateProblems(
    const std::vector<TemplateText>& texts,
    const std::map<std::string, std::vector<std::string>>& rows) {
  std::vector<std::string> problems;
  // At most one line per text, since the checks form one chain: first the mark, then a missing
  // key, then a missing LanguageTool, and last the sheet.
  for (const TemplateText& t : texts) {
    const std::string where = t.file + ": " + t.path;
    const std::optional<std::string> key = BoundKey(t.name);
    if (t.untranslated) {
      if (key) problems.push_back(where + " is marked untranslated but its name binds a key");
    } else if (!key) {
      // An empty text shows nothing in any language, so it needs neither a key nor a mark.
      if (!t.text.empty())
        problems.push_back(
            where + " shows \"" + t.text +
            "\" in every language: bind it to a key by name or mark it untranslated");
    } else if (!t.underTool) {
      problems.push_back(where + " binds \"" + *key + "\" with no LanguageTool above it");
    } else if (auto problem = SheetProblem(rows, *key)) {
      problems.push_back(where + " binds \"" + *key + "\": " + *problem);
    }
  }
  return problems;
}

TEST(LanguageKeys, EveryVisibleTemplateTextIsBoundToAKeyOrMarkedUntranslated) {
  const std::vector<TemplateText> texts = AllTemplateTexts();
  // Fails if no text was collected, for example after the templates moved, instead of passing on
  // an empty list.
  ASSERT_FALSE(texts.empty());
  for (const std::string& problem : TemplateProblems(texts, Sheet())) ADD_FAILURE() << problem;
}

TEST(LanguageKeys, TheTemplateCheckNamesEachKindOfFault) {
  // Holds faulty and correct texts side by side. Title, Timer, Empty and Amount must produce no
  // line, which shows that the check doesn't report too much.
  const auto json = nlohmann::json::parse(R"({
    "name": "Popup",
    "children": [
      {"name": "Free-Cash Out", "components": [{"type": "Text", "text": "Cash Out"}]},
      {"name": "Body", "components": [{"type": "LanguageTool"}], "children": [
        {"name": "Title-Cash Out", "components": [{"type": "Text", "text": "Cash Out"}]},
        {"name": "Timer-Time left: *=5", "components": [{"type": "Text"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "No, thanks"}]},
        {"name": "Empty", "components": [{"type": "Text", "text": ""}]},
        {"name": "Amount", "components": [{"type": "Text", "text": "$0.00", "untranslated": true}]},
        {"name": "Value-Balance", "components": [{"type": "Text", "untranslated": true}]},
        {"name": "Tip-Not a key-2", "components": [{"type": "Text", "text": "x"}]}
      ]}
    ]})");
  std::vector<TemplateText> texts;
  CollectTexts(json, "case.json", "", false, texts);
  // The problems come in tree order. The keys are checked against the real sheet, so "Cash Out"
  // and "Time left: *" must remain rows there with a text in every language.
  EXPECT_EQ(
      TemplateProblems(texts, Sheet()),
      (std::vector<std::string>{
          "case.json: Popup/Free-Cash Out binds \"Cash Out\" with no LanguageTool above it",
          "case.json: Popup/Body/Label shows \"No, thanks\" in every language: bind it to a "
          "key by name or mark it untranslated",
          "case.json: Popup/Body/Value-Balance is marked untranslated but its name binds a key",
          "case.json: Popup/Body/Tip-Not a key-2 binds \"Not a key\": no row",
      }));
}

// A text another language shows exactly as English does is an English text left in that column,
// unless the language writes it the same: names and brands, and the words the languages share.
TEST(LanguageSheet, NoLanguageShowsAnEnglishTextItWritesDifferently) {
  // These keys are skipped in every language, while the table below excuses a key just in the
  // languages listed for it.
  static const std::set<std::string> kSameEverywhere = {"PayPal", "Amazon", "Bitcoin", "Ethereum",
                                                        "OK"};
  // Key -> the languages that write the English text as it is.
  static const std::map<std::string, std::set<std::string>> kSameIn = {
      {"Max", {"Phi", "Fr"}},
      {"Vibration", {"De", "Fr"}},
      {"Volume", {"PT", "IDN", "Fr", "Br"}},
      {"泰国", {"Phi"}},
      {"My", {"Phi"}},
      {"菲律宾", {"PT", "Phi", "De", "Es", "Fr", "Br", "MX"}},
      {"Blogger", {"PT", "My", "Vi", "Phi", "De", "IDN"}},
      {"Bitcoins", {"PT", "De", "Es", "Fr", "Br", "MX"}},
      {"Gangsters", {"Fr"}},
      {"Outlet", {"PT", "My", "Phi", "De", "IDN", "Es", "Br", "MX"}},
      {"Restaurant", {"De", "Fr"}},
      {"Fossil", {"De"}},
      {"Videos", {"De", "MX"}},
      {"Missions", {"Fr"}},
      {"* min", {"PT", "My", "Phi", "Es", "Fr", "Br", "MX"}},
      {"Name", {"De"}},
      {"Smartphone", {"PT", "Phi", "De", "Es", "Fr", "Br", "MX"}},
      {"Tablet", {"PT", "My", "Tr", "Phi", "De", "IDN", "Br"}},
      {"Laptop", {"Phi", "De", "IDN", "MX"}},
      {"Puzzles", {"PT", "De", "Fr"}},
      {"Drone", {"PT", "Tr", "Phi", "IDN", "Fr", "Br"}},
      {"No", {"Es", "MX"}},
      {"Blender", {"Tr", "Phi", "IDN", "Fr"}},
      {"Skins", {"De", "Fr"}},
  };
  const auto rows = Sheet();
  // A sheet that failed to load would give an empty map and let the loop pass, so a plausible size
  // is required first.
  ASSERT_GT(rows.size(), 100u);
  for (const auto& [key, cells] : rows) {
    // A row with fewer than two cells has no English text to compare with.
    if (cells.size() < 2 || kSameEverywhere.count(key)) continue;
    const std::string& english = cells[1];
    // Numbers, signs and placeholders read the same in every language.
    if (std::none_of(english.begin(), english.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      continue;
    const auto same = kSameIn.find(key);
    // Starts at 2, after the key in column 0 and English in column 1. The column number is also
    // the LanguageType value, which is how the language's name is found.
    for (std::size_t column = 2; column < cells.size() && column < LanguageTypeCount; ++column) {
      const std::string language(LanguageTypeName(static_cast<LanguageType>(column)));
      // The comparison is exact, so a text that differs from English in case or spacing alone is
      // not reported.
      if (cells[column] != english) continue;
      if (same != kSameIn.end() && same->second.count(language)) continue;
      ADD_FAILURE() << "\"" << key << "\" is English in " << language << ": \"" << english << "\"";
    }
  }
}

}  // namespace
}  // namespace bs
