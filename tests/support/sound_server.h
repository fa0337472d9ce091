// A real sound server of a test's own, with a null sink whose monitor the test
// records: what a player would hear, measured (tests/audio/*server_test.cpp).
//
// Which server: what the release's desktops play through.
//   Debian 13 and unstable: PipeWire with pipewire-pulse and WirePlumber (GNOME
//     and KDE both use it there), under a session bus of its own (dbus-daemon);
//   Debian 12: PulseAudio 16.1 (KDE, Xfce, MATE, Cinnamon, LXQt; the figures of
//     issue 40 were taken on it) unless the machine already has pipewire-pulse
//     (Debian 12's GNOME), where installing PulseAudio beside it would have two
//     servers claim the desktop's socket: then PipeWire, as that desktop has.
//   HOLLOW_SOUND_SERVER=pulseaudio|pipewire picks one by hand.
// tools/install-deps.sh sound-test installs the programs (make test runs it,
// and runs ctest under tests/with-sound-server, one such server for the run).
//
// Who runs it: never root (PulseAudio refuses, PipeWire acts otherwise as
// root). A test running as root runs the server, pactl and parecord as the
// system user `hollowsound` (made with useradd --system when missing); anyone
// else runs them as themselves. The test process itself stays who it is: both
// servers take root's connections (PulseAudio's socket is loaded with
// auth-anonymous=1). What the server's user reads must be readable by it (the
// folder below is; a build folder given to it would need to be).
//
// Its folder: /tmp/hollowsound.XXXXXX (mode 700, the server user's), which is
// the server's XDG_RUNTIME_DIR and HOME, holds its sockets
// (pulse/native; pipewire-0 and bus for PipeWire), its logs (*.log) and the
// recordings, and is removed by stop().
//
// What it does to this process: while it runs (from the constructor to
// stop()), PULSE_SERVER=unix:<dir>/pulse/native, XDG_RUNTIME_DIR and
// PIPEWIRE_RUNTIME_DIR=<dir> and PULSE_COOKIE=<dir>/cookie are set and
// ALSOFT_DRIVERS is unset (make test sets it to null), so the game's sound
// code, and any program the test starts, find this server as they would a
// desktop's. stop() puts the old values back. Make the game's sound objects
// after the server and destroy them before it: declare the SoundServer member
// before the GameAudio one.
//
// Every way out stops it: stop() and the destructor; a test process that
// crashes or is killed (ctest's timeout) takes the server with it, each of its
// programs being started with PR_SET_PDEATHSIG = SIGKILL (from the thread that
// made the SoundServer: make it on the test's own thread); only the folder is
// then left in /tmp.
//
// Use:
//   SoundServer server;                       // starts it
//   if (!server.missing.empty()) GTEST_SKIP() << server.missing;
//   ASSERT_TRUE(server.running()) << server.problem();
//   server.startRecording();                  // marks the monitor's recording
//   ... play through the game's code ...
//   Recording heard = server.stopRecording(); // 44.1 kHz stereo floats
//   server.kill();                            // SIGKILL: the server is gone, its socket file stays
//   server.start();                           // a new server on the same socket, null sink default again
//   server.signal(SIGSTOP) / signal(SIGCONT)  // a stalled server, and back
#pragma once
#include <chrono>
#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

enum class SoundServerKind { pulseAudio, pipeWire };

// What the monitor of the null sink gave: interleaved stereo, 44100 Hz,
// float32 (full scale 1.0), from about `started` (when parecord was started;
// its first frames come some tens of milliseconds later).
struct Recording {
    static constexpr int rate = 44100;
    static constexpr int channels = 2;
    std::vector<float> samples;
    std::chrono::steady_clock::time_point started;
    double seconds() const { return (double)samples.size() / channels / rate; }
};

class SoundServer {
public:
    // startNow=false only sets things up (folder, user, environment): start()
    // later. keepRecordings=false sends the recorder to /dev/null (a server
    // that only serves, as with-sound-server's does): no recording then.
    explicit SoundServer(bool startNow = true, bool keepRecordings = true);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // The server's programs this machine lacks, named for a GTEST_SKIP; empty
    // when all are installed (then a server that does not start is a failure).
    std::string missing;
    SoundServerKind kind;
    std::string kindName() const { return kind == SoundServerKind::pipeWire ? "PipeWire" : "PulseAudio"; }
    std::string user;        // who runs the server
    std::string dir;         // its XDG_RUNTIME_DIR
    std::string pulseServer; // "unix:<dir>/pulse/native"

    // Starts the server (again, on the same socket), loads the null sink `cap`
    // and makes it the default; waits up to 10 s. True when it is ready.
    bool start();
    bool running() const;
    // SIGKILL to the server's programs (not the session bus, which a desktop
    // keeps across a server's restart); parecord ends with them.
    void kill();
    // A signal to the server's programs: SIGSTOP stalls them, SIGCONT resumes.
    void signal(int sig);
    // Stops everything, removes the folder, puts the environment back. Idempotent.
    void stop();
    // The server's process ids (for /proc/PID/stat: its CPU time).
    std::vector<pid_t> serverPids() const;
    // What went wrong, and the ends of the servers' logs.
    std::string problem() const;

    // What the monitor gives from now on. start() puts a recorder on the sink
    // (parecord --latency-msec=50 of cap.monitor, raw float32, into the folder)
    // that runs as long as that server does; this marks where it is now.
    // False when no recorder runs (after kill(), until start()).
    bool startRecording();
    // What the monitor gave since startRecording(), 200 ms after this call (what
    // played just before it is still on its way), the recorder left running.
    Recording stopRecording();

    // Runs pactl with these arguments as the server's user; its output, and
    // whether it exited 0 within timeoutMs (killed after that).
    bool pactl(const std::vector<std::string>& args, std::string* output = nullptr, int timeoutMs = 5000);

private:
    struct Process {
        pid_t pid = -1;
        std::string name;
    };
    std::vector<Process> servers;  // killed by kill()
    Process bus;                   // PipeWire's session bus
    Process recorder;
    std::string recordingPath;
    size_t recordingFrom = 0;
    std::chrono::steady_clock::time_point recordingStarted;
    int recordings = 0;
    bool keepRecordings = true;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string why;
    bool environmentSet = false;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> savedEnvironment;

    pid_t spawn(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath);
    int runAndWait(const std::vector<std::string>& argv, std::string* output, int timeoutMs);
    std::vector<std::string> serverEnvironment() const;
    bool waitForSocket(const std::string& path, int timeoutMs);
    bool startPulseAudio();
    bool startPipeWire();
    bool nullSinkIsDefault();
    bool startRecorder();
    void setEnvironment();
    void restoreEnvironment();
    void endProcess(Process& process, int firstSignal, int graceMs);
};
