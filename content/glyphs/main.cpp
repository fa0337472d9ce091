// The error page's bitmap font: every character of its texts and the printable
// characters of Latin-1 (paths and commands: /tmp/café as well as /tmp/cafe),
// rasterised with FreeType into a C++ source file.
//
// Usage: gen_glyphs OUTPUT.cpp FONT
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <set>
#include <vector>

#include "app/error_texts.h"

// Builds a sorted set of code points from two fixed ranges and the error texts, renders each one
// with FreeType and writes the result as C++ source. Each glyph's table row goes to the file at
// once, while its coverage bytes gather in one vector that is written as a single array after the
// loop. The set makes the codes unique and ascending, so the table has the same order. A character
// the font lacks ends the run with exit code 1.
static const int glyphPixels = 14;

// Decodes one UTF-8 character and moves s past it. For é, bytes C3 A9: extra is 1, the mask 0x1F
// leaves 3, and (3 << 6) | 0x29 gives 0xE9. The continuation test also fails on the terminating
// zero, so a cut-off sequence can't carry s beyond the string's end.
static unsigned nextCodePoint(const unsigned char*& s)
{
    unsigned c = *s++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0) c &= 0x3Fu >> extra;
    for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i) c = (c << 6) | (*s++ & 0x3Fu);
    return c;
}

static void addCodePoints(std::set<unsigned>& codes, const char* utf8)
{
    for (const unsigned char* s = (const unsigned char*)utf8; *s;) codes.insert(nextCodePoint(s));
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_glyphs OUTPUT.cpp FONT\n");
        return 2;
    }
    std::set<unsigned> codes;
    for (unsigned c = 0x20; c < 0x7f; c++) codes.insert(c);
    for (unsigned c = 0xa0; c <= 0xff; c++) codes.insert(c);
    for (const ErrorText& text : errorTexts) {
        addCodePoints(codes, text.japanese);
        addCodePoints(codes, text.english);
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[2], 0, &face) != 0) {
        std::fprintf(stderr, "gen_glyphs: cannot open the font %s\n", argv[2]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixels);
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "gen_glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by gen_glyphs from the error page's texts; not edited by hand.\n");
    std::fprintf(out, "#include \"app/bitmap_font.h\"\n\n");
    // FreeType's metrics count in 1/64 pixel; the shift leaves whole pixels.
    std::fprintf(out, "const int bitmapFontAscent = %d;\n", (int)(face->size->metrics.ascender >> 6));
    std::fprintf(out, "const int bitmapFontPixels = %d;\n\n", glyphPixels);
    std::vector<unsigned char> pixels;
    std::fprintf(out, "const BitmapGlyph bitmapGlyphs[] = {\n");
    int count = 0;
    for (unsigned code : codes) {
        // Index 0 is the font's missing-glyph shape, which would otherwise render without an
        // error.
        if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            std::fprintf(stderr, "gen_glyphs: the font has no U+%04X\n", code);
            return 1;
        }
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        // pixels.size() is taken before this glyph's bytes are added, so it is the offset of its
        // first byte.
        std::fprintf(out, "    {0x%04x, %u, %u, %d, %d, %ld, %zu},\n", code, bm.width, bm.rows, g->bitmap_left,
                     g->bitmap_top, g->advance.x >> 6, pixels.size());
        for (unsigned row = 0; row < bm.rows; row++)
            for (unsigned col = 0; col < bm.width; col++) pixels.push_back(bm.buffer[row * bm.pitch + col]);
        count++;
    }
    std::fprintf(out, "};\nconst int bitmapGlyphCount = %d;\n\n", count);
    std::fprintf(out, "const unsigned char bitmapGlyphPixels[] = {");
    for (size_t i = 0; i < pixels.size(); i++) std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", pixels[i]);
    // The closing 0 keeps the array from being empty when no glyph has pixels.
    std::fprintf(out, "\n    0};\n");
    bool written = std::fclose(out) == 0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return written ? 0 : 1;
}
