// The script interpreter: runs the current event's lines, one command at a time.
#pragma once
#include <string>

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

// Set when the next line is to run at the start of the next frame's script work.
extern bool scriptStepPending;
// IFNUM found its condition false (ELSE flips it): lines are being skipped.
extern bool ifSkipping;
// Frames of FADEOU / FADEIN.
extern int fadeCounter;

// The kind of a Shift-JIS line, from its leading characters.
CommandKind classifyLine(const std::string& line);

// The actor a reference names: "NPC/<name>" a party member, a third byte 'B'
// the boss; anything else none.
Actor* resolveActor(const char* ref);

// Executes the line at eventScript.curLine of the running event.
void runScriptLine();

// Once per frame while an event runs: advances the command in progress and,
// when it completes, moves on (chained commands run in the same frame).
void updateScript();
