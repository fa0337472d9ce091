// The SFML seam: each call means the same on SFML 2 and SFML 3.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include "base/sfml_compat.h"
#include "support/test_support.h"

// After the game's headers: Xlib's macros would clash with them.
#include "support/private_display.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

TEST(SfmlCompatTest, RectanglesGiveTheirCornerAndSize)
{
    const sf::IntRect r({3, -4}, {20, 10});
    EXPECT_EQ(rectPosition(r), sf::Vector2i(3, -4));
    EXPECT_EQ(rectSize(r), sf::Vector2i(20, 10));
    const sf::FloatRect f({0.5f, 1.5f}, {2.0f, 3.0f});
    EXPECT_EQ(rectPosition(f), sf::Vector2f(0.5f, 1.5f));
    EXPECT_EQ(rectSize(f), sf::Vector2f(2.0f, 3.0f));
}

TEST(SfmlCompatTest, ImagesAreSizedReadAndWrittenByPixel)
{
    sf::Image image;
    resizeImage(image, {4, 3}, sf::Color::Red);
    EXPECT_EQ(image.getSize(), sf::Vector2u(4, 3));
    EXPECT_EQ(pixelAt(image, 3, 2), sf::Color::Red);
    setPixelAt(image, 3, 2, sf::Color::Blue);
    EXPECT_EQ(pixelAt(image, 3, 2), sf::Color::Blue);
    EXPECT_EQ(pixelAt(image, 2, 2), sf::Color::Red);

    const std::uint8_t rgba[2 * 1 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    resizeImage(image, {2, 1}, rgba);
    EXPECT_EQ(pixelAt(image, 1, 0), sf::Color(5, 6, 7, 8));
}

// A copy whose source area leaves the source, or whose place is outside the
// image, is refused and changes nothing; one that runs over the edge is cut.
TEST(SfmlCompatTest, CopiesRefuseWhatDoesNotFitAndClipTheRest)
{
    sf::Image source;
    resizeImage(source, {4, 4}, sf::Color::Green);
    struct Case {
        const char* what;
        unsigned x, y;
        sf::IntRect area;
        bool copied;
        unsigned greenPixels;  // of the 6 × 6 image afterwards
    };
    const Case cases[] = {
        {"all of it",                  0, 0, sf::IntRect(),             true,  16},
        {"part of it",                 1, 1, sf::IntRect({1, 1}, {2, 3}), true,  6},
        {"over the right edge, cut",   4, 0, sf::IntRect(),             true,  8},
        {"area past the source",       0, 0, sf::IntRect({2, 2}, {3, 1}), false, 0},
        {"area at a negative corner",  0, 0, sf::IntRect({-1, 0}, {2, 2}), false, 0},
        {"place outside the image",    6, 0, sf::IntRect(),             false, 0},
    };
    for (const Case& c : cases) {
        sf::Image image;
        resizeImage(image, {6, 6}, sf::Color::Black);
        EXPECT_EQ(copyImage(image, source, c.x, c.y, c.area), c.copied) << c.what;
        unsigned green = 0;
        for (unsigned y = 0; y < 6; y++)
            for (unsigned x = 0; x < 6; x++) green += pixelAt(image, x, y) == sf::Color::Green;
        EXPECT_EQ(green, c.greenPixels) << c.what;
    }
}

TEST(SfmlCompatTest, TextsAndSpritesAreMadeWithWhatTheyShow)
{
    GameWindow game;  // textures need a GL context
    sf::Font font;
    ASSERT_TRUE(openFont(font, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    const sf::Text text = makeText(font, "Hollowmarch", 21);
    EXPECT_EQ(textFont(text), &font);
    EXPECT_EQ(text.getCharacterSize(), 21u);
    EXPECT_EQ(text.getString(), sf::String("Hollowmarch"));
    EXPECT_GT(rectSize(text.getLocalBounds()).x, 0.0f);

    sf::Texture texture;
    ASSERT_TRUE(resizeTexture(texture, {8, 4}));
    sf::Sprite sprite(texture);
    EXPECT_EQ(spriteTexture(sprite), &texture);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect({0, 0}, {8, 4}));
    setRotationDegrees(sprite, 90.0f);
    EXPECT_FLOAT_EQ(rotationDegrees(sprite), 90.0f);
}

// Stereo samples are interleaved, left first: a second of them lasts a second.
TEST(SfmlCompatTest, SamplesLoadInMonoAndStereo)
{
    GameAudio audio;
    for (unsigned channels : {1u, 2u}) {
        std::vector<std::int16_t> samples(44100 * channels, 1000);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(loadSamples(buffer, samples.data(), samples.size(), channels, 44100)) << channels;
        EXPECT_EQ(buffer.getChannelCount(), channels);
        EXPECT_NEAR(buffer.getDuration().asSeconds(), 1.0f, 0.001f) << channels;
    }
}

// Keys and clicks made on an X server of the test's own, as a keyboard and a
// mouse would, come out of pollInput as the game reads them: Return is
// enterKey on every SFML (SFML 2's Return, SFML 3's Enter), Alt held is said,
// a click is at its window pixel.
TEST(SfmlCompatTest, ThePlayersKeysAndClicksComeOutAsTheGameReadsThem)
{
    // Kept to the process's end, which ends it: SFML holds its connection to
    // the server until then, and Xlib ends a process whose server goes first.
    const PrivateDisplay& screen = *new PrivateDisplay("640x480x24");
    ASSERT_FALSE(screen.name.empty()) << "no display server of our own";
    setenv("DISPLAY", screen.name.c_str(), 1);  // before this process's first window
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    sf::Window window;
    openWindow(window, videoModeOf({200, 100}), "seam input", windowBorderless);
    window.setPosition({0, 0});
    const ::Window handle = (::Window)nativeWindowHandle(window);
    // The next event of `kind`, read for up to two seconds.
    auto next = [&](InputKind kind) {
        InputEvent event;
        for (int tries = 0; tries < 200; tries++) {
            while (pollInput(window, event))
                if (event.kind == kind) return event;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return InputEvent();
    };
    auto key = [&](KeySym sym, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down, CurrentTime);
        XFlush(display);
    };
    // The pointer over the window gives it the keyboard (no window manager here).
    XWarpPointer(display, 0, handle, 0, 0, 0, 0, 100, 50);
    XSync(display, False);
    next(inputMouseMoved);

    pressKey(display, XK_Return);
    InputEvent got = next(inputKeyPressed);
    EXPECT_EQ(got.kind, inputKeyPressed) << "Return";
    EXPECT_EQ(got.key, enterKey);
    EXPECT_FALSE(got.alt);

    key(XK_Alt_L, true);
    pressKey(display, XK_Return);
    key(XK_Alt_L, false);
    do got = next(inputKeyPressed);
    while (got.kind == inputKeyPressed && got.key != enterKey);  // Alt's own press comes first
    EXPECT_EQ(got.key, enterKey) << "Alt+Return";
    EXPECT_TRUE(got.alt);

    pressKey(display, XK_F11);
    EXPECT_EQ(next(inputKeyPressed).key, sf::Keyboard::Key::F11);

    clickAt(display, handle, 30, 40);
    got = next(inputMouseButtonPressed);
    EXPECT_EQ(got.kind, inputMouseButtonPressed);
    EXPECT_EQ(got.button, sf::Mouse::Button::Left);
    EXPECT_EQ(got.position, sf::Vector2i(30, 40));
    got = next(inputMouseButtonReleased);
    EXPECT_EQ(got.kind, inputMouseButtonReleased);
    EXPECT_EQ(got.position, sf::Vector2i(30, 40));

    window.close();
    XCloseDisplay(display);
}

}  // namespace
