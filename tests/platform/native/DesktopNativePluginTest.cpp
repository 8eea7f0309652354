// The desktop plugin: which links leave the game, how the opener is started, the share text and
// the country from the locale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/native/DesktopNativePlugin.h"

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the program that opens links: it keeps each argument list it is given and reports
// success. The launcher it returns holds a pointer to the recorder, so the recorder must outlive
// the plugin that uses it.
struct Recorder {
  std::vector<std::vector<std::string>> calls;
  DesktopNativePlugin::Launcher Launcher() {
    return [this](const std::vector<std::string>& args) {
      calls.push_back(args);
      return true;
    };
  }
};

TEST(DesktopNativePluginTest, OnlyWebAndStoreLinksAreSafe) {
  struct Case {
    std::string url;
    bool safe;
  };
  const Case cases[] = {
      {"https://example.com/page?a=1&b=2", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.billstack.game", true},
      {"https://example.com/?q=a;rm${IFS}-rf$(id)`x`|y", true},  // no shell ever sees it
      {"", false},
      {"https://", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nhttps://other", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\xc3\xa9", false},
      {"https://example.com/" + std::string(2048, 'a'), false},
      {"https://example.com/" + std::string(2048 - 20, 'a'), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopNativePlugin::IsSafeUrl(c.url), c.safe) << c.url;
  }
}

TEST(DesktopNativePluginTest, LinksAndTheStorePageGoToTheOpenerAsOneArgument) {
  Recorder opener;
  // The settings are, in order, the store address, the share text, the launcher and the lookup of
  // environment variables.
  DesktopNativePlugin plugin({"market://details?id=com.example.app", "", opener.Launcher(), {}});
  plugin.openURL("https://example.com/a?b=c;d");
  plugin.navigateToMarket();
  // Refused before the launcher is called, which is why two calls are recorded and not three.
  plugin.openURL("file:///etc/passwd");
  // The market address has been turned into the web address of the same app, keeping its id, as a
  // desktop may have nothing that opens the market scheme.
  EXPECT_THAT(opener.calls, ElementsAre(ElementsAre("https://example.com/a?b=c;d"),
                                        ElementsAre("https://play.google.com/store/apps/details?id="
                                                    "com.example.app")));
}

TEST(DesktopNativePluginTest, WithoutALauncherNothingIsStarted) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one is put back before the checks and
  // before that vector goes out of scope.
  Log::Sink previous =
      Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // With empty settings the store address falls back to the default, and a log line takes the
  // place of the launch.
  DesktopNativePlugin plugin({});
  plugin.navigateToMarket();
  Log::SetSink(std::move(previous));
  EXPECT_THAT(lines, ElementsAre(std::string("Native: would open ") +
                                 std::string(DesktopNativePlugin::kDefaultStoreUrl)));
}

TEST(DesktopNativePluginTest, ShareKeepsTheTextAndHandsItToTheHook) {
  DesktopNativePlugin plugin({"https://example.com/store", "", nullptr, {}});
  std::vector<std::string> shared;
  plugin.SetShareHook([&](const std::string& text) { shared.push_back(text); });
  plugin.shareApp();
  // Stops the test if the hook did not run exactly once, since shared[0] is read next.
  ASSERT_THAT(shared, ElementsAre(plugin.lastSharedText()));
  EXPECT_THAT(shared[0], ::testing::HasSubstr("Billstack"));
  EXPECT_THAT(shared[0], ::testing::EndsWith("https://example.com/store"));

  DesktopNativePlugin custom({"https://example.com/store", "Play with me", nullptr, {}});
  // No hook is set here: the text is still kept, and a custom text replaces the built-in one
  // without the store address being added.
  custom.shareApp();
  EXPECT_EQ(custom.lastSharedText(), "Play with me");
}

TEST(DesktopNativePluginTest, CountryComesFromTheFirstLocaleVariableSet) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* iso3;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG; a variable set to an empty text counts
  // as unset, so an empty LC_ALL leaves es_MX from LANG to give MEX. The country is the part after
  // the underscore, in either case, with encoding and modifier ignored: de_de.utf8@euro gives DEU.
  // A locale with no country, or an unknown one, gives USA.
  const Case cases[] = {
      {{{"LANG", "pt_BR.UTF-8"}}, "BRA"},
      {{{"LANG", "ja_JP"}}, "JPN"},
      {{{"LANG", "th_TH.UTF-8"}}, "THA"},
      {{{"LANG", "de_de.utf8@euro"}}, "DEU"},
      {{{"LANG", "ar_SA.UTF-8"}}, "SAU"},
      {{{"LC_MESSAGES", "vi_VN.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "VNM"},
      {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "vi_VN"}, {"LANG", "en_GB"}}, "KOR"},
      {{{"LC_ALL", ""}, {"LANG", "es_MX.UTF-8"}}, "MEX"},
      {{{"LANG", "C.UTF-8"}}, "USA"},
      {{{"LANG", "fr"}}, "USA"},
      {{{"LANG", "xx_ZZ"}}, "USA"},
      {{}, "USA"},
  };
  for (const Case& c : cases) {
    // The lookup returns null for a missing variable, as getenv does. The pointers it returns stay
    // valid because the case table outlives the plugin.
    DesktopNativePlugin plugin({"", "", nullptr, [&c](const char* name) -> const char* {
                                  auto it = c.env.find(name);
                                  return it == c.env.end() ? nullptr : it->second.c_str();
                                }});
    EXPECT_EQ(plugin.getISO3Country(), c.iso3) << ::testing::PrintToString(c.env);
  }
  // Every language of the game has its country in the table.
  for (const char* locale :
       {"en_US", "pt_PT", "ja_JP", "th_TH", "ru_RU", "ms_MY", "vi_VN", "ar_AE", "tr_TR", "fil_PH",
        "zh_CN", "de_DE", "id_ID", "es_ES", "fr_FR", "zh_TW", "ko_KR", "pt_BR", "es_MX"}) {
    const std::string iso3 = DesktopNativePlugin::ISO3ForLocale(locale);
    EXPECT_EQ(iso3.size(), 3u) << locale;
    // USA is also the fallback, so getting it for another locale means that the country is missing
    // from the table.
    EXPECT_TRUE(iso3 != "USA" || std::string(locale) == "en_US") << locale;
  }
}

// The real opener: a stand-in program records its arguments, which must arrive untouched, one
// per argument, however many shell characters they hold.
TEST(DesktopNativePluginTest, SystemOpenerPassesTheUrlAsAnArgumentVector) {
  // mkdtemp replaces the X characters in place, so it needs a writable string and gives each run
  // its own directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "bs-native-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  const std::filesystem::path program = dir / "opener";
  const std::filesystem::path out = dir / "args";
  // The script writes to a temporary name and renames it when done. The wait below looks only for
  // the final name, so it can't read a half-written list.
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                         << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '"
                         << out.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  // If a shell were to interpret this text, the touch command would create a file called pwned;
  // the checks below look for it in both likely directories.
  const std::string url = "https://example.com/?q=a;touch${IFS}pwned&b=$(id)`id`|x";
  DesktopNativePlugin plugin({"", "", DesktopNativePlugin::SystemOpener(program.string()), {}});
  plugin.openURL(url);

  // The opener runs detached; wait for its output without timing anything.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream file(out);
  std::vector<std::string> args;
  for (std::string line; std::getline(file, line);) args.push_back(line);
  EXPECT_THAT(args, ElementsAre(url));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
  std::filesystem::remove_all(dir);

  // A program that can't be started is reported as false to the caller, even though a started one
  // runs detached.
  EXPECT_FALSE(DesktopNativePlugin::SystemOpener(dir.string() + "/missing")({url}));
}

}  // namespace
}  // namespace bs
