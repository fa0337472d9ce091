// The English edition draws the very frames of the Japanese one but for its
// words and lettering: the same scenes are played in both languages on the
// real content, and every pixel outside the boxes where text or lettering is
// drawn must match. The frames of both editions are kept as screenshots for review.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/loading.h"
#include "base/frame_state.h"
#include "base/language.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/defeat.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/textures.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "script/overlays.h"
#include "script/portraits.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/title_menu.h"
#include "ui/ui_window.h"

namespace {

// One frame kept for comparison, with the boxes where words may differ.
struct Kept {
    std::string name;
    sf::Image image;
    std::vector<sf::IntRect> words;
};

// Where this frame drew words or lettering, from what the game was showing.
std::vector<sf::IntRect> wordBoxes()
{
    std::vector<sf::IntRect> boxes;
    if (scene == sceneLoading) boxes.push_back(sf::IntRect({0, 430}, {640, 50}));  // the loading caption
    if (scene == sceneTitle) {
        boxes.push_back(sf::IntRect({110, 0}, {420, 190}));  // the logo
        // A label sits between a window's ends; the stepper arrows stay outside.
        for (const UiWindow* w : {&menuStart, &menuBgm, &menuSe, &menuExit})
            boxes.push_back(sf::IntRect({w->x + 44, w->y + 2}, {w->width - 88, w->height - 4}));
    }
    if (currentEvent >= 0 && runningEvent.commandState == commandMessage)
        boxes.push_back(sf::IntRect({124, 300}, {436, 128}));  // the four text lines, as they slide
    for (const Portrait& p : portraits)
        if (p.inUse && p.emphasis >= 1) boxes.push_back(sf::IntRect({p.x + 78, p.y + 136}, {204, 38}));  // the name plate
    for (const ImageOverlay& o : imageOverlays)
        if (o.inUse) {
            sf::Vector2u size = textureFor(o.key).getSize();
            int w = (int)size.x, h = (int)size.y;
            boxes.push_back(sf::IntRect({o.x - w / 2 - 2, o.y - h / 2 - 42}, {w + 4, h + 84}));  // it rises in and out
        }
    return boxes;
}

void keep(std::vector<Kept>& kept, const std::string& name)
{
    Kept k;
    k.name = name;
    runFrameWith({}, true, &k.image);
    k.words = wordBoxes();
    kept.push_back(k);
}

void click(int x, int y)
{
    runFrameWith({pressEvent(x, y)});
    runFrameWith({releaseEvent(x, y)});
}

bool messageWaiting()
{
    return currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
}

// Runs the event in progress to its end, keeping the frame of each message
// as it waits (named `name`-1, -2, ...) and clicking it away.
void playEvent(std::vector<Kept>& kept, const std::string& name)
{
    int messages = 0;
    for (int frame = 0; frame < 3000 && currentEvent >= 0; frame++) {
        if (messageWaiting()) {
            keep(kept, name + "-" + std::to_string(++messages));
            click(320, 240);
        } else {
            runFrameWith({});
        }
    }
    EXPECT_LT(currentEvent, 0) << name << " did not end";
}

// The angel's last departure revives whoever left before her, each in words of their own.
const char* const talks[][2] = {
    {"スライム離脱", "leave-slime"},
    {"エンゼルアイ離脱B", "revive-slime"},
    {"弾力マグマ離脱", "leave-magma"},
    {"エンゼルアイ離脱B", "revive-magma"},
    {"フレイム離脱", "leave-flame"},
    {"エンゼルアイ離脱A", "leave-angel-a"},
    {"エンゼルアイ離脱B", "leave-angel-b"},
    {"冷凍プリン離脱A", "leave-pudding-a"},
    {"エンゼルアイ離脱B", "revive-pudding"},
    {"冷凍プリン離脱B", "leave-pudding-b"},
    {"結晶魔族離脱", "leave-crystal"},
    {"エンゼルアイ離脱B", "revive-crystal"},
    {"弾力マグマの木消し", "tree-magma"},
    {"フレイムの木消し", "tree-flame"},
    {"スライムがランクアップ", "rank-up-slime"},
    {"弾力マグマがランクアップ", "rank-up-magma"},
    {"冷凍プリンがランクアップ", "rank-up-pudding"},
    {"エンゼルアイと石像", "statue-angel"},
    {"フレイムと石像", "statue-flame"},
};

// The same scenes in either language: loading, the title, the opening, every
// talk, the victory and the ending, then a lost game and the retry title.
std::vector<Kept> playScenes(GameLanguage language)
{
    gameLanguage = language;
    std::srand(4242);  // the particles draw the same numbers in both runs
    std::vector<Kept> kept;
    GameWindow game;
    window->setFramerateLimit(0);
    keep(kept, "loading");
    loadTheGame();
    retryMode = false;
    for (int frame = 0; frame < 15; frame++) runFrameWith({});
    keep(kept, "title");

    click(270, 225);
    for (int frame = 0; frame < 60 && currentEvent < 0; frame++) runFrameWith({});
    playEvent(kept, "opening");

    for (const auto& talk : talks) {
        EXPECT_TRUE(startEvent(sjis(talk[0]))) << talk[1];
        playEvent(kept, talk[1]);
    }

    // The ending: the victory word standing, the talk, "the end" at the centre.
    EXPECT_TRUE(startEvent(sjis("エンディング")));
    bool victory = false, theEnd = false;
    int messages = 0;
    for (int frame = 0; frame < 4000 && scene == scenePlay; frame++) {
        if (!victory && imageOverlays[3].inUse && imageOverlays[3].key == "text_win_4" && imageOverlays[3].riseIn == 0 &&
            imageOverlays[0].framesLeft == 0 && imageOverlays[0].riseOut == 0) {
            victory = true;
            keep(kept, "victory");
        } else if (!theEnd && imageOverlays[0].inUse && imageOverlays[0].key == "text_end" && imageOverlays[0].x == 320 &&
                   imageOverlays[0].y == 240) {
            theEnd = true;
            keep(kept, "the-end");
        } else if (messageWaiting()) {
            keep(kept, "ending-" + std::to_string(++messages));
            click(320, 240);
        } else {
            runFrameWith({});
        }
    }
    EXPECT_TRUE(victory && theEnd) << "the ending's lettering was not seen";
    EXPECT_EQ(scene, sceneTitle) << "the ending did not return to the title";
    for (int frame = 0; frame < 15; frame++) runFrameWith({});
    keep(kept, "title-after-win");

    // A lost game: the short opening, everyone gone, the defeat and the retry title.
    retryMode = true;
    click(270, 225);
    for (int frame = 0; frame < 200 && scene != scenePlay; frame++) runFrameWith({});
    for (int frame = 0; frame < 200 && (currentEvent >= 0 || openingCountdown > 0); frame++) runFrameWith({});
    for (Actor& member : party) member.active = false;
    for (int frame = 0; frame < 300 && defeatCounter < 100; frame++) runFrameWith({});
    keep(kept, "defeat");
    for (int frame = 0; frame < 400 && (defeatCounter >= 0 || menuExit.state != uiReady); frame++) runFrameWith({});
    keep(kept, "retry-title");
    gameLanguage = languageJapanese;
    return kept;
}

bool insideAny(const std::vector<sf::IntRect>& boxes, int x, int y)
{
    for (const sf::IntRect& box : boxes)
        if (box.contains({x, y})) return true;
    return false;
}

TEST(EnglishEditionTest, DrawsTheJapaneseFramesButForTheirWords)
{
    GameDir gameDir;
    std::vector<Kept> japanese = playScenes(languageJapanese);
    std::vector<Kept> english = playScenes(languageEnglish);
    ASSERT_EQ(english.size(), japanese.size());
    std::vector<std::string> seen;
    for (const Kept& k : english) seen.push_back(k.name);
    std::vector<std::string> wanted = {"loading", "title", "opening-17", "victory", "the-end", "ending-10", "defeat",
                                       "retry-title"};
    for (const auto& talk : talks) wanted.push_back(std::string(talk[1]) + "-1");
    for (const std::string& name : wanted)
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " was not seen";
    int framesWithOtherWords = 0;
    for (size_t i = 0; i < japanese.size(); i++) {
        const Kept& ja = japanese[i];
        const Kept& en = english[i];
        ASSERT_EQ(en.name, ja.name);
        EXPECT_TRUE(saveScreenshot(en.image, screenshotPath(("english-" + en.name + ".png").c_str()))) << en.name;
        EXPECT_TRUE(saveScreenshot(ja.image, screenshotPath(("japanese-" + ja.name + ".png").c_str()))) << ja.name;
        std::vector<sf::IntRect> words = ja.words;
        words.insert(words.end(), en.words.begin(), en.words.end());
        int outside = 0, inside = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                if (pixelAt(ja.image, (unsigned)x, (unsigned)y) == pixelAt(en.image, (unsigned)x, (unsigned)y)) continue;
                if (insideAny(words, x, y)) {
                    inside++;
                } else if (outside++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        EXPECT_EQ(outside, 0) << ja.name << ": first at (" << firstX << ", " << firstY << ")";
        framesWithOtherWords += inside > 200 ? 1 : 0;
    }
    // Nearly every kept frame shows words; the English ones must be other words.
    EXPECT_GE(framesWithOtherWords, (int)japanese.size() - 2) << "the English edition did not draw English";
}

}  // namespace
