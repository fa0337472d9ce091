// The size of the frame the game draws, in pixels, for every folder that draws to its edges.
#pragma once

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
