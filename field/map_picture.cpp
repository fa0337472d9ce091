// The map picture: every cell's layers drawn once into mapCanvas, shown through sprMap->
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include "base/frame_state.h"
#include "field/map.h"
#include "resources/sprites.h"

// Draws one piece of the tile set onto the map canvas.
static void drawTilePiece(int left, int top, int size, float x, float y)
{
    sprTileSet->setTextureRect(sf::IntRect({left, top}, {size, size}));
    sprTileSet->setPosition({x, y});
    mapCanvas->draw(*sprTileSet);
}

static void drawLayer(const MapLayer& layer, int x, int y)
{
    if (!layerInUse(layer)) return;
    if (tilePass.kind[layer.sheet][layer.tile] == tileHidden) return;  // before every other rule, sheet 0 too
    if (layer.sheet == sheetComposite) {
        for (int q = 0; q < 4; q++) {
            int n = layer.quarters[q];
            if (n < 0 || n >= quarterPieceCount) continue;  // a piece the sheet does not have
            drawTilePiece(sheetOrigin[0].x + (n % quartersPerRow) * quarterSize,
                          sheetOrigin[0].y + (n / quartersPerRow) * quarterSize, quarterSize,
                          (float)(x * tileSize + (q % 2) * quarterSize), (float)(y * tileSize + (q / 2) * quarterSize));
        }
        return;
    }
    if (layer.sheet == invisibleSheet && layer.tile == invisibleTile) return;
    const sf::Vector2i& origin = sheetOrigin[layer.sheet];
    drawTilePiece(origin.x + (layer.tile % sheetTilesPerRow) * tileSize, origin.y + (layer.tile / sheetTilesPerRow) * tileSize,
                  tileSize, (float)(x * tileSize), (float)(y * tileSize));
}

void buildMapPicture()
{
    mapCanvas->clear(colorMapClear);
    for (int y = 0; y < mapHeight; y++)
        for (int x = 0; x < mapWidth; x++)
            for (int l = 0; l < mapLayerCount; l++) drawLayer(mapCells[x][y].layers[l], x, y);
    mapCanvas->display();
    sprMap->setTexture(mapCanvas->getTexture(), true);
}
