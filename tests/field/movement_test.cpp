// Actor movement: the step test on small maps, sliding, queued and zero-length moves.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/actors.h"
#include "field/map.h"
#include "field/movement.h"
#include "field/field_fixture.h"

namespace {

using namespace fieldfix;

// Checks the step test and the actor moves built on it, by laying small maps from rows of
// characters and comparing positions, facing and step counts with values worked out by hand. The
// map, its size and the pass table are shared globals, so the fixture resets them before each
// test. Table rows and single probes call stepAllowed directly, while the later tests start a move
// through startActorMove, moveActorTo or queueActorMove and then advance it with stepActor or
// walkUntilStopped. A map has to be laid before an actor steps, because on an empty one the actor
// turns and counts down without moving.
class MovementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetField();
        setTestPassTable();
    }
};

// One call of stepAllowed and its expected answer. The table fills the fields by position, so
// their order here must match the columns below. The way has to agree with the sign of dx or dy,
// since it is passed separately and not derived from them.
struct StepCase {
    const char* what;
    // One string per map row from the top and one character per cell, so rows[0][1] is column 1 of
    // row 0.
    std::vector<std::string> rows;
    float x, y, dx, dy;
    int way;
    bool allowed;
};

// These maps stand before stepCases because the table copies them while it is being initialised,
// and objects in one source file are initialised in the order they are written. Here the wall is
// column 1 of row 0, with open cells on both sides and below.
const std::vector<std::string> wallTopMiddle = {".#.", "...", "..."};
// The first cell has its right edge shut and the third its left edge, so column 1 can be left on
// neither side although it is open itself.
const std::vector<std::string> sideEdges = {">.<."};
// Four rows of one cell: row 0 has its bottom edge shut and row 2 its top edge, which closes row 1
// from above and below.
const std::vector<std::string> upDownEdges = {"_", ".", "^", "."};
// The shut left edge lies in row 0 while the actor walks in row 1, so it matters just when row 0
// takes part as the side row.
const std::vector<std::string> shutSideCell = {".<.", "..."};
const std::vector<std::string> oneRow = {"..."};

// clang-format off
const StepCase stepCases[] = {
    {"within an open cell",                      wallTopMiddle, 0.2f, 1.5f,  0.1f,  0.0f, wayRight, true},
    {"into a wall from below",                   wallTopMiddle, 1.5f, 1.5f,  0.0f, -0.1f, wayUp,    false},
    {"into a wall from the left",                wallTopMiddle, 0.5f, 0.5f,  0.1f,  0.0f, wayRight, false},
    {"into a wall from the right",               wallTopMiddle, 2.5f, 0.5f, -0.1f,  0.0f, wayLeft,  false},
    {"probe still in the own wall cell",         wallTopMiddle, 1.1f, 0.5f,  0.1f,  0.0f, wayRight, false},
    {"probe already out of the own wall cell",   wallTopMiddle, 1.5f, 0.5f,  0.1f,  0.0f, wayRight, true},
    {"side row above holds a wall",              wallTopMiddle, 0.5f, 1.25f, 0.1f,  0.0f, wayRight, false},
    {"clear of the side row above",              wallTopMiddle, 0.5f, 1.35f, 0.1f,  0.0f, wayRight, true},
    {"side row above, moving left",              wallTopMiddle, 2.5f, 1.2f, -0.1f,  0.0f, wayLeft,  false},
    {"side row below is open",                   wallTopMiddle, 0.5f, 1.8f,  0.1f,  0.0f, wayRight, true},
    {"side column left holds a wall",            wallTopMiddle, 2.2f, 1.5f,  0.0f, -0.1f, wayUp,    false},
    {"side column right holds a wall",           wallTopMiddle, 0.8f, 1.5f,  0.0f, -0.1f, wayUp,    false},
    {"clear of both side columns",               wallTopMiddle, 2.5f, 1.5f,  0.0f, -0.1f, wayUp,    true},
    {"leaving through a shut right edge",        sideEdges,     0.5f, 0.5f,  0.1f,  0.0f, wayRight, false},
    {"entering through a shut right edge",       sideEdges,     1.5f, 0.5f, -0.1f,  0.0f, wayLeft,  false},
    {"entering through a shut left edge",        sideEdges,     1.5f, 0.5f,  0.1f,  0.0f, wayRight, false},
    {"leaving through a shut left edge",         sideEdges,     2.5f, 0.5f, -0.1f,  0.0f, wayLeft,  false},
    {"leaving through the open other edge",      sideEdges,     2.5f, 0.5f,  0.1f,  0.0f, wayRight, true},
    {"a shut edge is no wall inside the cell",   sideEdges,     0.2f, 0.5f,  0.1f,  0.0f, wayRight, true},
    {"leaving through a shut bottom edge",       upDownEdges,   0.5f, 0.5f,  0.0f,  0.1f, wayDown,  false},
    {"entering through a shut bottom edge",      upDownEdges,   0.5f, 1.5f,  0.0f, -0.1f, wayUp,    false},
    {"entering through a shut top edge",         upDownEdges,   0.5f, 1.5f,  0.0f,  0.1f, wayDown,  false},
    {"leaving through a shut top edge",          upDownEdges,   0.5f, 2.5f,  0.0f, -0.1f, wayUp,    false},
    {"leaving downwards into open ground",       upDownEdges,   0.5f, 2.5f,  0.0f,  0.1f, wayDown,  true},
    {"side cell entered through a shut edge",    shutSideCell,  0.5f, 1.2f,  0.1f,  0.0f, wayRight, false},
    {"no side cell, the shut edge is not crossed", shutSideCell, 0.5f, 1.5f, 0.1f,  0.0f, wayRight, true},
    {"hidden kind is ordinary ground",           {"..h"},       1.5f, 0.5f,  0.1f,  0.0f, wayRight, true},
    {"probe between -1 and 0 is column 0",       oneRow,        0.3f, 0.5f, -0.2f,  0.0f, wayLeft,  true},
    {"probe at -1 is outside",                   oneRow,       -0.3f, 0.5f, -0.2f,  0.0f, wayLeft,  false},
    {"probe past the last column",               oneRow,        2.4f, 0.5f,  0.2f,  0.0f, wayRight, false},
    {"probe between -1 and 0 is row 0",          oneRow,        0.5f, 0.3f,  0.0f, -0.2f, wayUp,    true},
    {"probe past the last row",                  oneRow,        0.5f, 0.5f,  0.0f,  0.2f, wayDown,  false},
    {"side row above the map counts as free",    oneRow,        0.5f, 0.2f,  0.1f,  0.0f, wayRight, true},
    {"side row below the map counts as free",    oneRow,        0.5f, 0.8f,  0.1f,  0.0f, wayRight, true},
    {"side column left of the map is free",      {".", "."},    0.2f, 1.5f,  0.0f, -0.1f, wayUp,    true},
    {"from outside the map back onto it",        {".#."},      -1.2f, 0.5f,  0.5f,  0.0f, wayRight, true},
    {"from below the map back onto it",          oneRow,        1.5f, 1.2f,  0.0f, -0.3f, wayUp,    true},
    {"an empty map refuses everything",          {},            0.5f, 0.5f,  0.1f,  0.0f, wayRight, false},
};
// clang-format on

TEST_F(MovementTest, StepAllowedOnSmallMaps)
{
    // The numbers fit a probe half a cell beyond the end of the step. From x 1.1 with dx 0.1 it
    // lands at 1.7, still in wall column 1, and is refused; from 1.5 it lands at 2.1 and is
    // allowed. Sideways, a neighbouring row counts when the actor is near it: y 1.25 still touches
    // row 0, y 1.35 does not.
    for (const StepCase& c : stepCases) {
        // The fixture's reset runs once per test, but each table row needs a field without the
        // previous row's map.
        resetField();
        setTestPassTable();
        // Walls everywhere beyond the map: a row that read a cell outside it would be refused.
        for (int x = 0; x < mapMaxColumns; x++)
            for (int y = 0; y < mapMaxRows; y++)
                for (MapLayer& layer : mapCells[x][y].layers) layer = sheetLayer(1, tileWallSym);
        // Laid after the walls, because filling them in later would bury the small map as well.
        setMapRows(c.rows);
        // The text names the failing table row, and EXPECT lets the remaining rows run.
        EXPECT_EQ(stepAllowed(c.x, c.y, c.dx, c.dy, c.way), c.allowed) << c.what;
    }
}

TEST_F(MovementTest, CellsBeyondTheMapAreNeverRead)
{
    setMapRows(oneRow);
    mapCells[1][1].layers[0] = sheetLayer(1, tileWallSym);   // left over below a one-row map
    mapCells[3][0].layers[0] = sheetLayer(1, tileWallSym);   // and right of it
    // At y 0.8 the actor is close enough to row 1 for it to count as the side row. The wall left
    // at column 1 of that row would refuse the step if it were read.
    EXPECT_TRUE(stepAllowed(0.5f, 0.8f, 0.1f, 0.0f, wayRight));
    EXPECT_FALSE(stepAllowed(2.4f, 0.5f, 0.2f, 0.0f, wayRight));
}

// The map's edge itself refuses: with open ground left over beyond the last
// column and row, a probe past them is still outside the map.
TEST_F(MovementTest, TheEdgeRefusesEvenWithOpenCellsBeyondIt)
{
    setMapRows({"..", ".."});
    // Opens the cells outside the 2 by 2 map up to column and row 3, so that a refusal below has
    // to come from the map's size and not from what a cell holds.
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++)
            if (x >= mapWidth || y >= mapHeight) mapCells[x][y].layers[0] = sheetLayer(1, tileOpen);
    EXPECT_TRUE(stepAllowed(1.2f, 0.5f, 0.2f, 0.0f, wayRight)) << "probe still in the last column";
    // The probe reaches 1.4 + 0.2 + 0.5 = 2.1, column 2 of a map two columns wide. From 1.2 it
    // reaches 1.9 and stays in column 1.
    EXPECT_FALSE(stepAllowed(1.4f, 0.5f, 0.2f, 0.0f, wayRight)) << "probe past the last column";
    EXPECT_TRUE(stepAllowed(0.5f, 1.2f, 0.0f, 0.2f, wayDown)) << "probe still in the last row";
    EXPECT_FALSE(stepAllowed(0.5f, 1.4f, 0.0f, 0.2f, wayDown)) << "probe past the last row";
    Actor a = standingActor(1.4f, 0.5f);
    moveActorTo(a, 3.5f, 0.5f, 0.2f);
    stepActor(a);
    EXPECT_FLOAT_EQ(a.x, 1.4f) << "an actor walking off the edge stays on the map";
}

// Far-off positions (a Road.ev point can hold any float) are nowhere on the map:
// refused before any neighbour cell is worked out, so nothing overflows.
TEST_F(MovementTest, FarOffPositionsAreRefusedWithoutOverflow)
{
    setMapRows({"...", "...", "..."});
    // 2147483520 is the largest float below 2^31, and -2147483648 is the lowest int, whose left
    // neighbour no int can hold. The larger magnitudes, the infinity and the NaN have no int value
    // at all.
    const float far[] = {3e9f, -3e9f, 1e38f, -1e38f, 2147483520.0f, -2147483648.0f, INFINITY, NAN};
    for (float v : far) {
        // Counts on the four way values running from wayLeft to wayDown without a gap; each gets a
        // step of 0.2 along its own axis.
        for (int way = wayLeft; way <= wayDown; way++) {
            float dx = way == wayLeft ? -0.2f : way == wayRight ? 0.2f : 0.0f;
            float dy = way == wayUp ? -0.2f : way == wayDown ? 0.2f : 0.0f;
            EXPECT_FALSE(stepAllowed(v, 1.5f, dx, dy, way)) << v << " way " << way;
            EXPECT_FALSE(stepAllowed(1.5f, v, dx, dy, way)) << v << " way " << way;
            // Both coordinates far off at once, so neither axis can lean on the other being on the
            // map.
            EXPECT_FALSE(stepAllowed(v, v, dx, dy, way)) << v << " way " << way;
        }
    }
    Actor a = standingActor(3e9f, 1.5f);
    moveActorTo(a, 1.5f, 1.5f, 0.25f);
    a.vy = 0.1f;  // a diagonal step tests both ways from there
    stepActor(a);
    EXPECT_EQ(a.x, 3e9f) << "the refused axis stays";
    // The y axis is refused too, although 1.5 is a valid row, because the actor's column is not on
    // the map.
    EXPECT_FLOAT_EQ(a.y, 1.5f);
}

TEST_F(MovementTest, EveryLayerTakesPartUnlessEmpty)
{
    setMapRows({"..."});
    mapCells[1][0].layers[2] = sheetLayer(1, tileWallSym);
    EXPECT_FALSE(stepAllowed(0.5f, 0.5f, 0.1f, 0.0f, wayRight)) << "a wall on the top layer";

    // Keeps the wall's tile value and empties the sheet, so the step can pass only if the sheet
    // decides whether a layer counts.
    mapCells[1][0].layers[2] = MapLayer{sheetEmpty, tileWallSym, {0, 0, 0, 0}};
    EXPECT_TRUE(stepAllowed(0.5f, 0.5f, 0.1f, 0.0f, wayRight)) << "an empty layer's tile byte is ignored";

    // Layer 2 is empty by now, so this refusal comes from layer 1.
    mapCells[1][0].layers[1] = sheetLayer(1, tileLeftShut);
    EXPECT_FALSE(stepAllowed(0.5f, 0.5f, 0.1f, 0.0f, wayRight)) << "a shut edge on a middle layer";
}

TEST_F(MovementTest, TreeBlockerFollowsItsSheetByte)
{
    setMapRows({"...."});
    mapCells[2][0].layers[2] = sheetLayer(invisibleSheet, invisibleTile);
    EXPECT_FALSE(stepAllowed(1.5f, 0.5f, 0.1f, 0.0f, wayRight));
    // Just the sheet changes. That the step is refused again once the sheet is put back shows that
    // the tile value survived in between.
    setLayerSheet(2, 0, 2, sheetEmpty);
    EXPECT_TRUE(stepAllowed(1.5f, 0.5f, 0.1f, 0.0f, wayRight));
    setLayerSheet(2, 0, 2, invisibleSheet);
    EXPECT_FALSE(stepAllowed(1.5f, 0.5f, 0.1f, 0.0f, wayRight));
}

TEST_F(MovementTest, DiagonalMoveSlidesAlongAWall)
{
    setMapRows({"###", "...", "..."});
    Actor a = standingActor(0.5f, 1.8f);
    // Rows grow downwards, so a negative y component means up. The speed 0.1 splits into about
    // 0.089 to the right and 0.045 up.
    startActorMove(a, 20, (float)std::atan2(-1.0, 2.0), 0.1f);
    // Taken before the walk, while the actor still holds the speed of the running move.
    float vx = a.vx;
    walkUntilStopped(a);
    EXPECT_NEAR(a.x, 0.5f + 20 * vx, 1e-4f) << "the free axis never stops";
    // From 1.8 six steps lead to about 1.53. A seventh would end near 1.49 and put the probe above
    // 1, inside the wall row, so y stays there while x goes on to about 2.29.
    EXPECT_NEAR(a.y, 1.5f, 0.05f) << "the blocked axis stays below the wall row";
    EXPECT_GE(a.y, 1.45f);
    EXPECT_EQ(a.direction, dirRight) << "facing follows the larger component";
    EXPECT_FALSE(a.moving);
    EXPECT_EQ(a.stepsLeft, 0);
}

TEST_F(MovementTest, RefusedStepStillTurnsAndCountsDown)
{
    setMapRows({"#", "."});
    Actor a = standingActor(0.5f, 1.5f);
    // Facing away from the move at first, so that the turn upwards shows even though the step is
    // refused.
    a.direction = dirDown;
    startActorMove(a, 3, (float)std::atan2(-1.0, 0.0), 0.2f);
    stepActor(a);
    EXPECT_FLOAT_EQ(a.y, 1.5f);
    EXPECT_EQ(a.direction, dirUp);
    // The count falls on a refused step as well, which is what lets an actor stuck at a wall come
    // to a stop.
    EXPECT_EQ(a.stepsLeft, 2);
    EXPECT_EQ(walkUntilStopped(a), 2);
    EXPECT_FLOAT_EQ(a.y, 1.5f);
}

TEST_F(MovementTest, AxesAreTestedFromTheOldPosition)
{
    // Each axis alone stays on open ground; together they cut into the wall's cell.
    setMapRows({"...", ".#."});
    Actor a = standingActor(0.6f, 0.6f);
    // The fields are set by hand to get two exactly equal components, which a cosine and sine
    // would not guarantee.
    a.moving = true;
    a.stepsLeft = 1;
    a.vx = 0.5f;
    a.vy = 0.5f;
    stepActor(a);
    // The x probe reaches column 1 in open row 0, and the y probe reaches row 1 in open column 0.
    // Had y been tested from the new x of 1.1, it would have met the wall at column 1, row 1 and
    // stayed at 0.6.
    EXPECT_FLOAT_EQ(a.x, 1.1f);
    EXPECT_FLOAT_EQ(a.y, 1.1f);
    EXPECT_EQ(a.direction, dirDown) << "equal components face up or down";
}

TEST_F(MovementTest, PassThroughIgnoresWallsAndTheMapBounds)
{
    setMapRows({"#"});
    Actor a = standingActor(0.5f, 0.5f);
    a.passThrough = true;
    startActorMove(a, 4, 0.0f, 0.5f);
    walkUntilStopped(a);
    // Four steps of 0.5 lead from 0.5 to 2.5, out of the wall cell and beyond a map one column
    // wide.
    EXPECT_FLOAT_EQ(a.x, 2.5f);
}

TEST_F(MovementTest, EmptyMapTurnsAndCountsButNeverMoves)
{
    // No rows are laid, so the map is as the reset left it. The angle of atan2(0, -1) is pi, which
    // points left.
    Actor a = standingActor(3.5f, 3.5f);
    startActorMove(a, 5, (float)std::atan2(0.0, -1.0), 0.1f);
    EXPECT_EQ(walkUntilStopped(a), 5);
    EXPECT_FLOAT_EQ(a.x, 3.5f);
    EXPECT_FLOAT_EQ(a.y, 3.5f);
    EXPECT_EQ(a.direction, dirLeft);
}

TEST_F(MovementTest, MoveToStopsShortByLessThanOneStep)
{
    setMapRows({"....."});
    Actor a = standingActor(0.5f, 0.5f);
    // Set by hand, to show that moveActorTo starts its own move without touching a waiting one.
    a.hasQueuedMove = true;
    a.queuedX = 9.0f;
    moveActorTo(a, 3.5f, 0.5f, 0.12f);
    // The step count is the distance divided by the speed and cut to a whole number: 3 / 0.12
    // gives 25. Cutting down is why a move may end short of its target but not past it, apart from
    // rounding.
    EXPECT_EQ(a.stepsLeft, 25);
    EXPECT_TRUE(a.hasQueuedMove) << "a queued move is left in place";
    // Cleared before the walk, because a waiting move would start when this one ends and carry the
    // actor on.
    a.hasQueuedMove = false;
    EXPECT_EQ(walkUntilStopped(a), 25);
    EXPECT_LE(a.x, 3.5f + 1e-4f);
    EXPECT_GT(a.x, 3.5f - 0.12f);
    EXPECT_EQ(a.direction, dirRight);
}

TEST_F(MovementTest, ZeroLengthMoveStillStepsOnceToTheRight)
{
    setMapRows({"..."});
    Actor a = standingActor(1.5f, 0.5f);
    a.direction = dirUp;
    moveActorTo(a, 1.5f, 0.5f, 0.12f);
    EXPECT_TRUE(a.moving);
    // A distance of 0 gives 0 steps, yet the move is marked as running. stepActor moves before it
    // checks the count, so one step of 0.12 is still taken, to the right because atan2(0, 0) is 0.
    EXPECT_EQ(a.stepsLeft, 0);
    stepActor(a);
    EXPECT_FLOAT_EQ(a.x, 1.62f);
    EXPECT_EQ(a.direction, dirRight);
    EXPECT_FALSE(a.moving);
}

TEST_F(MovementTest, SecondQueuedMoveWinsAndStartsWhereTheFirstEnded)
{
    setMapRows({"......", "......", "......", "......", "......"});
    Actor a = standingActor(0.5f, 0.5f);
    queueActorMove(a, 2.5f, 0.5f, 0.25f);
    EXPECT_TRUE(a.moving) << "a standing actor starts at once";
    EXPECT_FALSE(a.hasQueuedMove);
    EXPECT_EQ(a.stepsLeft, 8);

    // There is one slot for a waiting move, so the next call replaces this target as well as its
    // speed.
    queueActorMove(a, 2.5f, 4.5f, 0.25f);
    queueActorMove(a, 4.5f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a.queuedX, 4.5f);
    EXPECT_FLOAT_EQ(a.queuedY, 0.5f);

    // The eighth step ends the first move and, in the same call, sets up the queued one without
    // moving for it.
    for (int i = 0; i < 8; i++) stepActor(a);
    EXPECT_FLOAT_EQ(a.x, 2.5f) << "the queued move's first step waits for the next frame";
    EXPECT_TRUE(a.moving);
    EXPECT_FALSE(a.hasQueuedMove);
    // From 2.5 to 4.5 at 0.5 takes 4 steps. Worked out when it was queued, from 0.5, the move
    // would have had 8.
    EXPECT_EQ(a.stepsLeft, 4);
    EXPECT_EQ(walkUntilStopped(a), 4);
    EXPECT_FLOAT_EQ(a.x, 4.5f);
    EXPECT_FLOAT_EQ(a.y, 0.5f);
}

TEST_F(MovementTest, SetPositionKeepsTheRunningMove)
{
    setMapRows({".....", "....."});
    Actor a = standingActor(0.5f, 0.5f);
    moveActorTo(a, 4.5f, 0.5f, 0.5f);
    stepActor(a);
    // Puts the actor one row lower in mid-move. Speed and count stay, so it goes on to the right
    // in the new row instead of turning back to the old target.
    setActorPosition(a, 1.0f, 1.5f);
    stepActor(a);
    EXPECT_FLOAT_EQ(a.x, 1.5f);
    EXPECT_FLOAT_EQ(a.y, 1.5f);
    // 4 / 0.5 gives 8 steps, and two have been taken.
    EXPECT_EQ(a.stepsLeft, 6);
}

TEST_F(MovementTest, SpeedOfZeroOrLessStartsNothing)
{
    setMapRows({"..."});
    // A NaN compares false with everything, so a plain test for zero or less would let it through;
    // it needs its own case.
    for (float speed : {0.0f, -0.1f, std::nanf("")}) {
        Actor a = standingActor(0.5f, 0.5f);
        moveActorTo(a, 2.5f, 0.5f, speed);
        queueActorMove(a, 2.5f, 0.5f, speed);
        EXPECT_FALSE(a.moving) << speed;
        EXPECT_FALSE(a.hasQueuedMove) << speed;

        // A valid move first, so that the next call takes the path behind a running move and not
        // the one for a standing actor.
        moveActorTo(a, 2.5f, 0.5f, 0.1f);
        queueActorMove(a, 0.5f, 0.5f, speed);
        EXPECT_FALSE(a.hasQueuedMove) << "nothing is queued behind a running move either";
    }
}

TEST_F(MovementTest, TruncationSaturatesInsteadOfOverflowing)
{
    // Cutting goes towards zero, which is why a probe between -1 and 0 falls in column 0 and one
    // at -1 is outside.
    EXPECT_EQ(truncToInt(-0.9), 0);
    EXPECT_EQ(truncToInt(-1.0), -1);
    EXPECT_EQ(truncToInt(2.99), 2);
    // Converting a float beyond the int range is undefined in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(truncToInt(1e30), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(truncToInt(-1e30), -2147483647 - 1);
    EXPECT_EQ(truncToInt(std::nan("")), 0);

    setMapRows({"..."});
    EXPECT_FALSE(stepAllowed(1e20f, 0.5f, 0.1f, 0.0f, wayRight));
    EXPECT_FALSE(stepAllowed(std::nanf(""), 0.5f, 0.1f, 0.0f, wayRight)) << "a NaN position is nowhere";
}

}  // namespace
