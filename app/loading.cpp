// The loading scene: every resource, one stage per frame, behind a caption.
#include "app/loading.h"

#include <cerrno>
#include <cstdio>
#include <malloc.h>

#include "base/data_problems.h"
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
#include "script/map_points.h"
#include "ui/title_menu.h"
#include "base/sfml_compat.h"

int loadStage = 0;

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
    colorLabel = sf::Color(80, 80, 200, 255);
    colorMapClear = sf::Color(255, 254, 255, 0);
    colorWindowGlow = sf::Color(234, 186, 134, 200);
}

// Runs the work of `stage`; returns true when the stage is done.
static bool runLoadingStage(int stage)
{
    switch (stage) {
    case 0:
        loadFont();
        return true;
    case 1:
        readArchiveDirectory(graphicArchive, dataPath("Graphic.dat").c_str());
        loadWindowIcon();
        return true;
    case 2:
        buildTextureTable();
        loadCount = 0;
        return true;
    case 3:
        decodeTextureBatch();
        return loadCount >= textureCount;
    case 4:
        defineCharacters();
        loadCount = 0;
        return true;
    case 5:
        loadSoundBatch(loadCount);
        loadCount++;
        if (loadCount < soundBatchCount) return false;
        return true;
    case 6:
        if (!resizeRenderTexture(*mapCanvas, {960, 960})) std::fputs("hollowmarch: the GL cannot make the map's 960 x 960 canvas\n", stderr);
        return true;
    case 7:
        if (!resizeRenderTexture(*fillCanvas, {640, 480})) std::fputs("hollowmarch: the GL cannot make the 640 x 480 fill canvas\n", stderr);
        fillCanvas->clear(sf::Color(255, 255, 255, 255));
        fillCanvas->display();
        sprFill->setTexture(fillCanvas->getTexture(), false);  // fillRect sets the rectangle
        return true;
    case 8:
        clearAllPortraits();
        buildPortraitPositions();
        return true;
    case 9:
        readArchiveDirectory(dataArchive, dataPath("Data.dat").c_str());
        loadTilePass();
        return true;
    case 10:
        loadRoadMap();
        return true;
    case 11:
        loadMapPoints();
        return true;
    case 12:
        clearScriptStore();
        loadBuiltInScript();
        return true;
    case 13:
        buildMapPicture();
        releaseTexture("tile_set");  // only the map picture draws from it: 3 MB the driver would hold for nothing
        return true;
    case 14:
        loadOptions();
        return true;
    case 15:
        initEmitterTemplates();
        return true;
    case 16:
        setupTitle();
        // Decoding left freed blocks all over the heap; give their pages back
        // rather than carry them through the game (about half a megabyte).
        malloc_trim(0);
        return true;
    default:
        return true;  // stages whose resources the game does not have yet
    }
}

sf::String loadingCaption()
{
    return wideFromSjis(sjis(inLanguage("読み込み中...", "Loading...")));
}

void runLoadingScene()
{
    if (loadStage < loadStageCount && runLoadingStage(loadStage)) loadStage++;
    sf::Text text = makeText(languageFont(), loadingCaption(), 21);
    text.setPosition({8, 440});
    drawGameText(text);
}
