// The benchmark's walk through the game: each scene reached through the
// game's own functions and mouse events, then measured.
#include "bench/bench_scenes.h"

#include <cmath>
#include <cstdio>

#include <SFML/Graphics/RenderWindow.hpp>

#include "app/display.h"
#include "base/frame_state.h"
#include "app/loading.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/particles.h"
#include "bench/bench_frame.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/movement.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "script/portraits.h"
#include "ui/title_menu.h"

double titleReachedSeconds = -1.0;
double titleReachedCpuSeconds = -1.0;
char sceneProblem[256] = "";

static const int setupFrameLimit = 3000;  // frames any set-up may take before the run gives up

static void problem(const char* what)
{
    if (sceneProblem[0] == '\0') std::snprintf(sceneProblem, sizeof sceneProblem, "%s", what);
}

static bool messageWaiting()
{
    return currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
}

// One frame of a running event: a click when its message waits, else nothing.
static bool eventFrame()
{
    return messageWaiting() ? benchClick(320, 240) : benchFrame();
}

static bool clickThroughEvent()
{
    for (int frame = 0; frame < setupFrameLimit; frame++) {
        if (currentEvent < 0) return true;
        if (!eventFrame()) return false;
    }
    problem("an event did not end");
    return false;
}

static int portraitsShown()
{
    int n = 0;
    for (const Portrait& p : portraits) n += p.inUse ? 1 : 0;
    return n;
}

int loadingFramesTimed = 0;
int loadingFrameStage[loadingFrameCapacity];
double loadingFrameCpuMs[loadingFrameCapacity];

bool playLoading()
{
    beginScene("loading");
    loadingFramesTimed = 0;
    for (int frame = 0; frame < setupFrameLimit && scene == sceneLoading; frame++) {
        const int stage = loadStage;
        const double start = threadCpuNowMs();
        if (!benchFrame()) return false;
        if (loadingFramesTimed == loadingFrameCapacity) continue;
        loadingFrameStage[loadingFramesTimed] = stage;
        loadingFrameCpuMs[loadingFramesTimed++] = threadCpuNowMs() - start;
    }
    endScene();
    return scene == sceneTitle;
}

// The timing run's window at a whole scale; frames as fast as they come.
static void setWindowScale(int scale)
{
    displayChoice = {false, scale};
    openGameWindow(*window);
    window->setFramerateLimit(0);
    betweenScenes.windowNew = scale == 1;  // its first frame, if no scene measures it, is kept apart
}

// The standing title again in the 3x window, measured as its own scene.
static bool playTitleScaled()
{
    if (!timingRun) return true;
    setWindowScale(scaledBenchScale);
    beginScene("title 3x");
    for (int frame = 0; frame < titleFrames; frame++)
        if (!benchFrame()) return false;
    endScene();
    measureFillFloor(titleFrames);
    setWindowScale(1);
    return scene == sceneTitle;
}

bool playTitle()
{
    beginScene("title");
    for (int frame = 0; frame < titleFrames; frame++) {
        if (!benchFrame()) return false;
        if (frame != 0) continue;
        titleReachedSeconds = secondsSinceProcessStart();
        titleReachedCpuSeconds = cpuNowMs() / 1000.0;
        window->setFramerateLimit(0);  // the memory run kept the game's own limit until here
    }
    endScene();
    return scene == sceneTitle && playTitleScaled();
}

bool startFromTitle()
{
    for (int frame = 0; frame < setupFrameLimit && menuStart.state != uiReady; frame++)
        if (!benchFrame()) return false;
    // The start window's centre.
    if (!benchClick(menuStart.x + menuStart.width / 2, menuStart.y + menuStart.height / 2)) return false;
    for (int frame = 0; frame < setupFrameLimit && scene != scenePlay; frame++)
        if (!benchFrame()) return false;
    if (scene != scenePlay) problem("the start window did not start a game");
    return scene == scenePlay;
}

bool playOpeningTalk()
{
    for (int frame = 0; frame < setupFrameLimit && !(messageWaiting() && portraitsShown() == 5); frame++)
        if (!benchFrame()) return false;
    if (!messageWaiting()) {
        problem("the opening's first message never waited");
        return false;
    }
    beginScene("opening talk");
    for (int frame = 0; frame < openingWaitFrames; frame++)
        if (!benchFrame()) return false;
    endScene();
    return clickThroughEvent();
}

// Where the walking companions turn, in tiles: the clearing between the tree's area and the trees east.
static const float walkWest = 8.5f, walkEast = 11.4f;
static const float walkSpeed = 0.06f;  // tiles per frame

// A companion that stands gets its next long walk across the clearing.
static void keepWalking(Actor& member)
{
    if (member.moving) return;
    float target = member.x < (walkWest + walkEast) / 2 ? walkEast : walkWest;
    moveActorTo(member, target, member.y, walkSpeed);
}

// Battle frames measured as `name`: the others walking, the pointer circling
// 40 pixels around where the drag began, a turn every four seconds, in the
// window's pixels at its scale.
static bool measureBattle(const char* name, int startX, int startY)
{
    const int s = displayLayout.scale;
    beginScene(name);
    for (int frame = 0; frame < battleFrames; frame++) {
        for (int i = 1; i < partyCapacity; i++) keepWalking(party[i]);
        double angle = frame * 2.0 * 3.14159265 / 240.0;
        const InputEvent move =
            moveTo(s * (startX + (int)(40 * std::cos(angle))), s * (startY + 16 + (int)(20 * std::sin(angle))));
        if (!benchFrame(&move, 1)) return false;
        if (currentEvent >= 0 || boss.burning < 1) problem("the battle was interrupted (an event, or the fire went out)");
    }
    endScene();
    return true;
}

bool playBattle()
{
    igniteBoss();
    Actor& dragged = party[0];
    int startX = (int)(dragged.x * 32), startY = (int)(dragged.y * 32);
    const InputEvent press = pressAt(startX, startY);
    if (!benchFrame(&press, 1)) return false;
    if (draggedMember != 0) problem("the first companion was not picked up");

    const Actor bossAtStart = boss;
    const int hpAtStart = bossHp;
    if (!measureBattle("battle", startX, startY)) return false;
    if (timingRun) {
        // The same battle, the drag held, in the 3x window, the golem back where
        // it began: 600 frames further on its patrol walks it into the water.
        setWindowScale(scaledBenchScale);
        boss = bossAtStart;
        bossHp = hpAtStart;
        bool open = measureBattle("battle 3x", startX, startY);
        setWindowScale(1);
        if (!open) return false;
    }
    const InputEvent release = releaseAt(startX, startY);
    return benchFrame(&release, 1);
}

bool playRankUp()
{
    if (!startEvent(sjis("スライムがランクアップ"))) {
        problem("no rank-up event");
        return false;
    }
    startEmitter(crystalTemplate, &boss);
    beginScene("rank-up");
    for (int frame = 0; frame < setupFrameLimit && currentEvent >= 0; frame++)
        if (!eventFrame()) return false;
    endScene();
    if (currentEvent >= 0) problem("the rank-up did not end");
    return currentEvent < 0;
}

bool playDefeat()
{
    for (Actor& member : party) member.active = false;
    beginScene("defeat");
    if (!benchFrame()) return false;
    if (defeatCounter < 0) problem("the defeat did not start");
    for (int frame = 0; frame < setupFrameLimit && defeatCounter >= 0; frame++)
        if (!benchFrame()) return false;
    endScene();
    return scene == sceneTitle;
}

bool playEnding()
{
    if (!startFromTitle()) return false;
    for (int frame = 0; frame < setupFrameLimit && (openingCountdown >= 0 || currentEvent >= 0); frame++)
        if (!eventFrame()) return false;
    bossHp = 0;
    beginScene("ending");
    const int ending = eventIndexOf(sjis("エンディング"));
    bool started = false;
    for (int frame = 0; frame < setupFrameLimit; frame++) {
        if (!eventFrame()) return false;
        started = started || currentEvent == ending;
        if (started && currentEvent < 0) break;
    }
    endScene();
    if (!started || currentEvent >= 0) problem("the ending did not run to its end");
    return started && currentEvent < 0;
}
