// Sheets 1..4 of the tile set: plants, fences and signs, rocks and cliffs, the old
// shrine floor; one table row per tile with the symbol the layout places it by.
#include <cmath>

#include "common/palette.h"
#include "map/map_gen.h"

// Paints the plant, fence, rock and shrine tiles into the tile set image and tells the map code
// how each may be walked on. The sheetTiles table ties a layout symbol to a sheet position, a pass
// kind, four edge flags and a painter function. paintSheetTiles walks the table, opens a drawing
// window at the tile's place, seeds a fresh Rng and calls the painter; sheetTileForSymbol and
// buildPassTable read the same rows, so picture and passability stay together. Painters share no
// state beyond the constant colour ramps, and those with an outline or ground shadow add them
// after the body, shadow last.
static const sf::Color leafRamp[4] = {pal::leafDark, pal::leafBase, pal::grassBase, pal::grassLight};
static const sf::Color pineRamp[4] = {sf::Color(30, 72, 52), pal::leafDark,
                                      sf::Color(52, 112, 70), sf::Color(96, 156, 88)};
static const sf::Color rockRamp[4] = {pal::rockShadow, pal::rockBase, pal::stoneLight, pal::stoneShine};
// Not used for round shading: the fence and sign painters pick single entries, 2 for rail tops and
// 3 for post caps and the board's upper edge.
static const sf::Color woodRamp[4] = {pal::woodDark, pal::woodBase, sf::Color(176, 126, 80),
                                      sf::Color(204, 160, 108)};

// A clump of overlapping round leaf masses, lit from the upper left.
static void leafClump(Tile& dst, float cx, float cy, float rx, float ry, Rng& rng, const sf::Color ramp[4])
{
    // The mass is built on a scratch area because shadeRound and the notches act on whatever is
    // opaque; working on dst directly would recolour things already painted there.
    Scratch s;
    makeScratch(s, dst.w, dst.h);
    Tile& t = s.tile;
    fillEllipse(t, cx, cy, rx, ry, ramp[1]);
    for (int i = 0; i < 7; i++) {
        // Seven lobes sit about 0.9 radians apart, each shifted by -0.30 to 0.29 so the rim looks
        // irregular. Centres at 0.72 of the radius plus a lobe of 0.38 reach 1.10 of it, so a bush
        // with rx 12.5 extends about 13.75 pixels sideways.
        float a = 6.2832f * i / 7.0f + (randomBelow(rng, 60) - 30) / 100.0f;
        fillEllipse(t, cx + std::cos(a) * rx * 0.72f, cy + std::sin(a) * ry * 0.72f,
                    rx * 0.38f, ry * 0.38f, ramp[1]);
    }
    // Shading comes before the notches, otherwise it would recolour them. The larger radius is
    // passed so that the light spans the whole clump when it is wider than high.
    shadeRound(t, cx, cy, std::max(rx, ry), ramp, rng);
    // Leaf texture: scattered dark notches inside the mass.
    for (int i = 0; i < int(rx * ry / 5); i++) {
        // The tries cover the clump's bounding box: for the bush x runs from 3 to 27 and y from 7
        // to 27, with int(12.5 * 10.5 / 5) = 26 tries.
        int x = int(cx - rx) + randomBelow(rng, int(2 * rx));
        int y = int(cy - ry) + randomBelow(rng, int(2 * ry));
        // Both the picked pixel and the one below it must be opaque, so a notch never lands
        // outside the mass or changes its silhouette.
        if (opaqueAt(t, x, y) && opaqueAt(t, x, y + 1)) put(t, x, y + 1, ramp[0]);
    }
    stamp(dst, t);
}

static void paintBush(Tile& t, Rng& rng)
{
    leafClump(t, 16.0f, 17.5f, 12.5f, 10.5f, rng, leafRamp);
    outlineShapes(t, pal::outline);
    // The shadow fills transparent pixels only, so drawn last it settles around the finished
    // outline instead of taking the pixels that the ring needs.
    groundShadow(t, 16.0f, 28.5f, 13.0f, 3.0f);
}

static void paintBerryBush(Tile& t, Rng& rng)
{
    leafClump(t, 16.0f, 17.0f, 12.0f, 11.0f, rng, leafRamp);
    for (int i = 0; i < 7; i++) {
        // Berries stay in x 8..23 and y 10..21, well inside the clump: the corner (8, 10) gives
        // (8/12)² + (7/11)², about 0.85, which is below 1. That is why the highlight above and the
        // dark pixel to the right need no test of their own.
        int x = 8 + randomBelow(rng, 16), y = 10 + randomBelow(rng, 12);
        if (!opaqueAt(t, x, y)) continue;
        put(t, x, y, pal::flowerPink);
        put(t, x + 1, y, sf::Color(190, 70, 110));
        put(t, x, y - 1, pal::white);
    }
    outlineShapes(t, pal::outline);
    groundShadow(t, 16.0f, 28.5f, 13.0f, 3.0f);
}

static void paintPine(Tile& t, Rng& rng)
{
    // The trunk goes first, in rows 24..29, so the lowest tier, which ends at row 25, hangs over
    // its top.
    fillRect(t, 14, 24, 4, 6, pal::woodDark);
    put(t, 14, 24, pal::woodBase);
    put(t, 14, 25, pal::woodBase);
    // Three tiers, widest at the bottom.
    const int tierTop[3] = {2, 8, 14}, tierBottom[3] = {11, 18, 25}, tierHalf[3] = {6, 9, 12};
    // Tiers are stamped from top to bottom and their rows overlap, so the tip of each lower tier
    // covers the middle of the one above. A scratch per tier keeps its shading off the tiers
    // already stamped.
    for (int k = 0; k < 3; k++) {
        Scratch s;
        makeScratch(s, t.w, t.h);
        for (int y = tierTop[k]; y <= tierBottom[k]; y++) {
            float f = float(y - tierTop[k]) / float(tierBottom[k] - tierTop[k]);
            // The half width grows evenly with the row. In the top tier row 2 has f = 0 and half =
            // 1, giving x 15..16; row 11 has f = 1 and half = 7, giving x 9..22.
            int half = int(1 + f * tierHalf[k]);
            for (int x = 16 - half; x < 16 + half; x++) put(s.tile, x, y, pineRamp[1]);
        }
        shadeRound(s.tile, 16.0f, (tierTop[k] + tierBottom[k]) / 2.0f, 9.0f, pineRamp, rng);
        // Darkening the tier's bottom row sets it off from the tier below. It must follow
        // shadeRound, which would otherwise recolour the row.
        for (int x = 16 - tierHalf[k]; x <= 16 + tierHalf[k]; x++)
            if (opaqueAt(s.tile, x, tierBottom[k])) put(s.tile, x, tierBottom[k], pineRamp[0]);
        stamp(t, s.tile);
    }
    outlineShapes(t, pal::outline);
    groundShadow(t, 16.0f, 29.5f, 10.0f, 2.5f);
}

static void flowerAt(Tile& t, int x, int y, sf::Color petal, sf::Color heart)
{
    // The flower covers a plus shape with a stem pixel two below the heart, so a caller needs one
    // free pixel left, right and above, and two below.
    put(t, x, y - 1, petal);
    put(t, x - 1, y, petal);
    put(t, x + 1, y, petal);
    put(t, x, y + 1, petal);
    put(t, x, y, heart);
    put(t, x, y + 2, pal::leafDark);
}

static void scatterFlowers(Tile& t, Rng& rng, sf::Color petal, sf::Color heart, int count)
{
    for (int i = 0; i < count; i++) {
        // With x in 3..28 and y in 3..26 the whole flower, leaves included, stays within pixels
        // 2..29 across and 2..28 down.
        int x = 3 + randomBelow(rng, 26), y = 3 + randomBelow(rng, 24);
        // A taken spot is skipped, not retried, so count is an upper limit. Only the heart and the
        // pixel above are tested, so petals of close flowers can still overlap.
        if (opaqueAt(t, x, y) || opaqueAt(t, x, y - 1)) continue;
        put(t, x - 1, y + 2, pal::leafBase);
        put(t, x + 1, y + 2, pal::leafBase);
        flowerAt(t, x, y, petal, heart);
    }
}

static void paintPinkFlowers(Tile& t, Rng& rng)
{
    scatterFlowers(t, rng, pal::flowerPink, pal::flowerYellow, 6);
}

static void paintYellowFlowers(Tile& t, Rng& rng)
{
    scatterFlowers(t, rng, pal::flowerYellow, pal::flameBase, 6);
}

static void paintMixedFlowers(Tile& t, Rng& rng)
{
    // Both calls draw on the same tile and continue the same random sequence, so the pink batch
    // sees the white flowers and skips spots they hold.
    scatterFlowers(t, rng, pal::white, pal::flowerYellow, 3);
    scatterFlowers(t, rng, pal::flowerPink, pal::flowerYellow, 3);
}

static void paintTuft(Tile& t, Rng& rng)
{
    for (int k = 0; k < 3; k++) {
        int bx = 6 + randomBelow(rng, 20), by = 12 + randomBelow(rng, 14);
        for (int b = -2; b <= 2; b++) {
            // Outer blades are shorter and lean more: the middle one is 4 to 6 high and upright,
            // while b = -2 gives 2 to 4 and moves the tip two pixels further left than its root.
            int h = 4 + randomBelow(rng, 3) - std::abs(b);
            drawLine(t, bx + b, by, bx + b * 2, by - h, b < 0 ? pal::leafBase : pal::grassLight);
        }
        put(t, bx, by + 1, pal::grassShadow);
    }
}

static void paintReeds(Tile& t, Rng& rng)
{
    for (int k = 0; k < 6; k++) {
        // The root lies in rows 22..28 and the height is 9 to 17, so the tip falls between rows 5
        // and 19 and a reed head is never cut off at the top.
        int x = 4 + randomBelow(rng, 24), y = 22 + randomBelow(rng, 7), h = 9 + randomBelow(rng, 9);
        int lean = randomBelow(rng, 3) - 1;
        drawLine(t, x, y, x + lean, y - h, k % 2 ? pal::leafBase : pal::grassLight);
        // Even k gives three of the six reeds a brown head, placed at the leaning tip, not above
        // the root.
        if (k % 2 == 0) {
            fillRect(t, x + lean, y - h, 2, 4, pal::woodBase);
            put(t, x + lean, y - h, shade(pal::woodBase, 40));
        }
    }
}

static void paintMushrooms(Tile& t, Rng& rng)
{
    for (int k = 0; k < 3; k++) {
        // Each mushroom has its own eight-pixel slot with a shift of 0..3, giving x 6..9, 14..17
        // and 22..25. The cap is painted after the stem so that it overlaps the stem's top.
        int x = 6 + k * 8 + randomBelow(rng, 4), y = 16 + randomBelow(rng, 10);
        fillRect(t, x, y, 2, 4, pal::eyeWhite);
        fillEllipse(t, x + 1.0f, y + 0.5f, 3.5f, 2.5f, pal::magmaBase);
        put(t, x - 1, y - 1, pal::white);
        put(t, x + 2, y, pal::puddingLight);
    }
    outlineShapes(t, pal::outline);
}

// A broad 2 × 2 tile tree: crown over a short trunk, painted across four tiles.
static void paintBigTree(Tile& t, Rng& rng, const sf::Color ramp[4], int lean)
{
    // Coordinates here assume a 64 × 64 window, not a single tile. The trunk starts at row 44,
    // above the crown's lower end at about row 46, so the stamped crown hides the joint.
    fillRect(t, 27, 44, 10, 16, pal::woodDark);
    fillRect(t, 28, 44, 4, 15, pal::woodBase);
    drawLine(t, 26, 59, 22, 62, pal::woodDark);
    drawLine(t, 37, 59, 41, 62, pal::woodDark);
    Scratch s;
    makeScratch(s, t.w, t.h);
    Tile& crown = s.tile;
    // The lean shifts only the crown; trunk and shadow stay put. With lean 2 the mass on the right
    // is centred at x = 56 with radius 8 and so just reaches the window's border at 64.
    fillEllipse(crown, 32.0f + lean, 27.0f, 27.0f, 19.0f, ramp[1]);
    // Smaller masses give the crown a lumpy top and sides.
    fillEllipse(crown, 21.0f + lean, 15.0f, 12.0f, 10.0f, ramp[1]);
    fillEllipse(crown, 41.0f + lean, 13.0f, 13.0f, 10.0f, ramp[1]);
    fillEllipse(crown, 10.0f + lean, 32.0f, 8.0f, 9.0f, ramp[1]);
    fillEllipse(crown, 54.0f + lean, 30.0f, 8.0f, 10.0f, ramp[1]);
    shadeRound(crown, 32.0f + lean, 24.0f, 26.0f, ramp, rng);
    // Leaf clusters: small lit arcs with a dark underside.
    for (int i = 0; i < 70; i++) {
        int x = 6 + randomBelow(rng, 52), y = 4 + randomBelow(rng, 42);
        // Testing the cluster's two opposite corners keeps most leaf marks off the crown's rim and
        // out of the gaps between masses.
        if (!opaqueAt(crown, x, y) || !opaqueAt(crown, x + 2, y + 2)) continue;
        put(crown, x, y + 1, ramp[0]);
        put(crown, x + 1, y + 2, ramp[0]);
        // This brightens the colour already there instead of setting a ramp colour, so it follows
        // the shading and adds up where clusters meet.
        put(crown, x + 1, y, shade(get(crown, x + 1, y), 24));
    }
    stamp(t, crown);
    // Outlining waits until crown and trunk are joined on the tile, so they are ringed as one
    // shape with no line between them.
    outlineShapes(t, pal::outline);
    groundShadow(t, 32.0f, 61.0f, 20.0f, 3.0f);
}

static void paintTreeA(Tile& t, Rng& rng)
{
    paintBigTree(t, rng, leafRamp, 0);
}

static void paintTreeB(Tile& t, Rng& rng)
{
    static const sf::Color autumn[4] = {sf::Color(52, 96, 44), sf::Color(96, 140, 56),
                                        sf::Color(150, 176, 70), sf::Color(206, 206, 104)};
    paintBigTree(t, rng, autumn, 2);
}

// Used for rows that need a symbol and pass data but no drawing of their own. For the other three
// tiles of a big tree it must leave the pixels alone, since the crown left tile's painter has
// already filled them.
static void paintNothing(Tile&, Rng&) {}

static void fencePost(Tile& t, int x, int top, int bottom)
{
    // The bottom row is exclusive: 15 to 31 fills rows 15..30, which leaves row 31 free for the
    // outline. The light cap is drawn last and so runs over the dark right side.
    fillRect(t, x, top, 4, bottom - top, pal::woodBase);
    fillRect(t, x + 3, top, 1, bottom - top, pal::woodDark);
    fillRect(t, x, top, 4, 1, woodRamp[3]);
}

static void fenceRailAcross(Tile& t, int y)
{
    // The rail spans the full 32 pixels, so fences in neighbouring cells join without a gap.
    fillRect(t, 0, y, 32, 3, pal::woodBase);
    fillRect(t, 0, y, 32, 1, woodRamp[2]);
    fillRect(t, 0, y + 2, 32, 1, pal::woodDark);
}

// The fence stands on the cell's lower edge: the edge it closes.
static void paintFenceBottom(Tile& t, Rng&)
{
    fenceRailAcross(t, 19);
    fenceRailAcross(t, 25);
    // Posts follow the rails so that they stand in front of them.
    fencePost(t, 5, 15, 31);
    fencePost(t, 21, 15, 31);
    outlineShapes(t, pal::outline);
}

static void fenceRailAlong(Tile& t)
{
    fillRect(t, 26, 0, 3, 32, pal::woodBase);
    fillRect(t, 26, 0, 1, 32, woodRamp[2]);
    fillRect(t, 28, 0, 1, 32, pal::woodDark);
}

// The fence runs along the cell's right edge, seen from above: rails and post tops.
static void paintFenceRight(Tile& t, Rng&)
{
    fenceRailAlong(t);
    // Posts begin 16 rows apart, at 2 and 18, so the spacing carries on into the cell below, where
    // the next one starts at 2 + 32 = 34.
    for (int y : {2, 18}) {
        fillRect(t, 25, y, 5, 9, pal::woodBase);
        fillRect(t, 25, y, 5, 2, woodRamp[3]);
        fillRect(t, 29, y, 1, 9, pal::woodDark);
    }
    outlineShapes(t, pal::outline);
}

static void paintFenceCorner(Tile& t, Rng&)
{
    fenceRailAlong(t);
    // These rails use the rows of the plain lower fence, so the corner joins a fence cell on its
    // left. They stop at x = 27, where the corner post, x 25..28, is then drawn over their ends.
    fillRect(t, 0, 19, 28, 3, pal::woodBase);
    fillRect(t, 0, 19, 28, 1, woodRamp[2]);
    fillRect(t, 0, 25, 28, 3, pal::woodBase);
    fillRect(t, 0, 27, 28, 1, pal::woodDark);
    fencePost(t, 5, 15, 31);
    fencePost(t, 25, 13, 31);
    fillRect(t, 25, 2, 5, 9, pal::woodBase);
    fillRect(t, 25, 2, 5, 2, woodRamp[3]);
    outlineShapes(t, pal::outline);
}

static void paintSignpost(Tile& t, Rng&)
{
    fillRect(t, 14, 12, 4, 18, pal::woodBase);
    fillRect(t, 17, 12, 1, 18, pal::woodDark);
    // An arrow-shaped board pointing up the road.
    fillRect(t, 4, 5, 22, 10, pal::woodBase);
    // The tip narrows by one pixel above and below per column: k = 0 fills rows 5..14 at x = 26, k
    // = 4 only rows 9..10 at x = 30. Column 31 stays free for the outline.
    for (int k = 0; k < 5; k++) fillRect(t, 26 + k, 5 + k, 1, 10 - 2 * k, pal::woodBase);
    fillRect(t, 4, 5, 22, 1, woodRamp[3]);
    fillRect(t, 4, 14, 22, 1, pal::woodDark);
    drawLine(t, 7, 8, 12, 8, pal::woodDark);
    drawLine(t, 14, 8, 22, 8, pal::woodDark);
    drawLine(t, 7, 11, 18, 11, pal::woodDark);
    outlineShapes(t, pal::outline);
    groundShadow(t, 16.0f, 30.0f, 7.0f, 2.0f);
}

static void rockAt(Tile& t, float cx, float cy, float rx, float ry, Rng& rng)
{
    Scratch s;
    makeScratch(s, t.w, t.h);
    Tile& r = s.tile;
    fillEllipse(r, cx, cy, rx, ry, pal::rockBase);
    // A smaller ellipse shifted up and left makes the rock lopsided. It rises to 1.05 of ry, so a
    // boulder with ry 10.5 gains about half a pixel on top.
    fillEllipse(r, cx - rx * 0.2f, cy - ry * 0.35f, rx * 0.75f, ry * 0.7f, pal::rockBase);
    shadeRound(r, cx, cy, std::max(rx, ry), rockRamp, rng);
    // A dark seam keeps touching rocks apart.
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++)
            if (opaqueAt(r, x, y) && opaqueAt(t, x, y) && !opaqueAt(r, x, y - 1)) put(r, x, y, pal::outline);
    // The stamp must come last: the seam test looks for older rocks in t, and once this rock is
    // stamped there, its whole upper edge would count as touching one.
    stamp(t, r);
}

static void paintBoulder(Tile& t, Rng& rng)
{
    rockAt(t, 16.0f, 19.0f, 13.0f, 10.5f, rng);
    drawLine(t, 12, 14, 15, 19, pal::rockShadow);
    drawLine(t, 15, 19, 14, 24, pal::rockShadow);
    for (int i = 0; i < 6; i++) {
        // Moss is limited to rows 10..14, the boulder's upper part, and tries that miss the rock
        // are dropped.
        int x = 6 + randomBelow(rng, 20), y = 10 + randomBelow(rng, 5);
        if (opaqueAt(t, x, y)) put(t, x, y, pal::moss);
    }
    outlineShapes(t, pal::outline);
    groundShadow(t, 16.0f, 29.0f, 14.0f, 3.0f);
}

static void paintRockPile(Tile& t, Rng& rng)
{
    rockAt(t, 11.0f, 20.0f, 9.0f, 8.0f, rng);
    // This rock's upper left arc falls on the first rock, so rockAt draws a seam there. The third
    // is stamped over both.
    rockAt(t, 22.0f, 22.0f, 8.0f, 7.0f, rng);
    rockAt(t, 17.0f, 12.0f, 7.0f, 6.0f, rng);
    outlineShapes(t, pal::outline);
    groundShadow(t, 16.0f, 29.0f, 14.0f, 3.0f);
}

static void paintPebbles(Tile& t, Rng& rng)
{
    for (int i = 0; i < 7; i++) {
        int x = 3 + randomBelow(rng, 25), y = 4 + randomBelow(rng, 24);
        if (opaqueAt(t, x, y)) continue;
        fillRect(t, x, y, 3, 2, pal::rockBase);
        put(t, x, y, pal::stoneLight);
        fillRect(t, x, y + 2, 3, 1, pal::rockShadow);
    }
}

// One rock block of a cliff face: lit top and left, shadowed bottom and right.
static void cliffBlock(Tile& t, int x0, int y0, int x1, int y1, Rng& rng)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // Both ends are inclusive. Skipped corners keep the dark backdrop that paintCliff
            // fills in first, which makes the blocks look rounded.
            bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
            if (corner) continue;
            sf::Color c = pal::rockBase;
            // The order of these tests decides the edges: the top row wins over both sides, and
            // the left column stays light down through the shadow rows.
            if (y == y0) c = pal::stoneShine;
            else if (y == y0 + 1 || x == x0) c = pal::stoneLight;
            else if (y >= y1 - 1 || x == x1) c = pal::rockShadow;
            else if (randomBelow(rng, 100) < 12) c = shade(pal::rockBase, -14);
            put(t, x, y, c);
        }
}

// Cliff face: a grassy lip over two courses of rock blocks. end: -1 left end, 1 right end.
static void paintCliff(Tile& t, Rng& rng, int end, int seed)
{
    // The dark fill is the mortar: whatever the blocks leave uncovered shows as joints.
    fillRect(t, 0, 0, 32, 32, pal::outline);
    const int courseTop[2] = {7, 18}, courseBottom[2] = {17, 29};
    for (int c = 0; c < 2; c++) {
        // Starting left of the tile staggers the joints between courses. Seed 3 gives -(15 % 11) =
        // -4 for the upper course and -(22 % 11) = 0 for the lower one.
        int x = -((seed * 5 + c * 7) % 11);
        while (x < 32) {
            int w = 8 + randomBelow(rng, 7);
            // A block takes w - 1 columns and stops one row short of the course's bottom, leaving
            // a one-pixel joint to the right and below. Parts beyond the tile are dropped by put.
            cliffBlock(t, x, courseTop[c], x + w - 2, courseBottom[c] - 1, rng);
            x += w;
        }
    }
    // Grass lip with a few blades hanging over the rock.
    for (int x = 0; x < 32; x++) {
        // The rounded wave adds -1, 0 or 1, so the lip is 4 to 6 rows deep. With seed 5 at x = 0,
        // 1.2 * sin(5) is about -1.15 and the lip is 4.
        int lip = 5 + int(std::lround(1.2 * std::sin(x * 0.6 + seed)));
        for (int y = 0; y < lip; y++) put(t, x, y, y == 0 ? pal::grassLight : pal::grassBase);
        put(t, x, lip, pal::grassShadow);
        if (randomBelow(rng, 100) < 18) {
            put(t, x, lip + 1, pal::grassBase);
            put(t, x, lip + 2, pal::grassShadow);
        }
    }
    for (int k = 0; k < 4; k++) {
        int x = randomBelow(rng, 30), y = 9 + randomBelow(rng, 18);
        // The exact colour match lets moss start only on plain block faces, so joints, lit edges
        // and shadows are passed over.
        if (get(t, x, y) == pal::rockBase) {
            put(t, x, y, pal::moss);
            put(t, x + 1, y, pal::moss);
        }
    }
    for (int x = 0; x < 32; x++) put(t, x, 30, shade(pal::rockShadow, -24));
    if (end != 0) {
        // End pieces get a dark outer column and a shadow column beside it, at x 0 and 1 or x 31
        // and 30. Rows start at 6 to spare most of the grass lip, and this runs last to cover
        // blocks cut by the border.
        int edgeX = end < 0 ? 0 : 31, step = end < 0 ? 1 : -1;
        for (int y = 6; y < 32; y++) {
            put(t, edgeX, y, pal::outline);
            put(t, edgeX + step, y, pal::rockShadow);
        }
    }
}

static void paintCliffLeft(Tile& t, Rng& rng)
{
    paintCliff(t, rng, -1, 3);
}

static void paintCliffA(Tile& t, Rng& rng)
{
    // The seed sets both block offsets and the lip's wave. Seed 5 starts the courses at -3 and
    // -10, seed 8 in the second cut at -7 and -3, so the two can alternate without a visible
    // repeat.
    paintCliff(t, rng, 0, 5);
}

static void paintCliffB(Tile& t, Rng& rng)
{
    paintCliff(t, rng, 0, 8);
}

static void paintCliffRight(Tile& t, Rng& rng)
{
    paintCliff(t, rng, 1, 2);
}

// Old shrine slabs in three courses with grass showing between them; moss and
// missing slabs mark the worn ones.
static void paintSlabs(Tile& t, Rng& rng, int seed, int wear)
{
    const sf::Color slab = mixColor(pal::stoneBase, pal::roadLight, 0.25f);
    const sf::Color slabLight = mixColor(pal::stoneLight, pal::roadLight, 0.3f);
    const int courseTop[2] = {1, 17}, courseBottom[2] = {15, 31};
    for (int c = 0; c < 2; c++) {
        // Each course starts at its own negative offset: seed 1 gives -5 and -1, seed 4 gives -7
        // and -3.
        int x = -((seed * 5 + c * 9) % 13);
        while (x < 32) {
            int w = 11 + randomBelow(rng, 6);
            // Each slab's top and bottom may shift inwards by one row. The upper course never goes
            // past row 14 and the lower starts at 17 or later, so at least two rows of ground show
            // between them.
            int top = courseTop[c] + randomBelow(rng, 2), bottom = courseBottom[c] - randomBelow(rng, 2);
            // Wear is the percentage of slabs left out. At wear 0 the short circuit also skips the
            // random draw, so changing wear from 0 shifts the later draws and alters the whole
            // pattern.
            bool missing = wear > 0 && randomBelow(rng, 100) < wear;
            for (int y = top; y < bottom && !missing; y++)
                for (int i = x + 2; i < x + w; i++) {
                    bool corner = (i == x + 2 || i == x + w - 1) && (y == top || y == bottom - 1);
                    if (corner) continue;
                    sf::Color col = slab;
                    if (y == top || i == x + 2) col = slabLight;
                    else if (y == bottom - 1 || i == x + w - 1) col = pal::stoneShadow;
                    else if (randomBelow(rng, 100) < 10) col = shade(slab, -14);
                    // Moss replaces the colour picked above, shadow edges included, but not the
                    // top row. Wear 24 gives each pixel a 12 percent chance.
                    if (wear > 0 && randomBelow(rng, 100) < wear / 2 && y > top) col = pal::moss;
                    put(t, i, y, col);
                }
            x += w;
        }
    }
}

static void paintSlabsA(Tile& t, Rng& rng)
{
    paintSlabs(t, rng, 1, 0);
}

static void paintSlabsB(Tile& t, Rng& rng)
{
    paintSlabs(t, rng, 4, 0);
}

static void paintSlabsMossy(Tile& t, Rng& rng)
{
    paintSlabs(t, rng, 7, 24);
    drawLine(t, 5, 14, 11, 24, pal::stoneShadow);
}

// Flat stones across the ford, wet and dark at the waterline.
static void paintSteppingStones(Tile& t, Rng& rng)
{
    const float spots[3][2] = {{8.0f, 10.0f}, {21.0f, 16.0f}, {10.0f, 24.0f}};
    for (const auto& s : spots) {
        float cx = s[0] + randomBelow(rng, 3) - 1, cy = s[1] + randomBelow(rng, 3) - 1;
        // The dark water ellipse goes first, slightly larger and 1.5 pixels lower, so about two
        // pixels of it remain visible below the stone.
        fillEllipse(t, cx, cy + 1.5f, 6.5f, 4.0f, pal::waterDeep);
        fillEllipse(t, cx, cy, 6.0f, 3.5f, pal::rockBase);
        fillEllipse(t, cx - 1.0f, cy - 1.0f, 4.0f, 2.0f, pal::stoneLight);
        put(t, int(cx) - 3, int(cy) - 2, pal::stoneShine);
    }
}

static void paintLilyPads(Tile& t, Rng& rng)
{
    for (int k = 0; k < 3; k++) {
        float cx = 6.0f + randomBelow(rng, 20), cy = 6.0f + randomBelow(rng, 20);
        fillEllipse(t, cx, cy, 4.5f, 3.0f, pal::leafBase);
        fillEllipse(t, cx - 1.0f, cy - 1.0f, 2.5f, 1.5f, pal::grassLight);
        // The notch is painted in the water colour, not cut out, so the pad only looks right on
        // water.
        drawLine(t, int(cx), int(cy), int(cx + 4), int(cy), pal::waterBase);  // the notch
        if (k == 0) {
            put(t, int(cx) - 1, int(cy) - 1, pal::flowerPink);
            put(t, int(cx), int(cy) - 2, pal::white);
        }
    }
}

static void paintRubble(Tile& t, Rng& rng)
{
    for (int i = 0; i < 6; i++) {
        // Even the largest piece fits: x 26 with w 6 ends at column 31, and y 26 with h 4 puts its
        // shadow at row 30.
        int x = 3 + randomBelow(rng, 24), y = 5 + randomBelow(rng, 22);
        int w = 3 + randomBelow(rng, 4), h = 2 + randomBelow(rng, 3);
        fillRect(t, x, y, w, h, pal::stoneBase);
        fillRect(t, x, y, w, 1, pal::stoneLight);
        fillRect(t, x, y + h, w, 1, pal::stoneShadow);
    }
    outlineShapes(t, pal::outline);
}

// clang-format off
const SheetTile sheetTiles[] = {
    // sheet tile symbol kind          bottom top left right
    {1,  0, 'b', tileWall,     {1, 1, 1, 1}, paintBush,          "bush"},
    {1,  1, 'q', tileWall,     {1, 1, 1, 1}, paintBerryBush,     "berry bush"},
    {1,  2, 'p', tileWall,     {1, 1, 1, 1}, paintPine,          "pine"},
    {1,  3, '*', tileOrdinary, {1, 1, 1, 1}, paintPinkFlowers,   "pink flowers"},
    {1,  4, '+', tileOrdinary, {1, 1, 1, 1}, paintYellowFlowers, "yellow flowers"},
    {1,  5, ',', tileOrdinary, {1, 1, 1, 1}, paintTuft,          "grass tuft"},
    {1,  6, 'r', tileOrdinary, {1, 1, 1, 1}, paintReeds,         "reeds"},
    {1,  7, 'm', tileOrdinary, {1, 1, 1, 1}, paintMushrooms,     "mushrooms"},
    {1, 13, 'l', tileOrdinary, {1, 1, 1, 1}, paintLilyPads,      "lily pads"},
    {1, 12, 'w', tileOrdinary, {1, 1, 1, 1}, paintMixedFlowers,  "white and pink flowers"},
    {1,  8, 'A', tileWall,     {1, 1, 1, 1}, paintTreeA,         "green tree, crown left (paints all four)"},
    {1,  9, 'B', tileWall,     {1, 1, 1, 1}, paintNothing,       "green tree, crown right"},
    {1, 16, 'C', tileWall,     {1, 1, 1, 1}, paintNothing,       "green tree, trunk left"},
    {1, 17, 'D', tileWall,     {1, 1, 1, 1}, paintNothing,       "green tree, trunk right"},
    {1, 10, 'E', tileWall,     {1, 1, 1, 1}, paintTreeB,         "yellowing tree, crown left (paints all four)"},
    {1, 11, 'F', tileWall,     {1, 1, 1, 1}, paintNothing,       "yellowing tree, crown right"},
    {1, 18, 'G', tileWall,     {1, 1, 1, 1}, paintNothing,       "yellowing tree, trunk left"},
    {1, 19, 'H', tileWall,     {1, 1, 1, 1}, paintNothing,       "yellowing tree, trunk right"},
    {2,  0, 'X', tileWall,     {1, 1, 1, 1}, paintNothing,       "tree blocker (never drawn)"},
    {2,  1, '_', tileOrdinary, {0, 1, 1, 1}, paintFenceBottom,   "fence on the lower edge"},
    {2,  2, '|', tileOrdinary, {1, 1, 1, 0}, paintFenceRight,    "fence on the right edge"},
    {2,  3, 'J', tileOrdinary, {0, 1, 1, 0}, paintFenceCorner,   "fence corner, lower and right"},
    {2,  4, 's', tileWall,     {1, 1, 1, 1}, paintSignpost,      "signpost"},
    {3,  0, 'o', tileWall,     {1, 1, 1, 1}, paintBoulder,       "boulder"},
    {3,  1, 'O', tileWall,     {1, 1, 1, 1}, paintRockPile,      "rock pile"},
    {3,  2, '.', tileOrdinary, {1, 1, 1, 1}, paintPebbles,       "pebbles"},
    {3,  3, 'z', tileOrdinary, {1, 1, 1, 1}, paintSteppingStones, "stepping stones in the ford"},
    {3,  8, '[', tileWall,     {1, 1, 1, 1}, paintCliffLeft,     "cliff face, left end"},
    {3,  9, '=', tileWall,     {1, 1, 1, 1}, paintCliffA,        "cliff face"},
    {3, 10, '-', tileWall,     {1, 1, 1, 1}, paintCliffB,        "cliff face, second cut"},
    {3, 11, ']', tileWall,     {1, 1, 1, 1}, paintCliffRight,    "cliff face, right end"},
    {4,  0, '#', tileOrdinary, {1, 1, 1, 1}, paintSlabsA,        "shrine slabs"},
    {4,  1, '%', tileOrdinary, {1, 1, 1, 1}, paintSlabsB,        "shrine slabs, second cut"},
    {4,  2, '&', tileOrdinary, {1, 1, 1, 1}, paintSlabsMossy,    "mossy cracked slabs"},
    {4,  3, ';', tileOrdinary, {1, 1, 1, 1}, paintRubble,        "rubble"},
};
// clang-format on
const int sheetTileCount = int(sizeof(sheetTiles) / sizeof(sheetTiles[0]));

// Returns the first match, so a symbol must be unique in the table. An unknown one gives nullptr,
// which placeLayer turns into an error. Ground rows do not come through here: their '.' means
// grass, while here it means pebbles.
const SheetTile* sheetTileForSymbol(char symbol)
{
    for (int i = 0; i < sheetTileCount; i++)
        if (sheetTiles[i].symbol == symbol) return &sheetTiles[i];
    return nullptr;
}

void paintSheetTiles(sf::Image& tileSet)
{
    for (int i = 0; i < sheetTileCount; i++) {
        const SheetTile& s = sheetTiles[i];
        // The remainder gives the column and the quotient the row within the sheet. A tree's trunk
        // tiles are numbered eight after its crown tiles, so its 2 × 2 block lines up only with
        // eight tiles per row.
        int x = tileSheetOriginX[s.sheet] + (s.tile % sheetTilesPerRow) * tileSize;
        int y = tileSheetOriginY[s.sheet] + (s.tile / sheetTilesPerRow) * tileSize;
        // Big trees paint across their 2 × 2 block from the top-left tile.
        bool bigTree = s.paint == paintTreeA || s.paint == paintTreeB;
        Tile t = tileAt(tileSet, x, y, bigTree ? 2 * tileSize : tileSize, bigTree ? 2 * tileSize : tileSize);
        // Each tile has its own seed from sheet and number, with unsigned wraparound, so adding
        // draws to one painter leaves the other tiles unchanged. Sheet 1, tile 0 multiplies 1 *
        // 128 + 0 + 1 = 129. Renumbering a tile changes its look.
        Rng rng{0xA5F1523Du ^ uint32_t((s.sheet * 128 + s.tile + 1) * 2246822519u)};
        s.paint(t, rng);
    }
}
