#pragma once

#include <string>

#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PriceService.h"

namespace bs {

// Routines that ask and then wait in game time until the answer has come through the service's
// Pump (looked at once a frame):
//
//   Routine ShowPrice(Text* label) {
//     PriceAnswer answer;
//     co_await AwaitBitcoinUsd(*GetPriceService(), answer);
//     if (answer.HasPrice()) label->text = ...;
//   }
//
// `out` must outlive the wait, as a local of the awaiting routine does. When the routine's owner
// goes first, the routine never resumes and the answer is dropped when it comes.
Routine AwaitGet(HttpClient& client, std::string url, HttpResponse& out);
Routine AwaitBitcoinUsd(PriceService& prices, PriceAnswer& out);

}  // namespace bs
