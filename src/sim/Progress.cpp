/*
 * Draws a one-line bar on stderr, each Show overwriting the last through a carriage return until
 * Finish ends the line.
 */
#include "sim/Progress.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bs {
namespace {

std::string Hms(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

}  // namespace

void Progress::Show(double simulated, int done, bool force) {
  if (quiet_) return;
  const Clock::time_point now = Clock::now();
  // The first draw and forced ones skip the 200 ms limit, so the final state is shown.
  if (!force && drawn_ && now - last_ < std::chrono::milliseconds(200)) return;
  last_ = now;
  drawn_ = true;
  const double all = totalSeconds_ * runs_;
  // Clamping keeps both string lengths below from going negative.
  const double share = all > 0 ? std::clamp(simulated / all, 0.0, 1.0) : 1.0;
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(share * kWidth);
  const double wall = std::chrono::duration<double>(now - start_).count();
  // Assumes a steady pace: a quarter done after 60 s gives 60 / 0.25 - 60 = 180 s left.
  std::string eta = share > 0 ? Hms(wall / share - wall) : std::string("?");
  std::fprintf(stderr, "\r[%s%s] %s of %s simulated, runs %d/%d, ETA %s ",
               std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(),
               Hms(simulated / std::max(runs_, 1)).c_str(), Hms(totalSeconds_).c_str(), done, runs_,
               eta.c_str());
  std::fflush(stderr);
}

void Progress::Finish() {
  if (quiet_ || !drawn_) return;
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace bs
