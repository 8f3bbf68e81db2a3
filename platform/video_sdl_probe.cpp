// The window backend's question before it opens: the OpenGL renderer's name, asked in a child process.
#include "platform/video_sdl_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr std::size_t kLongestName = 200;

pid_t probe = -1;
int answer = -1;  // the reading end of the child's pipe

// In the child: a hidden window with a GL context, its renderer's name down the pipe.
[[noreturn]] void AskAndExit(int out) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(context != nullptr ? SDL_GL_GetProcAddress("glGetString")
                                                                        : nullptr);
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        if (name != nullptr) {
            const std::size_t length = strnlen(reinterpret_cast<const char*>(name), kLongestName);
            [[maybe_unused]] ssize_t n = write(out, name, length);
        }
    }
    _exit(0);
}

void EndProbe() {
    if (answer >= 0) close(answer);
    answer = -1;
    if (probe > 0) {
        kill(probe, SIGKILL);
        waitpid(probe, nullptr, 0);
    }
    probe = -1;
}

}  // namespace

void StartRendererProbe() {
    int fds[2];
    if (probe > 0 || pipe2(fds, O_CLOEXEC) != 0) return;
    probe = fork();
    if (probe == 0) {
        close(fds[0]);
        AskAndExit(fds[1]);
    }
    close(fds[1]);
    if (probe < 0) {
        close(fds[0]);
        return;
    }
    answer = fds[0];
}

std::string TakeRendererProbe(int timeoutMs) {
    std::string name;
    if (answer < 0) return name;
    // the child writes its answer and ends: read until the pipe closes
    for (;;) {
        pollfd p{answer, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[kLongestName];
        const ssize_t n = read(answer, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || name.size() > kLongestName) break;
        name.append(buffer, static_cast<std::size_t>(n));
    }
    EndProbe();
    return name;
}

}  // namespace platform
