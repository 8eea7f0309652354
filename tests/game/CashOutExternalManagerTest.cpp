/*
 * Checks that CashOutExternalManager passes its calls on to the functions set in its static
 * `routes`, and that it drops a call when the route is empty. A table describes each call: how to
 * make it, how to install a route that records it, and the texts expected with and without that
 * route. The single test walks through the table and runs every entry twice, first with its route
 * and then with none. As the routes are shared by the whole process, they are emptied before and
 * after each use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/CashOutExternalManager.h"

namespace bs::gametest {
namespace {

// Every call of the game's door into the reward layer, made once with fixed arguments; the text
// is what the route heard, or the result the caller got.
struct Call {
  const char* name;
  // Makes the call and turns what the caller gets back into text: the return value, or the names
  // of the callbacks in the order they ran. Calls without a result give an empty string.
  std::function<std::string(CashOutExternalManager&)> make;
  // The installed route keeps a reference to the vector passed in, so the routes must be emptied
  // before that vector goes away.
  std::function<void(CashOutRoutes&, std::vector<std::string>&)> install;
  std::string heard;     // what the installed route received
  std::string answered;  // result with the route installed
  std::string dropped;   // result with no route
};

// std::to_string writes six decimals, so 12.5 becomes "12.500000". Expected and recorded numbers
// both go through here and therefore match as text.
std::string Text(double v) { return std::to_string(v); }

std::vector<Call> Calls() {
  using C = CashOutExternalManager;
  // An empty std::function would throw when called, so a callback that arrives empty is skipped.
  const auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  return {
      {"OpenReceiveView",
       [](C& m) {
         // The callbacks write into this local by reference and it is returned right after the
         // call, so the routes below have to answer before they return.
         std::string got;
         m.OpenReceiveView(
             "PayPal", "SwipePP", [&] { got += "success"; }, [&] { got += "fail"; });
         return got;
       },
       [run](CashOutRoutes& r, std::vector<std::string>& heard) {
         // `run` is captured by value because it is a local of Calls(), which has long returned
         // when the route is used. `heard` belongs to the test and is captured by reference, so
         // that the test sees the entries.
         r.OpenReceiveView = [&, run](std::string_view c, std::string_view e, auto ok, auto no) {
           heard.push_back(std::string(c) + " " + std::string(e));
           run(ok);
           run(no);
         };
       },
       "PayPal SwipePP", "successfail", ""},
      {"ShowRewardAd",
       [](C& m) {
         std::string got;
         m.ShowRewardAd(
             "Wheel", "Spin", [&] { got += "success"; }, [&] { got += "skip"; },
             [&] { got += "noAd"; });
         return got;
       },
       [run](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.ShowRewardAd = [&, run](std::string_view s, std::string_view p, auto ok, auto skip,
                                   auto noAd) {
           heard.push_back(std::string(s) + " " + std::string(p));
           // Called in the reverse of the parameter order. The result "noAdskipsuccess" then shows
           // that each callback arrived in its own place; two swapped ones would change the text.
           run(noAd);
           run(skip);
           run(ok);
         };
       },
       "Wheel Spin", "noAdskipsuccess", ""},
      {"AddDayMissionProgress",
       [](C& m) {
         m.AddDayMissionProgress(2);
         return std::string();
       },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.AddDayMissionProgress = [&](int i) { heard.push_back(std::to_string(i)); };
       },
       "2", "", ""},
      {"GetDayMissionTodayIndex", [](C& m) { return std::to_string(m.GetDayMissionTodayIndex()); },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.GetDayMissionTodayIndex = [&] {
           // There are no arguments to record, so a fixed word proves that the route was reached.
           heard.push_back("asked");
           return 2;
         };
       },
       "asked", "2", "0"},
      {"OpenSmallRewards",
       [](C& m) {
         m.OpenSmallRewards("Amazon", "FixAM", {10, -20, 0});
         return std::string();
       },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.OpenSmallRewards = [&](std::string_view c, std::string_view e, Vec3 at) {
           heard.push_back(std::string(c) + " " + std::string(e) + " " + Text(at.x) + " " +
                           Text(at.y));
         };
       },
       "Amazon FixAM " + Text(10) + " " + Text(-20), "", ""},
      {"OpenPlugView",
       [](C& m) {
         m.OpenPlugView();
         return std::string();
       },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.OpenPlugView = [&] { heard.push_back("opened"); };
       },
       "opened", "", ""},
      {"GetCashAmount", [](C& m) { return Text(m.GetCashAmount("PayPal")); },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.GetCashAmount = [&](std::string_view c) {
           heard.push_back(std::string(c));
           return 12.5;
         };
       },
       "PayPal", Text(12.5), Text(0)},
      {"CollectCash",
       [](C& m) {
         m.CollectCash("Amazon", 3.25);
         return std::string();
       },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.CollectCash = [&](std::string_view c, double v) {
           heard.push_back(std::string(c) + " " + Text(v));
         };
       },
       "Amazon " + Text(3.25), "", ""},
      {"SubCash", [](C& m) { return std::string(m.SubCash("PayPal", 100) ? "true" : "false"); },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         r.SubCash = [&](std::string_view c, double v) {
           heard.push_back(std::string(c) + " " + Text(v));
           // Differs from the false of a dropped call, so the test can tell the route's answer
           // from the neutral one. The other routes with a result do the same, for example 2
           // against 0.
           return true;
         };
       },
       "PayPal " + Text(100), "true", "false"},
      {"ShowCashText", [](C& m) { return m.ShowCashText(1.5, 2, 1); },
       [](CashOutRoutes& r, std::vector<std::string>& heard) {
         // The three numbers 1.5, 2 and 1 all differ, so arguments passed on in the wrong order
         // would change the recorded text.
         r.ShowCashText = [&](double cash, int decimals, int type) {
           heard.push_back(Text(cash) + " " + std::to_string(decimals) + " " +
                           std::to_string(type));
           return std::string("1.50");
         };
       },
       Text(1.5) + " 2 1", "1.50", "0"},
  };
}

// Each call reaches its own route with its arguments, and its answer comes back; with no route it
// is reported by name, its callbacks never run and it returns the neutral value.
TEST(CashOutExternalManagerTest, ForwardsEveryCallAlongItsRouteOrDropsIt) {
  CashOutExternalManager door;
  for (const Call& c : Calls()) {
    SCOPED_TRACE(c.name);
    // A new log for each entry, so the warnings counted below belong to this call alone.
    WarningLog log;
    std::vector<std::string> heard;
    // Starts from empty routes and installs just one. A call forwarded to the wrong route would
    // find it empty and miss both its answer and its record.
    CashOutExternalManager::routes = {};
    c.install(CashOutExternalManager::routes, heard);
    EXPECT_EQ(c.make(door), c.answered);
    // The list must hold exactly one entry, so a call forwarded twice fails too.
    EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    EXPECT_TRUE(log.lines.empty());

    // With the route gone the same call is made again. This also removes the function that refers
    // to `heard` before the vector is destroyed at the end of the pass.
    CashOutExternalManager::routes = {};
    EXPECT_EQ(c.make(door), c.dropped);
    // Stops the test when the count is wrong, because the checks below read the first line.
    // Nothing was logged while the route was there, so this one line comes from the dropped call.
    ASSERT_EQ(log.lines.size(), 1u);
    // The opening bracket ends the name, so a longer name that merely begins the same way would
    // not match.
    EXPECT_NE(log.lines[0].find(std::string(c.name) + "("), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("dropped"), std::string::npos) << log.lines[0];
  }
  CashOutExternalManager::routes = {};
}

}  // namespace
}  // namespace bs::gametest
