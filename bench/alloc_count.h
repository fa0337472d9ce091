// Allocation counting for the benchmark: every operator new and malloc of the main thread.
#pragma once

struct AllocCounts {
    long news;     // operator new (any form) on the main thread
    long mallocs;  // every heap block of the main thread (malloc, calloc, realloc, and new through them), the GL driver's included
};

// Starts counting calls made by the calling thread; other threads are never counted.
void startAllocCounting();
// Stops counting; the totals stay readable.
void stopAllocCounting();
AllocCounts allocCounts();

// Held while the benchmark itself allocates in the middle of a frame (the
// draw recorder), so its own allocations are not charged to the game.
void pauseAllocCounting();
void resumeAllocCounting();
