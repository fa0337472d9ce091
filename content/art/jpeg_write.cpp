// jpeg_write.cpp -- baseline JPEG encoding: colour conversion, 8 x 8 DCT,
// quantisation and the standard Huffman tables
#include "art/jpeg_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Natural-order index of the k-th coefficient in zigzag order.
const int zigzag[64] = {
     0,  1,  8, 16,  9,  2,  3, 10, 17, 24, 32, 25, 18, 11,  4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,  6,  7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// The example quantisation tables of the JPEG standard (Annex K), natural order.
const int lumaQuant[64] = {
    16, 11, 10, 16,  24,  40,  51,  61,
    12, 12, 14, 19,  26,  58,  60,  55,
    14, 13, 16, 24,  40,  57,  69,  56,
    14, 17, 22, 29,  51,  87,  80,  62,
    18, 22, 37, 56,  68, 109, 103,  77,
    24, 35, 55, 64,  81, 104, 113,  92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103,  99,
};
// Serves both colour planes. The large steps drop fine colour detail: at quality 50 a coefficient
// of 40 divided by 99 rounds to 0.
const int chromaQuant[64] = {
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
};

// The standard Huffman tables (Annex K): code counts per length 1..16, then symbols.
struct HuffmanTable {
    // counts[i] is the number of codes that are i + 1 bits long.
    unsigned char counts[16];
    // Symbols in order of rising code length. The AC tables fill all 162 places, the DC tables
    // only the first 12.
    unsigned char symbols[162];
    // Must equal the sum of counts, because a decoder reads that many symbols from the file.
    int symbolCount;
};

const HuffmanTable dcLuma = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12};
const HuffmanTable dcChroma = {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                              {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12};
// The high four bits of an AC symbol are the zeros skipped, the low four the size of the value
// that follows. 0x00 ends a block and 0xf0 stands for sixteen zeros.
const HuffmanTable acLuma = {
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
     0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0,
     0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28,
     0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
     0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
     0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
     0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,
     0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5,
     0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8,
     0xf9, 0xfa},
    162};
// End of block comes first here and gets a 2-bit code, against 4 bits in the luma table.
const HuffmanTable acChroma = {
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71,
     0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0,
     0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26,
     0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
     0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
     0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
     0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5,
     0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
     0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8,
     0xf9, 0xfa},
    162};

// Code and length per symbol, assigned in the canonical order from the code counts.
struct HuffmanCodes {
    // Indexed by symbol, not by its place in the table. A length of 0 marks a symbol without a
    // code.
    unsigned short code[256];
    unsigned char length[256];
};

// Codes count upwards within a length and double on moving to the next. For dcLuma, symbol 0 gets
// 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110.
HuffmanCodes buildCodes(const HuffmanTable& table)
{
    HuffmanCodes codes = {};
    unsigned code = 0;
    int k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < table.counts[length - 1]; ++i, ++k) {
            codes.code[table.symbols[k]] = (unsigned short)code++;
            codes.length[table.symbols[k]] = (unsigned char)length;
        }
        // The shift is needed even for lengths with no codes, or the later codes would come out
        // too small.
        code <<= 1;
    }
    return codes;
}

struct BitWriter {
    // Refers to the caller's vector, so nothing else may append to it between the first put and
    // flush.
    std::vector<unsigned char>& out;
    unsigned buffer = 0;  // pending bits, high first
    int count = 0;

    // Sends the lowest length bits of the argument, highest first; a length of 0 writes nothing.
    void put(unsigned bits, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            buffer = (buffer << 1) | ((bits >> i) & 1u);
            if (++count == 8) {
                out.push_back((unsigned char)buffer);
                // Without the zero a decoder would take the 0xFF for the start of a marker. The
                // buffer is cleared every 8 bits, so the comparison sees exactly one byte.
                if (buffer == 0xff) out.push_back(0);  // a data byte 0xFF is stuffed
                buffer = 0;
                count = 0;
            }
        }
    }
    void flush()  // the last byte is padded with ones
    {
        // At most 7 bits are missing, so 0x7f holds enough ones; with 3 bits pending, 5 are added.
        if (count > 0) put(0x7f, 8 - count);
    }
};

// High byte first, as JPEG requires: 1000 becomes 3, 232.
void putWord(std::vector<unsigned char>& out, int value)
{
    out.push_back((unsigned char)(value >> 8));
    out.push_back((unsigned char)(value & 0xff));
}

// The high four bits of classAndId are 0 for DC and 1 for AC, the low four the table number that
// the scan header refers to.
void putHuffmanTable(std::vector<unsigned char>& out, int classAndId, const HuffmanTable& table)
{
    out.push_back((unsigned char)classAndId);
    out.insert(out.end(), table.counts, table.counts + 16);
    out.insert(out.end(), table.symbols, table.symbols + table.symbolCount);
}

// Bits needed for |value|, and the value's bits as the format stores them.
int magnitudeBits(int value)
{
    // 5 and -5 both need 3 bits, and 0 needs none.
    int magnitude = value < 0 ? -value : value, bits = 0;
    while (magnitude > 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

void putValue(BitWriter& writer, int value, int bits)
{
    if (bits == 0) return;
    // Negative values are stored less one, so their top bit is 0 and the decoder can tell the
    // sign: in 3 bits 5 is 101 and -5 is 010.
    unsigned stored = value < 0 ? (unsigned)(value - 1) : (unsigned)value;
    writer.put(stored & ((1u << bits) - 1), bits);
}

// One 8 x 8 block of level-shifted samples: DCT, quantisation, entropy coding.
void encodeBlock(BitWriter& writer, const double samples[64], const double basis[8][8], const int quant[64],
                 const HuffmanCodes& dc, const HuffmanCodes& ac, int& previousDc)
{
    // The transform is done along rows and then down columns, which takes 1024 multiplications
    // instead of 4096 for the direct double sum.
    double rows[64];
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int x = 0; x < 8; ++x) sum += basis[u][x] * samples[y * 8 + x];
            rows[y * 8 + u] = sum;
        }
    int coefficients[64];
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int y = 0; y < 8; ++y) sum += basis[v][y] * rows[y * 8 + u];
            // Row v is the vertical frequency and column u the horizontal, the same natural order
            // as quant. A flat block of 100 gives 800 in the first place; divided by 16 that is
            // 50.
            coefficients[v * 8 + u] = (int)std::lround(sum / quant[v * 8 + u]);
        }

    // Only the change from the same component's previous block is coded: 50 followed by 53 sends
    // 3. The new value must be stored for the next call.
    int diff = coefficients[0] - previousDc;
    previousDc = coefficients[0];
    int bits = magnitudeBits(diff);
    writer.put(dc.code[bits], dc.length[bits]);
    putValue(writer, diff, bits);

    int run = 0;
    for (int k = 1; k < 64; ++k) {
        int value = coefficients[zigzag[k]];
        if (value == 0) {
            ++run;
            continue;
        }
        // A symbol has room for a run of 15 at most, so 35 zeros become two 0xf0 symbols and a run
        // of 3. This waits for a non-zero value, because trailing zeros are covered by the end of
        // block.
        for (; run > 15; run -= 16) writer.put(ac.code[0xf0], ac.length[0xf0]);
        bits = magnitudeBits(value);
        // A run of 3 before -5, which needs 3 bits, gives 0x33.
        int symbol = (run << 4) | bits;
        writer.put(ac.code[symbol], ac.length[symbol]);
        putValue(writer, value, bits);
        run = 0;
    }
    // When the last coefficient is non-zero, run is 0 and no end mark is written: the decoder has
    // already counted 64.
    if (run > 0) writer.put(ac.code[0x00], ac.length[0x00]);  // end of block
}

}  // namespace

// Segments are appended in file order, tables before the scan that uses them, and then a BitWriter
// adds the coded blocks to the same vector.
std::vector<unsigned char> encodeJpeg(const sf::Image& image, int quality)
{
    std::vector<unsigned char> out;
    const int width = (int)image.getSize().x, height = (int)image.getSize().y;
    if (width == 0 || height == 0) return out;
    // Also keeps the division below from meeting a quality of 0.
    quality = std::clamp(quality, 1, 100);
    // A percentage applied to the tables: quality 25 gives 200, 50 gives 100, 90 gives 20 and 100
    // gives 0.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    int quant[2][64];
    for (int i = 0; i < 64; ++i) {
        // At quality 90 the entry 16 becomes 3. The lower limit matters at quality 100, where 0
        // would become a divisor; the upper one because each entry is written as one byte.
        quant[0][i] = std::clamp((lumaQuant[i] * scale + 50) / 100, 1, 255);
        quant[1][i] = std::clamp((chromaQuant[i] * scale + 50) / 100, 1, 255);
    }
    double basis[8][8];  // basis[u][x] = C(u) / 2 * cos((2x + 1) u pi / 16)
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x)
            basis[u][x] = (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * 3.14159265358979323846 / 16);

    const unsigned char header[] = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.assign(header, header + sizeof header);
    out.push_back(0xff);
    out.push_back(0xdb);
    // A segment length counts its own two bytes; each table takes an id byte and 64 entries, 132
    // in all.
    putWord(out, 2 + 2 * 65);
    for (int table = 0; table < 2; ++table) {
        out.push_back((unsigned char)table);
        // The file wants zigzag order, while quant stays in natural order for encodeBlock.
        for (int k = 0; k < 64; ++k) out.push_back((unsigned char)quant[table][zigzag[k]]);
    }
    out.push_back(0xff);
    out.push_back(0xc0);
    putWord(out, 17);
    out.push_back(8);
    // The frame header takes height before width.
    putWord(out, height);
    putWord(out, width);
    out.push_back(3);
    // Three bytes per component: id, sampling factors, quantisation table. The equal 0x11 factors
    // match the loop below, which codes one block of each component in turn.
    const unsigned char components[] = {1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};
    out.insert(out.end(), components, components + sizeof components);
    out.push_back(0xff);
    out.push_back(0xc4);
    // Each table takes an id byte, 16 counts and its symbols, so the length is 418.
    putWord(out, 2 + 4 * 17 + dcLuma.symbolCount + acLuma.symbolCount + dcChroma.symbolCount + acChroma.symbolCount);
    putHuffmanTable(out, 0x00, dcLuma);
    putHuffmanTable(out, 0x10, acLuma);
    putHuffmanTable(out, 0x01, dcChroma);
    putHuffmanTable(out, 0x11, acChroma);
    // Ties component 1 to the tables numbered 0 and components 2 and 3 to those numbered 1; the
    // ids must agree with the ones written above.
    const unsigned char scan[] = {0xff, 0xda, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    out.insert(out.end(), scan, scan + sizeof scan);

    const HuffmanCodes dcCodes[2] = {buildCodes(dcLuma), buildCodes(dcChroma)};
    const HuffmanCodes acCodes[2] = {buildCodes(acLuma), buildCodes(acChroma)};
    BitWriter writer{out};
    // One running value per component, starting from 0 as the decoder does.
    int previousDc[3] = {0, 0, 0};
    const std::uint8_t* pixels = image.getPixelsPtr();
    // Blocks go left to right, then top to bottom; a width of 17 takes three blocks per row.
    for (int by = 0; by < height; by += 8)
        for (int bx = 0; bx < width; bx += 8) {
            double planes[3][64];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Past the right or bottom edge the last column or row repeats.
                    int px = std::min(bx + x, width - 1), py = std::min(by + y, height - 1);
                    // Four bytes per pixel, with the fourth skipped. The cast makes the product
                    // size_t, so it does not overflow int on a large image.
                    const std::uint8_t* p = pixels + 4 * ((size_t)py * width + px);
                    double r = p[0], g = p[1], b = p[2];
                    // Luma is shifted by 128 to centre it on zero. The colour planes need no
                    // shift, since their weights already sum to zero.
                    planes[0][y * 8 + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128;
                    planes[1][y * 8 + x] = -0.168736 * r - 0.331264 * g + 0.5 * b;
                    planes[2][y * 8 + x] = 0.5 * r - 0.418688 * g - 0.081312 * b;
                }
            for (int c = 0; c < 3; ++c) {
                int table = c == 0 ? 0 : 1;
                encodeBlock(writer, planes[c], basis, quant[table], dcCodes[table], acCodes[table], previousDc[c]);
            }
        }
    // Must come before the end marker, which has to start on a whole byte after the last coded
    // bits.
    writer.flush();
    out.push_back(0xff);
    out.push_back(0xd9);
    return out;
}

bool writeJpeg(const sf::Image& image, int quality, const std::string& path)
{
    std::vector<unsigned char> bytes = encodeJpeg(image, quality);
    // Leaves before fopen, so an empty image does not truncate a file already at that path.
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write. Its
    // result counts too, because buffered bytes may fail to reach the disk only then.
    return std::fclose(file) == 0 && ok;
}
