#pragma once

#include <chrono>
#include <cstdio>

namespace bs {

// The progress bar on standard error: simulated time, runs done and the time left, redrawn at
// most a few times a second in one line.
class Progress {
 public:
  Progress(double totalSeconds, int runs, bool quiet)
      : totalSeconds_(totalSeconds), runs_(runs), quiet_(quiet) {}
  // `simulated` seconds of all runs together, `done` runs finished.
  void Show(double simulated, int done, bool force = false);
  // Ends the line.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  double totalSeconds_;
  int runs_;
  bool quiet_;
  bool drawn_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_{};
};

}  // namespace bs
