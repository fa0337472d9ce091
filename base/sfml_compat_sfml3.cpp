// The seam on SFML 3 (3.0, 3.1): most calls are SFML 3's own under the game's name.
#include "base/sfml_compat.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/PlaybackDevice.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Config.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/String.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

// Passes the game's calls on to SFML 3, mostly one for one, and adds work where the shared
// interface promises something SFML 3 does differently. Events are flattened from SFML's variant
// into InputEvent, picture areas are cut to fit before they reach a texture, and mono clips are
// turned down to match the other mix. The sound device is reached through sf::PlaybackDevice,
// whose state belongs to the whole program, while a SoundDeviceHold keeps it open by owning a
// player. Differences between 3.0 and 3.1 are settled when compiling, by SFML_VERSION_MINOR.
bool pollInput(sf::Window& window, InputEvent& event)
{
    const std::optional<sf::Event> next = window.pollEvent();
    if (!next) return false;
    // The defaults also serve an event that matches no branch below: it goes out as inputOther,
    // and the function still returns true so that the caller keeps polling.
    event = InputEvent();
    if (next->is<sf::Event::Closed>()) {
        event.kind = inputClosed;
    } else if (const auto* resized = next->getIf<sf::Event::Resized>()) {
        event.kind = inputResized;
        // `getIf` points into `next`, which dies on return, so the fields are copied out.
        event.size = resized->size;
    } else if (next->is<sf::Event::FocusLost>()) {
        event.kind = inputFocusLost;
    } else if (next->is<sf::Event::FocusGained>()) {
        event.kind = inputFocusGained;
    } else if (const auto* key = next->getIf<sf::Event::KeyPressed>()) {
        event.kind = inputKeyPressed;
        event.key = key->code;
        event.alt = key->alt;
    } else if (const auto* press = next->getIf<sf::Event::MouseButtonPressed>()) {
        event.kind = inputMouseButtonPressed;
        event.button = press->button;
        event.position = press->position;
    } else if (const auto* release = next->getIf<sf::Event::MouseButtonReleased>()) {
        event.kind = inputMouseButtonReleased;
        event.button = release->button;
        event.position = release->position;
    } else if (const auto* move = next->getIf<sf::Event::MouseMoved>()) {
        event.kind = inputMouseMoved;
        event.position = move->position;
    } else if (next->is<sf::Event::MouseEntered>()) {
        event.kind = inputMouseEntered;
    } else if (next->is<sf::Event::MouseLeft>()) {
        event.kind = inputMouseLeft;
    }
    return true;
}

const sf::Keyboard::Key enterKey = sf::Keyboard::Key::Enter;

void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look)
{
    // Decoded explicitly as UTF-8, because the plain conversion from std::string goes by the
    // locale.
    const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
    // SFML 3 makes fullscreen a window state apart from the style, hence the two forms of
    // `create`.
    if (look == windowFullscreen) window.create(mode, name, sf::State::Fullscreen);
    else window.create(mode, name, look == windowFramed ? sf::Style::Default : sf::Style::None);
}
sf::VideoMode videoModeOf(sf::Vector2u size) { return sf::VideoMode(size); }
sf::Vector2u videoModeSize(const sf::VideoMode& mode) { return mode.size; }
unsigned long nativeWindowHandle(const sf::Window& window) { return (unsigned long)window.getNativeHandle(); }
void setWindowIcon(sf::Window& window, const sf::Image& icon) { window.setIcon(icon.getSize(), icon.getPixelsPtr()); }

sf::Vector2i rectPosition(const sf::IntRect& rect) { return rect.position; }
sf::Vector2f rectPosition(const sf::FloatRect& rect) { return rect.position; }
sf::Vector2i rectSize(const sf::IntRect& rect) { return rect.size; }
sf::Vector2f rectSize(const sf::FloatRect& rect) { return rect.size; }

void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color) { image.resize(size, color); }
// The pixels are copied, so the caller may release its own afterwards.
void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels) { image.resize(size, pixels); }
// There is no error result for a place outside the image: the caller must stay within its size,
// here and in setPixelAt.
sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel({x, y}); }
void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color) { image.setPixel({x, y}, color); }
bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y, const sf::IntRect& area,
               bool applyAlpha)
{
    // SFML 3 does the refusing and the clipping by itself and reports a refusal as false.
    return image.copy(source, {x, y}, area, applyAlpha);
}

bool resizeTexture(sf::Texture& texture, sf::Vector2u size) { return texture.resize(size); }
bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size, const sf::IntRect& area)
{
    // Decoded into an image first, because the picture's size must be known before the area can be
    // cut to it.
    sf::Image image;
    if (!image.loadFromMemory(data, size)) return false;
    // SFML 3 stops the program on an area outside the picture (a damaged
    // archive's smaller picture): the part inside is taken, as SFML 2 does, and
    // an area wholly outside is a picture that does not decode.
    sf::IntRect inside = area;
    // An empty area stands for the whole picture and must skip the cut: it intersects nothing, so
    // it would be refused.
    if (area.size.x > 0 && area.size.y > 0) {
        // For a picture of 100 by 80, an area at (64, 64) of 64 by 64 becomes 36 by 16 at the same
        // place. One that starts at x = 100 only touches the edge and has no intersection.
        const std::optional<sf::IntRect> fit = area.findIntersection(sf::IntRect({0, 0}, sf::Vector2i(image.getSize())));
        if (!fit) return false;
        inside = *fit;
    }
    return texture.loadFromImage(image, false, inside);
}
bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size) { return target.resize(size); }

// SFML reads glyphs from the file as they are needed, so the file must stay in place while the
// font is in use.
bool openFont(sf::Font& font, const std::string& path) { return font.openFromFile(path); }
// The font comes first because an SFML 3 text cannot be made without one. It is held by address
// and must outlive the text.
sf::Text makeText(const sf::Font& font, const sf::String& string, unsigned characterSize)
{
    return sf::Text(font, string, characterSize);
}

float penAfterText(const sf::Text& text)
{
#if SFML_VERSION_MINOR >= 1
    // 3.1 shapes text with HarfBuzz and reads positions off its shaped glyphs.
    float pen = 0.0f;
    // Shaping may join characters into one glyph or order them from right to left, so the furthest
    // right edge is taken, not the last glyph's. Glyphs at 0 and 12 with advances 12 and 9 give
    // 12, then 21. An empty text leaves the pen at 0.
    for (const sf::Text::ShapedGlyph& shaped : text.getShapedGlyphs())
        pen = std::max(pen, shaped.position.x + shaped.glyph.advance);
    // Glyph positions are in the text's own space; the transform brings them to the parent's, as
    // findCharacterPos does in the other branch.
    return text.getTransform().transformPoint({pen, 0.0f}).x;
#else
    return text.findCharacterPos(text.getString().getSize()).x;
#endif
}

void setRotationDegrees(sf::Transformable& object, float degrees) { object.setRotation(sf::degrees(degrees)); }
// Read back from 0 up to 360 degrees, whatever was set: -90 comes back as 270.
float rotationDegrees(const sf::Transformable& object) { return object.getRotation().asDegrees(); }

void setLooping(sf::Music& music, bool looping) { music.setLooping(looping); }
void setLooping(sf::Sound& sound, bool looping) { sound.setLooping(looping); }
bool isLooping(const sf::Music& music) { return music.isLooping(); }
bool loadSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count, unsigned channels,
                 unsigned sampleRate)
{
    // SFML 3 wants a speaker named for each channel. Every count but 1 takes the map of two, so
    // callers pass 1 or 2.
    if (channels == 1) return buffer.loadFromSamples(samples, count, 1, sampleRate, {sf::SoundChannel::Mono});
    return buffer.loadFromSamples(samples, count, channels, sampleRate,
                                  {sf::SoundChannel::FrontLeft, sf::SoundChannel::FrontRight});
}
bool openSoundFileForWriting(sf::OutputSoundFile& file, const std::string& path, unsigned sampleRate,
                             unsigned channels)
{
    if (channels == 1) return file.openFromFile(path, sampleRate, 1, {sf::SoundChannel::Mono});
    // The order of the map says that the first sample of each pair is the left one.
    return file.openFromFile(path, sampleRate, channels, {sf::SoundChannel::FrontLeft, sf::SoundChannel::FrontRight});
}
// The setting belongs to the one source, so each new player needs its own call.
void soundWithoutPlace(sf::SoundSource& source) { source.setSpatializationEnabled(false); }
// The last argument 0 leaves a value the player has set. At 60 fps, 25 ms is one and a half
// frames.
void askForSoundLatency() { setenv("PULSE_LATENCY_MSEC", soundLatencyMs, 0); }
// A mono clip at 100 is played at 59.57 and one at 50 at about 29.8; stereo keeps its percentage.
float clipVolume(float percent, unsigned channels) { return channels == 1 ? percent * monoClipGain : percent; }

// SFML 3 returns references, since these objects cannot exist unbound, so this pointer and the two
// below are never null.
const sf::Texture* spriteTexture(const sf::Sprite& sprite) { return &sprite.getTexture(); }
const sf::Font* textFont(const sf::Text& text) { return &text.getFont(); }
const sf::SoundBuffer* soundBuffer(const sf::Sound& sound) { return &sound.getBuffer(); }
bool soundLibraryCopiesSamples() { return false; }

void quietSoundLibrary() {}  // miniaudio logs through sf::err(), which main silences

// A player opens the device; a buffer does not.
struct SoundDeviceHeld {
    // Never given a file or played: that it exists is enough to keep the device open.
    sf::Music player;
};
SoundDeviceHold::SoundDeviceHold() : held(new SoundDeviceHeld()) {}
// Runs once for each player made, since the header forbids copying a hold.
SoundDeviceHold::~SoundDeviceHold() { delete held; }

SoundDevice soundDeviceNow()
{
    const std::optional<std::string> name = sf::PlaybackDevice::getDevice();
    if (!name) return soundDeviceMissing;
    // The silent device is known only by its name, so this text must match miniaudio's exactly;
    // any other name counts as a real device.
    return *name == "NULL Playback Device" ? soundDeviceSilent : soundDeviceOpened;
}
// miniaudio says nothing when its PulseAudio connection dies: the clock stops.
int soundDeviceConnected() { return -1; }
// Always in place here, so the sound objects can stay while the device is changed under them.
bool soundDeviceReopens() { return true; }
bool reopenSoundDevice()
{
#if SFML_VERSION_MINOR >= 1
    return sf::PlaybackDevice::setDeviceToDefault();
#else
    // 3.0 has no call that returns to the default device, so its name is looked up and opened like
    // any other. Without a default the result is false and setDevice is not called.
    const std::optional<std::string> name = sf::PlaybackDevice::getDefaultDevice();
    return name && sf::PlaybackDevice::setDevice(*name);
#endif
}
bool soundDeviceNeedsPulse() { return true; }  // miniaudio speaks PulseAudio, then ALSA
