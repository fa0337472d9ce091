// Actor movement: straight moves at constant velocity, tested against the map axis by axis.
#include "field/movement.h"

#include <climits>
#include <cmath>

#include "field/actors.h"
#include "field/map.h"

// Turns a target into a velocity and a number of frames, which stepActor then uses up one frame
// per call. Each step asks stepAllowed about x and y separately, so an actor refused on one axis
// still slides along the other. Call stepActor only while the actor is moving: it does not check,
// and the last velocity stays in the record. truncToInt serves both the step count and the cell
// lookup, where a plain cast of a huge value would be undefined.
int truncToInt(double value)
{
    if (value > -2147483648.0 && value < 2147483648.0) return (int)value;
    if (value > 0) return INT_MAX;
    if (value < 0) return INT_MIN;
    return 0;  // NaN
}

void startActorMove(Actor& actor, int steps, float angle, float speed)
{
    actor.vx = (float)(std::cos((double)angle) * speed);
    actor.vy = (float)(std::sin((double)angle) * speed);
    actor.stepsLeft = steps;
    actor.moving = true;
}

// Angle and whole steps of a straight move from (x, y) to (tx, ty).
static void aimAt(float x, float y, float tx, float ty, float speed, float& angle, int& steps)
{
    float dx = tx - x;
    float dy = ty - y;
    angle = (float)std::atan2((double)dy, (double)dx);
    float distance = (float)std::sqrt((double)(dx * dx + dy * dy));
    // Rounds down, and nothing snaps to the target later: distance 1 at speed 0.3 gives 3 steps
    // and stops about 0.1 short.
    steps = truncToInt(distance / speed);
}

void moveActorTo(Actor& actor, float tx, float ty, float speed)
{
    // Negated so that NaN is refused too; speed 0 would divide by zero in aimAt.
    if (!(speed > 0.0f)) return;
    float angle;
    int steps;
    aimAt(actor.x, actor.y, tx, ty, speed, angle, steps);
    startActorMove(actor, steps, angle, speed);
}

void queueActorMove(Actor& actor, float tx, float ty, float speed)
{
    if (!(speed > 0.0f)) return;
    if (!actor.moving) {
        moveActorTo(actor, tx, ty, speed);
        return;
    }
    // The target is kept rather than an angle, because the start point is known only when the
    // running move ends.
    actor.queuedX = tx;
    actor.queuedY = ty;
    actor.queuedSpeed = speed;
    actor.hasQueuedMove = true;
}

void setActorPosition(Actor& actor, float tx, float ty)
{
    actor.x = tx;
    actor.y = ty;
}

void stepActor(Actor& a)
{
    // Counts down even when the map refuses the step, so a blocked actor's move still ends.
    a.stepsLeft -= 1;
    float nx = a.x + a.vx;
    float ny = a.y + a.vy;
    if (!a.passThrough) {
        if (a.vx != 0.0f && !stepAllowed(a.x, a.y, a.vx, 0.0f, a.vx < 0.0f ? wayLeft : wayRight)) nx -= a.vx;
        if (a.vy != 0.0f && !stepAllowed(a.x, a.y, 0.0f, a.vy, a.vy < 0.0f ? wayUp : wayDown)) ny -= a.vy;
    }
    a.x = nx;
    a.y = ny;
    if (std::fabs(a.vx) > std::fabs(a.vy))
        a.direction = a.vx < 0.0f ? dirLeft : dirRight;
    else
        a.direction = a.vy < 0.0f ? dirUp : dirDown;
    if (a.stepsLeft <= 0) {
        a.stepsLeft = 0;
        a.moving = false;
    }
    // Aims from where the actor really stopped, which refused steps may have shifted, and starts
    // within this call so that no standing frame lies between.
    if (!a.moving && a.hasQueuedMove) {
        float angle;
        int steps;
        aimAt(a.x, a.y, a.queuedX, a.queuedY, a.queuedSpeed, angle, steps);
        startActorMove(a, steps, angle, a.queuedSpeed);
        a.hasQueuedMove = false;
    }
}

static bool inMap(int cx, int cy)
{
    return cx >= 0 && cx < mapWidth && cy >= 0 && cy < mapHeight;
}

// Edge crossed to enter a cell and to leave one, by way.
static const int entryEdge[4] = {edgeRight, edgeLeft, edgeBottom, edgeTop};  // left, right, up, down
// Moving left leaves through the left edge and enters the neighbour through its right one, so both
// tiles must have theirs open.
static const int exitEdge[4]  = {edgeLeft, edgeRight, edgeTop, edgeBottom};

bool stepAllowed(float x, float y, float dx, float dy, int way)
{
    if (way < wayLeft || way > wayDown) return false;
    int c0x = truncToInt(x);
    int c0y = truncToInt(y);
    float px = x + dx;
    float py = y + dy;
    // Probes half a tile ahead: going right by 0.1, x 5.2 gives 5.8 and stays in cell 5, while 5.5
    // gives 6.1 and enters cell 6.
    switch (way) {
    case wayLeft:  px -= 0.5f; break;
    case wayRight: px += 0.5f; break;
    case wayUp:    py -= 0.5f; break;
    default:       py += 0.5f; break;
    }
    if (!std::isfinite(px) || !std::isfinite(py)) return false;  // nowhere on the map
    int cx = truncToInt(px);
    int cy = truncToInt(py);
    // Before any neighbour arithmetic: a far-off target would overflow cx ± 1.
    if (!inMap(cx, cy)) return false;

    // The body straddles into the next row (or column) when within 0.3 of it.
    bool hasSide = false;
    int sx = cx, sy = cy;
    // Position across the way of travel: going right at y 4.2 also tests row 3, at 4.8 row 5, at
    // 4.5 neither.
    float f = (way == wayLeft || way == wayRight) ? py - (float)cy : px - (float)cx;
    int shift = f < 0.3f ? -1 : f > 0.7f ? 1 : 0;
    if (shift != 0) {
        hasSide = true;
        if (way == wayLeft || way == wayRight) sy += shift; else sx += shift;
    }

    bool crossing = cx != c0x || cy != c0y;
    bool currentInMap = inMap(c0x, c0y);  // false only for an actor that was put outside
    bool sideInMap = hasSide && inMap(sx, sy);
    for (int i = 0; i < mapLayerCount; i++) {
        const MapLayer& target = mapCells[cx][cy].layers[i];
        if (layerInUse(target)) {
            // A wall refuses even without a crossing, the target's edges only with one.
            if (tilePass.kind[target.sheet][target.tile] == tileWall) return false;
            if (crossing && tilePass.edge[target.sheet][target.tile][entryEdge[way]] == 0) return false;
        }
        if (crossing && currentInMap) {
            const MapLayer& current = mapCells[c0x][c0y].layers[i];
            if (layerInUse(current) && tilePass.edge[current.sheet][current.tile][exitEdge[way]] == 0) return false;
        }
        if (sideInMap) {
            const MapLayer& side = mapCells[sx][sy].layers[i];
            if (layerInUse(side)) {
                if (tilePass.kind[side.sheet][side.tile] == tileWall) return false;
                if (tilePass.edge[side.sheet][side.tile][entryEdge[way]] == 0) return false;
            }
        }
    }
    // Layers not in use refuse nothing, so a cell without tiles is open ground.
    return true;
}
