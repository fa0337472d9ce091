// The memory the game holds in its own tables, computed from what they hold:
// texture dimensions, sample counts, byte counts.
#pragma once
#include <SFML/Graphics/Font.hpp>

// What each kind computes to, 10^6 bytes. Textures count 4 bytes a pixel, as
// the software GL stores them; sounds count each copy of the samples the sound library keeps.
enum OwnedKind {
    ownPictures,       // the picture table's GL textures
    ownMapCanvases,    // the map and fill render textures
    ownFrameCanvas,    // the 640 × 480 canvas scaled frames are drawn into
    ownGlyphPages,     // the fonts' glyph pages (GL textures), every size drawn
    ownDecodedImages,  // decoded pictures the game still holds
    ownSoundBuffers,   // the effects' samples, each copy the sound library keeps
    ownMusic,          // the open track's compressed bytes and its stream buffers
    ownArchives,       // the archives' directories and any entry bytes kept
    ownedKindCount
};

extern const char* const ownedKindNames[ownedKindCount];

constexpr int textureSizeCapacity = 32;

struct OwnedMemory {
    double mb[ownedKindCount];
    int sizeCount;                        // distinct texture dimensions
    unsigned sizeWidth[textureSizeCapacity], sizeHeight[textureSizeCapacity];
    int sizeTextures[textureSizeCapacity];  // textures of that size (pictures, canvases, glyph pages)
};

// Glyph pages exist per font and character size; the draw wrap notes each pair a text is drawn with.
void noteTextFace(const sf::Font* font, unsigned characterSize);
// Whether noteTextFace is wanted (the memory run only; the timing run's draws stay untouched).
extern bool notingTextFaces;

// How many copies of a clip's samples are kept: SFML's own, and one more where
// the library under SFML keeps its own (OpenAL's buffers).
extern const int soundSampleCopies;

OwnedMemory ownedMemory();
