// The benchmark's walk through the game: each scene reached through the
// game's own functions and mouse events, then measured.
#pragma once

// Frames measured where a scene has no natural end.
constexpr int titleFrames = 300;
constexpr int openingWaitFrames = 300;
constexpr int battleFrames = 600;
// The title and the battle are measured again in a window of this scale (1920 × 1440).
constexpr int scaledBenchScale = 3;

// Wall seconds from process start to the end of the title's first frame, and
// the process CPU seconds spent by then (every thread); -1 until then.
extern double titleReachedSeconds;
extern double titleReachedCpuSeconds;
// Set when a scene did not go as planned (an event started in battle, an event never ended).
extern char sceneProblem[256];

// Each loading frame of the last playLoading: the stage it began in and the
// game thread's CPU milliseconds it took, so a stage that overruns its frame shows.
constexpr int loadingFrameCapacity = 64;
extern int loadingFramesTimed;
extern int loadingFrameStage[loadingFrameCapacity];
extern double loadingFrameCpuMs[loadingFrameCapacity];

// From startGame: the loading frames, until the title takes over.
bool playLoading();
// The title with its windows sliding in, then standing; in the timing run, then standing at 3x.
bool playTitle();
// The start window clicked; frames until the play scene begins.
bool startFromTitle();
// The opening until its first message waits with five portraits; measured while it waits; then clicked through.
bool playOpeningTalk();
// The golem burning, one companion dragged, the others walking; in the timing run, then the same at 3x.
bool playBattle();
// The statue's rank-up with the white tint and the crystal burst, clicked through.
bool playRankUp();
// Every companion gone: the defeat sequence to its last step.
bool playDefeat();
// From the retry title: a new game, the golem at 0 hit points, the vanish and the ending clicked through.
bool playEnding();
