#pragma once

#include "sim/SimOptions.h"

namespace bs {

// --runs K: run k (0 .. K-1) is a separate process of this program with seed N + k and the
// folder OUT/run-k, as many at once as the machine has cores (the game keeps process-wide
// singletons, so runs never share a process). Their progress lines feed one bar; at the end
// OUT/summary.md gives each key figure's median and spread (lowest, quartiles, highest) over the
// runs, OUT/runs.tsv the figures of every run, and OUT/plots the balances of all runs in one
// picture. Returns the worst exit code of the runs.
int RunMany(const SimOptions& options);

}  // namespace bs
