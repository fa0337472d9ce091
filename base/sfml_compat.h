// What differs between SFML 2 (2.5, 2.6) and SFML 3 (3.0, 3.1), behind one interface.
// The game is written in SFML 3's shape: sprites and texts made with their
// texture and font, vectors, scoped enums. Everything SFML 3 spells differently
// or SFML 2 lacks is a function here, declared only: base/sfml_compat_sfml3.cpp
// and base/sfml_compat_sfml2.cpp define them, and the build compiles the one
// for the SFML it found (cmake/sfml.cmake). Dropping SFML 2 deletes its file.
// The SFML headers here are the few the declarations need whole; a caller
// includes what it uses of SFML itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf {
class Font;
class Image;
class Music;
class OutputSoundFile;
class RenderTexture;
class Sound;
class SoundBuffer;
class SoundSource;
class Sprite;
class String;
class Text;
class Texture;
class Transformable;
class VideoMode;
class Window;
}  // namespace sf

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

// The key that SFML 2 calls Return and SFML 3 Enter.
extern const sf::Keyboard::Key enterKey;

// How a window is opened: with a frame, without one, or in fullscreen mode.
enum WindowLook { windowFramed, windowBorderless, windowFullscreen };
void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look);
sf::VideoMode videoModeOf(sf::Vector2u size);
sf::Vector2u videoModeSize(const sf::VideoMode& mode);
// The X11 window behind `window`.
unsigned long nativeWindowHandle(const sf::Window& window);
void setWindowIcon(sf::Window& window, const sf::Image& icon);

sf::Vector2i rectPosition(const sf::IntRect& rect);
sf::Vector2f rectPosition(const sf::FloatRect& rect);
sf::Vector2i rectSize(const sf::IntRect& rect);
sf::Vector2f rectSize(const sf::FloatRect& rect);

// Sizes an image anew, every pixel `color` (or copied from `pixels`, RGBA rows).
void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color = sf::Color::Black);
void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels);
sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y);
void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color);
// Copies `area` of `source` (all of it when empty) to (x, y) of `image`.
// An area that leaves the source, or a place outside the image, is refused
// (false, nothing copied); a copy that runs over the image's edge is cut.
bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y,
               const sf::IntRect& area = sf::IntRect(), bool applyAlpha = false);

bool resizeTexture(sf::Texture& texture, sf::Vector2u size);
// Decodes an encoded picture (PNG, JPEG) into `texture`; `area` empty means all
// of it, and an area over the picture's edge takes the part inside.
bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size,
                           const sf::IntRect& area = sf::IntRect());
bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size);

bool openFont(sf::Font& font, const std::string& path);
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

// What a sprite, text or sound is bound to; null when SFML 2's has nothing.
const sf::Texture* spriteTexture(const sf::Sprite& sprite);
const sf::Font* textFont(const sf::Text& text);
const sf::SoundBuffer* soundBuffer(const sf::Sound& sound);
// Whether the library under SFML keeps a copy of a clip's samples of its own
// beside SFML's: OpenAL's buffers do (SFML 2); miniaudio plays from SFML's (SFML 3).
bool soundLibraryCopiesSamples();

// ---- The sound device's life after the start (audio/sound_device.cpp) ----
// Whether a device is open: a real one, a silent one that still keeps time
// (SFML 3 without a sound system), or none at all.
enum SoundDevice { soundDeviceOpened, soundDeviceSilent, soundDeviceMissing };
// Keeps the sound library's own log off stderr unless the player asked for it
// (OpenAL Soft prints lines whenever its server goes away). Called before the
// device is first opened.
void quietSoundLibrary();
// An object whose life keeps the device open: SFML 3's device opens with the
// first player, SFML 2's with any OpenAL object. It is made off the main
// thread, so a server that does not answer holds up that thread only.
struct SoundDeviceHeld;  // the generation's object
struct SoundDeviceHold {
    SoundDeviceHold();
    ~SoundDeviceHold();
    SoundDeviceHold(const SoundDeviceHold&) = delete;
    SoundDeviceHold& operator=(const SoundDeviceHold&) = delete;
    SoundDeviceHeld* held;
};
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
