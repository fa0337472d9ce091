// The script interpreter: runs the current event's lines, one command at a time.
#pragma once
#include <string>

#include "script/event_script.h"

struct Actor;

// Command kinds, in the order classifyLine tests their keywords.
enum CommandKind {
    commandNone,       // a line that matches no keyword
    commandMessage,
    commandSetFace,
    commandMoveFaces,
    commandMoveFace,
    commandDelFace,
    commandMotion,
    commandEditFace,
    commandSystem,
    commandReserved,   // ITEM, TOWN, MAP, ENDING, MOVEWA, FLAG, SELECT, IFSTR
    commandMoveBa,
    commandMovePlus,
    commandDir,
    commandMove,
    commandPos,
    commandChara,
    commandFadeOut,
    commandFadeIn,
    commandEffect,
    commandResetNpc,
    commandNoResetNpc,
    commandIfNum,
    commandElse,
    commandEndIf,
    commandPlaySe,
    commandPlayBgm,
    commandWait,
    commandImgSet,
    commandImgDel,
    commandImgMove,
    commandPicture,    // the state IMGSET, IMGDEL and IMGMOVE leave behind
};

// The running event's interpreter state; beginEvent resets it at each event's
// start, and each command then sets what it uses.
struct RunningEvent {
    int curLine;                       // slot of the line being executed
    CommandKind commandState;          // kind of the command in progress
    int waitFrames;                    // frames left of WAIT
    char subcommand[scriptTextBytes];  // last EDITFACE, SYSTEM or EFFECT keyword, Shift-JIS
};
extern RunningEvent runningEvent;

// Outlive events; nothing resets them.
extern bool scriptStepPending;  // the next line runs at the start of the next frame's script work
extern bool ifSkipping;         // IFNUM found its condition false (ELSE flips it): lines are skipped
extern int fadeCounter;         // frames of FADEOU / FADEIN
extern int selectValue;         // the script variable SELECT: 0 at program start, no command changes it

// The kind of a Shift-JIS line, from its leading characters.
CommandKind classifyLine(const std::string& line);

// The actor a reference names: "NPC/<name>" a party member, a third byte 'B'
// the boss; anything else none.
Actor* resolveActor(const char* ref);

// Makes `event` the running one from its first line and executes that line.
void beginEvent(int event);

// Executes the line at runningEvent.curLine of the running event.
void runScriptLine();

// Once per frame while an event runs: advances the command in progress and,
// when it completes, moves on (chained commands run in the same frame).
void updateScript();
