// The content generators' JPEG writer: what SFML decodes from it is the picture
// that went in, for sizes that are not whole blocks and for hard edges.
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "art/jpeg_write.h"
#include "base/sfml_compat.h"

namespace {

struct Difference {
    double mean = 0;
    int worst = 0;
};

Difference compare(const sf::Image& a, const sf::Image& b)
{
    Difference d;
    const std::uint8_t* pa = a.getPixelsPtr();
    const std::uint8_t* pb = b.getPixelsPtr();
    size_t samples = 0;
    for (size_t i = 0; i < (size_t)a.getSize().x * a.getSize().y * 4; ++i) {
        if (i % 4 == 3) continue;  // alpha is not stored
        int diff = std::abs((int)pa[i] - (int)pb[i]);
        d.mean += diff;
        d.worst = std::max(d.worst, diff);
        ++samples;
    }
    d.mean /= (double)samples;
    return d;
}

// A smooth colour field, or the same with a saturated checkerboard on top.
sf::Image makePicture(unsigned w, unsigned h, bool hardEdges)
{
    sf::Image image;
    resizeImage(image, {w, h});
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            sf::Color c((std::uint8_t)(255 * x / (w > 1 ? w - 1 : 1)), (std::uint8_t)(255 * y / (h > 1 ? h - 1 : 1)),
                        (std::uint8_t)(128 + 100 * std::sin(0.05 * (x + y))));
            if (hardEdges && ((x / 16 + y / 16) % 2 == 0)) c = sf::Color(255, 0, (std::uint8_t)(x & 0xff));
            setPixelAt(image, x, y, c);
        }
    return image;
}

TEST(JpegWrite, SfmlDecodesThePictureThatWentIn)
{
    struct Case {
        unsigned w, h;
        bool hardEdges;
        double meanAtMost;
        int worstAtMost;
    };
    const Case cases[] = {
        {640, 480, false, 1.5, 12},  // the backdrops' size
        {13, 9, false, 1.5, 12},     // part blocks on the right and at the bottom
        {1, 1, false, 1.5, 12},
        {97, 65, true, 4.0, 120},    // saturated edges ring, but stay in place
    };
    for (const Case& c : cases) {
        sf::Image in = makePicture(c.w, c.h, c.hardEdges);
        std::vector<unsigned char> bytes = encodeJpeg(in, 90);
        sf::Image out;
        ASSERT_TRUE(out.loadFromMemory(bytes.data(), bytes.size())) << c.w << " x " << c.h;
        ASSERT_EQ(out.getSize(), in.getSize());
        Difference d = compare(in, out);
        EXPECT_LE(d.mean, c.meanAtMost) << c.w << " x " << c.h;
        EXPECT_LE(d.worst, c.worstAtMost) << c.w << " x " << c.h;
    }
}

TEST(JpegWrite, QualityTradesSizeForFidelityAndAnEmptyPictureWritesNothing)
{
    sf::Image in = makePicture(160, 120, true);
    std::vector<unsigned char> low = encodeJpeg(in, 30), high = encodeJpeg(in, 95);
    EXPECT_LT(low.size(), high.size());
    sf::Image lowOut, highOut;
    ASSERT_TRUE(lowOut.loadFromMemory(low.data(), low.size()));
    ASSERT_TRUE(highOut.loadFromMemory(high.data(), high.size()));
    EXPECT_LT(compare(in, highOut).mean, compare(in, lowOut).mean);
    EXPECT_EQ(encodeJpeg(in, 90), encodeJpeg(in, 90)) << "the same picture, the same bytes";

    sf::Image empty;
    EXPECT_TRUE(encodeJpeg(empty, 90).empty());
    EXPECT_FALSE(writeJpeg(empty, 90, "/nonexistent-folder/x.jpg"));
    EXPECT_FALSE(writeJpeg(in, 90, "/nonexistent-folder/x.jpg"));
}

}  // namespace
