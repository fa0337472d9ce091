// The loading scene: every resource, one stage per frame, behind a caption.
#pragma once
#include <SFML/System/String.hpp>

extern int loadStage;  // 0 at start, 17 when done
extern int loadCount;  // progress inside a repeating stage: pictures decoded, then sound batches loaded

constexpr int loadStageCount = 17;

// Stage 0: the fonts beside the program (font.ttf, and font-en.ttf for
// English).
void loadFont();

// "読み込み中..." or "Loading...", drawn on every loading frame.
sf::String loadingCaption();

// One frame of the loading scene: one stage's work, then the caption.
void runLoadingScene();
