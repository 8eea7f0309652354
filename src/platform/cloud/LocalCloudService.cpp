/*
 * Answers cloud calls from memory and two files in the data directory. Remote values pass through
 * stages: SetDefaults fills defaults_, Fetch fills fetched_, Activate moves that into active_, and
 * the getters look in active_ before defaults_. LogEvent records in memory before it tries the
 * disk, so a write failure loses only the file copy. Completion callbacks run inside the call that
 * takes them, so the caller's state must be ready beforehand.
 */
#include "platform/cloud/LocalCloudService.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <cmath>
#include <optional>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"
#include "platform/store/DataDirectory.h"

namespace bs {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Keeps the stored type, so a whole-number default stays an integer, which GetLong's fallback
// checks for.
nlohmann::json ToJson(const RemoteValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

OrderedJson ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return OrderedJson(v); }, value);
}

// Draws 32 hex digits. The token is kept in memory only, so a new service object makes a new one.
std::string MakeToken() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 32; ++i) token.push_back(kHex[digit(device)]);
  return token;
}

// Rounds to the nearest millisecond: 1.2346 s gives 1235.
int64_t Millis(double unixSeconds) { return std::llround(unixSeconds * 1000.0); }

}  // namespace

LocalCloudService::LocalCloudService(Options options) : options_(std::move(options)) {}

double LocalCloudService::Now() const {
  if (options_.unixNow) return options_.unixNow();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void LocalCloudService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (done)
    done(options_.available ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

std::string LocalCloudService::EventLine(const AnalyticsEvent& event) {
  OrderedJson parameters = OrderedJson::object();
  for (const AnalyticsParameter& parameter : event.parameters) {
    // A repeated parameter name keeps its first position but takes the last value.
    parameters[parameter.name] = ToJson(parameter.value);
  }
  // Each inner pair begins with a string, which makes the JSON library build an object instead of
  // an array.
  OrderedJson line = {{"time", static_cast<double>(Millis(event.time)) / 1000.0},
                      {"name", event.name},
                      {"parameters", std::move(parameters)}};
  // Indent -1 puts everything on one line, and line breaks inside strings are escaped, so one
  // event stays one line. The replace handler substitutes invalid UTF-8, which would otherwise
  // throw.
  return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void LocalCloudService::LogEvent(std::string_view name,
                                 std::vector<AnalyticsParameter> parameters) {
  // With collection off the event is dropped entirely, from memory as well as from the file.
  if (!collectionEnabled_) return;
  events_.push_back({Now(), std::string(name), std::move(parameters)});
  if (options_.dataDir.empty()) return;
  std::string error;
  const std::filesystem::path file = options_.dataDir / kAnalyticsFile;
  bool written = DataDirectory::Create(options_.dataDir, error);
  // Never through a link planted in the file's place; the file is the player's alone (0600).
  const int fd = written ? DataDirectory::OpenForAppend(file, error) : -1;
  if (fd >= 0) {
    // The event is read back from events_ because its parameters were moved there.
    const std::string line = EventLine(events_.back()) + '\n';
    // A write may take only part of the line: if 60 of 100 bytes went out, the next round starts
    // at byte 60 with 40 left.
    for (size_t done = 0; written && done < line.size();) {
      const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
      // A signal can interrupt the call before anything is written; that is a retry, not a
      // failure.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? std::strerror(errno) : "nothing written";
        written = false;
      } else {
        done += static_cast<size_t>(n);
      }
    }
    ::close(fd);
  } else {
    written = false;
  }
  // Warns once per service object; later events still try the file.
  if (!written && !writeFailureReported_) {
    writeFailureReported_ = true;
    Log::Warning("Cloud: cannot append to " + file.string() + " (" + error +
                 "); events are kept in memory only");
  }
}

void LocalCloudService::SetDefaults(std::map<std::string, RemoteValue> defaults,
                                    CloudTaskCallback done) {
  // Merges into the earlier defaults: a repeated key is replaced, the others stay.
  for (const auto& [key, value] : defaults) defaults_[key] = ToJson(value);
  if (done) done(CloudTask{});
}

// The cache age is ignored, so each call reads the file anew. No data directory or no file counts
// as a success without values, and the next Activate then puts the defaults back in force.
void LocalCloudService::Fetch(std::int64_t /*cacheExpirationSeconds*/, CloudTaskCallback done) {
  fetched_.clear();
  const auto fail = [&](const std::string& reason) {
    Log::Warning("Cloud: remote configuration not used, " + reason);
    fetchInfo_.lastFetchStatus = LastFetchStatus::Failure;
    fetchInfo_.lastFetchFailureReason = FetchFailureReason::Error;
    if (done) done(CloudTask{CloudTask::State::Faulted, {reason}, {}});
  };
  const std::filesystem::path path =
      options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / kRemoteConfigFile;
  std::error_code error;
  if (!path.empty() && std::filesystem::exists(path, error)) {
    std::string why;
    const std::optional<std::string> text = ReadFileText(path, kMaxInputFileBytes, why);
    if (!text) return fail(why);
    // The false turns parse exceptions off; broken text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      return fail(path.string() + " is not a JSON object");
    }
    for (const auto& [key, value] : json.items()) {
      // One unsuitable entry costs only itself. Strings and booleans are skipped, so fetched_
      // holds numbers only.
      if (value.is_number()) {
        fetched_[key] = value;
      } else {
        Log::Warning("Cloud: remote value \"" + key + "\" is not a number; keeping its default");
      }
    }
  }
  fetchedPending_ = true;
  fetchInfo_.lastFetchStatus = LastFetchStatus::Success;
  fetchInfo_.lastFetchFailureReason = FetchFailureReason::Invalid;
  fetchInfo_.fetchTime = Millis(Now());
  if (done) done(CloudTask{});
}

void LocalCloudService::Activate(CloudTaskCallback done) {
  const bool activated = fetchedPending_;
  if (activated) {
    // Replaces the active set instead of merging: a key absent from the latest fetch falls back to
    // its default. A second Activate without a new Fetch changes nothing and answers "false".
    active_ = std::move(fetched_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    fetched_.clear();
    fetchedPending_ = false;
  }
  if (done) done(CloudTask{CloudTask::State::Completed, {}, activated ? "true" : "false"});
}

// Active values need no type check because Fetch let only numbers in, whereas a default may be a
// string or a boolean. The pointer refers into one of the maps, so use it before they change.
const nlohmann::json* LocalCloudService::NumberFor(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end() && it->second.is_number()) {
    return &it->second;
  }
  return nullptr;
}

std::int64_t LocalCloudService::GetLong(std::string_view key) const {
  const nlohmann::json* value = NumberFor(key);
  if (!value) return 0;
  if (value->is_number_integer()) return value->get<std::int64_t>();
  const double number = value->get<double>();
  // 5.0 passes and becomes 5; 2.5 does not. The 9.0e18 bound lies below the 64-bit limit of about
  // 9.22e18, so the cast cannot overflow.
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e18) {
    return static_cast<std::int64_t>(number);
  }
  // A fractional remote value for a whole-number key: the default stays in force.
  Log::Warning("Cloud: remote value \"" + std::string(key) + "\" is not a whole number");
  if (auto it = defaults_.find(key); it != defaults_.end() && it->second.is_number_integer()) {
    return it->second.get<std::int64_t>();
  }
  return 0;
}

// Whole numbers are converted; a key without a numeric value reads as 0.0.
double LocalCloudService::GetDouble(std::string_view key) const {
  const nlohmann::json* value = NumberFor(key);
  return value ? value->get<double>() : 0.0;
}

void LocalCloudService::RequestToken(CloudTaskCallback done) {
  // Made on the first request; later requests answer with the same token.
  if (token_.empty()) token_ = MakeToken();
  if (done) done(CloudTask{CloudTask::State::Completed, {}, token_});
}

void LocalCloudService::SetTokenReceived(std::function<void(const std::string&)> handler) {
  tokenReceived_ = std::move(handler);
  // A subscriber learns the token the device already holds.
  if (tokenReceived_ && !token_.empty()) tokenReceived_(token_);
}

void LocalCloudService::SetMessageReceived(std::function<void(const PushMessage&)> handler) {
  // Replaces any earlier subscriber; an empty handler ends the subscription.
  messageReceived_ = std::move(handler);
}

void LocalCloudService::RequestPermission(CloudTaskCallback done) {
  // The desktop shows notifications without asking.
  if (done) done(CloudTask{});
}

void LocalCloudService::DeliverMessage(const PushMessage& message) {
  // Without a subscriber the message is dropped, not queued.
  if (messageReceived_) messageReceived_(message);
}

}  // namespace bs
