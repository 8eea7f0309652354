#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bs {

// An absolute http or https address, split the way a request needs it.
struct HttpUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case
  int port = 0;        // as given, else the scheme's own
  std::string target;  // path and query, starting with '/'

  bool Secure() const { return scheme == "https"; }
  // scheme://host[:port]target, the port only when it is not the scheme's own.
  std::string ToString() const;
};

// The address, or nothing for anything else: another scheme, no host, a user name or password,
// an IPv6 literal, a port outside 1..65535, and spaces or control characters anywhere (they would
// change the request line). A fragment is dropped: it is never sent.
std::optional<HttpUrl> ParseHttpUrl(std::string_view text);

// Where a redirect's Location leads from `base`: an absolute address, "//host/path",
// "/path" on the same server, or a path relative to the base's folder.
std::optional<HttpUrl> ResolveLocation(const HttpUrl& base, std::string_view location);

}  // namespace bs
