// gen_sprites: writes the character sheets and small sprites into FILES_DIR.
#include <cstdio>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "sprites/sprites.h"

// Generates the image files from a table that pairs a file name and size with the function that
// paints it. main walks the table, hands each painter a fully transparent image and saves the
// result under the given folder. A new sprite needs just a painter and a row here.
struct SpriteFile {
    const char* name;
    int width;   // pixels
    int height;  // pixels
    void (*paint)(sf::Image&);
};

// The sizes must match the layout constants of the painters: the golem's attack rows start at 384
// and four rows of 96 end at 768.
const SpriteFile spriteFiles[] = {
    {"mstn_set_slime.png", 512, 256, paintSlimeSheet},
    {"mstn_set_eye.png",   384, 256, paintEyeSheet},
    {"mstn_set_flame.png", 200, 256, paintFlameSheet},
    {"mstn_golem_c.png",   840, 768, paintGolemSheet},
    {"part_flame.png",      96,  96, paintPartFlame},
    {"part_light.png",      40,  40, paintPartLight},
    {"part_slime_e.png",    66,  50, paintPartShard},
    {"page_cursor.png",     80,  80, paintPageCursor},
    {"boss_hp.png",         84,  30, paintBossHp},
    {"ice_box.png",        104, 104, paintIceBox},
    {"obj_tree.png",        64, 112, paintTree},
    {"statue.png",          64,  64, paintStatue},
    {"icon.png",            32,  32, paintIcon},
    {"icon_64.png",         64,  64, paintIconLarge},
};
const int spriteFileCount = sizeof(spriteFiles) / sizeof(spriteFiles[0]);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sprites FILES_DIR [REVIEW_DIR FONT]\n");
        return 2;
    }
    std::string dir = argv[1];
    int failures = 0;
    for (int i = 0; i < spriteFileCount; ++i) {
        const SpriteFile& f = spriteFiles[i];
        sf::Image image;
        resizeImage(image, {unsigned(f.width), unsigned(f.height)}, sf::Color(0, 0, 0, 0));
        f.paint(image);
        std::string path = dir + "/" + f.name;
        // A failed save is counted and the loop goes on, so one run reports every file that cannot
        // be written and still ends with status 1.
        if (!image.saveToFile(path)) {
            std::fprintf(stderr, "gen_sprites: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
