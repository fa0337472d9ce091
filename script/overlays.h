// Pictures the script lays over the whole scene: five slots that rise in,
// glide and rise out.
#pragma once
#include <string>

constexpr int imageOverlayCapacity = 5;
constexpr int imageRiseFrames = 6;
// Centres the script may give, pixels either way: far off the window, yet the
// glide and rise sums stay well inside int.
constexpr int overlayCoordinateMax = 1000000;

struct ImageOverlay {
    bool inUse;
    std::string key;       // texture key in the registry
    int x, y;              // centre, window pixels
    int riseIn;            // frames left of the rise-in
    int riseOut;           // frames left of the rise-out; the slot is freed when it ends
    int stepX, stepY;      // pixels per frame of the glide
    int framesLeft;        // frames left of the glide
    int targetX, targetY;  // where the glide ends
};

// Live for the run; slots keep their key when freed, and stay over events.
extern ImageOverlay imageOverlays[imageOverlayCapacity];

// IMGSET: the first free slot, or slot 0 when all are in use.
void setImageOverlay(const std::string& key, int cx, int cy);
// IMGDEL: the first slot with that key, in use or not, rises out.
void deleteImageOverlay(const std::string& key);
// IMGMOVE: the first slot with that key (slot 0 if none) glides there in
// `frames` frames; 0 frames land it on the target at once, fewer than 0
// leave it where it is.
void moveImageOverlay(const std::string& key, int tx, int ty, int frames);
// Frees all five slots; their other fields stay.
void freeImageOverlays();

// Steps the glides and rises and draws the pictures in use, slot order.
void drawImageOverlays();
