// The memory the game holds in its own tables, computed from what they hold.
#include "bench/memory_owned.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include "audio/music.h"
#include "audio/sound.h"
#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/textures.h"

// Works out, in units of 10^6 bytes, what the game's own tables hold. While the game runs,
// noteTextFace collects the font and size pairs that texts are drawn with; ownedMemory later walks
// that list along with the picture, canvas, sound and music tables. Each texture passes through
// textureMb, which returns its megabytes and also counts it by dimensions in the same result. The
// labels here follow the order of OwnedKind, which indexes both them and the figures.
const char* const ownedKindNames[ownedKindCount] = {
    "GL textures: pictures", "GL textures: map and fill canvases", "GL textures: the frame canvas",
    "GL textures: glyph pages", "decoded images still held", "sound buffers", "music", "archive bytes",
};

// noteTextFace records whether or not this is set, so the test belongs to its caller.
bool notingTextFaces = false;

const int soundSampleCopies = soundLibraryCopiesSamples() ? 2 : 1;

constexpr int textFaceCapacity = 16;
static const sf::Font* faceFont[textFaceCapacity];
static unsigned faceSize[textFaceCapacity];
static int faceCount = 0;

void noteTextFace(const sf::Font* font, unsigned characterSize)
{
    for (int i = 0; i < faceCount; i++)
        if (faceFont[i] == font && faceSize[i] == characterSize) return;
    // Pairs past the sixteenth are dropped, and their glyph pages then go uncounted.
    if (faceCount >= textFaceCapacity || font == nullptr) return;
    faceFont[faceCount] = font;
    faceSize[faceCount] = characterSize;
    faceCount++;
}

static double textureMb(OwnedMemory& m, sf::Vector2u size)
{
    if (size.x == 0 || size.y == 0) return 0.0;
    int i = 0;
    while (i < m.sizeCount && (m.sizeWidth[i] != size.x || m.sizeHeight[i] != size.y)) i++;
    // The search stops at sizeCount when the dimensions are new. With the size list full, the
    // texture still adds its megabytes but gets no entry.
    if (i == m.sizeCount && m.sizeCount < textureSizeCapacity) {
        m.sizeWidth[i] = size.x;
        m.sizeHeight[i] = size.y;
        m.sizeCount++;
    }
    if (i < m.sizeCount) m.sizeTextures[i]++;
    // Starting from 4.0 keeps the product in double: 640 × 480 gives 1.2288.
    return 4.0 * size.x * size.y / 1e6;
}

OwnedMemory ownedMemory()
{
    OwnedMemory m{};
    for (int i = 0; i < textureCount; i++) m.mb[ownPictures] += textureMb(m, textureTable[i].texture->getSize());
    for (const sf::RenderTexture* canvas : {mapCanvas, fillCanvas})
        if (canvas != nullptr) m.mb[ownMapCanvases] += textureMb(m, canvas->getSize());
    if (frameCanvas != nullptr) m.mb[ownFrameCanvas] = textureMb(m, frameCanvas->getSize());
    // Only pairs that were drawn are asked for, because SFML's getTexture creates a page for a
    // size it has not met.
    for (int i = 0; i < faceCount; i++) m.mb[ownGlyphPages] += textureMb(m, faceFont[i]->getTexture(faceSize[i]).getSize());
    // The picture table decodes into a temporary image that is gone once uploaded.
    m.mb[ownDecodedImages] = 0.0;
    // Samples are 16-bit, hence 2.0 bytes each: 44100 samples kept twice come to 0.1764.
    for (int i = 0; i < soundEffectCount && soundEffects != nullptr; i++)
        m.mb[ownSoundBuffers] += soundSampleCopies * 2.0 * (double)soundEffects[i].buffer.getSampleCount() / 1e6;
    m.mb[ownMusic] = (double)musicData.size() / 1e6;
    // A stereo track at 44100 Hz adds 4 × 2 × 44100 × 2 bytes, about 0.71.
    if (musicPlayer != nullptr && musicPlayer->getChannelCount() > 0)  // one second of samples, and the queue of three
        m.mb[ownMusic] += 4.0 * 2.0 * musicPlayer->getSampleRate() * musicPlayer->getChannelCount() / 1e6;
    m.mb[ownArchives] = 4.0 * sizeof(PackedArchive) / 1e6;
    return m;
}
