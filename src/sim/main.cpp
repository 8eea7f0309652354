/*
 * Turns the command line into either several runs through RunMany or one RunSimulation whose
 * result goes to WriteReport, with the failure of the earliest stage deciding the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "sim/MultiRun.h"
#include "sim/Progress.h"
#include "sim/Report.h"
#include "sim/SimOptions.h"
#include "sim/SimRun.h"

int main(int argc, char** argv) {
  using namespace bs;
  std::string error;
  std::optional<SimOptions> parsed =
      ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::fprintf(stderr, "billstack-sim: %s\n\n%s", error.c_str(), SimUsage().c_str());
    return kSimUsage;
  }
  const SimOptions& options = *parsed;
  if (options.help) {
    std::fputs(SimUsage().c_str(), stdout);
    return kSimOk;
  }
  if (options.runs > 1) return RunMany(options);

  Progress progress(options.hours * 3600, 1, options.quiet);
  SimResult result = RunSimulation(options, [&](double simulated) {
    if (options.progressLines) {
      std::printf("progress %.0f\n", simulated);
      std::fflush(stdout);
    }
    progress.Show(simulated, 0);
  });
  progress.Show(result.frames / 60.0, 1, true);
  progress.Finish();
  if (!result.error.empty()) std::fprintf(stderr, "billstack-sim: %s\n", result.error.c_str());
  // Only a failed start ends here; a run stopped by the bot (1) or one whose store was not copied
  // (4) still gets its report.
  if (result.exitCode == kSimStartFailed) return result.exitCode;
  if (!WriteReport(options, result, error)) {
    std::fprintf(stderr, "billstack-sim: %s\n", error.c_str());
    // A run that ended with 1 keeps that code even when the report fails too.
    return result.exitCode != kSimOk ? result.exitCode : kSimReportFailed;
  }
  return result.exitCode;
}
