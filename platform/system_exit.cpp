// The end of the program: exit procedures in reverse order, Halt, and the text screen (standard output).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/system.h"
#include "platform/video.h"

namespace platform {
namespace {

struct ExitChain {
    std::vector<ExitProc> procs;  // in order of installation
    bool hooked = false;          // the C library's exit runs the chain too
    bool running = false;         // the chain is being run
};

ExitChain& Chain() {
    static ExitChain* chain = new ExitChain;  // never destroyed: exit procedures run during exit
    return *chain;
}

// Each procedure leaves the chain before it runs, so one that ends the
// program again cannot run twice.
void RunExitProcs() {
    ExitChain& c = Chain();
    c.running = true;
    while (!c.procs.empty()) {
        ExitProc proc = c.procs.back();
        c.procs.pop_back();
        proc();
    }
    std::fflush(nullptr);
}

}  // namespace

void AddExitProc(ExitProc proc) {
    ExitChain& c = Chain();
    if (!c.hooked) {
        std::atexit(RunExitProcs);  // a return from main ends the program too
        c.hooked = true;
    }
    c.procs.push_back(proc);
}

void Halt(int code) {
    if (const auto ending = ActiveBackend().ending; ending != nullptr && !Chain().running) ending();
    if (Chain().running) {
        // Called from an exit procedure: finish the chain, then leave at once.
        RunExitProcs();
        std::_Exit(code);
    }
    RunExitProcs();
    std::exit(code);
}

void WriteStdout(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace platform
