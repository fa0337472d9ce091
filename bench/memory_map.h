// The process's resident memory by mapping, from /proc/self/smaps: what the
// game does not keep a table of (the GL driver, the libraries, the heap).
#pragma once

enum MapClass {
    mapHeap,          // [heap]: malloc's main arena
    mapAnonymous,     // unnamed mappings: large mallocs (the GL driver's textures among them), other threads' arenas, stacks
    mapLlvm,          // libLLVM, the software GL's code generator
    mapGlDriver,      // the Mesa driver (*_dri.so, libgallium)
    mapLibraries,     // every other shared object and the program itself
    mapFonts,         // font files FreeType maps and reads glyphs from
    mapSharedImages,  // System V shared memory: the X server's image of the window
    mapOther,         // the rest ([stack], [vvar], device files)
    mapClassCount
};

extern const char* const mapClassNames[mapClassCount];

struct MemoryMap {
    double residentMb[mapClassCount];  // Rss, 10^6 bytes
    double anonymousMb;                // the Anonymous lines: pages no file backs, copies of file pages included
    double totalMb;                    // every mapping's Rss
};

// Reads /proc/self/smaps; false when it cannot be read.
bool readMemoryMap(MemoryMap& out);
