// The real road map: start points, the boss's patrol, the tree's blocker, the statue, and a screenshot.
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/frame.h"
#include "app/loading.h"
#include "base/sfml_compat.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/field_draw.h"
#include "field/field_fixture.h"
#include "field/map.h"
#include "field/movement.h"
#include "resources/archive.h"
#include "resources/sprites.h"
#include "field/map_points.h"
#include "support/test_support.h"

namespace {

using fieldfix::standingActor;
using fieldfix::walkUntilStopped;

// Loads the shipped map into a scratch directory and checks by walking it that the places the game
// relies on can be reached, or are closed, as intended. The fixture rebuilds the global archive,
// pass table, map and points, sets up the field objects and closes the tree's blocker cells. The
// tests then send actors along straight legs or flood the map cell by cell through stepAllowed.
// The last test uses no fixture: it runs the real loading stages in a window and compares the bare
// map with the drawn field.
const std::string gameDir = HOLLOW_GAME_DIR;
const char* const startPoints[] = {"slime_a", "slime_b", "flame_a", "eye_b", "slime_c", "slime_e"};

// The game opens its files by bare names: copy the shipped ones into the scratch directory.
void copyGameFile(const char* name)
{
    std::vector<char> bytes = readFile(gameDir + "/" + name);
    // ASSERT leaves just this function, which must return void for it, so a caller goes on after
    // the failure has been recorded.
    ASSERT_FALSE(bytes.empty()) << gameDir << "/" << name << " (build the game_data target)";
    writeFile(name, bytes);
}

sf::Vector2f centreOf(const char* pointName)
{
    // Half a cell is added to reach the middle, where a step is clear of the neighbouring rows and
    // columns.
    const MapPoint p = mapPointFor(pointName);
    return sf::Vector2f(p.x + 0.5f, p.y + 0.5f);
}

void setTreeBlocker(int sheet)
{
    // Changes the sheet alone: invisibleSheet makes these cells refuse a step and sheetEmpty opens
    // them again, as the tile value stays in place.
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, treeBlockerLayer, sheet);
}

float distanceToSegment(sf::Vector2f p, sf::Vector2f a, sf::Vector2f b)
{
    sf::Vector2f ab = b - a, ap = p - a;
    float length2 = ab.x * ab.x + ab.y * ab.y;
    // The position along the segment of the point nearest to p, 0 at a and 1 at b. When a and b
    // coincide the length is 0, and t stays 0 to avoid dividing by it.
    float t = length2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / length2 : 0;
    // Beyond an end, the end itself is nearest. For p (3, 4) and a segment from (0, 0) to (2, 0),
    // t is 6 / 4 = 1.5, cut to 1, and the distance is measured from (2, 0): about 4.12.
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    sf::Vector2f d = p - (a + t * ab);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Cells reachable from `start` by axis steps between cell centres, as stepActor tests them.
std::vector<std::vector<bool>> reachableFrom(sf::Vector2i start)
{
    std::vector<std::vector<bool>> seen((size_t)mapWidth, std::vector<bool>((size_t)mapHeight, false));
    std::deque<sf::Vector2i> queue{start};
    // Cells are marked when they are queued, not when they are taken out, so none is queued twice.
    // The start is not checked against the bounds and must lie on the map.
    seen[(size_t)start.x][(size_t)start.y] = true;
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    const int ways[4] = {wayLeft, wayRight, wayUp, wayDown};
    while (!queue.empty()) {
        sf::Vector2i c = queue.front();
        queue.pop_front();
        for (int k = 0; k < 4; k++) {
            sf::Vector2i n(c.x + dx[k], c.y + dy[k]);
            // The bounds come first, because seen may be indexed only with a cell on the map.
            if (n.x < 0 || n.y < 0 || n.x >= mapWidth || n.y >= mapHeight || seen[(size_t)n.x][(size_t)n.y]) continue;
            // Half a cell of step plus the half cell the probe looks ahead puts the probe on the
            // neighbour's centre.
            if (!stepAllowed(c.x + 0.5f, c.y + 0.5f, 0.5f * dx[k], 0.5f * dy[k], ways[k])) continue;
            seen[(size_t)n.x][(size_t)n.y] = true;
            queue.push_back(n);
        }
    }
    return seen;
}

class RealMapTest : public ::testing::Test {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        copyGameFile("Data.dat");
        // The archive and the points are globals and would otherwise carry over from an earlier
        // test.
        dataArchive = PackedArchive{};
        mapPoints.clear();
        readArchiveDirectory(dataArchive, "Data.dat");
        loadTilePass();
        loadRoadMap();
        loadMapPoints();
        // A fatal failure in SetUp skips the test body, so no test goes on with a map that did not
        // load.
        ASSERT_GT(mapWidth, 0);
        endingReached = false;
        setupFieldObjects();
        setTreeBlocker(invisibleSheet);  // as the start of play does
    }
};

TEST_F(RealMapTest, StartPointsStandOnOpenGroundAwayFromThePatrol)
{
    for (const char* name : startPoints) {
        // Checked before the point is used, so that a missing name is reported as such.
        ASSERT_EQ(mapPoints.count(name), 1u) << name;
        sf::Vector2f c = centreOf(name);
        int x = (int)c.x, y = (int)c.y;
        ASSERT_TRUE(x >= 0 && y >= 0 && x < mapWidth && y < mapHeight) << name;
        for (const MapLayer& l : mapCells[x][y].layers) {
            // Empty layers are passed over before their sheet is used as an index into the pass
            // table.
            if (layerInUse(l)) {
                EXPECT_NE(tilePass.kind[l.sheet][l.tile], tileWall) << name;
            }
        }
        // Some start points stand with their backs to the bushes; none is boxed in.
        int free = stepAllowed(c.x, c.y, -0.12f, 0, wayLeft) + stepAllowed(c.x, c.y, 0.12f, 0, wayRight) +
                   stepAllowed(c.x, c.y, 0, -0.12f, wayUp) + stepAllowed(c.x, c.y, 0, 0.12f, wayDown);
        // Each allowed direction adds 1 to the sum, so at most one of the four sides may be shut.
        EXPECT_GE(free, 3) << name;
        // Five legs, from boss_1 to boss_2 up to boss_5 to boss_6. The start must be more than two
        // cells from the whole leg, not just from its ends.
        for (int k = 1; k < 6; k++) {
            std::string a = "boss_" + std::to_string(k), b = "boss_" + std::to_string(k + 1);
            EXPECT_GT(distanceToSegment(c, centreOf(a.c_str()), centreOf(b.c_str())), 2.0f) << name << " near " << a << "-" << b;
        }
    }
}

TEST_F(RealMapTest, EveryPatrolLegCanBeWalked)
{
    // Out to the last point and back to the first, so the legs between boss_2 and boss_6 are
    // walked both ways.
    const int route[] = {2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
    // A copy, so that the walk leaves the global boss where it stands.
    Actor golem = boss;
    ASSERT_TRUE(golem.isBoss);
    for (int k : route) {
        std::string name = "boss_" + std::to_string(k);
        ASSERT_EQ(mapPoints.count(name), 1u) << name;
        sf::Vector2f target = centreOf(name.c_str());
        moveActorTo(golem, target.x, target.y, 0.04f);
        walkUntilStopped(golem);
        float miss = std::hypot(golem.x - target.x, golem.y - target.y);
        // A free walk ends less than one step of 0.04 from its target, with a little room for
        // rounding; a blocked leg would stop further away. Each leg aims anew from where the last
        // one ended, so the misses do not add up.
        EXPECT_LE(miss, 0.04f + 1e-4f) << "leg to " << name << " ends at " << golem.x << "," << golem.y;
    }
}

TEST_F(RealMapTest, TreeBlockerStopsAMemberUntilTheTreeIsGone)
{
    sf::Vector2f front = centreOf("rect_tree");
    sf::Vector2f behind = centreOf("rect_statue");
    Actor member = standingActor(front.x, front.y + 1.0f);
    // The target keeps the member's own y, which makes the walk a straight line through the
    // blocker column.
    moveActorTo(member, behind.x, member.y, 0.12f);
    walkUntilStopped(member);
    EXPECT_GE(member.x, (float)treeBlockerColumn + 1.0f - 1e-4f) << "held east of the blocker column";

    setTreeBlocker(sheetEmpty);
    // Starts again from the same place, so the two walks differ only in the blocker.
    member = standingActor(front.x, front.y + 1.0f);
    moveActorTo(member, behind.x, member.y, 0.12f);
    walkUntilStopped(member);
    EXPECT_LE(std::fabs(member.x - behind.x), 0.12f) << "walks through once the tree has burnt";
}

TEST_F(RealMapTest, StatueCannotBeReachedWhileTheTreeStands)
{
    sf::Vector2f start = centreOf("slime_a");
    const MapPoint statueArea = mapPointFor("rect_statue");
    const MapPoint treeArea = mapPointFor("rect_tree");
    auto anyIn = [](const std::vector<std::vector<bool>>& seen, const MapPoint& area) {
        // The right and bottom cells are included, and one reached cell is enough.
        for (int x = (int)area.x; x <= (int)area.right; x++)
            for (int y = (int)area.y; y <= (int)area.bottom; y++)
                if (seen[(size_t)x][(size_t)y]) return true;
        return false;
    };
    auto seen = reachableFrom(sf::Vector2i((int)start.x, (int)start.y));
    EXPECT_FALSE(anyIn(seen, statueArea));
    EXPECT_TRUE(anyIn(seen, treeArea)) << "the party can walk up to the tree";
    // Whatever another start can reach, slime_a can reach too once that start is in its flood. So
    // one flood is enough to show that the statue is closed to them all.
    for (const char* name : startPoints) EXPECT_TRUE(seen[(size_t)centreOf(name).x][(size_t)centreOf(name).y]) << name;

    setTreeBlocker(sheetEmpty);
    // The earlier flood is a snapshot of the closed map and has to be made again.
    seen = reachableFrom(sf::Vector2i((int)start.x, (int)start.y));
    EXPECT_TRUE(anyIn(seen, statueArea));
}

// Pixels of `area` that differ between two pictures of the window.
int changedPixels(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    int changed = 0;
    const sf::Vector2i at = rectPosition(area), size = rectSize(area);
    for (int y = at.y; y < at.y + size.y; y++)
        for (int x = at.x; x < at.x + size.x; x++)
            if (pixelAt(a, x, y) != pixelAt(b, x, y)) changed++;
    return changed;
}

TEST(RealFieldPictureTest, LoadedFieldDrawsTheParty)
{
    ScratchDir dir;
    // The files must be in place before the frames below load them.
    for (const char* name : {"Data.dat", "Graphic.dat", "font.ttf"}) copyGameFile(name);
    GameWindow game;
    // The limit of 100 frames turns a loading stage that hangs into a failure at the next line
    // instead of an endless loop.
    for (int frame = 0; frame < 100 && loadStage < loadStageCount; frame++) runFrameWith({});
    ASSERT_EQ(loadStage, loadStageCount);
    EXPECT_EQ(mapWidth, 20);
    EXPECT_EQ(mapHeight, 15);
    EXPECT_EQ(characterDefs.size(), 7u);
    EXPECT_GE(mapPoints.size(), 17u);
    ASSERT_TRUE(sprMap.has_value());
    EXPECT_EQ(spriteTexture(*sprMap), &mapCanvas->getTexture());

    endingReached = false;
    setupFieldObjects();
    setTreeBlocker(invisibleSheet);
    openingCountdown = -1;
    fieldAlpha = 255;

    screen->clear(sf::Color::Black);
    screen->draw(*sprMap);
    // Taken before drawField, which then draws onto the same picture without a clear. What differs
    // afterwards is what drawField added.
    sf::Image mapOnly = captureFrame();
    drawField();
    sf::Image shot = captureFrame();
    window->display();
    std::string path = HOLLOW_CONTENT_DIR "/../field-screenshot.png";
    ASSERT_TRUE(saveScreenshot(shot, path));
    std::printf("field screenshot: %s\n", path.c_str());

    for (int i = 0; i < 5; i++) {
        // A cell is 32 pixels wide and the box is centred on the member: at x 3.5 it runs from 96
        // to 128. At least 151 of its 1024 pixels must change.
        sf::IntRect cell({(int)(party[i].x * 32) - 16, (int)(party[i].y * 32) - 16}, {32, 32});
        EXPECT_GT(changedPixels(mapOnly, shot, cell), 150) << "member " << i;
    }
    EXPECT_GT(changedPixels(mapOnly, shot, sf::IntRect({(int)(boss.x * 32) - 48, (int)(boss.y * 32) - 56}, {96, 96})), 1500);
    const Actor& tree = mapObjects[treeObjectIndex];
    const Actor& statue = mapObjects[statueObjectIndex];
    // The tree's box starts at its position and runs right and down, while the statue's box ends
    // at its position and reaches 48 pixels up.
    EXPECT_GT(changedPixels(mapOnly, shot, sf::IntRect({(int)(tree.x * 32), (int)(tree.y * 32)}, {32, 32})), 300);
    EXPECT_GT(changedPixels(mapOnly, shot, sf::IntRect({(int)(statue.x * 32), (int)(statue.y * 32) - 48}, {32, 48})), 300);
}

}  // namespace
