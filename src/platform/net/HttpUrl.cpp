/*
 * Splits http and https addresses into the parts a request needs, puts them back together, and
 * resolves redirect targets. ResolveLocation builds an absolute text from the base and the
 * location and hands it to ParseHttpUrl, so a redirect meets the same checks as an address given
 * directly. Failure at any step is an empty optional.
 */
#include "platform/net/HttpUrl.h"

#include <cctype>
#include <charconv>

namespace bs {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// "name:" before any '/', '?' or '#': an address of its own, whichever scheme it names.
bool HasScheme(std::string_view text) {
  const size_t colon = text.find(':');
  // Without a '/', '?' or '#' find_first_of gives npos, which no colon position exceeds. In
  // "a/b:c" the colon at 3 lies after the slash at 1, so the text is a path.
  if (colon == 0 || colon == std::string_view::npos || colon > text.find_first_of("/?#"))
    return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    if (!std::isalpha(static_cast<unsigned char>(c)) &&
        (i == 0 ||
         !(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')))
      return false;
  }
  return true;
}

int DefaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

std::string Origin(const HttpUrl& url) {
  std::string origin = url.scheme + "://" + url.host;
  if (url.port != DefaultPort(url.scheme)) origin += ":" + std::to_string(url.port);
  return origin;
}

}  // namespace

std::string HttpUrl::ToString() const { return Origin(*this) + target; }

std::optional<HttpUrl> ParseHttpUrl(std::string_view text) {
  // The cast matters where char is signed: bytes above 0x7F would be negative and count as control
  // characters.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
  HttpUrl url;
  if (StartsWithNoCase(text, "https://")) {
    url.scheme = "https";
  } else if (StartsWithNoCase(text, "http://")) {
    url.scheme = "http";
  } else {
    return std::nullopt;
  }
  // The 3 is the length of "://".
  text.remove_prefix(url.scheme.size() + 3);
  if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);

  const size_t end = text.find_first_of("/?");
  std::string_view authority = text.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end);

  std::string_view host = authority;
  url.port = DefaultPort(url.scheme);
  // The first colon ends the host, so "user:pw@h" fails on the port "pw@h" and "[::1]" on ":1]"; a
  // lone "user@h" fails at IsHostChar.
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    int value = 0;
    auto [last, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so "80x" is caught by `last`
    // falling short of the end.
    if (port.empty() || ec != std::errc() || last != port.data() + port.size() || value < 1 ||
        value > 65535)
      return std::nullopt;
    url.port = value;
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    if (!IsHostChar(c)) return std::nullopt;
    url.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  url.target = rest.starts_with('/') ? std::string(rest) : "/" + std::string(rest);
  return url;
}

std::optional<HttpUrl> ResolveLocation(const HttpUrl& base, std::string_view location) {
  if (HasScheme(location)) return ParseHttpUrl(location);
  if (location.starts_with("//")) return ParseHttpUrl(base.scheme + ":" + std::string(location));
  if (location.starts_with('/')) return ParseHttpUrl(Origin(base) + std::string(location));
  std::string_view path = std::string_view(base.target).substr(0, base.target.find('?'));
  // The query went first, so a slash inside it cannot pass for a folder: base "/a/b?x=/c" with
  // location "d" gives "/a/d".
  path = path.substr(0, path.rfind('/') + 1);
  return ParseHttpUrl(Origin(base) + std::string(path) + std::string(location));
}

}  // namespace bs
