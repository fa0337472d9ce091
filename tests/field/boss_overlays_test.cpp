// The overlays over the boss: the ice box, the hit point badge and the gauge.
#include <cstdint>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/frame.h"
#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "field/actors.h"
#include "field/boss_overlays.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "support/test_support.h"

namespace {

sf::Texture solidTexture(unsigned w, unsigned h, sf::Color color)
{
    sf::Image image;
    resizeImage(image, {w, h}, color);
    sf::Texture texture;
    EXPECT_TRUE(texture.loadFromImage(image));
    return texture;
}

// The ice box centred at (px, py - 7), the badge's corner at (px - 50, py - 60),
// and the badge and gauge drawn at fieldAlpha, over black.
TEST(BossOverlayTest, IceBoxBadgeAndGaugeColours)
{
    GameWindow game;
    sf::Texture ice = solidTexture(104, 104, sf::Color(0, 0, 255));
    sf::Texture badge = solidTexture(100, 20, sf::Color::White);
    sf::Texture fill = solidTexture(640, 480, sf::Color::White);
    ASSERT_TRUE(sprIceBox && sprBossHp && sprFill);
    sprIceBox->setTexture(ice, true);
    sprIceBox->setOrigin({52, 52});  // as loading sets it
    sprBossHp->setTexture(badge, true);
    sprFill->setTexture(fill, false);
    bossHpMax = 7000;
    bossHp = 3500;  // the fill ends at px + 4
    const unsigned px = 200, py = 200;

    fieldAlpha = 255;
    boss.frozenFrames = 1;
    screen->clear(sf::Color::Black);
    drawBossOverlays((float)px, (float)py);
    sf::Image shot = captureFrame();
    const sf::Color blue(0, 0, 255), black = sf::Color::Black;
    // The box spans px - 52 .. px + 51 and py - 59 .. py + 44.
    EXPECT_EQ(pixelAt(shot, px - 52, py + 44), blue);
    EXPECT_EQ(pixelAt(shot, px - 53, py + 44), black);
    EXPECT_EQ(pixelAt(shot, px - 52, py + 45), black);
    EXPECT_EQ(pixelAt(shot, px + 51, py), blue);
    EXPECT_EQ(pixelAt(shot, px + 52, py), black);
    // The badge's top-left corner lies above the box.
    EXPECT_EQ(pixelAt(shot, px - 50, py - 60), sf::Color::White);
    EXPECT_EQ(pixelAt(shot, px - 51, py - 60), black);
    EXPECT_EQ(pixelAt(shot, px - 50, py - 61), black);
    EXPECT_EQ(pixelAt(shot, px + 49, py - 60), sf::Color::White);
    EXPECT_EQ(pixelAt(shot, px + 50, py - 60), black);

    boss.frozenFrames = 0;
    struct Case {
        int alpha;
    };
    for (const Case& c : {Case{255}, Case{128}, Case{40}, Case{0}}) {
        fieldAlpha = c.alpha;
        screen->clear(sf::Color::Black);
        drawBossOverlays((float)px, (float)py);
        shot = captureFrame();
        EXPECT_EQ(pixelAt(shot, px - 52, py + 44), black) << "no ice while not frozen";
        // A colour at fieldAlpha over `under`, as alpha blending lays it.
        const double a = c.alpha / 255.0;
        auto near = [&](sf::Color got, sf::Color colour, sf::Color under, const char* what) {
            EXPECT_NEAR(got.r, colour.r * a + under.r * (1 - a), 1) << what << " at " << c.alpha;
            EXPECT_NEAR(got.g, colour.g * a + under.g * (1 - a), 1) << what << " at " << c.alpha;
            EXPECT_NEAR(got.b, colour.b * a + under.b * (1 - a), 1) << what << " at " << c.alpha;
        };
        const sf::Color background(100, 30, 100);
        const sf::Color backgroundShown((std::uint8_t)(100 * a + 0.5), (std::uint8_t)(30 * a + 0.5), (std::uint8_t)(100 * a + 0.5));
        near(pixelAt(shot, px - 45, py - 55), sf::Color::White, black, "badge");
        near(pixelAt(shot, px + 20, py - 40), background, black, "gauge background");
        near(pixelAt(shot, px - 20, py - 40), sf::Color(250, 140, 250), backgroundShown, "gauge fill over it");
    }
    fieldAlpha = 255;
}

TEST(BossOverlayTest, GaugeWidthFollowsTheHitPoints)
{
    GameWindow game;
    sf::Image white;
    resizeImage(white, {640, 480}, sf::Color::White);
    sf::Texture fill;
    ASSERT_TRUE(fill.loadFromImage(white));
    ASSERT_TRUE(sprFill.has_value());
    sprFill->setTexture(fill, false);
    fieldAlpha = 255;
    boss.frozenFrames = 0;
    bossHpMax = 7000;
    const struct {
        int hp, width;
    } cases[] = {{7000, 52}, {3500, 26}, {135, 1}, {134, 0}, {-20, 0}};
    const float px = 200, py = 200;
    for (const auto& c : cases) {
        bossHp = c.hp;
        screen->clear(sf::Color::Black);
        drawBossOverlays(px, py);
        sf::Image shot = captureFrame();
        int width = 0;
        for (int x = 0; x < 60; x++) width += pixelAt(shot, (unsigned)(px - 22 + x), (unsigned)(py - 40)) == sf::Color(250, 140, 250) ? 1 : 0;
        EXPECT_EQ(width, c.width) << c.hp;
        EXPECT_EQ(pixelAt(shot, (unsigned)(px - 22 + 51), (unsigned)(py - 40)) == sf::Color::Black, false)
            << "the gauge background is drawn at " << c.hp;
    }
    bossHpMax = 0;  // a corrupt scale draws an empty gauge instead of dividing by zero
    drawBossOverlays(px, py);
}

}  // namespace
