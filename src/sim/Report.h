#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/SimOptions.h"
#include "sim/SimRun.h"

namespace bs {

// The figures of one run that summary.md gives and --runs compares across seeds, by name
// ("balance at 10 min", ...), in a fixed order. A figure that the run did not reach (the
// balance at 2 h of a 1-hour run, the first financial level of an idle bot) is absent.
std::vector<std::pair<std::string, double>> KeyFigures(const SimResult& result);

// Writes the report of one run into options.out: timeline.csv, events.csv, summary.md,
// figures.tsv, and plots/ (the plotted data, plots.gp, and each plot as PNG and SVG made by
// gnuplot). False with the reason in `error` when a file or the plots could not be made; every
// file that could be written is.
bool WriteReport(const SimOptions& options, const SimResult& result, std::string& error);

// Runs gnuplot on `script` in `dir`; false with the reason when gnuplot is missing or fails.
bool RunGnuplot(const std::filesystem::path& dir, const std::string& script, std::string& error);

// "1:05:03" for 3903 seconds.
std::string ClockText(double seconds);

}  // namespace bs
