// A real sound server of a test's own: see sound_server.h.
#include "support/sound_server.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs a private PulseAudio or PipeWire server in a new folder under /tmp, with a null sink named
// cap, and records what plays into it. The constructor picks the kind, the account and the folder,
// points this process's environment at the server and may start it; stop() undoes this, and the
// destructor calls it. Start-up alternates spawn() and waitForSocket(), as later programs need the
// sockets of earlier ones. One parecord runs beside the server, so startRecording() notes a file
// offset and stopRecording() reads on from it. Failed steps leave their reason in why, which
// problem() puts before the log tails.
const char* const serverUser = "hollowsound";

std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = std::string(path != nullptr && *path != '\0' ? path : "/usr/bin:/bin") + ":/usr/sbin:/sbin";
    std::stringstream list(dirs);
    std::string dir;
    while (std::getline(list, dir, ':')) {
        // A shell reads an empty PATH entry as the current folder; here it is skipped.
        if (dir.empty()) continue;
        std::string full = dir + "/" + name;
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

std::string releaseId()
{
    std::ifstream in("/etc/os-release");
    std::string line, version;
    while (std::getline(in, line))
        if (line.rfind("VERSION_ID=", 0) == 0) version = line.substr(11);
    // The file may quote the value: VERSION_ID="12" must come out as 12 to match the comparison in
    // chooseKind().
    version.erase(std::remove(version.begin(), version.end(), '"'), version.end());
    return version;  // "12", "13", "" on unstable
}

const std::vector<const char*>& programsOf(SoundServerKind kind)
{
    static const std::vector<const char*> pulse = {"pulseaudio", "pactl", "parecord"};
    static const std::vector<const char*> pipe = {"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl",
                                                  "parecord"};
    return kind == SoundServerKind::pipeWire ? pipe : pulse;
}

// An empty result means that every program was found, which is what the callers test for.
std::string missingOf(SoundServerKind kind)
{
    std::string missing;
    for (const char* program : programsOf(kind))
        if (findProgram(program).empty()) missing += std::string(missing.empty() ? "" : ", ") + program;
    return missing;
}

// The environment variable wins when it holds one of the two known names; with another value the
// choice falls through to the release.
SoundServerKind chooseKind()
{
    const char* asked = std::getenv("HOLLOW_SOUND_SERVER");
    if (asked != nullptr && std::string(asked) == "pipewire") return SoundServerKind::pipeWire;
    if (asked != nullptr && std::string(asked) == "pulseaudio") return SoundServerKind::pulseAudio;
    if (releaseId() == "12") {
        // PulseAudio where it is installed (tools/install-deps.sh sound-test
        // installs it unless the desktop has pipewire-pulse), else PipeWire.
        if (missingOf(SoundServerKind::pulseAudio).empty() || !missingOf(SoundServerKind::pipeWire).empty())
            return SoundServerKind::pulseAudio;
        // Reached only when PulseAudio lacks a program and PipeWire lacks none. When both lack
        // some, PulseAudio is chosen above, and its programs are the ones reported missing.
        return SoundServerKind::pipeWire;
    }
    return SoundServerKind::pipeWire;
}

// The system user that runs servers for root, made when missing. useradd takes
// a lock on /etc/passwd, so two tests making it at once can see one fail:
// whoever made it, it is there afterwards.
bool serverAccount(uid_t& uid, gid_t& gid, std::string& why)
{
    // Each pass looks the account up before it tries to make it, so useradd runs only while the
    // account is absent, and one made by another process is picked up on the next pass.
    for (int attempt = 0; attempt < 20; attempt++) {
        if (const passwd* entry = getpwnam(serverUser)) {
            uid = entry->pw_uid;
            gid = entry->pw_gid;
            return true;
        }
        std::string command = std::string("useradd --system --user-group --no-create-home --home-dir /nonexistent "
                                           "--shell /usr/sbin/nologin ") + serverUser + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    why = std::string("could not make the system user ") + serverUser + " (useradd --system)";
    return false;
}

// A socket file can exist with nobody behind it, so only a connection that is accepted counts as
// an answer.
bool canConnect(const std::string& path)
{
    sockaddr_un address{};
    // >= and not >, because strcpy below also writes the terminating zero.
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, (sockaddr*)&address, sizeof(address)) == 0;
    close(fd);
    return ok;
}

// A file that cannot be read gives an empty string, which problem() takes as no log to show.
std::string tailOf(const std::string& path, size_t bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > bytes ? "…" + text.substr(text.size() - bytes) : text;
}

void removeTree(const std::string& dir)
{
    // The path goes into rm -rf, so anything outside this class's own folder pattern is refused,
    // the empty string included.
    if (dir.size() < 8 || dir.rfind("/tmp/hollowsound.", 0) != 0) return;
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "sound server: could not remove %s\n", dir.c_str());
}

}  // namespace

// Each step that fails returns early with why set. dir stays empty until the folder exists, and
// start() refuses to run while it is empty.
SoundServer::SoundServer(bool startNow, bool keep) : kind(chooseKind()), keepRecordings(keep)
{
    missing = missingOf(kind);
    if (!missing.empty()) {
        missing = kindName() + " is not installed here (no " + missing +
                  "): tools/install-deps.sh sound-test installs it";
        why = missing;
        return;
    }
    // Under root the server gets an account of its own, which spawn() changes to; otherwise it
    // runs as the present user.
    if (geteuid() == 0) {
        if (!serverAccount(uid, gid, why)) return;
        user = serverUser;
    } else {
        uid = geteuid();
        gid = getegid();
        const passwd* entry = getpwuid(uid);
        user = entry != nullptr ? entry->pw_name : std::to_string(uid);
    }
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char folder[] = "/tmp/hollowsound.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        why = std::string("mkdtemp in /tmp: ") + std::strerror(errno);
        return;
    }
    dir = folder;
    // mkdtemp makes the folder for the calling user; without the chown a server under another uid
    // could not create its sockets in it.
    if (chown(folder, uid, gid) != 0 || chmod(folder, 0700) != 0) {
        why = "could not give " + dir + " to " + user + ": " + std::strerror(errno);
        return;
    }
    pulseServer = "unix:" + dir + "/pulse/native";
    setEnvironment();
    if (startNow) start();
}

SoundServer::~SoundServer() { stop(); }

// The whole environment of a spawned program, not an addition to the test's: nothing is inherited.
// HOME and the runtime folders lead into dir, so a user's own settings and servers stay out of it.
std::vector<std::string> SoundServer::serverEnvironment() const
{
    return {"HOME=" + dir,
            "XDG_RUNTIME_DIR=" + dir,
            "PIPEWIRE_RUNTIME_DIR=" + dir,
            "PULSE_SERVER=" + pulseServer,
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/bus",
            "PATH=/usr/local/bin:/usr/bin:/bin",
            "LANG=C.UTF-8",
            "USER=" + user};
}

// For sound clients inside this process; spawned programs get serverEnvironment() instead. It must
// come before such a client connects.
void SoundServer::setEnvironment()
{
    const std::vector<std::pair<std::string, std::string>> wanted = {
        {"PULSE_SERVER", pulseServer},
        {"XDG_RUNTIME_DIR", dir},
        {"PIPEWIRE_RUNTIME_DIR", dir},
        {"PULSE_COOKIE", dir + "/cookie"},
        {"ALSOFT_DRIVERS", ""},  // unset
    };
    for (const auto& [name, value] : wanted) {
        const char* old = std::getenv(name.c_str());
        // Whether the variable existed is kept beside its value, so that restoring can tell an
        // unset variable from an empty one.
        savedEnvironment.push_back({name, {old != nullptr, old != nullptr ? old : ""}});
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    environmentSet = true;
}

void SoundServer::restoreEnvironment()
{
    // stop() may run twice, once by hand and once from the destructor; the second time must not
    // touch variables set since.
    if (!environmentSet) return;
    for (const auto& [name, old] : savedEnvironment) {
        if (old.first) setenv(name.c_str(), old.second.c_str(), 1);
        else unsetenv(name.c_str());
    }
    savedEnvironment.clear();
    environmentSet = false;
}

pid_t SoundServer::spawn(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath)
{
    // Everything the child needs is made before fork: after it, in a process
    // that may have threads, only async-signal-safe calls are made.
    std::string program = argv[0].find('/') == std::string::npos ? findProgram(argv[0].c_str()) : argv[0];
    std::vector<std::string> environment = serverEnvironment();
    std::vector<char*> args, env;
    // The pointers lead into argv and environment, which therefore must not change before execve.
    // The cast only suits execve's signature.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const bool drop = geteuid() == 0 && uid != 0;
    const pid_t parent = getpid();
    // Opened before the fork and the change of user, so the child needs no right to the file
    // itself. O_CLOEXEC closes this descriptor at execve, while the dup2 copies on 1 and 2 stay
    // open.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // With one path for both, err stays -1 and the child sends stderr to out as well.
    int err = errPath == outPath ? -1 : open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        if (out >= 0) dup2(out, 1);
        dup2(err >= 0 ? err : out >= 0 ? out : 1, 2);
        // The order matters: once setuid has given root up, the groups can no longer be changed.
        if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        // After the change of user, which clears it: the server dies with this process.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // pid shows that. The exit codes tell the failed step: 126 user, 125 parent, 124 folder,
        // 127 execve.
        if (getppid() != parent) _exit(125);
        if (chdir(dir.c_str()) != 0) _exit(124);
        execve(program.c_str(), args.data(), env.data());
        _exit(127);
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    return pid;
}

// Returns the command's exit code, or -1 when it could not be forked, ran out of time or died of a
// signal. Both its outputs go to one file, of which output gets at most the last 100000 bytes,
// plus a mark where it was cut.
int SoundServer::runAndWait(const std::vector<std::string>& argv, std::string* output, int timeoutMs)
{
    const std::string path = dir + "/command-" + std::to_string(getpid()) + ".out";
    // spawn() appends, so text left from an earlier command would be mixed into this one's.
    unlink(path.c_str());
    pid_t pid = spawn(argv, path, path);
    if (pid < 0) return -1;
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be ignored, so this wait ends, and it leaves no zombie.
        waitpid(pid, &status, 0);
    }
    if (output != nullptr) *output = tailOf(path, 100000);
    unlink(path.c_str());
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SoundServer::pactl(const std::vector<std::string>& args, std::string* output, int timeoutMs)
{
    std::vector<std::string> argv = {"pactl"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runAndWait(argv, output, timeoutMs) == 0;
}

bool SoundServer::waitForSocket(const std::string& path, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (canConnect(path)) return true;
        // A server that has died will not answer any more: reporting it at once saves the rest of
        // the timeout and gives a better reason.
        for (const Process& p : servers)
            if (waitpid(p.pid, nullptr, WNOHANG) == p.pid) {
                why = p.name + " exited";
                return false;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "no server answered on " + path + " within " + std::to_string(timeoutMs) + " ms";
    return false;
}

bool SoundServer::nullSinkIsDefault()
{
    std::string info;
    for (int attempt = 0; attempt < 100; attempt++) {
        // The newline is part of the match, so a sink whose name merely begins with cap does not
        // pass. The loop is there because the default can change some time after the command that
        // asked for it.
        if (pactl({"info"}, &info) && info.find("Default Sink: cap\n") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "the null sink did not become the default sink; pactl info said:\n" + info;
    return false;
}

bool SoundServer::startPulseAudio()
{
    // The folder must exist before the server starts, since the protocol module binds its socket
    // in it.
    mkdir((dir + "/pulse").c_str(), 0700);
    if (chown((dir + "/pulse").c_str(), uid, gid) != 0) { /* made by the server's user already */ }
    // -n skips the default start-up script, so the two -L modules are the ones asked for.
    // auth-anonymous lets a client under another uid in, as when the test is root and the server
    // is not.
    servers.push_back({spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                              "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--disallow-exit",
                              "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + dir + "/pulse/native",
                              "-L", "module-null-sink sink_name=cap"},
                             dir + "/pulseaudio.log", dir + "/pulseaudio.log"),
                       "pulseaudio"});
    if (!waitForSocket(dir + "/pulse/native", 10000)) return false;
    return pactl({"set-default-sink", "cap"}) && nullSinkIsDefault();
}

bool SoundServer::startPipeWire()
{
    // kill() leaves the bus running, so a later start() finds it here and uses it again; stop()
    // ends it.
    if (bus.pid <= 0) {
        bus.name = "dbus-daemon";
        bus.pid = spawn({"dbus-daemon", "--session", "--address=unix:path=" + dir + "/bus", "--nofork", "--nopidfile",
                         "--nosyslog"},
                        dir + "/dbus.log", dir + "/dbus.log");
        if (!waitForSocket(dir + "/bus", 5000)) return false;
    }
    // pipewire goes first: wireplumber and pipewire-pulse are clients of its socket, pipewire-0,
    // and are started only once it answers.
    servers.push_back({spawn({"pipewire"}, dir + "/pipewire.log", dir + "/pipewire.log"), "pipewire"});
    if (!waitForSocket(dir + "/pipewire-0", 10000)) return false;
    // WirePlumber 0.4 (Debian 12) quits when its Bluetooth part cannot reach
    // logind, which a test's tree has not; a test has no Bluetooth to offer.
    std::string folder = dir;
    // folder grows with each pass, to dir/.config/wireplumber/bluetooth.lua.d, and each level is
    // given to the server's user. HOME is dir, so WirePlumber looks there.
    for (const char* part : {"/.config", "/wireplumber", "/bluetooth.lua.d"}) {
        folder += part;
        mkdir(folder.c_str(), 0700);
        if (chown(folder.c_str(), uid, gid) != 0) { /* made by the server's user already */ }
    }
    {
        // The inner block closes the file, so its text is written out before wireplumber starts
        // and reads it.
        std::ofstream lua(folder + "/80-no-bluetooth.lua");
        lua << "bluez_monitor.enabled = false\n";
    }
    if (chown((folder + "/80-no-bluetooth.lua").c_str(), uid, gid) != 0) { /* it is only read */ }
    servers.push_back({spawn({"wireplumber"}, dir + "/wireplumber.log", dir + "/wireplumber.log"), "wireplumber"});
    servers.push_back({spawn({"pipewire-pulse"}, dir + "/pipewire-pulse.log", dir + "/pipewire-pulse.log"),
                       "pipewire-pulse"});
    if (!waitForSocket(dir + "/pulse/native", 10000)) return false;
    // This goes through pipewire-pulse, so it has to follow the wait for the pulse socket.
    if (!pactl({"load-module", "module-null-sink", "sink_name=cap"})) {
        why = "pactl load-module module-null-sink failed";
        return false;
    }
    return pactl({"set-default-sink", "cap"}) && nullSinkIsDefault();
}

bool SoundServer::start()
{
    if (dir.empty() || !missing.empty()) return false;
    if (running()) return true;
    // Servers can be left over when only some of them died or an earlier start failed halfway.
    // They are ended first, so that the new ones do not meet them on the same sockets.
    for (Process& p : servers) endProcess(p, SIGKILL, 0);
    servers.clear();
    if (recorder.pid > 0) endProcess(recorder, SIGKILL, 0);
    why.clear();
    const bool ok = kind == SoundServerKind::pipeWire ? startPipeWire() : startPulseAudio();
    // Not every step that fails sets why: set-default-sink, for one, only returns false.
    if (!ok && why.empty()) why = "the server did not start";
    // A recorder is on the sink from the start, for the whole life of this
    // server: a low-latency stream keeps the null sink rendering in short
    // blocks, and startRecording() then only marks where it is.
    return ok && startRecorder();
}

bool SoundServer::running() const
{
    if (servers.empty()) return false;
    for (const Process& p : servers)
        if (p.pid <= 0 || ::kill(p.pid, 0) != 0) return false;
    // A child that has exited but was not reaped still takes signals: look closer.
    for (const Process& p : servers) {
        std::ifstream stat("/proc/" + std::to_string(p.pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in brackets may itself hold a bracket or a space, so the last ')' is sought.
        // The state letter stands two places on: "123 (pipewire) Z" gives Z, a zombie.
        size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z') return false;
    }
    return true;
}

// Sends firstSignal, gives the process graceMs to end, then kills it. It is reaped either way and
// its pid set to -1, so a second call does nothing.
void SoundServer::endProcess(Process& process, int firstSignal, int graceMs)
{
    if (process.pid <= 0) return;
    ::kill(process.pid, firstSignal);
    int status = 0;
    bool ended = false;
    // <= gives one look even when graceMs is 0.
    for (int waited = 0; waited <= graceMs; waited += 10) {
        if (waitpid(process.pid, &status, WNOHANG) == process.pid) {
            ended = true;
            break;
        }
        if (graceMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(process.pid, SIGCONT);  // a stopped process dies of SIGKILL too, but reap it promptly
        ::kill(process.pid, SIGKILL);
        waitpid(process.pid, &status, 0);
    }
    process.pid = -1;
}

// A crash as a test wants it: all servers are signalled before any is waited for. The folder, the
// environment and the bus stay, so start() can bring a server back at the same address.
void SoundServer::kill()
{
    for (Process& p : servers) ::kill(p.pid, SIGKILL);
    for (Process& p : servers) endProcess(p, SIGKILL, 0);
    servers.clear();
    if (recorder.pid > 0) endProcess(recorder, SIGKILL, 0);  // it ends with its server anyway
}

// Reaches the servers only, not the recorder or the bus. stop() sends SIGCONT, so servers left
// stopped by this can still be ended.
void SoundServer::signal(int sig)
{
    for (const Process& p : servers)
        if (p.pid > 0) ::kill(p.pid, sig);
}

std::vector<pid_t> SoundServer::serverPids() const
{
    std::vector<pid_t> pids;
    for (const Process& p : servers) pids.push_back(p.pid);
    return pids;
}

void SoundServer::stop()
{
    // The recorder goes first, while its server is still there, so it can finish in an orderly way
    // on SIGINT.
    if (recorder.pid > 0) endProcess(recorder, SIGINT, 2000);
    // A stopped process does not act on SIGTERM until it is continued, and would use up its whole
    // grace time.
    for (Process& p : servers) ::kill(p.pid, SIGCONT);
    for (Process& p : servers) endProcess(p, SIGTERM, 2000);
    servers.clear();
    // After the servers, which may still be using the bus while they shut down.
    endProcess(bus, SIGTERM, 1000);
    restoreEnvironment();
    if (!dir.empty()) removeTree(dir);
    // An empty dir makes a second stop() skip the removal and makes start() return false from here
    // on.
    dir.clear();
}

// To be called before stop(), which removes the logs with the folder. The logs of both kinds are
// tried; those that do not exist read as empty and are left out.
std::string SoundServer::problem() const
{
    std::string text = kindName() + " as " + user + " in " + dir + ": " + (why.empty() ? "no problem seen" : why);
    for (const char* log : {"pulseaudio", "pipewire", "wireplumber", "pipewire-pulse", "dbus", "parecord"}) {
        std::string tail = tailOf(dir + "/" + log + ".log", 1500);
        if (!tail.empty()) text += std::string("\n--- ") + log + ".log:\n" + tail;
    }
    return text;
}

bool SoundServer::startRecorder()
{
    // The counter gives each recorder a new file, so that a restarted server's sound does not land
    // behind the old one's.
    recordingPath = keepRecordings ? dir + "/recording-" + std::to_string(++recordings) + ".f32" : "/dev/null";
    recorder.name = "parecord";
    recorder.pid = spawn({"parecord", "--latency-msec=50", "--device=cap.monitor", "--raw", "--format=float32le",
                          "--rate=" + std::to_string(Recording::rate), "--channels=2"},
                         recordingPath, dir + "/parecord.log");
    // Until frames flow the sink may still be rendering the long block it
    // began while idle (PulseAudio's null sink: up to 2 s).
    struct stat info {};
    if (!keepRecordings) return true;
    for (int waited = 0; waited < 5000; waited += 10) {
        if (waitpid(recorder.pid, nullptr, WNOHANG) == recorder.pid) {
            recorder.pid = -1;
            why = "parecord exited at once";
            return false;
        }
        // The first bytes show that the sink is rendering; what a test plays after this is not
        // held up by that block.
        if (stat(recordingPath.c_str(), &info) == 0 && info.st_size > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    why = "parecord recorded nothing in 5 s";
    return false;
}

bool SoundServer::startRecording()
{
    // waitpid returns the pid only if the recorder has ended, and reaps it then; a running one
    // gives 0.
    if (recorder.pid <= 0 || waitpid(recorder.pid, nullptr, WNOHANG) == recorder.pid) {
        recorder.pid = -1;
        why = "no recorder runs (the server was killed and not started again?)";
        return false;
    }
    struct stat info {};
    recordingFrom = stat(recordingPath.c_str(), &info) == 0 ? (size_t)info.st_size : 0;
    // Rounded down to a whole frame, since parecord may have written part of one. At 8 bytes a
    // stereo frame, 1003 becomes 1000; starting at 1003 would split a float and garble every
    // sample.
    recordingFrom -= recordingFrom % (sizeof(float) * Recording::channels);
    recordingStarted = std::chrono::steady_clock::now();
    return true;
}

// Only reads the file: the recorder goes on, and another startRecording() can follow.
Recording SoundServer::stopRecording()
{
    Recording heard;
    heard.started = recordingStarted;
    // What played just now is still on its way: the monitor's 50 ms and a block.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::ifstream in(recordingPath, std::ios::binary);
    in.seekg((std::streamoff)recordingFrom);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A part of a frame at the end is dropped: 27 bytes give 3 stereo frames, 24 bytes. The raw
    // format has no header, so the bytes copy straight into floats.
    size_t frames = bytes.size() / (sizeof(float) * Recording::channels);
    heard.samples.resize(frames * Recording::channels);
    std::memcpy(heard.samples.data(), bytes.data(), heard.samples.size() * sizeof(float));
    return heard;
}
