// The texture registry, the load table and batch decoding from Graphic.dat.
#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/loading.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/graphic_manifest.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "support/test_support.h"

namespace {

class TexturesTest : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;  // textures need the window's graphics context
    int decoded = 0;  // the row the next batch starts at, as loading keeps it
    void SetUp() override
    {
        writeGameFiles();
        readArchiveDirectory(graphicArchive, "Graphic.dat");
        buildTextureTable();
        decoded = 0;
    }
};

TEST_F(TexturesTest, RegistryGivesOneTexturePerKey)
{
    sf::Texture& first = textureFor("nothing_here");
    // The address must stay the same, since table rows and sprites refer to the texture by it.
    EXPECT_EQ(&textureFor("nothing_here"), &first);
    EXPECT_EQ(first.getSize(), sf::Vector2u(0, 0));
    EXPECT_NE(&textureFor("other"), &first);
}

TEST_F(TexturesTest, TableHoldsTheGamePicturesInLoadOrder)
{
    ASSERT_EQ(textureCount, 25);
    for (int row = 0; row < 25; row++) {
        EXPECT_STREQ(textureTable[row].file, pictureFiles[row]) << row;
        EXPECT_EQ(textureTable[row].texture, &textureFor(graphicManifest[row].key)) << "the key of " << pictureFiles[row];
    }
    EXPECT_EQ(textureTable[9].texture, &textureFor("window"));
    EXPECT_EQ(textureTable[9].sprite, &sprWindow);
    EXPECT_EQ(textureTable[7].texture, &textureFor("mstn_golem"));
    EXPECT_EQ(textureTable[20].sprite, nullptr);
    EXPECT_EQ(textureTable[24].texture, &textureFor("text_end"));
}

// In English the pictures with words load the English lettering instead: the
// logo and "the end" whole, each victory letter from its cell of one strip.
TEST_F(TexturesTest, TheEnglishTableTakesTheEnglishLettering)
{
    gameLanguage = languageEnglish;
    buildTextureTable();
    gameLanguage = languageJapanese;
    ASSERT_EQ(textureCount, 25);
    struct Lettering {
        int row;
        const char* file;
        sf::IntRect area;
    };
    const Lettering lettering[] = {
        {16, "logo_en.png",     sf::IntRect()},
        {20, "text_win_en.png", sf::IntRect({0, 0}, {100, 100})},
        {21, "text_win_en.png", sf::IntRect({100, 0}, {100, 100})},
        {22, "text_win_en.png", sf::IntRect({200, 0}, {100, 100})},
        {23, "text_win_en.png", sf::IntRect({300, 0}, {100, 100})},
        {24, "text_end_en.png", sf::IntRect()},
    };
    for (const Lettering& l : lettering) {
        EXPECT_STREQ(textureTable[l.row].file, l.file) << l.row;
        EXPECT_EQ(textureTable[l.row].area, l.area) << l.row;
        EXPECT_EQ(textureTable[l.row].texture, &textureFor(graphicManifest[l.row].key)) << l.row;
    }
    for (int row = 0; row < 20; row++) {  // the pictures without words, as in Japanese
        if (row == 16) continue;
        EXPECT_STREQ(textureTable[row].file, pictureFiles[row]) << row;
    }
}

TEST_F(TexturesTest, SixPicturesAFrameUntilTheTableIsDone)
{
    const int expected[] = {6, 12, 18, 24, 25, 25};
    for (int batch = 0; batch < 6; batch++) {
        decoded = decodeTextureBatch(decoded);
        EXPECT_EQ(decoded, expected[batch]) << batch;
    }
    for (int row = 0; row < 25; row++)
        EXPECT_EQ(textureTable[row].texture->getSize(), sf::Vector2u(row + 1, 2)) << pictureFiles[row];
    ASSERT_TRUE(sprWindow.has_value());
    EXPECT_EQ(spriteTexture(*sprWindow), &textureFor("window"));
    EXPECT_EQ(sprWindow->getTextureRect(), sf::IntRect({0, 0}, {10, 2}));
}

TEST_F(TexturesTest, SevenRowsTakeTwoFrames)
{
    textureCount = 6;
    decoded = decodeTextureBatch(decoded);
    EXPECT_EQ(decoded, 6);
    textureCount = 7;
    decoded = 0;
    decoded = decodeTextureBatch(decoded);
    EXPECT_EQ(decoded, 6);
    decoded = decodeTextureBatch(decoded);
    EXPECT_EQ(decoded, 7);
}

// A sprite made on its texture before the picture was decoded would otherwise
// keep the empty rectangle of the empty texture and show nothing.
TEST_F(TexturesTest, LoadingShowsTheWholeNewPicture)
{
    ASSERT_TRUE(sprLogo.has_value()) << "the window's start makes it on its registry texture";
    sprLogo->setTextureRect(sf::IntRect({1, 0}, {3, 1}));
    while (decoded < textureCount) decoded = decodeTextureBatch(decoded);
    ASSERT_TRUE(sprLogo.has_value());
    EXPECT_EQ(spriteTexture(*sprLogo), &textureFor("logo"));
    EXPECT_EQ(sprLogo->getTextureRect(), sf::IntRect({0, 0}, {17, 2}));
    sf::Sprite picture(textureFor("text_win_1"));
    picture.setTexture(textureFor("text_end"), true);
    EXPECT_EQ(picture.getTextureRect(), sf::IntRect({0, 0}, {25, 2}));
}

// Without Graphic.dat (or once it is gone) the stage ends at once, every
// picture left empty: loading never waits on a file that will not come, and
// the page says what is missing.
TEST_F(TexturesTest, MissingGraphicArchiveEndsTheStage)
{
    graphicArchive = PackedArchive{};
    std::remove("Graphic.dat");
    readArchiveDirectory(graphicArchive, "Graphic.dat");
    decoded = decodeTextureBatch(decoded);
    EXPECT_EQ(decoded, textureCount);
}

TEST_F(TexturesTest, MissingOrBrokenPicturesLeaveEmptyTexturesAndLoadingGoesOn)
{
    packArchive("Graphic.dat", {{"bg_title.jpg", pngBytes(4, 3, sf::Color::Red)},
                                {"window.png", bytesOf("not a picture")}});
    readArchiveDirectory(graphicArchive, "Graphic.dat");
    while (decoded < textureCount) decoded = decodeTextureBatch(decoded);
    EXPECT_EQ(textureFor("window").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(textureFor("logo").getSize(), sf::Vector2u(4, 3));  // absent: entry 0's bytes
}

TEST_F(TexturesTest, TableRefusesRowsItCannotHold)
{
    // The longest file name a row accepts has 31 characters, which with its NUL makes 32 bytes.
    EXPECT_FALSE(addTextureRow(std::string(32, 'f').c_str(), &textureFor("x"), nullptr));
    EXPECT_TRUE(addTextureRow(std::string(31, 'f').c_str(), &textureFor("x"), nullptr));
    while (textureCount < textureTableCapacity) EXPECT_TRUE(addTextureRow("y.png", &textureFor("y"), nullptr));
    EXPECT_FALSE(addTextureRow("z.png", &textureFor("z"), nullptr));
    EXPECT_EQ(textureCount, textureTableCapacity);
}

TEST_F(TexturesTest, FillSpriteFillsAnyRectangleInAnyColour)
{
    while (loadStage < 8) runFrameWith({});
    screen->clear(sf::Color::Black);
    // Covers x from 100 to 129 and y from 50 to 69. The checks below take two opposite corners
    // inside and the pixels just beyond the right and bottom edges.
    fillRect(100, 50, 30, 20, sf::Color(10, 200, 30));
    sf::Image shot = captureFrame();
    EXPECT_EQ(pixelAt(shot, 100, 50), sf::Color(10, 200, 30));
    EXPECT_EQ(pixelAt(shot, 129, 69), sf::Color(10, 200, 30));
    EXPECT_EQ(pixelAt(shot, 130, 69), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 129, 70), sf::Color::Black);
}

}  // namespace
