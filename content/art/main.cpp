// gen_art: writes the portraits, title art, windows and word pictures.
#include "art/art.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: gen_art FILES_DIR REVIEW_DIR FONT ENGLISH_FONT\n");
        return 2;
    }
    std::string files = argv[1];
    // Every family runs even after a failure, so one report names all that failed.
    bool ok = writeFaceSheets(files);
    ok = writeWindows(files) && ok;
    ok = writeBackdrops(files) && ok;
    ok = writeWords(files, argv[3], argv[4]) && ok;
    return ok ? 0 : 1;
}
