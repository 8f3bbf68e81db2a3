// Ending from outside: the signal handlers note the request, the next poll hands it to the program.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/system.h"

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t signalled = 0;  // set by the handler
std::atomic<bool> requested{false};   // a backend's request (the session's quit)
int wakePipe[2] = {-1, -1};           // the handler writes a byte; the wake thread reads it
void (*wakeBackend)() = nullptr;
void (*terminationHandler)() = nullptr;
bool handling = false;  // the handler is running: a second request waits for nothing

// Async-signal-safe: a flag and a write.
void OnSignal(int) {
    signalled = 1;
    if (wakePipe[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
        errno = saved;
    }
}

void WakeLoop() {
    char byte = 0;
    for (;;) {
        const ssize_t n = read(wakePipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (wakeBackend != nullptr) wakeBackend();
    }
}

}  // namespace

void SetTerminationHandler(void (*handler)()) { terminationHandler = handler; }

void WatchTerminationSignals(void (*wake)()) {
#ifdef __EMSCRIPTEN__
    // a page gets no signals (and has no threads to wait for them)
    (void)wake;
    return;
#endif
    if (wakePipe[0] >= 0) return;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    // the reading end blocks: the thread sleeps until a signal writes
    if (wakePipe[0] >= 0) fcntl(wakePipe[0], F_SETFL, 0);
    wakeBackend = wake;
    if (wakePipe[0] >= 0) std::thread(WakeLoop).detach();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
}

void RequestTermination() { requested = true; }

void TakeTerminationIfRequested() {
    if (signalled == 0 && !requested) return;
    if (terminationHandler == nullptr || handling) return;
    signalled = 0;
    requested = false;
    handling = true;
    terminationHandler();
    handling = false;
}

void EndNowFromOutside() {
    if (terminationHandler != nullptr && !handling) {
        handling = true;
        terminationHandler();
    }
    // no handler yet, or it came back: nothing may wait for a display that is gone
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace platform
