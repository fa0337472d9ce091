// The script interpreter: runs the current event's lines, one command at a time.
//
// Lines without a command (reserved keywords, MOVEWA, unknown text) are
// skipped: they complete at once and the next line runs in the next frame,
// so no event can stall on them.
#include "script/interpreter.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "battle/script_calls.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/movement.h"
#include "script/event_script.h"
#include "field/map_points.h"
#include "script/keyword_keys.h"
#include "script/message_window.h"
#include "script/number_field.h"
#include "script/overlays.h"
#include "script/portraits.h"
#include "script/screen_effects.h"
#include "script/wait.h"

RunningEvent runningEvent;

bool scriptStepPending = false;
bool ifSkipping = false;
int fadeCounter = 0;
int selectValue = 0;

static const int faceMoveMerge = 4;     // MOVEFACE lines that start sliding together
static const int faceSpeedMax = 10000;  // pixels per frame: any portrait crosses the window in one
static const float actorSpeedMax = 64.0f;  // tiles per frame: any move across the 30-tile map ends in one

struct KeywordRow {
    const char* prefix;
    CommandKind kind;
};

// Tested in this order: MOVEFACES before MOVEFA, MOVE after every longer MOVE keyword.
static const KeywordRow keywordRows[] = {
    {">",         commandMessage},
    {"SETFAC",    commandSetFace},
    {"MOVEFACES", commandMoveFaces},
    {"MOVEFA",    commandMoveFace},
    {"DELFAC",    commandDelFace},
    {"MOTION",    commandMotion},
    {"EDITFA",    commandEditFace},
    {"SYSTEM",    commandSystem},
    {"ITEM",      commandReserved},
    {"TOWN",      commandReserved},
    {"MAP",       commandReserved},
    {"ENDING",    commandReserved},
    {"MOVEWA",    commandReserved},
    {"MOVEBA",    commandMoveBa},
    {"MOVEPL",    commandMovePlus},
    {"DIR",       commandDir},
    {"MOVE",      commandMove},
    {"POS",       commandPos},
    {"CHARA",     commandChara},
    {"FADEOU",    commandFadeOut},
    {"FADEIN",    commandFadeIn},
    {"FLAG",      commandReserved},
    {"EFFECT",    commandEffect},
    {"RESETN",    commandResetNpc},
    {"NORESETN",  commandNoResetNpc},
    {"SELECT",    commandReserved},
    {"IFNUM",     commandIfNum},
    {"IFSTR",     commandReserved},
    {"ELSE",      commandElse},
    {"ENDIF",     commandEndIf},
    {"PLAYSE",    commandPlaySe},
    {"PLAYBG",    commandPlayBgm},
    {"WAIT",      commandWait},
    {"IMGSET",    commandImgSet},
    {"IMGDEL",    commandImgDel},
    {"IMGMOV",    commandImgMove},
};

CommandKind classifyLine(const std::string& line)
{
    for (const KeywordRow& row : keywordRows)
        if (line.compare(0, std::strlen(row.prefix), row.prefix) == 0) return row.kind;
    return commandNone;
}

// Commands after which the next line runs in the same frame.
static bool isChained(CommandKind kind)
{
    switch (kind) {
    case commandMotion: case commandEditFace: case commandSystem: case commandPos: case commandEffect:
    case commandIfNum: case commandElse: case commandEndIf: case commandPlaySe:
        return true;
    default:
        return false;
    }
}

Actor* resolveActor(const char* ref)
{
    if (std::strlen(ref) < 3) return nullptr;
    if (ref[2] == 'C') {
        if (std::strncmp(ref, "NPC/", 4) != 0) return nullptr;
        return &party[partyIndexOf(ref + 4)];
    }
    if (ref[2] == 'B') return &boss;
    return nullptr;
}

static int eventEnd()
{
    return eventScript.eventStart[currentEvent] + eventScript.eventLength[currentEvent];
}

// Unknown letters leave the facing as it was.
static int directionFromLetter(char letter)
{
    switch (letter) {
    case 'U': return dirUp;
    case 'D': return dirDown;
    case 'L': return dirLeft;
    case 'R': return dirRight;
    default: return -1;
    }
}

// Every argument is read into a buffer of scriptTextBytes: "%99s" cuts longer fields.
static_assert(scriptTextBytes == 99 + 1, "every %99s in this file must read one byte less than scriptTextBytes");
struct Args {
    char a[scriptTextBytes];
    char b[scriptTextBytes];
    int n;
    int m;
    int k;
    float f;
};

// Reads "<head> : %99s" into `word` and returns where the line goes on after
// it, for the numbers that follow; null when that much does not match.
static const char* afterWord(const std::string& line, const char* head, char* word)
{
    const std::string format = std::string(head) + " : %99s%n";
    int used = 0;
    if (std::sscanf(line.c_str(), format.c_str(), word, &used) < 1 || used == 0) return nullptr;
    return line.c_str() + used;
}

// The next " : <number>" of a line, clamped to lo..hi; false when `p` is null
// or the number is missing or not a number.
static bool nextNumber(const char*& p, int lo, int hi, int& value)
{
    return p != nullptr && readNumberField(p, lo, hi, value);
}

static void runMoveFaces(const std::string& first)
{
    std::string line = first;
    for (int merged = 0; merged < faceMoveMerge; merged++) {
        Args args{};
        int speed = defaultFaceSpeed;
        if (classifyLine(line) == commandMoveFaces) {
            int used = 0;
            std::sscanf(line.c_str(), "MOVEFACES : %99s : %99s%n", args.a, args.b, &used);
            const char* rest = used > 0 ? line.c_str() + used : nullptr;
            nextNumber(rest, INT_MIN, faceSpeedMax, speed);  // missing: the default speed
        } else {
            std::sscanf(line.c_str(), "MOVEFACE : %99s : %99s", args.a, args.b);
        }
        startFaceMove(args.a, args.b);
        portraitAnimation.portraitSpeed = speed;
        if (merged + 1 == faceMoveMerge || runningEvent.curLine + 1 >= eventEnd()) break;
        std::string next = scriptLineBytes(runningEvent.curLine + 1);
        CommandKind kind = classifyLine(next);
        if (kind != commandMoveFace && kind != commandMoveFaces) break;
        runningEvent.curLine++;
        line = next;
    }
    runningEvent.commandState = commandMoveFace;
}

struct SystemRow {
    const char* keyword;  // UTF-8 here
    bool readsNumber;     // without the line's number it does nothing
    void (*run)(int n);
};

// SYSTEM's sub-keywords; any other does nothing.
static const SystemRow systemRows[] = {
    {"仲間離脱",          false, [](int) { removeLeavingMember(); }},
    {"仲間復活",          false, [](int) { reviveLastDie(); }},
    {"離脱番号記憶",      true,  [](int n) { lastDie = n; }},
    {"ボス炎上",          false, [](int) { igniteBoss(); }},
    {"ボス凍結",          false, [](int) { freezeBoss(); }},
    {"木消去",            false, [](int) { removeTree(); }},
    {"石像消去",          false, [](int) { removeStatue(); }},
    {"ランクアップ",      true,  rankUpMember},
    {"タイトル画面",      false, [](int) { sceneRequest = sceneRequestTitle; }},
    {"BGMフェードアウト", false, [](int) { startMusicFadeOut(); }},
};

static void runSystem(const std::string& line)
{
    static const std::vector<std::string> keys = keywordKeys(systemRows);
    Args args{};
    // The second number is never used, so it is not read.
    const char* rest = afterWord(line, "SYSTEM", args.a);
    const bool hasNumber = nextNumber(rest, INT_MIN, INT_MAX, args.n);
    std::strcpy(runningEvent.subcommand, args.a);
    int row = keywordIndex(keys, args.a);
    if (row < 0 || (systemRows[row].readsNumber && !hasNumber)) return;
    systemRows[row].run(args.n);
}

struct CharaRow {
    const char* keyword;  // UTF-8 here
    bool forEveryone;     // also acts on 仲間全員, on all five members
    void (*run)(Actor& actor);
};

// CHARA's attributes; any other does nothing.
static const CharaRow charaRows[] = {
    {"不透明",     false, [](Actor& actor) { actor.opacity = 255; }},
    {"フラッシュ", true,  [](Actor& actor) { actor.flash = 16; }},
    {"すり抜け",   false, [](Actor& actor) { actor.passThrough = true; }},
};

static void runChara(const char* ref, const char* attribute, const std::string& everyone)
{
    static const std::vector<std::string> keys = keywordKeys(charaRows);
    int row = keywordIndex(keys, attribute);
    if (row < 0) return;
    if (everyone == ref) {
        if (charaRows[row].forEveryone)
            for (Actor& member : party) charaRows[row].run(member);
    } else if (Actor* actor = resolveActor(ref)) {
        charaRows[row].run(*actor);
    }
}

static void runActorCommand(CommandKind kind, const std::string& line)
{
    Args args{};
    static const std::string everyone = sjis("仲間全員");
    switch (kind) {
    case commandDir: {
        std::sscanf(line.c_str(), "DIR : %99s : %99s", args.a, args.b);
        int direction = directionFromLetter(args.b[0]);
        if (direction < 0) break;
        if (everyone == args.a) {
            for (Actor& member : party) member.direction = direction;
        } else if (Actor* actor = resolveActor(args.a)) {
            actor->direction = direction;
        }
        break;
    }
    case commandMove:
    case commandMovePlus: {
        const char* format = kind == commandMove ? "MOVE : %99s : %99s%n" : "MOVEPLUS : %99s : %99s%n";
        int used = 0;
        std::sscanf(line.c_str(), format, args.a, args.b, &used);
        const char* rest = used > 0 ? line.c_str() + used : nullptr;
        // A speed that is missing, not finite or not above 0 moves nothing.
        if (rest == nullptr || !readSpeedField(rest, actorSpeedMax, args.f)) break;
        Actor* actor = resolveActor(args.a);
        if (actor == nullptr) break;
        const MapPoint p = mapPointFor(args.b);  // a copy: GCC 14 cannot see that the entry outlives the temporary key
        if (kind == commandMove) moveActorTo(*actor, p.x + 0.5f, p.y + 0.5f, args.f);
        else queueActorMove(*actor, p.x + 0.5f, p.y + 0.5f, args.f);
        break;
    }
    case commandPos: {
        std::sscanf(line.c_str(), "POS : %99s : %99s", args.a, args.b);
        if (Actor* actor = resolveActor(args.a)) {
            const MapPoint p = mapPointFor(args.b);
            setActorPosition(*actor, p.x + 0.5f, p.y + 0.5f);
        }
        break;
    }
    case commandChara: {
        std::sscanf(line.c_str(), "CHARA : %99s : %99s", args.a, args.b);
        runChara(args.a, args.b, everyone);
        break;
    }
    default:
        break;
    }
}

static bool ifConditionHolds(const std::string& line)
{
    Args args{};
    // A value that is missing or not a number equals nothing: the condition is false.
    const char* rest = afterWord(line, "IFNUM", args.a);
    if (!nextNumber(rest, INT_MIN, INT_MAX, args.n)) return false;
    if (std::strcmp(args.a, "LAST_DIE") == 0) return lastDie == args.n;
    if (std::strcmp(args.a, "SELECT") == 0) return selectValue == args.n;
    return false;
}

void runScriptLine()
{
    if (currentEvent < 0) return;
    // An event without lines must not run the next event's first line.
    std::string line = runningEvent.curLine < eventEnd() ? scriptLineBytes(runningEvent.curLine) : "";
    CommandKind kind = classifyLine(line);
    Args args{};
    switch (kind) {
    case commandMessage:
        startMessage(line);
        break;
    case commandSetFace:
        std::sscanf(line.c_str(), "SETFACE : %99s : %99s", args.a, args.b);
        setFace(args.a, args.b);
        break;
    case commandMoveFaces:
    case commandMoveFace:
        runMoveFaces(line);
        return;
    case commandDelFace:
        std::sscanf(line.c_str(), "DELFACE : %99s", args.a);
        deleteFace(args.a);
        break;
    case commandMotion: {
        // Without a face number the face stays; one out of range is no face either.
        const char* rest = afterWord(line, "MOTION", args.a);
        if (nextNumber(rest, INT_MIN, INT_MAX, args.n)) setFaceMotion(args.a, args.n);
        break;
    }
    case commandEditFace:
        std::sscanf(line.c_str(), "EDITFACE : %99s : %99s", args.a, args.b);
        std::strcpy(runningEvent.subcommand, args.b);
        editFace(args.a, args.b);
        break;
    case commandSystem:
        runSystem(line);
        break;
    case commandDir: case commandMove: case commandMovePlus: case commandPos: case commandChara:
        runActorCommand(kind, line);
        break;
    case commandEffect:
        std::sscanf(line.c_str(), "EFFECT : %99s", args.a);
        startEffect(args.a);
        break;
    case commandResetNpc:
        setupFieldObjects();
        break;
    case commandIfNum:
        ifSkipping = !ifConditionHolds(line);
        break;
    case commandElse:
        ifSkipping = !ifSkipping;
        break;
    case commandPlaySe:
        std::sscanf(line.c_str(), "PLAYSE : %99s", args.a);
        playSound(args.a);
        break;
    case commandPlayBgm: {
        static const std::string stop = sjis("停止");
        std::sscanf(line.c_str(), "PLAYBGM : %99s", args.a);
        if (stop == args.a) stopMusic();
        else playMusic(args.a);
        break;
    }
    case commandWait:
        runningEvent.waitFrames = waitFrameCount(line);  // 0..waitFramesMax, missing numbers read as 0
        break;
    case commandImgSet: {
        // A picture without both coordinates has no place: it is not set.
        const char* rest = afterWord(line, "IMGSET", args.a);
        if (nextNumber(rest, -overlayCoordinateMax, overlayCoordinateMax, args.n) &&
            nextNumber(rest, -overlayCoordinateMax, overlayCoordinateMax, args.m))
            setImageOverlay(args.a, args.n, args.m);
        kind = commandPicture;
        break;
    }
    case commandImgDel:
        std::sscanf(line.c_str(), "IMGDEL : %99s", args.a);
        deleteImageOverlay(args.a);
        kind = commandPicture;
        break;
    case commandImgMove: {
        // A glide lacking its target or its frames does not start.
        const char* rest = afterWord(line, "IMGMOVE", args.a);
        if (nextNumber(rest, -overlayCoordinateMax, overlayCoordinateMax, args.n) &&
            nextNumber(rest, -overlayCoordinateMax, overlayCoordinateMax, args.m) &&
            nextNumber(rest, INT_MIN, INT_MAX, args.k))
            moveImageOverlay(args.a, args.n, args.m, args.k);
        kind = commandPicture;
        break;
    }
    default:
        break;  // FADEOU, FADEIN, ENDIF, NORESETN, MOVEBA and lines without a command
    }
    runningEvent.commandState = kind;
}

// Moves curLine to the line before the next ELSE or ENDIF, or to the event's last line.
static void skipToElseOrEndIf()
{
    while (runningEvent.curLine + 1 < eventEnd()) {
        CommandKind next = classifyLine(scriptLineBytes(runningEvent.curLine + 1));
        if (next == commandElse || next == commandEndIf) break;
        runningEvent.curLine++;
    }
}

static bool progressCommand()
{
    switch (runningEvent.commandState) {
    case commandMessage:
        return stepMessage();
    case commandMoveFace:
        return stepPortraitMoves();
    case commandEditFace:
        return stepFaceEmphasis();
    case commandEffect:
        return stepEffect();
    case commandWait:
        return --runningEvent.waitFrames <= 0;
    case commandFadeOut:
    case commandFadeIn:
        fadeCounter = (fadeCounter > 0 ? fadeCounter : 0) + 1;
        if (fadeCounter < 30) return false;
        fadeCounter = runningEvent.commandState == commandFadeOut ? 0 : -1;
        return true;
    case commandIfNum:
    case commandElse:
        if (ifSkipping) skipToElseOrEndIf();
        return true;
    default:
        return true;
    }
}

void beginEvent(int event)
{
    currentEvent = event;
    runningEvent = RunningEvent{};
    runningEvent.curLine = eventScript.eventStart[event];
    runScriptLine();
}

static void endEvent()
{
    currentEvent = -1;
    clearAllPortraits();
    if (queuedEvent >= 0) {
        int next = queuedEvent;
        queuedEvent = -1;
        beginEvent(next);
    }
}

void updateScript()
{
    if (!windowFocused || openingCountdown >= 0 || defeatCounter >= 0 || currentEvent < 0) return;
    if (!progressCommand()) return;
    CommandKind completed = runningEvent.commandState;
    if (runningEvent.curLine + 1 >= eventEnd()) {
        endEvent();
        return;
    }
    runningEvent.curLine++;
    if (isChained(completed)) {
        runScriptLine();
        updateScript();
    } else {
        scriptStepPending = true;
    }
}
