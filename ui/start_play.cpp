// Starting a game: everything one game uses is reset and the play scene begins.
#include "ui/start_play.h"

#include "base/frame_state.h"
#include "audio/music.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "script/event_script.h"
#include "script/screen_effects.h"

void startPlay()
{
    stopMusic();
    currentEvent = -1;
    queuedEvent = -1;
    defeatCounter = -1;
    eventScript.tintColor = sf::Color(128, 128, 128, 0);
    lastDie = -1;
    burnEmitter = -1;
    fieldAlpha = 0;
    openingOverlayAlpha = 200;
    endingReached = false;
    endingOverlayAlpha = -1;
    scene = scenePlay;
    setupFieldObjects();
    openingCountdown = openingFrames;
    bossHpMax = bossStartHp;
    bossHp = bossStartHp;
    bossWaypoint = 1;
    bossWaypointDescending = false;
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, 2, 2);
}
