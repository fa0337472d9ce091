// What differs between SFML 2 (2.5, 2.6) and SFML 3 (3.0, 3.1), behind one interface.
// The game is written in SFML 3's shape: sprites and texts made with their
// texture and font, vectors, scoped enums. Everything SFML 3 spells differently
// or SFML 2 lacks is a function here; the first half below is SFML 3's, the
// second SFML 2's. Dropping SFML 2 deletes the second half and nothing else.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <string>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Config.hpp>
#if SFML_VERSION_MAJOR >= 3
#include <SFML/Audio/PlaybackDevice.hpp>
#endif
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

// ---- The interface ----

// One window event as the game reads it: its kind, and the fields that kind uses.
enum InputKind {
    inputOther,  // anything the game does not read
    inputClosed,
    inputResized,
    inputFocusLost,
    inputFocusGained,
    inputKeyPressed,
    inputMouseButtonPressed,
    inputMouseButtonReleased,
    inputMouseMoved,
    inputMouseEntered,
    inputMouseLeft,
};

struct InputEvent {
    InputKind kind = inputOther;
    sf::Vector2i position;                           // window pixels: mouse events
    sf::Mouse::Button button = sf::Mouse::Button::Left;  // button events
    sf::Keyboard::Key key = sf::Keyboard::Key::Unknown;  // key events
    bool alt = false;                                // key events: an Alt key was held
    sf::Vector2u size;                               // resize events: the new size
};

// The next pending event of `window` into `event`; false when none is left.
bool pollInput(sf::Window& window, InputEvent& event);

// enterKey: the key that SFML 2 calls Return and SFML 3 Enter.

// How a window is opened: with a frame, without one, or in fullscreen mode.
enum WindowLook { windowFramed, windowBorderless, windowFullscreen };
void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look);
sf::VideoMode videoModeOf(sf::Vector2u size);
sf::Vector2u videoModeSize(const sf::VideoMode& mode);
// The X11 window behind `window`.
unsigned long nativeWindowHandle(const sf::Window& window);
void setWindowIcon(sf::Window& window, const sf::Image& icon);

template <typename T> sf::Vector2<T> rectPosition(const sf::Rect<T>& rect);
template <typename T> sf::Vector2<T> rectSize(const sf::Rect<T>& rect);

// Sizes an image anew, every pixel `color` (or copied from `pixels`, RGBA rows).
void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color = sf::Color::Black);
void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels);
sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y);
void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color);
// Copies `area` of `source` (all of it when empty) to (x, y) of `image`.
bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y,
               const sf::IntRect& area = sf::IntRect(), bool applyAlpha = false);

bool resizeTexture(sf::Texture& texture, sf::Vector2u size);
// Decodes an encoded picture (PNG, JPEG) into `texture`; `area` empty means all of it.
bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size,
                           const sf::IntRect& area = sf::IntRect());
void updateTexture(sf::Texture& texture, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2u at);
bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size);

bool openFont(sf::Font& font, const std::string& path);
bool openFontFromMemory(sf::Font& font, const void* data, std::size_t size);
sf::Text makeText(const sf::Font& font, const sf::String& string, unsigned characterSize);
// Where the pen stands after the last character of a one-line text, in the text's parent's pixels.
float penAfterText(const sf::Text& text);

void setRotationDegrees(sf::Transformable& object, float degrees);
float rotationDegrees(const sf::Transformable& object);

void setLooping(sf::Music& music, bool looping);
void setLooping(sf::Sound& sound, bool looping);
bool isLooping(const sf::Music& music);
// 16-bit samples, interleaved when stereo (left first).
bool loadSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count, unsigned channels,
                 unsigned sampleRate);
bool openSoundFileForWriting(sf::OutputSoundFile& file, const std::string& path, unsigned sampleRate,
                             unsigned channels);
// The one mix, SFML 2's: a source of this game has no place, so it is heard
// as SFML 2 plays a source at the listener, unpanned. SFML 3 spatialises by
// default, which halves a stereo stream (6 dB) and plays a mono clip at full
// level on both channels; OpenAL Soft (1.19 and 1.24 alike) plays that clip
// 4.5 dB down on each. soundWithoutPlace turns SFML 3's spatialisation off;
// clipVolume gives a player of a clip of `channels` its volume for `percent`.
void soundWithoutPlace(sf::SoundSource& source);
float clipVolume(float percent, unsigned channels);
// monoClipGain: what OpenAL Soft makes of a mono clip on a stereo device,
// measured through a sound server (tests/audio/heard_test.cpp pins it).
constexpr float monoClipGain = 0.5957f;  // -4.5 dB
// Before the sound device opens: SFML 3's miniaudio asks PulseAudio (and
// pipewire-pulse) for 0.5 ms of buffer, which costs the server ~20 times the
// CPU; a 60 fps game needs no less than a frame or two (soundLatencyMs),
// asked through libpulse's PULSE_LATENCY_MSEC unless the player set it.
// SFML 2's OpenAL Soft asks for its own periods: nothing to do there.
void askForSoundLatency();
constexpr const char* soundLatencyMs = "25";
// What the sound library said on its error stream while the first sound object
// was made tells whether it opened a device, fell back to a silent one that
// still keeps time (SFML 3 without a sound system), or has none at all.
enum SoundDevice { soundDeviceOpened, soundDeviceSilent, soundDeviceMissing };
SoundDevice soundDeviceFrom(const std::string& said);

// What a sprite, text or sound is bound to; null when SFML 2's has nothing.
const sf::Texture* spriteTexture(const sf::Sprite& sprite);
const sf::Font* textFont(const sf::Text& text);
const sf::SoundBuffer* soundBuffer(const sf::Sound& sound);
// soundSampleCopies: how many copies of a clip's samples the sound library
// keeps: SFML 2 its own and OpenAL's, SFML 3 only its own, which miniaudio plays from.

// ---- The sound device's life after the start (audio/sound_device.cpp) ----
// Keeps the sound library's own log off stderr unless the player asked for it
// (OpenAL Soft prints lines whenever its server goes away). Called before the
// device is first opened.
void quietSoundLibrary();
// SoundDeviceHold: an object whose life keeps the device open. It is made off
// the main thread, so a server that does not answer holds up that thread only.
// Whether a device is open now, asked of the library (not read from its chatter).
SoundDevice soundDeviceNow();
// Whether the open device still reaches its server: 1 yes, 0 the library saw
// the connection go, -1 it cannot tell (then only a stopped clock tells).
int soundDeviceConnected();
// Whether the library can open its device again in place, every sound object
// kept; if not, every sound object must go so the device closes, and be made
// again on a device opened anew.
bool soundDeviceReopens();
// Reopens the device on the default output; true when it took. Blocks while a
// server does not answer: off the main thread only, with no other sound call
// running. Called only once a server answers: SFML 3.1 aborts otherwise.
bool reopenSoundDevice();
// Whether a server the library would reopen on needs only PulseAudio's socket
// (false: PipeWire's own socket answers too).
bool soundDeviceNeedsPulse();

// ---- SFML 3 ----
#if SFML_VERSION_MAJOR >= 3

inline bool pollInput(sf::Window& window, InputEvent& event)
{
    const std::optional<sf::Event> next = window.pollEvent();
    if (!next) return false;
    event = InputEvent();
    if (next->is<sf::Event::Closed>()) {
        event.kind = inputClosed;
    } else if (const auto* resized = next->getIf<sf::Event::Resized>()) {
        event.kind = inputResized;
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

constexpr sf::Keyboard::Key enterKey = sf::Keyboard::Key::Enter;

inline void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look)
{
    const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
    if (look == windowFullscreen) window.create(mode, name, sf::State::Fullscreen);
    else window.create(mode, name, look == windowFramed ? sf::Style::Default : sf::Style::None);
}
inline sf::VideoMode videoModeOf(sf::Vector2u size) { return sf::VideoMode(size); }
inline sf::Vector2u videoModeSize(const sf::VideoMode& mode) { return mode.size; }
inline unsigned long nativeWindowHandle(const sf::Window& window) { return (unsigned long)window.getNativeHandle(); }
inline void setWindowIcon(sf::Window& window, const sf::Image& icon) { window.setIcon(icon.getSize(), icon.getPixelsPtr()); }

template <typename T> sf::Vector2<T> rectPosition(const sf::Rect<T>& rect) { return rect.position; }
template <typename T> sf::Vector2<T> rectSize(const sf::Rect<T>& rect) { return rect.size; }

inline void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color) { image.resize(size, color); }
inline void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels) { image.resize(size, pixels); }
inline sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel({x, y}); }
inline void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color) { image.setPixel({x, y}, color); }
inline bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y, const sf::IntRect& area,
                      bool applyAlpha)
{
    return image.copy(source, {x, y}, area, applyAlpha);
}

inline bool resizeTexture(sf::Texture& texture, sf::Vector2u size) { return texture.resize(size); }
inline bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size, const sf::IntRect& area)
{
    sf::Image image;
    if (!image.loadFromMemory(data, size)) return false;
    // SFML 3 stops the program on an area outside the picture (a damaged
    // archive's smaller picture): the part inside is taken, as SFML 2 does, and
    // an area wholly outside is a picture that does not decode.
    sf::IntRect inside = area;
    if (area.size.x > 0 && area.size.y > 0) {
        const std::optional<sf::IntRect> fit = area.findIntersection(sf::IntRect({0, 0}, sf::Vector2i(image.getSize())));
        if (!fit) return false;
        inside = *fit;
    }
    return texture.loadFromImage(image, false, inside);
}
inline void updateTexture(sf::Texture& texture, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2u at)
{
    texture.update(pixels, size, at);
}
inline bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size) { return target.resize(size); }

inline bool openFont(sf::Font& font, const std::string& path) { return font.openFromFile(path); }
inline bool openFontFromMemory(sf::Font& font, const void* data, std::size_t size)
{
    return font.openFromMemory(data, size);
}
inline sf::Text makeText(const sf::Font& font, const sf::String& string, unsigned characterSize)
{
    return sf::Text(font, string, characterSize);
}

inline float penAfterText(const sf::Text& text)
{
#if SFML_VERSION_MINOR >= 1
    // 3.1 shapes text with HarfBuzz and reads positions off its shaped glyphs.
    float pen = 0.0f;
    for (const sf::Text::ShapedGlyph& shaped : text.getShapedGlyphs())
        pen = std::max(pen, shaped.position.x + shaped.glyph.advance);
    return text.getTransform().transformPoint({pen, 0.0f}).x;
#else
    return text.findCharacterPos(text.getString().getSize()).x;
#endif
}

inline void setRotationDegrees(sf::Transformable& object, float degrees) { object.setRotation(sf::degrees(degrees)); }
inline float rotationDegrees(const sf::Transformable& object) { return object.getRotation().asDegrees(); }

inline void setLooping(sf::Music& music, bool looping) { music.setLooping(looping); }
inline void setLooping(sf::Sound& sound, bool looping) { sound.setLooping(looping); }
inline bool isLooping(const sf::Music& music) { return music.isLooping(); }
inline bool loadSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count, unsigned channels,
                        unsigned sampleRate)
{
    if (channels == 1) return buffer.loadFromSamples(samples, count, 1, sampleRate, {sf::SoundChannel::Mono});
    return buffer.loadFromSamples(samples, count, channels, sampleRate,
                                  {sf::SoundChannel::FrontLeft, sf::SoundChannel::FrontRight});
}
inline bool openSoundFileForWriting(sf::OutputSoundFile& file, const std::string& path, unsigned sampleRate,
                                    unsigned channels)
{
    if (channels == 1) return file.openFromFile(path, sampleRate, 1, {sf::SoundChannel::Mono});
    return file.openFromFile(path, sampleRate, channels, {sf::SoundChannel::FrontLeft, sf::SoundChannel::FrontRight});
}
inline void soundWithoutPlace(sf::SoundSource& source) { source.setSpatializationEnabled(false); }
inline void askForSoundLatency() { setenv("PULSE_LATENCY_MSEC", soundLatencyMs, 0); }
inline float clipVolume(float percent, unsigned channels) { return channels == 1 ? percent * monoClipGain : percent; }
inline SoundDevice soundDeviceFrom(const std::string& said)
{
    if (said.empty()) return soundDeviceOpened;
    // miniaudio's null backend, taken when neither ALSA nor PulseAudio can be loaded.
    const bool fellBack = said.find("Using NULL audio playback device") != std::string::npos;
    return fellBack && said.find("Failed") == std::string::npos ? soundDeviceSilent : soundDeviceMissing;
}

inline const sf::Texture* spriteTexture(const sf::Sprite& sprite) { return &sprite.getTexture(); }
inline const sf::Font* textFont(const sf::Text& text) { return &text.getFont(); }
inline const sf::SoundBuffer* soundBuffer(const sf::Sound& sound) { return &sound.getBuffer(); }
inline constexpr int soundSampleCopies = 1;

inline void quietSoundLibrary() {}  // miniaudio logs through sf::err(), which main silences
using SoundDeviceHold = sf::Music;  // a player opens the device; a buffer does not
inline SoundDevice soundDeviceNow()
{
    const std::optional<std::string> name = sf::PlaybackDevice::getDevice();
    if (!name) return soundDeviceMissing;
    return *name == "NULL Playback Device" ? soundDeviceSilent : soundDeviceOpened;
}
// miniaudio says nothing when its PulseAudio connection dies: the clock stops.
inline int soundDeviceConnected() { return -1; }
inline bool soundDeviceReopens() { return true; }
inline bool reopenSoundDevice()
{
#if SFML_VERSION_MINOR >= 1
    return sf::PlaybackDevice::setDeviceToDefault();
#else
    const std::optional<std::string> name = sf::PlaybackDevice::getDefaultDevice();
    return name && sf::PlaybackDevice::setDevice(*name);
#endif
}
inline bool soundDeviceNeedsPulse() { return true; }  // miniaudio speaks PulseAudio, then ALSA

// ---- SFML 2 ----
#else

inline bool pollInput(sf::Window& window, InputEvent& event)
{
    sf::Event next;
    if (!window.pollEvent(next)) return false;
    event = InputEvent();
    switch (next.type) {
    case sf::Event::Closed: event.kind = inputClosed; break;
    case sf::Event::Resized:
        event.kind = inputResized;
        event.size = {next.size.width, next.size.height};
        break;
    case sf::Event::LostFocus: event.kind = inputFocusLost; break;
    case sf::Event::GainedFocus: event.kind = inputFocusGained; break;
    case sf::Event::KeyPressed:
        event.kind = inputKeyPressed;
        event.key = next.key.code;
        event.alt = next.key.alt;
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        event.kind = next.type == sf::Event::MouseButtonPressed ? inputMouseButtonPressed : inputMouseButtonReleased;
        event.button = next.mouseButton.button;
        event.position = {next.mouseButton.x, next.mouseButton.y};
        break;
    case sf::Event::MouseMoved:
        event.kind = inputMouseMoved;
        event.position = {next.mouseMove.x, next.mouseMove.y};
        break;
    case sf::Event::MouseEntered: event.kind = inputMouseEntered; break;
    case sf::Event::MouseLeft: event.kind = inputMouseLeft; break;
    default: event.kind = inputOther; break;
    }
    return true;
}

constexpr sf::Keyboard::Key enterKey = sf::Keyboard::Key::Return;

inline void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look)
{
    const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
    const sf::Uint32 style =
        look == windowFullscreen ? sf::Style::Fullscreen : look == windowFramed ? sf::Style::Default : sf::Style::None;
    window.create(mode, name, style);
}
inline sf::VideoMode videoModeOf(sf::Vector2u size) { return sf::VideoMode(size.x, size.y); }
inline sf::Vector2u videoModeSize(const sf::VideoMode& mode) { return {mode.width, mode.height}; }
inline unsigned long nativeWindowHandle(const sf::Window& window) { return (unsigned long)window.getSystemHandle(); }
inline void setWindowIcon(sf::Window& window, const sf::Image& icon)
{
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

template <typename T> sf::Vector2<T> rectPosition(const sf::Rect<T>& rect) { return {rect.left, rect.top}; }
template <typename T> sf::Vector2<T> rectSize(const sf::Rect<T>& rect) { return {rect.width, rect.height}; }

inline void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color) { image.create(size.x, size.y, color); }
inline void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels)
{
    image.create(size.x, size.y, pixels);
}
inline sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel(x, y); }
inline void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color) { image.setPixel(x, y, color); }
inline bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y, const sf::IntRect& area,
                      bool applyAlpha)
{
    // SFML 3 refuses a source area outside the source or a place outside this
    // image, and clips the rest; SFML 2 clips everything and says nothing.
    const sf::Vector2u to = image.getSize(), from = source.getSize();
    if (to.x == 0 || to.y == 0 || from.x == 0 || from.y == 0 || x >= to.x || y >= to.y) return false;
    if (area.left < 0 || area.top < 0 || area.width < 0 || area.height < 0) return false;
    if (area.width > 0 && area.height > 0 &&
        ((unsigned)(area.left + area.width) > from.x || (unsigned)(area.top + area.height) > from.y))
        return false;
    image.copy(source, x, y, area, applyAlpha);
    return true;
}

inline bool resizeTexture(sf::Texture& texture, sf::Vector2u size) { return texture.create(size.x, size.y); }
inline bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size, const sf::IntRect& area)
{
    return texture.loadFromMemory(data, size, area);
}
inline void updateTexture(sf::Texture& texture, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2u at)
{
    texture.update(pixels, size.x, size.y, at.x, at.y);
}
inline bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size) { return target.create(size.x, size.y); }

inline bool openFont(sf::Font& font, const std::string& path) { return font.loadFromFile(path); }
inline bool openFontFromMemory(sf::Font& font, const void* data, std::size_t size)
{
    return font.loadFromMemory(data, size);
}
inline sf::Text makeText(const sf::Font& font, const sf::String& string, unsigned characterSize)
{
    return sf::Text(string, font, characterSize);
}

inline float penAfterText(const sf::Text& text) { return text.findCharacterPos(text.getString().getSize()).x; }

inline void setRotationDegrees(sf::Transformable& object, float degrees) { object.setRotation(degrees); }
inline float rotationDegrees(const sf::Transformable& object) { return object.getRotation(); }

inline void setLooping(sf::Music& music, bool looping) { music.setLoop(looping); }
inline void setLooping(sf::Sound& sound, bool looping) { sound.setLoop(looping); }
inline bool isLooping(const sf::Music& music) { return music.getLoop(); }
inline bool loadSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count, unsigned channels,
                        unsigned sampleRate)
{
    return buffer.loadFromSamples(samples, count, channels, sampleRate);
}
inline bool openSoundFileForWriting(sf::OutputSoundFile& file, const std::string& path, unsigned sampleRate,
                                    unsigned channels)
{
    return file.openFromFile(path, sampleRate, channels);
}
// OpenAL plays a source at the listener's place unpanned, as it is.
inline void soundWithoutPlace(sf::SoundSource&) {}
inline void askForSoundLatency() {}
inline float clipVolume(float percent, unsigned) { return percent; }
// OpenAL without a device cannot make a context, and SFML says so.
inline SoundDevice soundDeviceFrom(const std::string& said) { return said.empty() ? soundDeviceOpened : soundDeviceMissing; }

inline const sf::Texture* spriteTexture(const sf::Sprite& sprite) { return sprite.getTexture(); }
inline const sf::Font* textFont(const sf::Text& text) { return text.getFont(); }
inline const sf::SoundBuffer* soundBuffer(const sf::Sound& sound) { return sound.getBuffer(); }
inline constexpr int soundSampleCopies = 2;

// OpenAL's device calls, found in the OpenAL library SFML 2 brought in, so
// that building needs no OpenAL headers. A null function: no such call.
namespace alc {
struct Device;
template <typename F> F find(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }
inline Device* current()
{
    static void* (*currentContext)() = find<void* (*)()>("alcGetCurrentContext");
    static Device* (*deviceOf)(void*) = find<Device* (*)(void*)>("alcGetContextsDevice");
    void* context = currentContext != nullptr ? currentContext() : nullptr;
    return context != nullptr && deviceOf != nullptr ? deviceOf(context) : nullptr;
}
inline bool has(Device* device, const char* extension)
{
    static char (*present)(Device*, const char*) = find<char (*)(Device*, const char*)>("alcIsExtensionPresent");
    return device != nullptr && present != nullptr && present(device, extension) != 0;
}
}  // namespace alc

inline void quietSoundLibrary() { setenv("ALSOFT_LOGLEVEL", "0", 0); }
using SoundDeviceHold = sf::SoundBuffer;  // every OpenAL object of SFML 2's holds the device
inline SoundDevice soundDeviceNow() { return alc::current() != nullptr ? soundDeviceOpened : soundDeviceMissing; }
inline int soundDeviceConnected()
{
    alc::Device* device = alc::current();
    static void (*integers)(alc::Device*, int, int, int*) = alc::find<void (*)(alc::Device*, int, int, int*)>("alcGetIntegerv");
    if (!alc::has(device, "ALC_EXT_disconnect") || integers == nullptr) return -1;
    int connected = 1;
    integers(device, 0x313 /* ALC_CONNECTED */, 1, &connected);
    return connected != 0 ? 1 : 0;
}
// OpenAL Soft 1.22 and later (Debian 13's 1.24): alcReopenDeviceSOFT. 1.19 (Debian 12) has no way back.
inline bool soundDeviceReopens() { return alc::has(alc::current(), "ALC_SOFT_reopen_device"); }
inline bool reopenSoundDevice()
{
    alc::Device* device = alc::current();
    if (!alc::has(device, "ALC_SOFT_reopen_device")) return false;
    static void* (*address)(alc::Device*, const char*) = alc::find<void* (*)(alc::Device*, const char*)>("alcGetProcAddress");
    if (address == nullptr) return false;
    auto reopen = reinterpret_cast<char (*)(alc::Device*, const char*, const int*)>(address(device, "alcReopenDeviceSOFT"));
    return reopen != nullptr && reopen(device, nullptr, nullptr) != 0 && soundDeviceConnected() != 0;
}
// 1.24 plays through PipeWire itself where it runs; 1.19 through PulseAudio's
// protocol, and a device made anew there must find PulseAudio's socket.
inline bool soundDeviceNeedsPulse() { return !soundDeviceReopens(); }

#endif
