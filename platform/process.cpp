// Other programs on the host: PATH lookup, the programs beside ours, posix_spawn with the arguments as words.
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// The error_code form makes a missing file count as false instead of throwing. The file type is
// tested too, since directories usually carry the execute bit.
bool Executable(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

}  // namespace

// A name with a slash is taken as a path and not looked up. Otherwise the first match in PATH
// order wins, and "" means not found.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return Executable(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Empty PATH entries are skipped, although a shell would read them as the current
        // directory.
        if (!dir.empty() && Executable(fs::path(dir) / name)) return (fs::path(dir) / name).string();
        start = end + 1;
    }
    return "";
}

std::string ProgramBeside(const std::string& name) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // beside the running program (an installation), else one folder up (tools/ of a build)
        for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()})
            if (Executable(dir / name)) return (dir / name).string();
    }
    // Without a match the bare name is returned, so the failure shows when RunProgram can't find
    // it and gives -1.
    const std::string onPath = FindProgram(name);
    return onPath.empty() ? name : onPath;
}

// Waits until the program ends. Its standard output is appended to what output already holds; with
// a null output it goes where ours goes.
int RunProgram(const std::vector<std::string>& args, std::string* output) {
    if (args.empty()) return -1;
    // posix_spawn doesn't search PATH, so the path is found first; argv[0] stays as the caller
    // wrote it.
    const std::string program = args[0].find('/') != std::string::npos ? args[0] : FindProgram(args[0]);
    if (program.empty()) return -1;
    // argv wants writable strings and points into these copies, so words must not change until the
    // spawn is done.
    std::vector<std::string> words(args);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int pipeFd[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        if (pipe(pipeFd) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        // Our write end must be closed before reading, or read would never report the end of the
        // output.
        close(pipeFd[1]);
        char chunk[4096];
        ssize_t n = 0;
        // The pipe is emptied before waitpid: a child that fills it would block while we waited
        // for its end.
        while (spawned == 0 && (n = read(pipeFd[0], chunk, sizeof chunk)) > 0)
            output->append(chunk, static_cast<std::size_t>(n));
        close(pipeFd[0]);
    }
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program ended by signal 9 gives 137, as in a shell.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace platform
