// The loading scene: every resource, one stage per frame, behind a caption.
#include "app/loading.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <malloc.h>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include "base/data_problems.h"
#include "base/frame_size.h"
#include "base/frame_state.h"
#include "base/game_paths.h"
#include "base/language.h"
#include "base/text.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "battle/particles.h"
#include "field/characters.h"
#include "field/map.h"
#include "resources/archive.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "script/portraits.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "field/map_points.h"
#include "ui/title_menu.h"
#include "base/sfml_compat.h"

int loadStage = 0;
int loadCount = 0;

static const int soundBatchCount = 4;

// Whether the font that did not load is missing (a folder in its place counts) or is no font.
static void noteFontFailure(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file != nullptr) {
        std::fgetc(file);
        if (!std::ferror(file)) {
            std::fclose(file);
            noteDataProblem(problemNotAFont, path);
            return;
        }
        int error = errno;
        std::fclose(file);
        errno = error;
    }
    noteDataProblem(problemMissing, path, nullptr, errno);
}

void loadFont()
{
    const std::string path = dataPath("font.ttf");
    gameFontLoaded = openFont(*gameFont, path);
    if (!gameFontLoaded) noteFontFailure(path.c_str());
    // The proportional face, loaded in either language: the error page's English
    // lines use it too. Without it English is drawn in font.ttf's face, so the
    // player is told only when the game speaks English.
    const std::string english = dataPath("font-en.ttf");
    englishFontLoaded = openFont(*englishFont, english);
    if (!englishFontLoaded && gameLanguage == languageEnglish) noteFontFailure(english.c_str());
}

// The software GL (llvmpipe) compiles a shader the first time it draws with a
// new combination of texture filtering, texture size, blending and target:
// 13-20 ms each when its shader cache is empty (a first start, or a new
// driver). The title's first frame needed two of them (50 ms on Debian 13) and
// the play scene's first frame three (50 ms on Debian 12). So every picture
// the game draws is drawn once during loading, a corner of it, with the
// blending the game draws it with, into the frame before its clear: the player
// never sees these draws, and the game's own frames then compile nothing.
// They go as many to a frame as fit in warmUpMs of the frame's own work, so a
// frame takes one compile at most, and the last loading frame draws what is
// left. `screen` is what the game draws onto, the window or the canvas.
static const double warmUpMs = 6.0;
static int warmedRows = 0;       // textureTable rows drawn so far
static bool warmedMap = false;   // the map picture, which is no table row
static int warmedEmitters = 0;   // the particle templates, in warmUpEmitters order

static void drawCorner(const sf::Texture& texture, const sf::RenderStates& states)
{
    const sf::Vector2u size = texture.getSize();
    if (size.x == 0 || size.y == 0) return;  // a picture let go (the tile set) or never loaded
    sf::Sprite corner(texture);
    corner.setTextureRect({{0, 0}, {(int)std::min(size.x, 8u), (int)std::min(size.y, 8u)}});
    screen->draw(corner, states);
}

static const EmitterTemplate* const warmUpEmitters[] = {&flameTemplate, &lightTemplate, &crystalTemplate};

// The next warm-up draws, until the frame's work has taken warmUpMs (`all`: every one left).
// True when something was drawn, which the frame's clear must then cover.
static bool warmUpDrawStates(const sf::Clock& frame, bool all)
{
    bool drew = false;
    auto roomLeft = [&] { return all || frame.getElapsedTime().asMicroseconds() < warmUpMs * 1000.0; };
    // Once the pictures are decoded and their smoothing set (stage 4).
    while (loadStage > 4 && warmedRows < textureCount && roomLeft()) {
        const TextureRow& row = textureTable[warmedRows++];
        if (row.texture != nullptr) drawCorner(*row.texture, sf::RenderStates::Default);
        drew = true;
    }
    // Once the map picture is drawn (stage 13).
    if (loadStage > 13 && !warmedMap && roomLeft()) {
        screen->draw(*sprMap);
        warmedMap = drew = true;
    }
    // Once the particles' templates are set (stage 15).
    static const sf::RenderStates additive(sf::BlendAdd);
    const int emitterCount = (int)(sizeof warmUpEmitters / sizeof warmUpEmitters[0]);
    while (loadStage > 15 && warmedEmitters < emitterCount && roomLeft()) {
        const EmitterTemplate& t = *warmUpEmitters[warmedEmitters++];
        const sf::Sprite* sprite = boundSprite(t.sprite);
        const sf::Texture* texture = sprite != nullptr ? spriteTexture(*sprite) : nullptr;
        if (texture != nullptr) drawCorner(*texture, t.additive == 1 ? additive : sf::RenderStates::Default);
        drew = true;
    }
    return drew;
}

// Each stage's work; true when the stage is done, else it runs again the next frame.
static bool openFonts()
{
    loadFont();
    return true;
}

static bool openGraphicArchive()
{
    readArchiveDirectory(graphicArchive, dataPath("Graphic.dat").c_str());
    loadWindowIcon();
    return true;
}

static bool listPictures()
{
    buildTextureTable();
    loadCount = 0;
    return true;
}

static bool decodePictures()
{
    loadCount = decodeTextureBatch(loadCount);
    return loadCount >= textureCount;
}

static bool defineCharacterRows()
{
    defineCharacters();
    loadCount = 0;
    return true;
}

static bool loadSounds()
{
    loadSoundBatch(loadCount);
    loadCount++;
    return loadCount >= soundBatchCount;
}

static bool makeMapCanvas()
{
    if (!resizeRenderTexture(*mapCanvas, {960, 960})) std::fputs("hollowmarch: the GL cannot make the map's 960 x 960 canvas\n", stderr);
    return true;
}

static bool makeFillCanvas()
{
    if (!resizeRenderTexture(*fillCanvas, {(unsigned)frameWidth, (unsigned)frameHeight}))
        std::fprintf(stderr, "hollowmarch: the GL cannot make the %d x %d fill canvas\n", frameWidth, frameHeight);
    fillCanvas->clear(sf::Color(255, 255, 255, 255));
    fillCanvas->display();
    sprFill->setTexture(fillCanvas->getTexture(), false);  // fillRect sets the rectangle
    return true;
}

static bool placePortraits()
{
    clearAllPortraits();
    buildPortraitPositions();
    return true;
}

static bool openDataArchive()
{
    readArchiveDirectory(dataArchive, dataPath("Data.dat").c_str());
    loadTilePass();
    return true;
}

static bool readRoadMap()
{
    loadRoadMap();
    return true;
}

static bool readMapPoints()
{
    loadMapPoints();
    return true;
}

static bool storeScript()
{
    clearScriptStore();
    loadBuiltInScript();
    return true;
}

static bool drawMapPicture()
{
    buildMapPicture();
    releaseTexture("tile_set");  // only the map picture draws from it: 3 MB the driver would hold for nothing
    return true;
}

static bool readOptions()
{
    loadOptions();
    return true;
}

static bool setEmitterTemplates()
{
    initEmitterTemplates();
    return true;
}

static bool enterTitle()
{
    setupTitle();
    drawTitleScreen();  // the title's own draws, before its first frame: see warmUpDrawStates
    // Decoding left freed blocks all over the heap; give their pages back
    // rather than carry them through the game (about half a megabyte).
    malloc_trim(0);
    return true;
}

// The stages in the game's order, one a frame.
static bool (*const loadingStages[])() = {
    openFonts,            //  0 font.ttf and font-en.ttf
    openGraphicArchive,   //  1 Graphic.dat's directory, the window icon
    listPictures,         //  2 the texture table
    decodePictures,       //  3 six pictures a frame, until the table is done
    defineCharacterRows,  //  4 the character definitions
    loadSounds,           //  5 Sound.dat, its effects in two batches, Music.dat: four frames
    makeMapCanvas,        //  6 the 960 × 960 map canvas
    makeFillCanvas,       //  7 the white canvas behind sprFill
    placePortraits,       //  8 the portrait positions
    openDataArchive,      //  9 Data.dat's directory, "MapPass.dat"
    readRoadMap,          // 10 "Road.map"
    readMapPoints,        // 11 "Road.ev"
    storeScript,          // 12 the built-in script
    drawMapPicture,       // 13 the map picture
    readOptions,          // 14 option.sav
    setEmitterTemplates,  // 15 the particle templates
    enterTitle,           // 16 the title
};
static_assert(sizeof loadingStages / sizeof loadingStages[0] == loadStageCount, "one row per stage");

sf::String loadingCaption()
{
    return wideFromSjis(sjis(inLanguage("読み込み中...", "Loading...")));
}

void runLoadingScene()
{
    const sf::Clock frame;
    if (loadStage == 0) warmedRows = warmedEmitters = 0, warmedMap = false;  // each loading draws them anew
    if (loadStage < loadStageCount && loadingStages[loadStage]()) loadStage++;
    // After the last stage (the title set up and drawn), whatever is left: the title compiles nothing.
    bool last = scene != sceneLoading;
    if (warmUpDrawStates(frame, last) || last) screen->clear(sf::Color(0, 0, 0, 255));  // the frame's own clear, as drawFrame makes it
    sf::Text text = makeText(languageFont(), loadingCaption(), 21);
    text.setPosition({8, 440});
    drawGameText(text);
}
