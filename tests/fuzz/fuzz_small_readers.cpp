// The fuzz entries of the small readers: each input fed to one reader as the program feeds it, its contract checked.
#include "fuzz/fuzz_small_readers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>
#include <vector>

#include "document/patterns.h"
#include "files/file_errors.h"
#include "files/pattern_file.h"
#include "files/pattern_table.h"
#include "files/print_list.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/command_line.h"
#include "ui/screen.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// ---- the private directories -------------------------------------------------------

// One temporary directory for the whole run, removed at its end.
struct FuzzDir {
    fs::path dir;
    // Draws random names until one is new: create_directory returns false for a directory that
    // already exists, so two runs at once never share one. Other errors throw and so end the loop.
    FuzzDir() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (;;) {
            dir = fs::temp_directory_path() / ("meroda-fuzz-small-" + std::to_string(random()));
            if (fs::create_directory(dir)) break;
        }
    }
    // The error code overload keeps the destructor from throwing. remove_all deletes symbolic
    // links themselves without following them, which matters here because the link tree below
    // holds a link to "/".
    ~FuzzDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The directory is made at the first call and removed when the static is destroyed at exit. "home"
// and "tree" lie side by side in it.
const fs::path& RunDir() {
    static FuzzDir dir;
    return dir.dir;
}

// dir/home emptied and mapped as C: (the only drive), StartDirectory "C:\".
fs::path FreshHome() {
    fs::path home = RunDir() / "home";
    std::error_code ec;
    // Without this, a file from the input before, such as OUT.PAT, could stand in for one that
    // this input failed to write.
    fs::remove_all(home, ec);
    fs::create_directories(home);
    // The drive map outlasts a single input, and FuzzDospath points C: at its link tree, so the
    // map is built anew here.
    platform::UnmapAllDrives();
    platform::MapDrive('C', home.string());
    ui::Machine.StartDirectory = "C:\\";
    return home;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as "", so a comparison with known contents fails for a
// deleted file as well as for a changed one.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The view copies nothing and is valid only as long as the input. The explicit size keeps NUL
// bytes as part of the text.
std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The slash after the prefix is what separates a child from a neighbour: with root "/t/drive", the
// path "/t/drive2/x" has '2' at index 8 and is refused. An empty path, RealPath's answer for a
// failed look-up, also counts as outside a non-empty root.
bool UnderRoot(const std::string& root, const std::string& path) {
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// Where an existing host path leads (links followed); "" when it leads nowhere.
std::string RealPath(const std::string& path) {
    // With a null buffer realpath allocates the result itself, so it must be freed after the copy.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string out = real;
    std::free(real);
    return out;
}

}  // namespace

// ---- pattern files -----------------------------------------------------------------

std::string FuzzPattern(const uint8_t* data, size_t size) {
    fs::path home = FreshHome();
    WriteBytes(home / "IN.PAT", AsText(data, size));
    // The table starts from the defaults, not from zeros, so that a failed read which has already
    // stored some bytes shows as a difference.
    const document::PatternTableRecord before = document::DefaultPatternTable();
    document::PatternTableRecord table = before;
    int error = files::ReadPatternFile("C:\\IN.PAT", table);
    if (error != platform::kDosOk) {
        if (table != before) return "a failed read changed the table";
        // Length alone decides: 255 bytes must be refused, while 256 or 300 must be taken, with
        // the bytes after the table ignored.
        if (size >= document::kPatternTableBytes) return "a whole pattern file was refused";
        return "";
    }
    // This must come before PatternTableFromBytes, which gets a bare pointer without a size and
    // would read past a shorter input.
    if (size < document::kPatternTableBytes) return "a short pattern file was taken";
    document::PatternTableRecord expected{};
    files::PatternTableFromBytes(data, expected);
    if (table != expected) return "the table is not the file's first 256 bytes";
    if (files::WritePatternFile("C:\\OUT.PAT", table) != platform::kDosOk) return "the table cannot be written";
    // Starting from the defaults again shows up a read that reports success but leaves its table
    // unfilled, whenever the table written differs from the defaults.
    document::PatternTableRecord back = before;
    if (files::ReadPatternFile("C:\\OUT.PAT", back) != platform::kDosOk || back != table)
        return "the written table does not read back";
    return "";
}

// ---- the print list ----------------------------------------------------------------

std::string FuzzPrintlist(const uint8_t* data, size_t size) {
    fs::path home = FreshHome();
    // ReadPrintList is given no path, so the file has to lie in the fresh home under the list's
    // own name.
    WriteBytes(home / files::kPrintListName, AsText(data, size));
    std::vector<std::string> lines;
    if (files::ReadPrintList(lines) != platform::kDosOk) return "the print list cannot be read";
    for (const std::string& line : lines) {
        if (line.size() > files::kPrintLineLength) return "a line longer than 80 characters";
        if (line.find_first_of("\r\n") != std::string::npos) return "a line with a line end";
    }
    // the last line is offered for reloading at start: a full DOS path or nothing
    std::string last;
    if (files::LastListedPath(last) != platform::kDosOk) return "the last listed path cannot be read";
    std::string canonical;
    // The emptiness test comes first because back() needs a character. A path that changes when
    // made canonical is not yet full, and one ending in a backslash, such as "C:\", names a
    // directory.
    if (!last.empty() && (last.size() > files::kPrintLineLength || !platform::CanonicalDosPath(last, canonical) ||
                          canonical != last || last.back() == '\\'))
        return "the last listed path is no full DOS path of a file: " + last;
    const std::string added = "C:\\FUZZ\\NEU.DRW";
    // The input may already list this drawing, in which case adding it must not lengthen the list.
    const bool listedBefore = std::count(lines.begin(), lines.end(), added) > 0;
    for (int round = 0; round < 2; ++round)
        if (files::AddToPrintList(added) != platform::kDosOk) return "a drawing cannot be added";
    std::vector<std::string> after;
    if (files::ReadPrintList(after) != platform::kDosOk) return "the print list cannot be read again";
    // The size is compared first because this form of std::equal reads as many lines from after as
    // lines holds.
    if (after.size() < lines.size() || !std::equal(lines.begin(), lines.end(), after.begin()))
        return "adding a drawing changed the lines before it";
    // Both rounds together may add one line: three lines become four, or stay three if the drawing
    // was among them. The count below asks for at least one, as the input itself may hold the line
    // more than once.
    const std::size_t expected = lines.size() + (listedBefore ? 0 : 1);
    if (after.size() != expected || std::count(after.begin(), after.end(), added) < 1)
        return "the drawing was not added exactly once";
    return "";
}

// ---- the command line --------------------------------------------------------------

std::string FuzzCmdline(const uint8_t* data, size_t size) {
    // Starting with one empty argument, n separators give n + 1 arguments: "a\n\nb" becomes "a",
    // "" and "b", and an empty input is one empty argument.
    std::vector<std::string> args(1);
    for (char c : AsText(data, size)) {
        if (c == '\0' || c == '\n') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    platform::CommandLine line, again;
    std::string error, againError;
    const bool ok = platform::ParseCommandLine(args, line, error);
    // The second parse runs in the left operand of ||, so againError is filled before the right
    // operand compares it.
    if (ok != platform::ParseCommandLine(args, again, againError) || error != againError)
        return "the same arguments parse differently";
    if (!ok) return error.empty() ? "a refused command line without a message" : "";
    if (!error.empty()) return "an accepted command line with a message";
    const platform::PlatformOptions& p = line.platform;
    if (p.adapter < 1 || p.adapter > 10) return "an adapter out of range";
    if (p.scale < 0 || p.scale > 16) return "a scale out of range";
    // The upper bound is 1048576 KB, which is 1 GiB.
    if (p.heapKB < 64 || p.heapKB > (1u << 20)) return "a heap budget out of range";
    for (const auto& [letter, dir] : p.drives)
        if (letter < 'A' || letter > 'J' || letter == 'C') return "a drive letter that cannot be mapped";
    const int mode = ui::ModeFromArgument(line.modeArgument, 2);
    // The range joins the signed and the unsigned reading of 16 bits, so both -32768 and 65535
    // pass.
    if (mode < -32768 || mode > 65535) return "a mode beyond 16 bits";
    // 2 is the default handed to ModeFromArgument above; the two numbers must change together.
    if (line.modeArgument.empty() && mode != 2) return "no mode argument did not give the default";
    return "";
}

// ---- DOS paths and host names ------------------------------------------------------

namespace {

// drive/ (mapped as C:) with SUB/DEEP/, files, and links out of it: to the
// directory beside it, to its parent, to "/", to a file outside, to
// itself, dangling; one link inside. outside/SECRET.TXT must never change.
struct LinkTree {
    fs::path root, outside;
    // The root with its links followed. The temporary directory may itself be reached through a
    // link, and the checks compare against resolved paths, so root would not do as the prefix.
    std::string realRoot;
    LinkTree() {
        root = RunDir() / "tree" / "drive";
        outside = RunDir() / "tree" / "outside";
        fs::create_directories(root / "SUB" / "DEEP");
        // CheckOpenAndCreate makes its named files here, apart from the fixed files and links that
        // later inputs rely on.
        fs::create_directories(root / "SCRATCH");
        fs::create_directories(outside);
        WriteBytes(outside / "SECRET.TXT", "secret");
        WriteBytes(root / "A.DRW", "a");
        WriteBytes(root / "SUB" / "B.DRW", "b");
        fs::create_directory_symlink(outside, root / "OUT");
        fs::create_directory_symlink("..", root / "UP");
        fs::create_directory_symlink("/", root / "SLASH");
        fs::create_symlink(outside / "SECRET.TXT", root / "SECRET.TXT");
        fs::create_symlink(outside / "SECRET.TXT", root / "SUB" / "DEEP" / "S.TXT");
        fs::create_symlink("LOOP", root / "LOOP");
        // The target does not exist, so creating a file through this link would make MISSING.TXT
        // outside the drive; FuzzDospath looks for exactly that.
        fs::create_symlink(outside / "MISSING.TXT", root / "GONE.TXT");
        fs::create_directory_symlink(root / "SUB", root / "INSIDE");
        // Comes after the directories are made, since RealPath gives "" for a path that does not
        // exist.
        realRoot = RealPath(root.string());
    }
};

// Built once and shared by all inputs of the run. Nothing restores it in between, so a check that
// creates files must delete them again.
const LinkTree& Tree() {
    static LinkTree tree;
    return tree;
}

// The file behind an open DOS handle, resolved on the host.
std::string HostPathOfHandle(int handle) {
    // The link under /proc/self/fd shows the file the kernel really opened, whatever path led
    // there. The handle must still be open and the file not yet deleted, or the look-up yields ""
    // and the caller reports a file outside.
    int fd = platform::detail::HostDescriptor(handle);
    if (fd < 0) return "";
    return RealPath("/proc/self/fd/" + std::to_string(fd));
}

std::string CheckResolved(const std::string& path) {
    const LinkTree& t = Tree();
    platform::detail::ResolvedPath r;
    for (bool wildcards : {false, true}) {
        // A refusal keeps the contract; only a path that resolves has to stay inside.
        if (platform::detail::ResolveDosPath(path, wildcards, r) != platform::kDosOk) continue;
        if (!UnderRoot(t.realRoot, RealPath(r.dirHost))) return "a directory outside the drive was reached";
        // With wildcards the last part may be a pattern instead of an entry, and RealPath of a
        // missing entry is "", which would be taken for one outside. Hence the two conditions.
        if (!wildcards && r.exists && !UnderRoot(t.realRoot, RealPath(r.host)))
            return "an entry outside the drive was reached";
    }
    return "";
}

std::string CheckOpenAndCreate(const std::string& path) {
    const LinkTree& t = Tree();
    int handle = -1;
    if (platform::DosOpen(path, platform::kOpenRead, handle) == platform::kDosOk) {
        std::string host = HostPathOfHandle(handle);
        platform::DosClose(handle);
        if (!UnderRoot(t.realRoot, host)) return "a file outside the drive was opened: " + host;
    }
    // creations only below SCRATCH, so that the tree itself stays
    std::string name = path.substr(path.find_last_of("\\:") == std::string::npos ? 0 : path.find_last_of("\\:") + 1);
    // The name is what follows the last backslash or colon: "C:\SUB\B.DRW" is created as
    // "C:\SCRATCH\B.DRW", and a path with neither is used whole.
    std::string created = "C:\\SCRATCH\\" + name;
    if (platform::DosCreate(created, handle) == platform::kDosOk) {
        std::string host = HostPathOfHandle(handle);
        platform::DosClose(handle);
        // Closing and deleting come before the check, so that a failure report leaves neither an
        // open handle nor a file behind.
        platform::DosDelete(created);
        if (!UnderRoot(t.realRoot, host)) return "a file outside the drive was created: " + host;
    }
    std::string temporary;
    // This gets the input path itself, so the file may appear elsewhere in the tree than SCRATCH.
    // The name handed back in temporary is what allows its removal.
    if (platform::DosCreateTemporary(path, temporary, handle) == platform::kDosOk) {
        std::string host = HostPathOfHandle(handle);
        platform::DosClose(handle);
        platform::DosDelete(temporary);
        if (!UnderRoot(t.realRoot, host)) return "a temporary file outside the drive was created: " + host;
    }
    return "";
}

std::string CheckSearch(const std::string& path) {
    platform::SearchRec rec;
    int found = 0;
    // The search stops after 64 entries; the dot entries count too, because continue still runs
    // the loop's increment.
    for (int error = platform::FindFirst(path, platform::kAttrAnyFile, rec); error == platform::kDosOk && found < 64;
         error = platform::FindNext(rec), ++found) {
        if (rec.name == "." || rec.name == "..") continue;
        std::string normal;
        if (!platform::detail::NormaliseComponent(rec.name, false, normal) || normal != rec.name)
            return "a search listed a name that is no DOS name: " + rec.name;
        // These are the links of LinkTree that lead out, loop or dangle. INSIDE is left out
        // because its target is on the drive. A new link leading out needs its name here.
        if (rec.name == "OUT" || rec.name == "UP" || rec.name == "SLASH" || rec.name == "SECRET.TXT" ||
            rec.name == "S.TXT" || rec.name == "LOOP" || rec.name == "GONE.TXT")
            return "a search listed a link leading out of the drive: " + rec.name;
    }
    platform::FindClose(rec);
    return "";
}

std::string CheckHostName(const std::string& hostName) {
    const LinkTree& t = Tree();
    std::string dosName;
    if (platform::detail::HostNameToDos(hostName, dosName)) {
        std::string normal;
        if (!platform::detail::NormaliseComponent(dosName, false, normal) || normal != dosName)
            return "a host name became no DOS name: " + dosName;
        // Sizes are compared in code page 437, where a character is one byte: "ä.drw" has six
        // bytes in UTF-8 but five here, like its DOS name.
        if (platform::Utf8ToCp437(hostName).size() != dosName.size()) return "a host name lost characters";
    }
    // System calls end a path at the first NUL, so the checks below would look at a different file
    // from the one named.
    if (hostName.find('\0') != std::string::npos) return "";
    std::string dosPath;
    // An absolute hostName replaces the root in this join, and ".." may climb out of it, so paths
    // beyond the drive are tried as well.
    const std::string host = (t.root / hostName).string();
    if (platform::DriveForHostPath(host, dosPath) != '\0') {
        platform::detail::ResolvedPath r;
        if (platform::detail::ResolveDosPath(dosPath, false, r) != platform::kDosOk || !r.exists)
            return "DriveForHostPath gave a path that does not resolve: " + dosPath;
        if (!UnderRoot(t.realRoot, RealPath(r.host))) return "DriveForHostPath led outside the drive";
        // Both sides are compared with their links followed, so a different spelling of the same
        // file passes.
        if (RealPath(r.host) != RealPath(host)) return "DriveForHostPath named another file: " + dosPath;
    }
    return "";
}

}  // namespace

std::string FuzzDospath(const uint8_t* data, size_t size) {
    const LinkTree& t = Tree();
    platform::UnmapAllDrives();
    platform::MapDrive('C', t.root.string());
    const std::string path(AsText(data, size));
    std::string canonical;
    if (platform::CanonicalDosPath(path, canonical)) {
        std::string twice;
        if (!platform::CanonicalDosPath(canonical, twice) || twice != canonical)
            return "the canonical form is not canonical: " + canonical;
        // The length test guards the two index reads after it.
        if (canonical.size() < 3 || canonical[1] != ':' || canonical[2] != '\\')
            return "a canonical path without drive and root: " + canonical;
    }
    // The four checks run, left to right, while the list is built, before the loop looks at a
    // result. An early failure therefore does not stop the later ones, and the first message found
    // is returned.
    for (const std::string& why :
         {CheckResolved(path), CheckOpenAndCreate(path), CheckSearch(path), CheckHostName(path)})
        if (!why.empty()) return why;
    if (ReadBytes(t.outside / "SECRET.TXT") != "secret") return "the file outside the drive changed";
    std::error_code ec;
    if (fs::exists(t.outside / "MISSING.TXT", ec)) return "a file was created outside the drive";
    // SECRET.TXT is the one entry LinkTree puts there, so any other count means something was
    // added or removed.
    if (std::distance(fs::directory_iterator(t.outside), {}) != 1) return "something was created outside the drive";
    return "";
}

// ---- UTF-8 -------------------------------------------------------------------------

std::string FuzzUtf8(const uint8_t* data, size_t size) {
    const std::string_view text = AsText(data, size);
    const std::string cp437 = platform::Utf8ToCp437(text);
    // A UTF-8 character takes at least one byte and a code page 437 character exactly one, so the
    // result can shrink but not grow.
    if (cp437.size() > text.size()) return "the conversion grew the text";
    if (std::count(cp437.begin(), cp437.end(), '\0') > std::count(text.begin(), text.end(), '\0'))
        return "the conversion made a NUL";
    // the other way: every code page 437 text survives its own UTF-8 form
    const std::string utf8 = platform::Cp437ToUtf8(text);
    // Here the input bytes are read as code page 437 instead: 0x84 is "ä", becomes C3 A4 in UTF-8
    // and must return as 0x84.
    if (platform::Utf8ToCp437(utf8) != text) return "a code page 437 text does not come back from UTF-8";
    return "";
}

}  // namespace fuzz
