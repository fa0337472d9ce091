// Pictures the script lays over the whole scene: five slots that rise in,
// glide and rise out.
#include "script/overlays.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include "base/frame_state.h"
#include "resources/sprites.h"
#include "resources/textures.h"

ImageOverlay imageOverlays[imageOverlayCapacity];

static const int risePixels = 3;  // per frame left of a rise

void setImageOverlay(const std::string& key, int cx, int cy)
{
    int slot = 0;
    for (int i = imageOverlayCapacity - 1; i >= 0; i--)
        if (!imageOverlays[i].inUse) slot = i;
    ImageOverlay& o = imageOverlays[slot];
    o.inUse = true;
    o.key = key;
    o.x = cx;
    o.y = cy;
    o.riseIn = imageRiseFrames;
}

// The first slot holding `key`, freed or not; -1 when none does.
static int slotWithKey(const std::string& key)
{
    for (int i = 0; i < imageOverlayCapacity; i++)
        if (imageOverlays[i].key == key) return i;
    return -1;
}

void deleteImageOverlay(const std::string& key)
{
    int slot = slotWithKey(key);
    if (slot >= 0) imageOverlays[slot].riseOut = imageRiseFrames;
}

void moveImageOverlay(const std::string& key, int tx, int ty, int frames)
{
    int slot = slotWithKey(key);
    ImageOverlay& o = imageOverlays[slot >= 0 ? slot : 0];
    o.targetX = tx;
    o.targetY = ty;
    if (frames == 0) {
        // No frames to glide in: there at once, rather than a division by zero.
        o.x = tx;
        o.y = ty;
        o.framesLeft = 0;
        return;
    }
    // Fewer than 0 frames never start the glide: the picture stays where it is.
    o.framesLeft = frames;
    o.stepX = (int)(((long long)tx - o.x) / frames);
    o.stepY = (int)(((long long)ty - o.y) / frames);
}

void freeImageOverlays()
{
    for (ImageOverlay& o : imageOverlays) o.inUse = false;
}

void drawImageOverlays()
{
    for (ImageOverlay& o : imageOverlays) {
        if (!o.inUse) continue;
        if (o.framesLeft >= 1) {
            o.framesLeft -= 1;
            if (o.framesLeft == 0) {
                o.x = o.targetX;
                o.y = o.targetY;
            } else {
                o.x += o.stepX;
                o.y += o.stepY;
            }
        }
        int drawY = o.y;
        if (o.riseIn >= 1) {
            drawY = o.y + risePixels * o.riseIn;
            o.riseIn -= 1;
        }
        if (o.riseOut >= 1) {
            drawY = drawY + risePixels * o.riseOut - risePixels * (imageRiseFrames + 1);
            o.riseOut -= 1;
            if (o.riseOut <= 0) o.inUse = false;  // still drawn this frame
        }
        const sf::Texture& texture = textureFor(o.key);
        sf::Vector2u size = texture.getSize();
        sf::Sprite picture(texture);
        picture.setOrigin({(float)(size.x / 2), (float)(size.y / 2)});
        picture.setPosition({(float)o.x, (float)drawY});
        screen->draw(picture);
    }
}
