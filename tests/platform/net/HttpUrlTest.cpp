/*
 * Checks how a redirect's Location is resolved against the address that was asked, and which ones
 * are refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/HttpUrl.h"

namespace bs {
namespace {

TEST(HttpUrlTest, ARedirectLeadsWhereItsLocationSays) {
  const HttpUrl base = *ParseHttpUrl("https://prices.example:8443/v2/assets/markets?page=2");
  struct Case {
    const char* location;
    std::optional<std::string> to;
  };
  // A relative name replaces the last part of the path and drops the old query: "bitcoin" turns
  // /v2/assets/markets?page=2 into /v2/assets/bitcoin. "//" keeps only the scheme.
  const Case cases[] = {
      {"http://other.example/x", "http://other.example/x"},
      {"//mirror.example/y", "https://mirror.example/y"},
      {"/top?q=1", "https://prices.example:8443/top?q=1"},
      {"bitcoin", "https://prices.example:8443/v2/assets/bitcoin"},
      {"ftp://other.example/", std::nullopt},
      {"/a\nb", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    std::optional<HttpUrl> to = ResolveLocation(base, c.location);
    EXPECT_EQ(to ? std::optional(to->ToString()) : std::nullopt, c.to);
  }
}

}  // namespace
}  // namespace bs
