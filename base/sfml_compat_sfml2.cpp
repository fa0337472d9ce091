// The seam on SFML 2 (2.5, 2.6): SFML 3's shape made of SFML 2's calls.
#include "base/sfml_compat.h"

#include <cstdlib>
#include <dlfcn.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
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

// Turns the game's one set of window, image, text and sound calls into SFML 2's, mostly by passing
// arguments on in another order or shape. Where SFML 2 is more lenient than the shared interface
// allows, as in copying images, the check is made here first. The sound device part goes past SFML
// to OpenAL: it starts from the current context, so it has a device to ask about only while some
// SFML sound object, such as the one a SoundDeviceHold owns, is alive. The OpenAL functions are
// looked up by name on first use and kept, while the device itself is fetched anew on each call.
bool pollInput(sf::Window& window, InputEvent& event)
{
    sf::Event next;
    if (!window.pollEvent(next)) return false;
    // Clears what the previous event left, since a caller may reuse one InputEvent for its whole
    // loop; otherwise a mouse event could still carry the last key and its Alt flag.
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
    // Both kinds fill the same `mouseButton` member of SFML 2's event union, so only the type
    // tells press from release. Reading a member that does not belong to the type would give
    // garbage.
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
    // Still reported as an event: returning false here would end a caller's polling loop with
    // later events left in the queue.
    default: event.kind = inputOther; break;
    }
    return true;
}

const sf::Keyboard::Key enterKey = sf::Keyboard::Key::Return;

void openWindow(sf::Window& window, const sf::VideoMode& mode, const std::string& title, WindowLook look)
{
    // An sf::String made directly from a std::string is decoded by the locale, which would garble
    // a UTF-8 title.
    const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
    // Fullscreen is one of the style flags in SFML 2, so one `create` call serves all three looks.
    const sf::Uint32 style =
        look == windowFullscreen ? sf::Style::Fullscreen : look == windowFramed ? sf::Style::Default : sf::Style::None;
    window.create(mode, name, style);
}
sf::VideoMode videoModeOf(sf::Vector2u size) { return sf::VideoMode(size.x, size.y); }
sf::Vector2u videoModeSize(const sf::VideoMode& mode) { return {mode.width, mode.height}; }
unsigned long nativeWindowHandle(const sf::Window& window) { return (unsigned long)window.getSystemHandle(); }
void setWindowIcon(sf::Window& window, const sf::Image& icon)
{
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

sf::Vector2i rectPosition(const sf::IntRect& rect) { return {rect.left, rect.top}; }
sf::Vector2f rectPosition(const sf::FloatRect& rect) { return {rect.left, rect.top}; }
sf::Vector2i rectSize(const sf::IntRect& rect) { return {rect.width, rect.height}; }
sf::Vector2f rectSize(const sf::FloatRect& rect) { return {rect.width, rect.height}; }

void resizeImage(sf::Image& image, sf::Vector2u size, sf::Color color) { image.create(size.x, size.y, color); }
// No length is passed, so `pixels` must hold size.x * size.y * 4 bytes: 1024 for a 16 by 16 image.
void resizeImage(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels)
{
    image.create(size.x, size.y, pixels);
}
// SFML 2 does not check the coordinates; the caller keeps x and y below the image's size, here and
// in setPixelAt.
sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel(x, y); }
void setPixelAt(sf::Image& image, unsigned x, unsigned y, sf::Color color) { image.setPixel(x, y, color); }
bool copyImage(sf::Image& image, const sf::Image& source, unsigned x, unsigned y, const sf::IntRect& area,
               bool applyAlpha)
{
    // SFML 3 refuses a source area outside the source or a place outside this
    // image, and clips the rest; SFML 2 clips everything and says nothing.
    const sf::Vector2u to = image.getSize(), from = source.getSize();
    if (to.x == 0 || to.y == 0 || from.x == 0 || from.y == 0 || x >= to.x || y >= to.y) return false;
    // Refusing negatives first also keeps the casts to unsigned below meaningful.
    if (area.left < 0 || area.top < 0 || area.width < 0 || area.height < 0) return false;
    // A zero width or height means the whole source to SFML 2, so only a real area is measured.
    // With a source 32 wide, left 12 and width 20 end at 32 and pass; left 20 ends at 40 and is
    // refused.
    if (area.width > 0 && area.height > 0 &&
        ((unsigned)(area.left + area.width) > from.x || (unsigned)(area.top + area.height) > from.y))
        return false;
    // What runs over the edge is cut by SFML: 10 columns placed at x = 60 of an image 64 wide copy
    // 4, and the result is still true.
    image.copy(source, x, y, area, applyAlpha);
    return true;
}

bool resizeTexture(sf::Texture& texture, sf::Vector2u size) { return texture.create(size.x, size.y); }
bool loadTextureFromMemory(sf::Texture& texture, const void* data, std::size_t size, const sf::IntRect& area)
{
    return texture.loadFromMemory(data, size, area);
}
bool resizeRenderTexture(sf::RenderTexture& target, sf::Vector2u size) { return target.create(size.x, size.y); }

bool openFont(sf::Font& font, const std::string& path) { return font.loadFromFile(path); }
// The text keeps a pointer to `font`, not a copy, so the font must outlive it.
sf::Text makeText(const sf::Font& font, const sf::String& string, unsigned characterSize)
{
    return sf::Text(string, font, characterSize);
}

// An index equal to the length gives the place just after the last character: index 5 for a text
// of 5. SFML applies the text's own transform to the result.
float penAfterText(const sf::Text& text) { return text.findCharacterPos(text.getString().getSize()).x; }

void setRotationDegrees(sf::Transformable& object, float degrees) { object.setRotation(degrees); }
// SFML keeps the angle from 0 up to 360, so a rotation set to -90 reads back as 270.
float rotationDegrees(const sf::Transformable& object) { return object.getRotation(); }

void setLooping(sf::Music& music, bool looping) { music.setLoop(looping); }
void setLooping(sf::Sound& sound, bool looping) { sound.setLoop(looping); }
bool isLooping(const sf::Music& music) { return music.getLoop(); }
// `count` is of single samples, not of left and right pairs: one second of stereo at 44100 Hz is
// 88200.
bool loadSamples(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count, unsigned channels,
                 unsigned sampleRate)
{
    return buffer.loadFromSamples(samples, count, channels, sampleRate);
}
bool openSoundFileForWriting(sf::OutputSoundFile& file, const std::string& path, unsigned sampleRate,
                             unsigned channels)
{
    return file.openFromFile(path, sampleRate, channels);
}
// OpenAL plays a source at the listener's place unpanned, as it is.
void soundWithoutPlace(sf::SoundSource&) {}
void askForSoundLatency() {}
// OpenAL already lowers a mono clip itself. Applying monoClipGain here too would lower it twice,
// from 100 to about 35 instead of about 60.
float clipVolume(float percent, unsigned) { return percent; }

const sf::Texture* spriteTexture(const sf::Sprite& sprite) { return sprite.getTexture(); }
const sf::Font* textFont(const sf::Text& text) { return text.getFont(); }
const sf::SoundBuffer* soundBuffer(const sf::Sound& sound) { return sound.getBuffer(); }
bool soundLibraryCopiesSamples() { return true; }  // SFML 2 keeps its own beside the OpenAL buffer's

// OpenAL's device calls, found in the OpenAL library SFML 2 brought in, so
// that building needs no OpenAL headers. A null function: no such call.
namespace {
namespace alc {
// Never defined: it only gives OpenAL's device pointer a type of its own.
struct Device;
// Searches the libraries already loaded in the process. The cast cannot check `F` against the real
// function, so each signature must match OpenAL's by hand, and each caller tests for null before
// calling.
template <typename F> F find(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }
// Null when there is no OpenAL, no current context or no device behind it; the callers pass that
// null on to `has`.
Device* current()
{
    static void* (*currentContext)() = find<void* (*)()>("alcGetCurrentContext");
    static Device* (*deviceOf)(void*) = find<Device* (*)(void*)>("alcGetContextsDevice");
    void* context = currentContext != nullptr ? currentContext() : nullptr;
    return context != nullptr && deviceOf != nullptr ? deviceOf(context) : nullptr;
}
// False for a null device, which spares the callers a test of their own.
bool has(Device* device, const char* extension)
{
    static char (*present)(Device*, const char*) = find<char (*)(Device*, const char*)>("alcIsExtensionPresent");
    return device != nullptr && present != nullptr && present(device, extension) != 0;
}
}  // namespace alc
}  // namespace

// The last argument 0 keeps a value already in the environment, so a player's own log level wins.
void quietSoundLibrary() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

// Every OpenAL object of SFML 2's holds the device.
struct SoundDeviceHeld {
    // Left empty: creating the OpenAL buffer is enough to make SFML 2 open the device.
    sf::SoundBuffer buffer;
};
SoundDeviceHold::SoundDeviceHold() : held(new SoundDeviceHeld()) {}
// The device closes here only if no other SFML sound object is left to hold it.
SoundDeviceHold::~SoundDeviceHold() { delete held; }

// Never soundDeviceSilent on SFML 2: a device is either there or missing.
SoundDevice soundDeviceNow() { return alc::current() != nullptr ? soundDeviceOpened : soundDeviceMissing; }
int soundDeviceConnected()
{
    alc::Device* device = alc::current();
    static void (*integers)(alc::Device*, int, int, int*) = alc::find<void (*)(alc::Device*, int, int, int*)>("alcGetIntegerv");
    if (!alc::has(device, "ALC_EXT_disconnect") || integers == nullptr) return -1;
    // Starts as connected, so a query that writes nothing is not taken for a lost server.
    int connected = 1;
    integers(device, 0x313 /* ALC_CONNECTED */, 1, &connected);
    return connected != 0 ? 1 : 0;
}
// OpenAL Soft 1.22 and later (Debian 13's 1.24): alcReopenDeviceSOFT. 1.19 (Debian 12) has no way back.
bool soundDeviceReopens() { return alc::has(alc::current(), "ALC_SOFT_reopen_device"); }
bool reopenSoundDevice()
{
    alc::Device* device = alc::current();
    // Also covers the case of no open device, for which `has` is false.
    if (!alc::has(device, "ALC_SOFT_reopen_device")) return false;
    // The reopening call belongs to an extension, so OpenAL is asked for its address through the
    // device.
    static void* (*address)(alc::Device*, const char*) = alc::find<void* (*)(alc::Device*, const char*)>("alcGetProcAddress");
    if (address == nullptr) return false;
    auto reopen = reinterpret_cast<char (*)(alc::Device*, const char*, const int*)>(address(device, "alcReopenDeviceSOFT"));
    // The null name asks for the default output. Success needs the call to work and the connection
    // not to be reported lost; -1, cannot tell, counts as success.
    return reopen != nullptr && reopen(device, nullptr, nullptr) != 0 && soundDeviceConnected() != 0;
}
// 1.24 plays through PipeWire itself where it runs; 1.19 through PulseAudio's
// protocol, and a device made anew there must find PulseAudio's socket.
bool soundDeviceNeedsPulse() { return !soundDeviceReopens(); }
