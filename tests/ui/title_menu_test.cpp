// Title menu: arrival, volume steppers and option.sav, start and exit after
// the slide-out, labels, and the ending's return to the title.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include "base/frame_state.h"
#include "app/loading.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/music.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "script/overlays.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/title_menu.h"
#include "base/language.h"
#include "ui/ui_window.h"

namespace {

const time_t oldTime = 1000000000;  // 2001: far from any time a test runs at

std::vector<char> optionBytes(int se, int bgm)
{
    std::vector<char> bytes(8, 0);
    bytes[0] = (char)se;
    bytes[4] = (char)bgm;
    return bytes;
}

// option.sav with the levels, dated long ago so any rewrite shows.
void writeOldOptions(int se, int bgm)
{
    writeFile("option.sav", optionBytes(se, bgm));
    utimbuf times{oldTime, oldTime};
    ASSERT_EQ(utime("option.sav", &times), 0);
}

time_t optionsTime()
{
    struct stat info {};
    return stat("option.sav", &info) == 0 ? info.st_mtime : 0;
}

void silenceChannels()
{
    // A player is made on its clip; the next sound makes a new one.
    for (int c = 0; c < soundChannelCount; c++) soundChannels[c].reset();
}

// The player holding the effect named `name` (UTF-8), or null.
const sf::Sound* channelPlaying(const char* name)
{
    for (int row = 0; row < soundEffectCount; row++)
        if (sjis(name) == soundEffects[row].name)
            for (int c = 0; c < soundChannelCount; c++)
                if (soundChannels[c] && soundBuffer(*soundChannels[c]) == &soundEffects[row].buffer)
                    return &*soundChannels[c];
    return nullptr;
}

void click(int x, int y)
{
    runFrameWith({pressEvent(x, y), releaseEvent(x, y)});
}

// The title on small generated game files in a scratch folder, so option.sav
// is the test's own.
class TitleMenuTest : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;

    void SetUp() override
    {
        window->setFramerateLimit(0);
        writeGameFiles();
    }

    // Loading up to and including stage 16, which sets the title up.
    static void load()
    {
        for (int frame = 0; frame < 60 && loadStage < loadStageCount; frame++) runFrameWith({});
        ASSERT_EQ(loadStage, loadStageCount);
        ASSERT_EQ(scene, sceneTitle);
    }

    // The slowest window, menuExit, takes 14 frames to arrive.
    static void waitForMenu()
    {
        for (int frame = 0; frame < 14; frame++) runFrameWith({});
        ASSERT_EQ(menuExit.state, uiReady);
    }
};

TEST_F(TitleMenuTest, WindowsArriveFromTheLeftAsAStaircase)
{
    load();
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
    EXPECT_EQ(titleChoice, titleNothingChosen);
    EXPECT_EQ(sprBgTitle->getColor(), sf::Color(255, 255, 255, 200));
    EXPECT_EQ(sprLogo->getPosition(), sf::Vector2f(110, 0));
    struct Row {
        const UiWindow* w;
        int kind, y, startX, restX, slideFrames;
    };
    const Row rows[] = {
        {&menuStart, uiButton,  200, -330, 110, 11},
        {&menuBgm,   uiStepper, 270, -345, 135, 12},
        {&menuSe,    uiStepper, 340, -335, 185, 13},
        {&menuExit,  uiButton,  410, -350, 210, 14},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.w->kind, r.kind);
        EXPECT_EQ(r.w->x, r.startX);
        EXPECT_EQ(r.w->y, r.y);
        EXPECT_EQ(r.w->width, 320);
        EXPECT_EQ(r.w->height, 50);
        EXPECT_EQ(r.w->state, uiSlidingIn);
    }
    for (int frame = 1; frame <= 14; frame++) {
        runFrameWith({});
        for (const Row& r : rows) {
            bool arrived = frame >= r.slideFrames;
            EXPECT_EQ(r.w->x, arrived ? r.restX : r.startX + 40 * frame) << "frame " << frame << ", y " << r.y;
            EXPECT_EQ(r.w->state, arrived ? uiReady : uiSlidingIn) << "frame " << frame << ", y " << r.y;
        }
    }
}

TEST_F(TitleMenuTest, VolumeClicksChangeSaveAndSoundAsDocumented)
{
    enum Which { bgmWindow, seWindow };
    enum Zone { leftEnd, rightEnd, middle };
    struct Case {
        const char* what;
        Which which;
        Zone zone;
        int se, bgm;            // before
        int seAfter, bgmAfter;
        bool saved;
        int clickVolume;        // -1: no click sound
    };
    const Case cases[] = {
        {"music down",               bgmWindow, leftEnd,  6,  6,  6,  5, true,   60},
        {"music up",                 bgmWindow, rightEnd, 6,  6,  6,  7, true,   60},
        {"music down at 0",          bgmWindow, leftEnd,  6,  0,  6,  0, false,  60},
        {"music up at 10",           bgmWindow, rightEnd, 6, 10,  6, 10, false,  60},
        {"music window's middle",    bgmWindow, middle,   6,  6,  6,  6, false,  -1},
        {"effects down",             seWindow,  leftEnd,  6,  6,  5,  6, true,   50},
        {"effects up",               seWindow,  rightEnd, 6,  6,  7,  6, true,   70},
        {"effects 1 to 0: silent",   seWindow,  leftEnd,  1,  6,  0,  6, true,    0},
        {"effects 0 to 1",           seWindow,  rightEnd, 0,  6,  1,  6, true,   10},
        {"effects down at 0",        seWindow,  leftEnd,  0,  6,  0,  6, false,   0},
        {"effects up at 10",         seWindow,  rightEnd,10,  6, 10,  6, false, 100},
        {"effects window's middle",  seWindow,  middle,   6,  6,  6,  6, false,  -1},
    };
    load();
    waitForMenu();
    for (const Case& c : cases) {
        writeOldOptions(c.se, c.bgm);
        seLevel = c.se;
        bgmLevel = c.bgm;
        applyMusicVolume();
        silenceChannels();
        const UiWindow& w = c.which == bgmWindow ? menuBgm : menuSe;
        int x = c.zone == leftEnd ? w.x + 28 : c.zone == rightEnd ? w.x + w.width - 28 : w.x + w.width / 2;
        click(x, w.y + 25);

        EXPECT_EQ(seLevel, c.seAfter) << c.what;
        EXPECT_EQ(bgmLevel, c.bgmAfter) << c.what;
        EXPECT_FLOAT_EQ(musicPlayer->getVolume(), (float)levelPercent(c.bgmAfter)) << c.what;
        if (c.saved) {
            EXPECT_EQ(readFile("option.sav"), optionBytes(c.seAfter, c.bgmAfter)) << c.what;
        } else {
            EXPECT_EQ(readFile("option.sav"), optionBytes(c.se, c.bgm)) << c.what;
            EXPECT_EQ(optionsTime(), oldTime) << c.what << ": option.sav untouched";
        }
        const sf::Sound* sound = channelPlaying("操作");
        if (c.clickVolume < 0) {
            EXPECT_EQ(sound, nullptr) << c.what;
        } else if (sound == nullptr) {
            ADD_FAILURE() << c.what << ": no click sound";
        } else {
            // At the level SFML 2 plays the clip at: the seam scales SFML 3's mono players.
            EXPECT_FLOAT_EQ(sound->getVolume(), clipVolume((float)c.clickVolume, soundBuffer(*sound)->getChannelCount()))
                << c.what;
        }
        EXPECT_EQ(titleChoice, titleNothingChosen) << c.what;
        runFrameWith({});
    }
}

// Japanese volumes are right-aligned in three places of the monospaced face;
// English ones read as English writes a percentage.
TEST_F(TitleMenuTest, VolumeLabelsShowTheirLevelAsAPercentage)
{
    const struct {
        GameLanguage language;
        int level;
        const char* bgm;
        const char* se;
    } cases[] = {
        {languageJapanese, 0,  "ＢＧＭ /   0 ％", "効果音 /   0 ％"},
        {languageJapanese, 6,  "ＢＧＭ /  60 ％", "効果音 /  60 ％"},
        {languageJapanese, 10, "ＢＧＭ / 100 ％", "効果音 / 100 ％"},
        {languageEnglish,  0,  "Music: 0%",       "Sound FX: 0%"},
        {languageEnglish,  6,  "Music: 60%",      "Sound FX: 60%"},
        {languageEnglish,  10, "Music: 100%",     "Sound FX: 100%"},
    };
    for (const auto& c : cases) {
        gameLanguage = c.language;
        bgmLevel = c.level;
        seLevel = 10 - c.level;  // the two labels read their own level
        EXPECT_EQ(bgmLabel(), sjis(c.bgm)) << c.level;
        seLevel = c.level;
        bgmLevel = 10 - c.level;
        EXPECT_EQ(seLabel(), sjis(c.se)) << c.level;
    }
    gameLanguage = languageJapanese;
    retryMode = true;
    EXPECT_EQ(startLabel(), sjis("リトライ"));
    retryMode = false;
    EXPECT_EQ(startLabel(), sjis("ゲームスタート"));
}

// Every label in both languages, after a won and a lost game and at every
// volume, lies inside its window and about its middle: a button's between its
// 8-pixel borders, a volume's between the two 56-pixel ends that take clicks.
// English is drawn in the proportional face and centred by its measured ink,
// to the pixel; Japanese by its cells, which a half-width letter overruns.
TEST_F(TitleMenuTest, EveryLabelFitsItsWindowInBothLanguages)
{
    load();
    waitForMenu();
    const int bgmBefore = bgmLevel, seBefore = seLevel;
    struct Label {
        std::string text;
        const UiWindow* box;
        int margin;
    };
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        gameLanguage = language;
        std::vector<Label> labels;
        for (bool retry : {false, true}) {
            retryMode = retry;
            labels.push_back({startLabel(), &menuStart, 8});
        }
        for (int level = 0; level <= 10; level++) {
            bgmLevel = seLevel = level;
            labels.push_back({bgmLabel(), &menuBgm, 56});
            labels.push_back({seLabel(), &menuSe, 56});
        }
        labels.push_back({exitLabel(), &menuExit, 8});
        for (const Label& label : labels) {
            const UiWindow& w = *label.box;
            const sf::Text text = makeUiText(uiTextOriginOf(w), label.text, colorLabel, 27, (float)w.width * 0.5f - 8.0f, 0.0f);
            const sf::FloatRect ink = text.getGlobalBounds();
            const std::string name = utf8FromSjis(label.text);
            const sf::Vector2f at = rectPosition(ink), size = rectSize(ink);
            EXPECT_GE(at.x, (float)(w.x + label.margin)) << name;
            EXPECT_LE(at.x + size.x, (float)(w.x + w.width - label.margin)) << name;
            EXPECT_GE(at.y, (float)w.y) << name;
            EXPECT_LE(at.y + size.y, (float)(w.y + w.height)) << name;
            EXPECT_NEAR(at.x + size.x / 2, (float)(w.x + w.width / 2), language == languageEnglish ? 1.0f : 10.0f) << name;
            EXPECT_EQ(textFont(text), language == languageEnglish ? englishFont : gameFont) << name;
        }
    }
    gameLanguage = languageJapanese;
    retryMode = false;
    bgmLevel = bgmBefore;
    seLevel = seBefore;
}

TEST_F(TitleMenuTest, StartClickedWhileExitStillSlidesInSendsAllFourOut)
{
    load();
    for (int frame = 0; frame < 10; frame++) runFrameWith({});
    click(270, 225);  // frame 11: menuStart's last slide step, no click yet
    EXPECT_EQ(menuStart.state, uiReady);
    EXPECT_EQ(titleChoice, titleNothingChosen);
    silenceChannels();
    click(270, 225);  // frame 12
    ASSERT_EQ(titleChoice, titleStartChosen);
    EXPECT_NE(channelPlaying("決定"), nullptr);
    const UiWindow* menus[] = {&menuStart, &menuBgm, &menuSe, &menuExit};
    const int framesOut[] = {14, 13, 13, 13};  // from x 110, 135, 145, 130
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(menus[i]->state, uiSlidingOut) << i;
        EXPECT_EQ(menus[i]->moveFrames, framesOut[i]) << i;
    }
    EXPECT_EQ(menuExit.x, 130);

    for (int frame = 1; frame <= 14; frame++) {
        click(370, 435);  // exit, sliding away: ignored
        EXPECT_EQ(scene, sceneTitle) << "frame " << frame;
        EXPECT_EQ(titleChoice, titleStartChosen);
    }
    for (const UiWindow* w : menus) {
        EXPECT_EQ(w->state, uiHidden);
        EXPECT_GT(w->x, 640);
    }
    runFrameWith({});  // the frame after the last one left
    EXPECT_EQ(scene, scenePlay);
    EXPECT_TRUE(window->isOpen());
}

TEST_F(TitleMenuTest, ExitClosesTheWindowOnlyAfterTheSlide)
{
    load();
    waitForMenu();
    silenceChannels();
    click(370, 435);
    EXPECT_EQ(titleChoice, titleExitChosen);
    EXPECT_NE(channelPlaying("決定"), nullptr);
    for (int frame = 1; frame <= 14; frame++) {
        runFrameWith({});
        ASSERT_TRUE(window->isOpen()) << "frame " << frame;
    }
    FrameInput none{};
    EXPECT_TRUE(runFrame(none));  // the frame ends normally, without display
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(scene, sceneTitle);
}

TEST_F(TitleMenuTest, SetupTitleClearsWhatTheLastGameLeft)
{
    load();
    waitForMenu();
    scene = scenePlay;
    titleChoice = titleStartChosen;
    menuStart.state = uiHidden;
    menuStart.glow = true;
    menuStart.x = 700;
    sprBgTitle->setColor(sf::Color(255, 255, 255, 0));
    emitterPool[2].active = true;
    imageOverlays[4].inUse = true;
    stopMusic();
    setupTitle();
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_EQ(titleChoice, titleNothingChosen);
    EXPECT_EQ(menuStart.state, uiSlidingIn);
    EXPECT_FALSE(menuStart.glow);
    EXPECT_EQ(menuStart.x, -330);
    EXPECT_EQ(sprBgTitle->getColor(), sf::Color(255, 255, 255, 200));
    for (const Emitter& e : emitterPool) EXPECT_FALSE(e.active);
    for (const ImageOverlay& o : imageOverlays) EXPECT_FALSE(o.inUse);
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
}

TEST(RealTitleLoading, TitleAndItsMusicStartInTheTwentyFourthFrame)
{
    GameDir gameDir;
    GameWindow game;
    window->setFramerateLimit(0);
    for (int frame = 1; frame <= 23; frame++) {
        runFrameWith({});
        ASSERT_EQ(scene, sceneLoading) << "frame " << frame;
        EXPECT_EQ(currentMusicLabel, "") << "frame " << frame;
    }
    runFrameWith({});
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_FLOAT_EQ(musicPlayer->getVolume(), (float)levelPercent(bgmLevel)) << "at the level read in stage 14";
}

// The real game's content, in build/game.
class RealTitleTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;

    void SetUp() override
    {
        window->setFramerateLimit(0);
        loadTheGame();
        ASSERT_EQ(scene, sceneTitle);
    }
};

TEST_F(RealTitleTest, TitleScreenshot)
{
    retryMode = false;
    // The first title frame: every window still far left of x 110.
    sf::Image bare;
    runFrameWith({}, true, &bare);
    for (int frame = 0; frame < 13; frame++) runFrameWith({});
    sf::Image shot;
    runFrameWith({}, true, &shot);
    ASSERT_TRUE(saveScreenshot(shot, screenshotPath("title.png")));
    // The start window now covers (110..430, 200..250): its pixels differ from
    // the bare title there, and the title beside it is unchanged.
    int covered = 0, inside = 0;
    for (unsigned y = 202; y < 250; y += 4)
        for (unsigned x = 150; x < 400; x += 8) {
            inside++;
            covered += pixelAt(shot, x, y) != pixelAt(bare, x, y) ? 1 : 0;
        }
    EXPECT_GT(covered, inside * 9 / 10);
    for (unsigned x = 150; x < 400; x += 8) EXPECT_EQ(pixelAt(shot, x, 190), pixelAt(bare, x, 190)) << x;
}

// The button labels as the title draws them: size 27 in (80, 80, 200), centred
// on (x + 8 + 320 / 2 - 8, y + 8), a text of n bytes moved left by 27n / 4.
// Every pixel the expected text covers fully shows in the title in that colour.
TEST_F(RealTitleTest, ButtonLabelsInTheirSizeColourAndPlace)
{
    retryMode = false;
    for (int frame = 0; frame < 15; frame++) runFrameWith({});
    ASSERT_EQ(menuExit.state, uiReady);
    sf::Image title;
    runFrameWith({}, true, &title);
    const sf::Color label(80, 80, 200);
    struct Case {
        const char* text;
        int x, y;  // the window at rest
    };
    for (const Case& c : {Case{"ゲームスタート", 110, 200}, Case{"ゲーム終了", 210, 410}}) {
        const std::string bytes = sjis(c.text);
        sf::Text expected = makeText(*gameFont, wideFromSjis(bytes), 27);
        expected.setFillColor(label);
        const unsigned shift = 27u * (unsigned)bytes.size() / 4;
        expected.setPosition({(float)(c.x + 8 + 160 - 8) - (float)shift, (float)(c.y + 8)});
        screen->clear(sf::Color::Black);
        screen->draw(expected);
        sf::Image alone = captureFrame();
        int covered = 0, shown = 0;
        for (unsigned y = (unsigned)c.y; y < (unsigned)c.y + 50; y++)
            for (unsigned x = (unsigned)c.x; x < (unsigned)c.x + 320; x++) {
                if (pixelAt(alone, x, y) != label) continue;
                covered++;
                shown += pixelAt(title, x, y) == label ? 1 : 0;
            }
        EXPECT_GT(covered, 100) << c.text;
        EXPECT_EQ(shown, covered) << c.text;
    }
}

// Plays frames, clicking each message away, until `done` holds; false after `limit` frames.
template <class Done>
bool playUntil(Done done, int limit)
{
    for (int frame = 0; frame < limit; frame++) {
        if (done()) return true;
        if (currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1)
            click(320, 240);
        else
            runFrameWith({});
    }
    return done();
}

TEST_F(RealTitleTest, EndingReturnsToTheTitleWithGameStart)
{
    retryMode = true;  // a retried game that is then won
    for (int frame = 0; frame < 14; frame++) runFrameWith({});
    click(270, 225);
    ASSERT_TRUE(playUntil([] { return scene == scenePlay; }, 20));
    // The short opening only starts the battle music; there is no talk to click through.
    ASSERT_TRUE(playUntil([] { return openingCountdown < 0; }, 100));
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(currentMusicLabel, sjis("バトル"));
    bossHp = 0;  // the golem falls
    ASSERT_TRUE(playUntil([] { return endingReached; }, 2000));
    EXPECT_FALSE(retryMode);
    // The ending's last line returns to the title.
    ASSERT_TRUE(playUntil([] { return scene == sceneTitle; }, 8000));
    EXPECT_EQ(startLabel(), sjis("ゲームスタート"));
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
    EXPECT_EQ(menuStart.state, uiSlidingIn);
}

}  // namespace
