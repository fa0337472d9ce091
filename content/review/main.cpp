// gen_review: lays every generated picture out on one contact sheet with labels and cell grids.
#include "review/review.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"

// Gathers the pictures of a directory, packs them into rows and paints them with labels and grids
// into one saved image. Each item is filled in two steps: loadItems sets name, image, scale and
// box size, then layOut sets the position. Packing comes before the sheet is created because it
// yields the sheet's height. The label font is opened before the first lettering and closed after
// the last.
struct SheetItem {
    std::string name;
    sf::Image image;
    bool decoded;
    int scale;    // small pictures are enlarged so their pixels can be judged
    int x, y;     // top-left of the label on the sheet
    int w, h;     // box of label and picture, pixels
};

const int sheetWidth = 2400;  // pixels
const int margin = 20;        // pixels between items
const int labelHeight = 26;   // pixels above each picture

static bool isPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// A directory that cannot be read gives an empty list through the error code instead of an
// exception, and main still writes a sheet saying none were found.
static std::vector<SheetItem> loadItems(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && isPicture(entry.path()))
            names.push_back(entry.path().filename().string());
    // Directory order differs between machines; the sheet must not.
    std::sort(names.begin(), names.end());
    std::vector<SheetItem> items;
    for (const std::string& name : names) {
        SheetItem item;
        item.name = name;
        item.decoded = item.image.loadFromFile(dir + "/" + name);
        // A picture that fails to load keeps its place with a 160 x 40 box, so the failure shows
        // on the sheet.
        sf::Vector2u size = item.decoded ? item.image.getSize() : sf::Vector2u(160, 40);
        unsigned longest = std::max(size.x, size.y);
        // The longer side decides: 128 pixels gives x3 (384 on the sheet), 129 to 320 gives x2 (at
        // most 640), and larger pictures stay at x1.
        item.scale = !item.decoded ? 1 : longest <= 128 ? 3 : longest <= 320 ? 2 : 1;
        // At least 220 wide to leave room for the label: a 32-pixel picture at x3 covers only 96.
        item.w = std::max<int>(size.x * item.scale, 220);
        item.h = int(size.y) * item.scale + labelHeight;
        items.push_back(item);
    }
    return items;
}

// Shelf packing in name order; returns the sheet height.
static int layOut(std::vector<SheetItem>& items) {
    // The extra 40 pixels leave room for the title above the first shelf.
    int x = margin, y = margin + 40, shelf = 0;
    for (SheetItem& item : items) {
        // The second test keeps an item too wide for the sheet from leaving an empty shelf behind.
        // An item of width 2360 still fits at x = 20, since 20 + 2360 + 20 is exactly 2400.
        if (x + item.w + margin > sheetWidth && x > margin) {
            x = margin;
            y += shelf + margin;
            shelf = 0;
        }
        item.x = x;
        item.y = y;
        x += item.w + margin;
        shelf = std::max(shelf, item.h);
    }
    return y + shelf + margin;
}

static void drawItem(sf::Image& sheet, const SheetItem& item) {
    char label[160];
    if (item.decoded)
        std::snprintf(label, sizeof label, "%s  %ux%u%s", item.name.c_str(), item.image.getSize().x,
                      item.image.getSize().y, item.scale > 1 ? (item.scale == 2 ? "  (x2)" : "  (x3)") : "");
    else
        std::snprintf(label, sizeof label, "%s  (does not decode)", item.name.c_str());
    drawLabel(sheet, item.x, item.y + 2, label, 18, sf::Color(236, 232, 220));
    if (!item.decoded)
        return;
    int top = item.y + labelHeight;
    sf::Vector2u size = item.image.getSize();
    // Loops over enlarged pixels; dividing by the scale repeats each source pixel as a square
    // block, without smoothing.
    for (unsigned py = 0; py < size.y * item.scale; ++py)
        for (unsigned px = 0; px < size.x * item.scale; ++px) {
            // A checkerboard under the picture shows its transparent parts.
            bool light = ((px / 8) + (py / 8)) % 2 == 0;
            // The checkerboard must be set first, because blendOnto mixes with what is already on
            // the sheet.
            setPixelAt(sheet, item.x + px, top + py, light ? sf::Color(96, 96, 104) : sf::Color(72, 72, 80));
            blendOnto(sheet, item.x + px, top + py, pixelAt(item.image, px / item.scale, py / item.scale));
        }
    // Drawn last so the grid lines lie over the picture, and placed from its top edge, below the
    // label.
    drawCellGrids(sheet, item.name, size, item.x, top, item.scale);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: gen_review FILES_DIR REVIEW_DIR FONT\n");
        return 2;
    }
    std::string filesDir = argv[1], reviewDir = argv[2];
    if (!openLabelFont(argv[3]))
        std::fprintf(stderr, "gen_review: no font at %s, the sheet goes without labels\n", argv[3]);
    std::vector<SheetItem> items = loadItems(filesDir);
    int height = layOut(items);
    sf::Image sheet;
    resizeImage(sheet, {unsigned(sheetWidth), unsigned(height)}, sf::Color(40, 38, 48));
    char title[96];
    std::snprintf(title, sizeof title, "Hollowmarch pictures: %zu files", items.size());
    drawLabel(sheet, margin, 12, items.empty() ? std::string("Hollowmarch pictures: none found") : title, 24,
              sf::Color(255, 255, 255));
    for (const SheetItem& item : items)
        drawItem(sheet, item);
    closeLabelFont();
    std::string out = reviewDir + "/contact-sheet.png";
    // A failed write exits with 1 and wrong usage with 2; a missing font or undecodable pictures
    // do not change the exit code.
    if (!sheet.saveToFile(out)) {
        std::fprintf(stderr, "gen_review: could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
