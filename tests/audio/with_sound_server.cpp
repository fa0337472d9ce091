// with-sound-server COMMAND [ARG...]: runs COMMAND with a sound server of its
// own (support/sound_server.h), a null sink its default, PULSE_SERVER and
// XDG_RUNTIME_DIR pointing at it, and stops the server when COMMAND ends.
// make test runs ctest under it: SFML 3's miniaudio, once libpulse and
// libasound are installed (the sound server's packages bring them), opens no
// device at all where no server answers, instead of its silent NULL one, and
// the tests that play sound need one. ALSOFT_DRIVERS is left as it was, so
// SFML 2's OpenAL stays on the driver make test gives it. Without the
// server's programs COMMAND runs as it is.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/sound_server.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: with-sound-server COMMAND [ARG...]\n");
        return 2;
    }
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const std::string keptDrivers = drivers != nullptr ? drivers : "";
    SoundServer server(true, false);
    if (!server.missing.empty()) {
        std::fprintf(stderr, "with-sound-server: %s; running without one\n", server.missing.c_str());
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        return 127;
    }
    if (!server.running()) {
        std::fprintf(stderr, "with-sound-server: %s\n", server.problem().c_str());
        return 1;
    }
    if (drivers != nullptr) setenv("ALSOFT_DRIVERS", keptDrivers.c_str(), 1);
    std::fprintf(stderr, "with-sound-server: %s as %s on %s\n", server.kindName().c_str(), server.user.c_str(),
                 server.pulseServer.c_str());
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0) {
    }
    server.stop();
    if (child < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
