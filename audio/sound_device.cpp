// The sound device's life: opened off the main thread, watched while the game
// runs, and opened again when its sound server comes back.
//
// Why a thread: the sound libraries open their device with calls that wait for
// the sound server's answer as long as it takes. A server that is stopped
// (SIGSTOP, a debugger, a machine swapping) never answers, and a main thread
// waiting there draws no frame. So the device is opened, and reopened, on a
// thread of its own, while the main thread keeps away from every sound object
// until that thread is done.
//
// Why these waits: a running PulseAudio or PipeWire takes a client in a few
// milliseconds (6 to 21 ms measured here on a loaded machine), so the
// start waits soundOpenWaitMs = 500 ms for the device, as long as the first
// frames can be held without the window looking hung; past that the frames go
// on silent. The no-sound line comes once soundServerWaitMs = 3 s have passed:
// a desktop's server started on demand by its socket (systemd starts PipeWire,
// WirePlumber and pipewire-pulse on the first connection) takes one to two
// seconds on a slow machine, and the line should not say "no sound" about a
// server that is only starting. A server that answers later still joins.
#include "audio/sound_device.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/Time.hpp>

#include "audio/audio_objects.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "base/sfml_compat.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

const char noSoundLine[] = "hollowmarch: no sound device could be opened: playing without sound\n";
const char lostLine[] = "hollowmarch: the sound server went away: playing without sound until it is back\n";

// ---- The device thread ----
// One at a time. Its results are written before `jobState` turns to done and
// read after the main thread sees that.
enum JobKind { jobOpen, jobReopen };
enum JobState { jobIdle, jobRunning, jobDone };
std::atomic<int> jobState{jobIdle};
JobKind jobKind = jobOpen;
SoundDeviceHold* jobHold = nullptr;  // an open job's: keeps the device open until the objects are made
bool jobReopened = false;

void runJob(JobKind kind)
{
    if (kind == jobOpen) jobHold = new SoundDeviceHold();
    else jobReopened = reopenSoundDevice();
    jobState.store(jobDone, std::memory_order_release);
}

// At the process's end, a device thread still waiting on a server that does
// not answer would hold the end up with it: OpenAL Soft 1.24's own exit code
// waits for the thread's PipeWire connection. The process ends there, its
// files flushed, before any library's exit code runs (this handler is
// registered after theirs, so it runs first). The game ends with 0 there.
void endWithoutWaiting()
{
    if (jobState.load(std::memory_order_acquire) != jobRunning) return;
    std::fflush(nullptr);
    _exit(0);
}

void startJob(JobKind kind)
{
    static const bool endHandled = std::atexit(endWithoutWaiting) == 0;
    (void)endHandled;
    jobKind = kind;
    jobHold = nullptr;
    jobReopened = false;
    jobState.store(jobRunning, std::memory_order_release);
    try {
        // Detached: a thread still waiting on a server at the game's end is
        // ended with the process, and nothing of the game's waits for it.
        std::thread(runJob, kind).detach();
    } catch (const std::system_error&) {
        runJob(kind);  // no thread to be had: the old way, on this one
    }
}

bool jobFinished() { return jobState.load(std::memory_order_acquire) == jobDone; }

// ---- The lifecycle ----
enum Phase {
    phaseIdle,     // no openAudio yet, or its objects are gone
    phaseOpening,  // the start's device thread has not finished
    phaseSilent,   // no device, or the library's silent one: nothing to watch
    phasePlaying,  // published and watched
    phaseLost,     // unpublished; waiting for a server to listen
    phaseBack,     // unpublished; the device thread reopens or makes the device anew
};
Phase phase = phaseIdle;
std::optional<AudioObjects>* objects = nullptr;
AudioObjects* current = nullptr;  // the objects this file made, while they live
bool remaking = false;            // current is being let go on purpose
FILE* errOut = stderr;
bool noSoundSaid = false;
bool lossSaid = false;
int returns = 0;

Clock::time_point openStarted;
Clock::time_point nextCheck;
Clock::time_point lastCheck;
float lastWatchAt = -1.0f;
bool watchMoved = false;

std::string goodLabel;  // the track playing at the last check that found the device playing
float goodOffset = 0.0f;
std::string lostLabel;  // the track, and where it was heard last, when the device was lost
float lostOffset = 0.0f;

void sayNoSound()
{
    if (noSoundSaid) return;
    std::fputs(noSoundLine, errOut);
    noSoundSaid = true;
}

void startWatch()
{
    lastWatchAt = -1.0f;
    watchMoved = false;
    lastCheck = Clock::now();
    nextCheck = lastCheck + Ms(1000);
    if (current != nullptr && current->watch) current->watch->play();
}

// The track that is the game's current one, started again on a device that
// came back or came late: from where it was heard last when it is the one
// that was playing at the loss, else from its start.
void restartMusic()
{
    if (currentMusicLabel.empty() || musicPlayer == nullptr) return;
    const std::string label = currentMusicLabel;
    currentMusicLabel.clear();
    playMusic(label.c_str());
    if (label == lostLabel && lostOffset > 0.0f && musicPlayer->getStatus() == sf::SoundSource::Status::Playing)
        musicPlayer->setPlayingOffset(sf::seconds(lostOffset));
    lostLabel.clear();
    lostOffset = 0.0f;
}

// Makes the objects on the device the hold keeps open, and lets go of the hold.
void makeObjects()
{
    objects->emplace();
    current = &**objects;
    delete jobHold;
    jobHold = nullptr;
}

// The objects made on an opened device become the game's: silent (with the
// one line) on a device that only keeps time, watched on a real one.
void publishDevice(SoundDevice device)
{
    publishAudio(*current);
    if (device == soundDeviceSilent) {
        phase = phaseSilent;
        sayNoSound();
    } else {
        phase = phasePlaying;
        startWatch();
    }
}

// The start's device, when its thread finished after openSoundDevice returned.
void takeLateDevice(SoundDevice device)
{
    soundEffectCount = 0;
    if (device == soundDeviceMissing) {
        delete jobHold;
        jobHold = nullptr;
        phase = phaseSilent;
        sayNoSound();
        return;
    }
    makeObjects();
    publishDevice(device);
    reloadSoundEffects();
    restartMusic();
}

void loseDevice(Clock::time_point now)
{
    lostLabel = currentMusicLabel;
    lostOffset = goodLabel == currentMusicLabel ? goodOffset : 0.0f;
    // Stopped, not paused: SFML 2's stream thread on a device that is gone
    // refills the stopped source as fast as it can decode.
    current->music.stop();
    for (std::optional<sf::Sound>& channel : current->channels)
        if (channel) channel->stop();
    if (current->watch) current->watch->stop();
    unpublishAudio();
    phase = phaseLost;
    nextCheck = now;
    if (!lossSaid) std::fputs(lostLine, errOut);
    lossSaid = true;
}

void comeBack()
{
    phase = phaseBack;
    if (soundDeviceReopens()) {
        startJob(jobReopen);
        return;
    }
    // The library cannot reopen its device: every object goes, which closes
    // it, and the thread opens one anew (the objects are made again after).
    remaking = true;
    objects->reset();
    current = nullptr;
    remaking = false;
    soundEffectCount = 0;
    startJob(jobOpen);
}

void deviceBack()
{
    publishAudio(*current);
    reloadSoundEffects();
    restartMusic();
    startWatch();
    phase = phasePlaying;
    returns++;
}

void finishJob(Clock::time_point now)
{
    jobState.store(jobIdle, std::memory_order_relaxed);
    if (phase == phaseOpening) {
        takeLateDevice(soundDeviceNow());
        return;
    }
    if (jobKind == jobReopen) {
        if (jobReopened) {
            deviceBack();
        } else {
            phase = phaseLost;
            nextCheck = now + Ms(500);
        }
        return;
    }
    // A device made anew.
    if (soundDeviceNow() != soundDeviceOpened) {
        delete jobHold;
        jobHold = nullptr;
        phase = phaseLost;
        nextCheck = now + Ms(5000);  // each try in vain may make the library search its other outputs
        return;
    }
    makeObjects();
    deviceBack();
}

// Once a second while playing: does the device still play?
void checkPlaying(Clock::time_point now)
{
    AudioObjects& audio = *current;
    const int connected = soundDeviceConnected();
    const bool watching = audio.watch && audio.watch->getStatus() == sf::SoundSource::Status::Playing;
    const float watchAt = watching ? audio.watch->getPlayingOffset().asSeconds() : -1.0f;
    // A frame loop held up past 1.4 s compares nothing: the clip may have come round.
    const bool fair = now - lastCheck < Ms(1400);
    const bool stopped = watching && watchMoved && fair && watchAt == lastWatchAt;
    if (watching && lastWatchAt >= 0.0f && watchAt != lastWatchAt) watchMoved = true;
    lastWatchAt = watchAt;
    lastCheck = now;
    // A clock stopped while the connection stands is a server that does not
    // answer: a library that can reopen its device is given the chance (the
    // thread waits for the server); one that cannot is left to go on by itself
    // when the server does, as it does then.
    const bool lost = connected == 0 || (stopped && (connected < 0 || soundDeviceReopens()));
    if (lost) {
        loseDevice(now);
        return;
    }
    if (!watching && audio.watch && connected != 0) audio.watch->play();
    if (musicPlayer != nullptr && musicPlayer->getStatus() == sf::SoundSource::Status::Playing) {
        goodLabel = currentMusicLabel;
        goodOffset = musicPlayer->getPlayingOffset().asSeconds();
    } else {
        goodLabel.clear();
        goodOffset = 0.0f;
    }
}

// ---- The probe ----
bool socketListens(const std::string& path)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool listens = connect(fd, (const sockaddr*)&address, sizeof address) == 0 || errno == EAGAIN;
    close(fd);
    return listens;
}

std::string runtimeDir()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir != nullptr && dir[0] == '/') return dir;
    return "/run/user/" + std::to_string(getuid());
}

// PULSE_SERVER's first unix socket ("unix:/path" or "/path", after any
// "{machine}" prefix); "" when it names only servers elsewhere.
std::string pulseSocket()
{
    const char* servers = std::getenv("PULSE_SERVER");
    if (servers == nullptr || servers[0] == '\0') return runtimeDir() + "/pulse/native";
    std::istringstream list(servers);
    std::string server;
    while (list >> server) {
        if (server[0] == '{' && server.find('}') != std::string::npos) server.erase(0, server.find('}') + 1);
        if (server.compare(0, 5, "unix:") == 0) server.erase(0, 5);
        if (!server.empty() && server[0] == '/') return server;
    }
    return "";
}

std::string pipewireSocket()
{
    const char* remote = std::getenv("PIPEWIRE_REMOTE");
    const std::string name = remote != nullptr && remote[0] != '\0' ? remote : "pipewire-0";
    if (name[0] == '/') return name;
    const char* dir = std::getenv("PIPEWIRE_RUNTIME_DIR");
    return (dir != nullptr && dir[0] == '/' ? std::string(dir) : runtimeDir()) + "/" + name;
}

}  // namespace

bool soundServerListens(bool pulseOnly)
{
    return socketListens(pulseSocket()) || (!pulseOnly && socketListens(pipewireSocket()));
}

SoundDevice soundDeviceFrom(const std::string& said)
{
    if (said.empty()) return soundDeviceOpened;
    // miniaudio's null backend, taken when neither ALSA nor PulseAudio can be loaded.
    const bool fellBack = said.find("Using NULL audio playback device") != std::string::npos;
    return fellBack && said.find("Failed") == std::string::npos ? soundDeviceSilent : soundDeviceMissing;
}

bool openSoundDevice(std::optional<AudioObjects>& audio, FILE* err)
{
    audio.reset();
    soundEffectCount = 0;
    errOut = err;
    objects = &audio;
    current = nullptr;
    noSoundSaid = false;
    if (jobFinished()) {  // an earlier start's thread, done after its objects went
        delete jobHold;
        jobHold = nullptr;
        jobState.store(jobIdle, std::memory_order_relaxed);
    }
    if (jobState.load(std::memory_order_acquire) != jobIdle) {
        // A thread of an earlier start still waits on its server.
        phase = phaseSilent;
        sayNoSound();
        return false;
    }
    quietSoundLibrary();
    askForSoundLatency();  // before any thread of the library's or ours reads the environment
    // OpenAL and ALSA write to stderr while they look for a device: a few
    // hundred lines when there is none. SFML's own complaint, caught here,
    // tells whether one opened.
    std::fflush(stderr);
    const int saved = dup(2);
    const int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, 2);
    if (quiet >= 0) close(quiet);
    static std::ostringstream said;  // outlives a thread that answers late
    said.str("");
    std::streambuf* previous = sf::err().rdbuf(said.rdbuf());
    openStarted = Clock::now();
    phase = phaseOpening;
    startJob(jobOpen);
    while (!jobFinished() && Clock::now() - openStarted < Ms(soundOpenWaitMs))
        std::this_thread::sleep_for(Ms(1));
    const bool opened = jobFinished();
    SoundDevice device = soundDeviceMissing;
    if (opened) {
        jobState.store(jobIdle, std::memory_order_relaxed);
        device = soundDeviceFrom(said.str());
        // Still quiet: what the objects or the letting go of a failed device say is caught too.
        if (device != soundDeviceMissing) {
            makeObjects();
        } else {
            delete jobHold;
            jobHold = nullptr;
        }
    }
    sf::err().rdbuf(previous);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (!opened) return false;  // tendSoundDevice takes the device when the thread is done
    if (device == soundDeviceMissing) {
        phase = phaseSilent;
        sayNoSound();
        return false;
    }
    publishDevice(device);
    return true;
}

void tendSoundDevice()
{
    if (phase == phaseIdle || phase == phaseSilent || objects == nullptr) return;
    const Clock::time_point now = Clock::now();
    if ((phase == phaseOpening || phase == phaseBack) && jobFinished()) {
        finishJob(now);
        return;
    }
    if (phase == phaseOpening) {
        if (now - openStarted >= Ms(soundServerWaitMs)) sayNoSound();
        return;
    }
    if (phase == phaseBack || now < nextCheck) return;
    if (phase == phasePlaying) {
        nextCheck = now + Ms(1000);
        checkPlaying(now);
    } else if (phase == phaseLost) {
        nextCheck = now + Ms(500);
        if (soundServerListens(soundDeviceNeedsPulse())) comeBack();
    }
}

bool soundDevicePlaying() { return phase == phasePlaying; }

int soundDeviceReturns() { return returns; }

void soundObjectsGone(const AudioObjects* gone)
{
    if (gone != current) return;
    current = nullptr;
    if (!remaking) phase = phaseIdle;
}
