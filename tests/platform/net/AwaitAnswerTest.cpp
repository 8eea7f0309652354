/*
 * Checks that a coroutine can wait for a price or a web answer and continue inside the world's
 * frames. The small routines below suspend on an awaiter, then write what they received to a
 * journal. PumpedWorld pumps the service from the scheduler in every frame, so a Step is what
 * delivers an answer and resumes the routine. Starting a routine ties it to the life of a node,
 * and an answer that arrives after that life has ended is dropped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"
#include "platform/net/AwaitAnswer.h"
#include "platform/net/HttpPriceService.h"
#include "platform/net/HttplibClient.h"
#include "platform/net/LocalPriceService.h"
#include "platform/net/NetTestSupport.h"

namespace bs {
namespace {

using Journal = std::vector<std::string>;

// The answer lives in the coroutine's own frame, so it is still there to be filled while the
// routine is suspended. The service and the journal are held by reference and must outlive the
// routine.
Routine ShowPrice(PriceService& prices, Journal& journal) {
  journal.push_back("asked");
  PriceAnswer answer;
  co_await AwaitBitcoinUsd(prices, answer);
  journal.push_back(answer.HasPrice() ? "price" : "none");
}

Routine ShowReason(PriceService& prices, Journal& journal) {
  PriceAnswer answer;
  co_await AwaitBitcoinUsd(prices, answer);
  journal.push_back(answer.outcome == PriceAnswer::Outcome::Unreachable ? "unreachable" : "other");
  journal.push_back(answer.error);
}

// The address is taken by value: callers pass a temporary, and a reference to it would dangle once
// the routine is suspended.
Routine ShowPage(HttpClient& client, std::string url, Journal& journal) {
  HttpResponse response;
  co_await AwaitGet(client, std::move(url), response);
  journal.push_back(response.Ok() ? response.body : response.error);
}

// A world whose frames pump a service first, as the game's frames do.
struct PumpedWorld {
  template <class Service>
  explicit PumpedWorld(Service& service) {
    // The subscription lasts as long as pumps. The service is held by reference, so each test
    // declares it before the world.
    world.scheduler().OnUpdate(pumps.Ref(), [&service](double) { service.Pump(); });
  }
  World world;
  Lifetime pumps;
};

TEST(AwaitAnswerTest, TheRoutineGoesOnInTheFrameThatDeliversTheAnswer) {
  LocalPriceService prices(3);
  PumpedWorld game(prices);
  Node* owner = game.world.CreateNode("Owner");
  Journal journal;
  game.world.scheduler().StartRoutine(owner->Life(), ShowPrice(prices, journal));
  // StartRoutine runs the body at once up to its first wait, so this entry is there before any
  // frame.
  EXPECT_EQ(journal, Journal{"asked"});
  game.world.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"asked", "price"}));
}

TEST(AwaitAnswerTest, AnAnswerForAGoneOwnerIsDropped) {
  LocalPriceService prices(3);
  PumpedWorld game(prices);
  Node* owner = game.world.CreateNode("Owner");
  Journal journal;
  game.world.scheduler().StartRoutine(owner->Life(), ShowPrice(prices, journal));
  owner->Destroy();
  // Ends the owner's life without stepping a frame, so the answer can't be delivered first.
  game.world.FlushDestroys();
  for (int frame = 0; frame < 3; ++frame) game.world.Step(1.0 / 60);
  EXPECT_EQ(journal, Journal{"asked"});
}

TEST(AwaitAnswerTest, AGetWaitsFrameByFrameForTheWorker) {
  LocalServer server;
  server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello", "text/plain");
  });
  server.Start();
  HttplibClient client({});
  PumpedWorld game(client);
  Node* owner = game.world.CreateNode("Owner");
  Journal journal;
  game.world.scheduler().StartRoutine(owner->Life(),
                                      ShowPage(client, server.Url("/hello"), journal));
  // The reply comes from a worker thread, so the number of frames it takes is not fixed; frames
  // are stepped until the journal has an entry.
  EXPECT_TRUE(
      PumpUntil([&game] { game.world.Step(1.0 / 60); }, [&journal] { return !journal.empty(); }));
  EXPECT_EQ(journal, Journal{"hello"});
}

// An answer that carries its reason in a text (a refused connection) reaches the routine whole,
// and the routine ends cleanly with it.
TEST(AwaitAnswerTest, AnUnreachableServicesAnswerKeepsItsReason) {
  RefusingPort refusing;
  HttpPriceService prices(std::make_unique<HttplibClient>(HttplibClient::Options{}),
                          *HttpPriceService::RequestUrlFor(refusing.Url()));
  PumpedWorld game(prices);
  Node* owner = game.world.CreateNode("Owner");
  Journal journal;
  game.world.scheduler().StartRoutine(owner->Life(), ShowReason(prices, journal));
  EXPECT_TRUE(
      PumpUntil([&game] { game.world.Step(1.0 / 60); }, [&journal] { return !journal.empty(); }));
  // Both entries are written without a wait between them, so once the journal is not empty it
  // holds the two that are read next.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0], "unreachable");
  EXPECT_FALSE(journal[1].empty());
}

}  // namespace
}  // namespace bs
