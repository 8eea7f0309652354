// Property texts read into a map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/SdkUtils.h"

namespace bs {
namespace {

using Props = std::map<std::string, std::string>;

TEST(CloudSdkUtilsTest, PropsStringToDict) {
  struct Case {
    const char* name;
    std::string text;
    Props props;
  };
  const Case cases[] = {
      // A key set to 1, a value without a key, a second key with nothing after '=', the first
      // key set again.
      {"documented four lines", "a=1\n=orphan\nb=\na=3", {{"a", "1"}, {"b", ""}}},
      {"empty", "", {}},
      {"no equals sign", "just text\nmore", {}},
      {"value holds '='", "url=https://x/?a=b\n", {{"url", "https://x/?a=b"}}},
      {"blank lines and trailing feed", "\n\nk=v\n\n", {{"k", "v"}}},
      {"spaces and carriage returns stay", " k = v \r\n", {{" k ", " v \r"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdkUtils::PropsStringToDict(c.text), c.props) << c.name;
  }
}

}  // namespace
}  // namespace bs
