// The map picture on a small tile set: hidden kinds, the invisible tile, quarter pieces, layer order.
#include <cstdint>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "field/characters.h"
#include "field/field_fixture.h"
#include "field/map.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "support/test_support.h"

namespace {

using namespace fieldfix;

// Draws small maps from a tile set in which each piece and tile is a flat colour, then reads
// single pixels to tell what landed where. SetUp loads that set as the tile_set texture and
// empties the cells. A test then sets the map size and layers and calls build(), which draws the
// map and copies the canvas into `picture`; later changes to cells do not show there until the
// next build(). Cells are 32 pixels wide, so cell x starts at pixel x * 32.
sf::Color pieceColor(int n)
{
    return sf::Color((std::uint8_t)(n % 32 * 8), (std::uint8_t)(n / 32 * 8), 255);
}

// Blue is 100 here and 255 in pieceColor, so a tile is never mistaken for a piece. The largest
// values, 254 for tile 127 and 200 for sheet 4, still fit in a byte.
sf::Color tileColor(int sheet, int tile)
{
    return sf::Color((std::uint8_t)(tile * 2), (std::uint8_t)(sheet * 50), 100);
}

// Every quarter piece and sheet tile filled with a colour of its own; sheet 3
// tile 5 is transparent on its left half, to show what lies below it.
sf::Image colouredTileSet()
{
    sf::Image set;
    resizeImage(set, {tileSetWidth, tileSetHeight}, sf::Color::Transparent);
    for (int n = 0; n < quarterPieceCount; n++)
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) setPixelAt(set, n % 32 * 16 + x, n / 32 * 16 + y, pieceColor(n));
    // Starts at 1 because sheet 0 is the composite one, built from the quarter pieces above. Tile
    // 9 goes one tile right and one tile down from its sheet's origin.
    for (int s = 1; s < sheetCount; s++)
        for (int t = 0; t < tilesPerSheet; t++)
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    bool clear = s == 3 && t == 5 && x < 16;
                    setPixelAt(set, tileSheetOriginX[s] + t % 8 * 32 + x, tileSheetOriginY[s] + t / 8 * 32 + y,
                                 clear ? sf::Color::Transparent : tileColor(s, t));
                }
    return set;
}

// The pieces go top left, top right, bottom left, bottom right. `tile` does not choose a picture;
// it only selects the entry of sheet 0 in the pass table, which can hide the cell.
MapLayer quarters(int tile, int a, int b, int c, int d)
{
    return MapLayer{sheetComposite, (int8_t)tile, {(int16_t)a, (int16_t)b, (int16_t)c, (int16_t)d}};
}

class MapPictureTest : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;
    sf::Image picture;

    void SetUp() override
    {
        resetField();
        setTestPassTable();
        // 960 is 30 cells of 32 pixels, the largest map.
        ASSERT_TRUE(resizeRenderTexture(*mapCanvas, {960, 960}));
        ASSERT_TRUE(textureFor("tile_set").loadFromImage(colouredTileSet()));
        ASSERT_TRUE(sprTileSet.has_value());
        sprTileSet->setTexture(textureFor("tile_set"), true);
        defineCharacters();  // the sheet origins
        // resetField zeroes the cells, and a zeroed layer is not empty: it is a composite of four
        // times piece 0 and would be drawn. Each layer therefore has to be emptied explicitly.
        for (int x = 0; x < mapMaxColumns; x++)
            for (int y = 0; y < mapMaxRows; y++)
                for (MapLayer& l : mapCells[x][y].layers) l = emptyLayer();
    }

    void build()
    {
        buildMapPicture();
        picture = mapCanvas->getTexture().copyToImage();
    }

    bool clearAt(int x, int y) { return pixelAt(picture, x, y).a == 0; }
};

TEST_F(MapPictureTest, QuarterPiecesCountThirtyTwoPerRow)
{
    mapWidth = 1;
    mapHeight = 1;
    // Piece 33 is column 1 of row 1, and 161 = 5 × 32 + 1 is column 1 of row 5. 1023 is the last
    // piece, column 31 of row 31.
    mapCells[0][0].layers[0] = quarters(0, 0, 33, 161, 1023);
    build();
    EXPECT_EQ(pixelAt(picture, 8, 8), pieceColor(0));
    EXPECT_EQ(pixelAt(picture, 24, 8), pieceColor(33));
    EXPECT_EQ(pixelAt(picture, 8, 24), pieceColor(161));
    EXPECT_EQ(pixelAt(picture, 31, 31), pieceColor(1023));
}

TEST_F(MapPictureTest, SheetTilesCountEightPerRowFromTheirOrigin)
{
    mapWidth = 4;
    mapHeight = 1;
    mapCells[0][0].layers[0] = sheetLayer(1, 9);
    mapCells[1][0].layers[0] = sheetLayer(2, 127);
    mapCells[2][0].layers[0] = sheetLayer(3, 8);
    mapCells[3][0].layers[0] = sheetLayer(4, 1);
    build();
    // The first two checks read the outer corner pixels of their cells, so a picture shifted by
    // one pixel or a wrong origin would show.
    EXPECT_EQ(pixelAt(picture, 0, 0), tileColor(1, 9));
    EXPECT_EQ(pixelAt(picture, 63, 31), tileColor(2, 127));
    EXPECT_EQ(pixelAt(picture, 80, 16), tileColor(3, 8));
    EXPECT_EQ(pixelAt(picture, 112, 16), tileColor(4, 1));
}

TEST_F(MapPictureTest, HiddenKindEmptyLayerAndInvisibleTileDrawNothing)
{
    mapWidth = 6;
    mapHeight = 1;
    tilePass.kind[3][4] = tileHidden;
    tilePass.kind[0][7] = tileHidden;
    mapCells[0][0].layers[0] = sheetLayer(3, 4);                    // hidden kind on a sheet
    mapCells[1][0].layers[0] = quarters(7, 5, 5, 5, 5);             // hidden kind on sheet 0
    mapCells[2][0].layers[0] = sheetLayer(invisibleSheet, 0);       // never drawn, whatever its kind
    mapCells[3][0].layers[0] = sheetLayer(invisibleSheet, 1);       // its neighbour is
    mapCells[4][0].layers[0] = MapLayer{sheetEmpty, 9, {1, 1, 1, 1}};
    mapCells[5][0].layers[0] = quarters(0, -1, quarterPieceCount, 2, 3);  // pieces the sheet lacks
    mapCells[6][0].layers[0] = sheetLayer(1, 0);                    // beyond the map's width
    build();
    for (int x : {0, 1, 2, 4, 6}) EXPECT_TRUE(clearAt(x * 32 + 16, 16)) << "cell " << x;
    EXPECT_EQ(pixelAt(picture, 3 * 32 + 16, 16), tileColor(2, 1));
    // Pieces -1 and quarterPieceCount are skipped one by one; the two valid quarters of the same
    // cell are still drawn.
    EXPECT_TRUE(clearAt(5 * 32 + 8, 8));
    EXPECT_TRUE(clearAt(5 * 32 + 24, 8));
    EXPECT_EQ(pixelAt(picture, 5 * 32 + 8, 24), pieceColor(2));
    EXPECT_EQ(pixelAt(picture, 5 * 32 + 24, 24), pieceColor(3));
    EXPECT_TRUE(clearAt(700, 700)) << "the rest of the canvas stays transparent";
}

TEST_F(MapPictureTest, UpperLayersCoverLowerOnes)
{
    mapWidth = 2;
    mapHeight = 1;
    mapCells[0][0].layers[0] = sheetLayer(1, 0);
    mapCells[0][0].layers[1] = sheetLayer(4, 3);
    mapCells[0][0].layers[2] = sheetLayer(3, 5);  // left half transparent
    mapCells[1][0].layers[0] = quarters(0, 1, 1, 1, 1);
    mapCells[1][0].layers[2] = sheetLayer(1, 2);
    build();
    // Pixel 4 lies under the transparent half of layer 2 and shows layer 1, which hides layer 0.
    // Pixel 28 shows layer 2 itself. In the second cell layer 1 is empty and does not stop layer 2
    // from covering the quarters.
    EXPECT_EQ(pixelAt(picture, 4, 16), tileColor(4, 3));
    EXPECT_EQ(pixelAt(picture, 28, 16), tileColor(3, 5));
    EXPECT_EQ(pixelAt(picture, 40, 8), tileColor(1, 2));
}

TEST_F(MapPictureTest, SprMapShowsTheWholeCanvas)
{
    mapWidth = 1;
    mapHeight = 1;
    mapCells[0][0].layers[0] = sheetLayer(1, 0);
    build();
    ASSERT_TRUE(sprMap.has_value());
    // Comparing addresses proves that the sprite refers to the canvas texture and not to a copy.
    // Its rectangle covers the full canvas even for a 1 × 1 map.
    EXPECT_EQ(spriteTexture(*sprMap), &mapCanvas->getTexture());
    EXPECT_EQ(sprMap->getTextureRect(), sf::IntRect({0, 0}, {960, 960}));
}

}  // namespace
