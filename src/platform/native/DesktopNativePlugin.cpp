/*
 * Opens links through an external program, publishes the share text and derives a country code
 * from the locale. The store page takes the same path as other links: openURL checks the address,
 * turns a store link into a web one and hands it to the launcher as a single argument.
 * SystemOpener makes such a launcher, which finds the program and starts it in a process of its
 * own. Without a launcher, links are only logged.
 */
#include "platform/native/DesktopNativePlugin.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/engine/Log.h"

namespace bs {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::string_view kStoreWebPrefix = "https://play.google.com/store/apps/details?id=";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

struct CountryCodes {
  std::string_view alpha2;
  std::string_view alpha3;
};

// The countries of the game's languages first, then other large markets.
constexpr std::array<CountryCodes, 56> kCountries = {{
    {"US", "USA"}, {"GB", "GBR"}, {"PT", "PRT"}, {"JP", "JPN"}, {"TH", "THA"}, {"RU", "RUS"},
    {"MY", "MYS"}, {"VN", "VNM"}, {"SA", "SAU"}, {"AE", "ARE"}, {"EG", "EGY"}, {"TR", "TUR"},
    {"PH", "PHL"}, {"CN", "CHN"}, {"DE", "DEU"}, {"ID", "IDN"}, {"ES", "ESP"}, {"FR", "FRA"},
    {"TW", "TWN"}, {"KR", "KOR"}, {"BR", "BRA"}, {"MX", "MEX"}, {"CA", "CAN"}, {"AU", "AUS"},
    {"NZ", "NZL"}, {"IE", "IRL"}, {"IN", "IND"}, {"PK", "PAK"}, {"BD", "BGD"}, {"NG", "NGA"},
    {"ZA", "ZAF"}, {"IT", "ITA"}, {"NL", "NLD"}, {"BE", "BEL"}, {"CH", "CHE"}, {"AT", "AUT"},
    {"SE", "SWE"}, {"NO", "NOR"}, {"DK", "DNK"}, {"FI", "FIN"}, {"PL", "POL"}, {"UA", "UKR"},
    {"GR", "GRC"}, {"IL", "ISR"}, {"AR", "ARG"}, {"CO", "COL"}, {"CL", "CHL"}, {"PE", "PER"},
    {"HK", "HKG"}, {"SG", "SGP"}, {"MA", "MAR"}, {"DZ", "DZA"}, {"IQ", "IRQ"}, {"KW", "KWT"},
    {"QA", "QAT"}, {"CZ", "CZE"},
}};

// The first of the locale variables that is set, in the order that decides message languages.
std::string_view LocaleFrom(const DesktopNativePlugin::EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env ? env(name) : std::getenv(name);
    // A variable set to an empty string counts as unset: with LC_ALL="" and LANG="pt_BR.UTF-8",
    // LANG decides. The view points into the environment's own memory, so it has to be used before
    // that changes.
    if (value && *value) return value;
  }
  return {};
}

bool IsExecutable(const std::string& path) {
  struct stat info {};
  // A directory can pass the X_OK test too, hence the check for a regular file. stat follows
  // symbolic links, so a link to a program counts.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Returns the first match in PATH order, or an empty string. The default directories stand in only
// when PATH is unset; a PATH that is set but empty finds nothing. Empty entries, as in
// "/usr/bin::/bin", are skipped instead of meaning the current directory.
std::string FindInPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutable(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + program;
    if (IsExecutable(candidate)) return candidate;
  }
  return {};
}

}  // namespace

DesktopNativePlugin::DesktopNativePlugin(Options options) : options_(std::move(options)) {
  if (options_.shareText.empty()) {
    // The store address goes through DesktopUrl so that a market link is shared as a web page.
    options_.shareText =
        "Swipe banknotes and stack up millions in Billstack! " + DesktopUrl(options_.storeUrl);
  }
}

bool DesktopNativePlugin::IsSafeUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  std::size_t rest = 0;
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (StartsWithNoCase(url, scheme)) rest = scheme.size();
  }
  if (rest == 0 || rest == url.size()) return false;
  for (char c : url) {
    // Bytes above 127 fail whether char is signed or not: they are either negative, so below the
    // space, or greater than '~'.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

std::string DesktopNativePlugin::DesktopUrl(std::string_view url) {
  // Everything after the prefix is kept, further parameters included. Other addresses, market
  // links of a different form among them, come back unchanged.
  if (StartsWithNoCase(url, kMarketPrefix)) {
    return std::string(kStoreWebPrefix) + std::string(url.substr(kMarketPrefix.size()));
  }
  return std::string(url);
}

void DesktopNativePlugin::openURL(std::string_view url) {
  if (!IsSafeUrl(url)) {
    Log::Warning("Native: not opening a link that is not a web or store address");
    return;
  }
  const std::string target = DesktopUrl(url);
  if (!options_.launcher) {
    Log::Info("Native: would open " + target);
    return;
  }
  // An accepted link starts with its scheme, so the opener cannot take it for a command-line
  // option.
  if (!options_.launcher({target})) Log::Warning("Native: the system opener did not start");
}

void DesktopNativePlugin::navigateToMarket() { openURL(options_.storeUrl); }

void DesktopNativePlugin::shareApp() {
  // Stored before the hook runs, so lastSharedText already gives the new text inside it.
  lastShared_ = options_.shareText;
  Log::Info("Native: share text: " + lastShared_);
  if (shareHook_) shareHook_(lastShared_);
}

std::string DesktopNativePlugin::getISO3Country() {
  return ISO3ForLocale(LocaleFrom(options_.env));
}

std::string DesktopNativePlugin::ISO3ForLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t underscore = locale.find('_');
  if (underscore != std::string_view::npos) {
    const std::string_view territory = locale.substr(underscore + 1);
    if (territory.size() == 2) {
      std::string upper;
      for (char c : territory)
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
      for (const CountryCodes& country : kCountries) {
        if (country.alpha2 == upper) return std::string(country.alpha3);
      }
    }
  }
  return "USA";
}

DesktopNativePlugin::Launcher DesktopNativePlugin::SystemOpener(std::string program) {
  // True means that the second fork worked, not that the program ran: a failed exec ends the
  // opener with 127, which nobody reads.
  return [program = std::move(program)](const std::vector<std::string>& args) {
    const std::string path = FindInPath(program);
    if (path.empty()) return false;
    // Everything the child needs is built before fork: between fork and exec only
    // async-signal-safe calls are made.
    std::vector<std::string> argvStrings;
    argvStrings.push_back(path);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // Holds pointers into argvStrings, which must not change from here on. execv needs the null at
    // the end.
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Fork twice: the middle process exits at once and is reaped here, the opener is adopted by
    // init, so nothing waits on it and no zombie is left behind.
    const pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
      // The middle process reports through its exit code whether this fork worked: 0 if it did, 1
      // if not.
      const pid_t opener = ::fork();
      if (opener == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again so that the middle process is
    // still reaped.
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
}

}  // namespace bs
