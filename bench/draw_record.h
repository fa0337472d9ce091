// What the game draws, recorded frame by frame, and the bare SFML loop that draws it again.
//
// Every sf::RenderTarget::draw(drawable, states) the program makes goes
// through a linker wrap (bench/CMakeLists.txt). While a frame is recorded,
// draws onto the scene's target are kept: for a sprite its texture, rectangle,
// colour, blending and full transform; for a text its string, font, size, style
// and colour; draws onto other targets (the frame canvas shown in the window)
// are only counted. Right after the game's frame, the bare loop draws that same
// list straight into the window, with sprites and texts built beforehand, as a
// plain SFML program would hold them.
#pragma once
namespace sf {
class RenderTarget;
class RenderWindow;
}  // namespace sf

constexpr int recordDrawCapacity = 1024;   // draws of one frame
constexpr int recordTextCapacity = 1024;   // distinct texts (and text colours) of one scene
constexpr int recordTextureCapacity = 64;  // distinct textures of one scene

// What one scene's recording saw, all frames.
struct RecordSummary {
    int sprites;         // sprite draws onto the window
    int texts;           // text draws onto the window
    int textures;        // distinct textures the sprites came from
    int otherDrawables;  // draws of anything else (not replayed)
    int otherTargets;    // draws onto other targets: render textures, the window (not replayed)
    int refused;         // draws past the capacities (not replayed)
    double recordMs;     // wall time the recorder itself spent inside the game's frames
};

// Allocates the record; only the timing run calls it. Draws onto *target are
// recorded, read at each draw: the game points it elsewhere as the window changes.
void initDrawRecord(sf::RenderTarget* const* target);

// Empties the record for a new scene.
void clearDrawRecord();
// Draws made between these two calls make the recorded frame.
void beginRecordedFrame();
void endRecordedFrame();
RecordSummary drawRecordSummary();

// Builds the sprites and texts of the recorded frame for the bare loop (outside any timing).
void prepareBareFrame();
// One bare frame: clear, the recorded frame's draws, display.
void drawBareFrame(sf::RenderWindow& target);
