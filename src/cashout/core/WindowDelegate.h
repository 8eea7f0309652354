#pragma once

#include <functional>

namespace bs {

// Passed inside a window's arguments: tells whoever opened the window how it ended (true: the
// reward was taken; false: declined or failed). An empty callback is simply not called.
struct WindowDelegate {
  std::function<void(bool)> windowDelegate;

  void Invoke(bool outcome) const {
    if (windowDelegate) windowDelegate(outcome);
  }
};

}  // namespace bs
