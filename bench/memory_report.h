// The breakdown of the resident memory above the floor, printed under the scene table.
#pragma once
#include "bench/bench_stats.h"

// What the game's own tables hold at the end of its run (pictures, canvases,
// glyph pages, clips, music, archives), less what the floor holds of the same
// kinds: the game's data, MB.
double gameDataMb(const RunFigures& figures);

void printMemoryBreakdown(const RunFigures& figures);
