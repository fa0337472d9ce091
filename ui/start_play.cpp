// Starting a game: everything one game uses is reset and the play scene begins.
#include "ui/start_play.h"

#include "base/frame_state.h"
#include "audio/music.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/map.h"
#include "script/event_script.h"
#include "script/screen_effects.h"

// Each module resets what it owns for a game; no reset reads what another sets.
void startPlay()
{
    stopMusic();
    resetEventScript();
    resetScreenEffects();
    resetBattleFlow();
    resetBoss();
    scene = scenePlay;
    resetFieldObjects();
    resetTreeBlocker();
}
