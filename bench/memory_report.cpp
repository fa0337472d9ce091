// The breakdown of the resident memory above the bare window, printed under the scene table.
#include "bench/memory_report.h"

#include <cstdio>

#include "bench/memory_owned.h"

// Splits the memory the game uses beyond the bare window into what its tables explain and what
// they do not. gameDataMb adds up the owned kinds and takes off the floor's share;
// printMemoryBreakdown subtracts that from the measured gap between the two runs to get the rest.
// It then shows the same gap a second way, mapping by mapping. Both functions only read the
// figures, which must be complete beforehand.
double gameDataMb(const RunFigures& figures)
{
    double sum = 0.0;
    for (int k = 0; k < ownedKindCount; k++) sum += figures.owned.mb[k];
    return sum - figures.floorOwnedMb;
}

void printMemoryBreakdown(const RunFigures& figures)
{
    const MemoryMap& game = figures.gameMap;
    const MemoryMap& bare = figures.bareMap;
    const OwnedMemory& owned = figures.owned;
    // This gap comes from the two end-of-run maps; the gap at the peaks is printed beside it but
    // enters no later sum.
    double apart = game.totalMb - bare.totalMb;
    std::printf("\nWhere the resident memory above the floor goes, MB, at the end of each run: game %.1f, floor %.1f,\n"
                "  %.1f apart (%.1f apart at the peaks)\n",
                game.totalMb, bare.totalMb, apart, figures.gameMemoryMb - figures.bareMemoryMb);
    std::printf("  by kind, from the game's own tables (textures at 4 bytes a pixel; sounds once for\n"
                "  each copy of the samples the sound library keeps: %d here):\n", soundSampleCopies);
    for (int k = 0; k < ownedKindCount; k++) std::printf("    %-36s %6.2f\n", ownedKindNames[k], owned.mb[k]);
    // Printed as a negative so the column adds up: the kinds, this line and the rest together make
    // the gap.
    std::printf("    %-36s %6.2f  (its caption's glyph page and its silent clip)\n", "less what the floor holds of these",
                -figures.floorOwnedMb);
    double gameData = gameDataMb(figures);
    // These pages are already part of the rest, so they are shown inside its note and not as a row
    // to add.
    double fontPages = game.residentMb[mapFonts] - bare.residentMb[mapFonts];
    // The rest is a remainder and not a measurement: 30.0 apart with 12.5 of game data leaves
    // 17.5.
    std::printf("    %-36s %6.2f  (%.1f apart less the %.2f of the game's data: the GL driver's own memory,\n"
                "    %36s         the libraries' code and data, the allocator's slack; of it, the font\n"
                "    %36s         files' pages read for glyphs the floor does not draw: %.2f)\n",
                "the rest", apart - gameData, apart, gameData, "", "", fontPages);
    // Megabytes are worked out again from the dimensions, so two 256 × 256 textures show 0.52.
    // Textures that found the size list full are missing here though their kind counts them.
    std::printf("  GL textures by dimensions:");
    for (int i = 0; i < owned.sizeCount; i++)
        std::printf("%s %ux%u x%d %.2f", i == 0 ? "" : ",", owned.sizeWidth[i], owned.sizeHeight[i], owned.sizeTextures[i],
                    4.0 * owned.sizeWidth[i] * owned.sizeHeight[i] * owned.sizeTextures[i] / 1e6);
    std::printf("\n  by mapping, from /proc/self/smaps (these add up to the %.1f apart):\n", apart);
    std::printf("    %-36s %6s %6s %6s\n", "", "game", "floor", "above");
    for (int k = 0; k < mapClassCount; k++)
        std::printf("    %-36s %6.2f %6.2f %6.2f\n", mapClassNames[k], game.residentMb[k], bare.residentMb[k],
                    game.residentMb[k] - bare.residentMb[k]);
    // The last two rows divide the same totals again, by backing instead of by class, so they must
    // not be added to the rows above.
    std::printf("    %-36s %6.2f %6.2f %6.2f\n", "  of all these, anonymous pages", game.anonymousMb, bare.anonymousMb,
                game.anonymousMb - bare.anonymousMb);
    std::printf("    %-36s %6.2f %6.2f %6.2f\n", "  and file-backed pages", game.totalMb - game.anonymousMb,
                bare.totalMb - bare.anonymousMb, (game.totalMb - game.anonymousMb) - (bare.totalMb - bare.anonymousMb));
}
