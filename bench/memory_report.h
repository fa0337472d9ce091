// The breakdown of the resident memory above the bare window, printed under the scene table.
#pragma once
#include "bench/bench_stats.h"

void printMemoryBreakdown(const RunFigures& figures);
