/*
 * Runs several simulations as child processes, each a fresh copy of this executable with its own
 * seed and output folder. Start gives a child a pipe as its stdout, Drain turns what arrives there
 * into progress, and the closing of the pipe tells RunMany to reap the child and start the next.
 * Once the loop ends, the figures the children left on disk are merged into a table, a summary and
 * a plot.
 */
#include "sim/MultiRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/Progress.h"
#include "sim/Report.h"
#include "sim/SimRun.h"

namespace bs {
namespace {

// The parent's view of one run. An `out` of 0 or more means the pipe is still open; Drain sets it
// back to -1 at the end, which is RunMany's cue to call Reap.
struct Child {
  int index = 0;
  pid_t pid = -1;
  int out = -1;  // its stdout, where the progress lines arrive
  // The start of a line whose newline has not arrived yet, since a read can stop mid-line.
  std::string pending;
  double simulated = 0;
  int exitCode = -1;
};

// Used both for the child's --out and for reading its figures back; the plot script in RunMany
// spells the same run-K pattern itself, so the two must change together.
std::filesystem::path RunDir(const SimOptions& o, int k) {
  return o.out / ("run-" + std::to_string(k));
}

// On failure it returns false with `error` set and leaves pid and out at -1, so there is nothing
// to close or reap.
bool Start(const SimOptions& o, Child& child, std::string& error) {
  SimOptions one = o;
  one.seed = o.seed + static_cast<std::uint64_t>(child.index);
  std::vector<std::string> args = RunArguments(one);
  args.insert(args.begin(), "billstack-sim");
  for (const char* a : {"--out", "", "--quiet", "--progress-lines"}) args.push_back(a);
  // Fills the empty string appended after "--out": with four strings just added, size - 3 is the
  // second of them.
  args[args.size() - 3] = RunDir(o, child.index).string();
  int fds[2];
  if (pipe(fds) != 0) {
    error = "cannot make a pipe";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    error = "cannot start a run";
    return false;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // execv needs a null-terminated array of pointers; these point into `args`, which therefore
    // must not change before the call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and 127 becomes the run's exit code.
    _exit(127);
  }
  // The parent has to drop its write end, or the pipe would not report end of file when the child
  // exits.
  close(fds[1]);
  child.pid = pid;
  child.out = fds[0];
  return true;
}

// Reads what a child printed; "progress SECONDS" lines move its share of the bar.
void Drain(Child& child) {
  char buffer[4096];
  const ssize_t n = read(child.out, buffer, sizeof buffer);
  // End of file and a read error are treated alike: the pipe is closed and the run counts as over.
  if (n <= 0) {
    close(child.out);
    child.out = -1;
    return;
  }
  child.pending.append(buffer, static_cast<size_t>(n));
  size_t end;
  while ((end = child.pending.find('\n')) != std::string::npos) {
    const std::string line = child.pending.substr(0, end);
    child.pending.erase(0, end + 1);
    if (line.starts_with("progress ")) {
      double s = 0;
      // Parsing starts after the 9 characters of "progress ", so "progress 120.5" gives 120.5. The
      // value is a running total and replaces the old one.
      std::from_chars(line.data() + 9, line.data() + line.size(), s);
      child.simulated = s;
    }
  }
}

// Blocks until the child has exited, retrying when a signal interrupts the wait. A child killed by
// a signal has no exit status and is reported as kSimBotFailed.
int Reap(Child& child) {
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSimBotFailed;
}

// Reads name, tab, number lines in file order. Lines without a tab are skipped, and a file that
// cannot be opened gives an empty list, so a failed run simply adds no figures.
std::vector<std::pair<std::string, double>> ReadFigures(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, double>> figures;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    figures.push_back({line.substr(0, tab), std::strtod(line.c_str() + tab + 1, nullptr)});
  }
  return figures;
}

// The value at share q of the sorted values, interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  const double at = q * static_cast<double>(sorted.size() - 1);
  // For 10, 20, 40, 80 and q = 0.25, `at` is 0.75, so the result is 10 + (20 - 10) * 0.75 = 17.5.
  // Capping `hi` keeps q = 1 and a single value inside the vector.
  const size_t lo = static_cast<size_t>(std::floor(at));
  const size_t hi = std::min(lo + 1, sorted.size() - 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

std::string Short(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

}  // namespace

int RunMany(const SimOptions& o) {
  std::error_code ec;
  std::filesystem::create_directories(o.out / "plots", ec);
  if (ec) {
    std::fprintf(stderr, "billstack-sim: cannot make %s: %s\n", o.out.c_str(),
                 ec.message().c_str());
    return kSimStartFailed;
  }
  // hardware_concurrency may return 0 when the count is unknown; at least one run must be allowed
  // or nothing would start.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int parallel = std::min(o.runs, cores);
  Progress progress(o.hours * 3600, o.runs, o.quiet);
  // Sized once and not resized, because `running` holds pointers to its elements.
  std::vector<Child> children(o.runs);
  for (int k = 0; k < o.runs; ++k) children[k].index = k;
  int next = 0, done = 0, worst = kSimOk;
  std::vector<Child*> running;
  // Fills the free slots. A run that fails to start takes no slot but counts as done, so the loop
  // moves on to the next seed.
  auto startMore = [&]() {
    while (static_cast<int>(running.size()) < parallel && next < o.runs) {
      Child& c = children[next++];
      std::string error;
      if (!Start(o, c, error)) {
        std::fprintf(stderr, "billstack-sim: %s\n", error.c_str());
        c.exitCode = kSimStartFailed;
        worst = std::max(worst, c.exitCode);
        ++done;
        continue;
      }
      running.push_back(&c);
    }
  };
  startMore();
  while (!running.empty()) {
    // Rebuilt on each pass in the order of `running`, so that fds[i] belongs to running[i];
    // finished runs are erased only after the draining. The 250 ms timeout keeps the bar moving
    // while the children are silent.
    std::vector<pollfd> fds;
    for (Child* c : running) fds.push_back({c->out, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 250) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Drain(*running[i]);
    for (auto it = running.begin(); it != running.end();) {
      Child& c = **it;
      if (c.out >= 0) {
        ++it;
        continue;
      }
      c.exitCode = Reap(c);
      // A finished run counts with its full time whatever its exit code, so the bar can reach the
      // end.
      c.simulated = o.hours * 3600;
      worst = std::max(worst, c.exitCode);
      ++done;
      it = running.erase(it);
    }
    startMore();
    double simulated = 0;
    for (const Child& c : children) simulated += c.simulated;
    progress.Show(simulated, done);
  }
  double simulated = 0;
  for (const Child& c : children) simulated += c.simulated;
  progress.Show(simulated, done, true);
  progress.Finish();

  // The figures of every run, and their median and spread.
  std::vector<std::string> names;
  // The map sorts by name, so `names` separately keeps the order in which figures first appear,
  // for the columns and rows below.
  std::map<std::string, std::vector<double>> values;
  std::string table = "run\tseed\texit";
  std::vector<std::vector<std::pair<std::string, double>>> perRun(o.runs);
  for (int k = 0; k < o.runs; ++k) {
    perRun[k] = ReadFigures(RunDir(o, k) / "figures.tsv");
    for (const auto& [name, value] : perRun[k]) {
      if (!values.contains(name)) names.push_back(name);
      values[name].push_back(value);
    }
  }
  for (const std::string& n : names) table += "\t" + n;
  table += "\n";
  for (int k = 0; k < o.runs; ++k) {
    table += std::to_string(k) + "\t" + std::to_string(o.seed + k) + "\t" +
             std::to_string(children[k].exitCode);
    for (const std::string& n : names) {
      auto it = std::find_if(perRun[k].begin(), perRun[k].end(),
                             [&](const auto& f) { return f.first == n; });
      // A figure this run lacks leaves an empty cell, which keeps the later columns aligned.
      table += "\t" + (it == perRun[k].end() ? std::string() : Short(it->second));
    }
    table += "\n";
  }
  std::ofstream(o.out / "runs.tsv", std::ios::trunc) << table;

  std::ostringstream md;
  SimOptions first = o;
  md << "# Economy simulation: " << o.runs << " runs\n\n`billstack-sim";
  for (const std::string& a : RunArguments(first))
    md << " " << (a.find(' ') != std::string::npos ? "'" + a + "'" : a);
  md << " --runs " << o.runs << "`\n\nSeeds " << o.seed << " to " << o.seed + o.runs - 1 << ", "
     << parallel << " at a time; each run's own report is in `run-K/`.\n\n";
  md << "| figure | median | lowest | lower quartile | upper quartile | highest | runs |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string& n : names) {
    // Sorts a copy. It holds at least one value, since a name is recorded together with its first
    // value, so front and back are valid.
    std::vector<double> v = values[n];
    std::sort(v.begin(), v.end());
    md << "| " << n << " | " << Short(Quantile(v, 0.5)) << " | " << Short(v.front()) << " | "
       << Short(Quantile(v, 0.25)) << " | " << Short(Quantile(v, 0.75)) << " | " << Short(v.back())
       << " | " << v.size() << " |\n";
  }
  md << "\nA figure a run did not reach (a level never bought) counts only the runs that "
        "reached it.\n\n![balances](plots/balance_runs.png) ([SVG](plots/balance_runs.svg))\n";

  std::ostringstream gp;
  gp << "set datafile separator \"\\t\"\nset grid\nset key top left\n"
        "set xlabel \"simulated time (min)\"\nset ylabel \"balance ($, log scale)\"\n"
        "set logscale y\nset format y \"10^{%L}\"\nset title \"Balance of each run\"\n"
        "do for [kind in \"png svg\"] {\n"
        "  if (kind eq \"png\") { set terminal pngcairo size 1000,600 font \"Sans,11\" } "
        "else { set terminal svg size 1000,600 font \"Sans,11\" }\n"
        "  set output \"balance_runs.\".kind\n"
        "  plot for [k=0:"
     << o.runs - 1 << "] sprintf(\"../run-%d/plots/timeline.tsv\", k) using 1:2 with lines "
     << "title sprintf(\"seed %d\", " << o.seed << " + k)\n  unset output\n}\n";
  std::ofstream(o.out / "plots" / "balance_runs.gp", std::ios::trunc) << gp.str();
  std::string error;
  // A failed plot raises the exit code, but the summary is still written below.
  if (!RunGnuplot(o.out / "plots", "balance_runs.gp", error)) {
    std::fprintf(stderr, "billstack-sim: %s\n", error.c_str());
    worst = std::max(worst, static_cast<int>(kSimReportFailed));
  }
  std::ofstream(o.out / "summary.md", std::ios::trunc) << md.str();
  return worst;
}

}  // namespace bs
