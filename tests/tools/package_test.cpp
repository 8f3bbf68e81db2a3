// make deb's package: built from the installed tree as make deb builds it, its control data and files, and lintian's verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::RunResult;
using testsupport::TempDir;

// Each test makes its own Package, whose constructor installs the build below a staging root with
// the prefix /usr, hands that root to the packaging script and works out the path the .deb should
// have. One test reads the package back with dpkg-deb, the other runs lintian on it. Both are
// skipped in sanitizer builds and where a needed Debian tool is absent.
const std::string kMakeDeb = std::string(MERODA_TEST_DATA) + "/../assets/debian/make_deb.sh";

// The package of the build, made in a fresh directory (never installed).
struct Package {
    TempDir tmp;
    RunResult made;
    std::string deb;
    // A constructor cannot use ASSERT, which returns from its function. A failed install is
    // therefore only recorded, and the tests assert on made.exitCode themselves.
    Package() {
        testsupport::ProgramRun how;
        how.env = {"DESTDIR=" + tmp.File("root")};
        RunResult installed = RunProgram("/usr/bin/cmake", {"--install", MERODA_BUILD_DIR, "--prefix", "/usr"}, how);
        EXPECT_EQ(installed.exitCode, 0) << installed.out;
        made = RunProgram(kMakeDeb, {tmp.File("root"), MERODA_VERSION, tmp.File("out")});
        RunResult arch = RunProgram("/usr/bin/dpkg", {"--print-architecture"});
        // dpkg ends its answer with a line break, which must not get into the file name: "amd64\n"
        // is cut to "amd64", giving meroda_VERSION_amd64.deb.
        deb = tmp.File("out") + "/meroda_" + MERODA_VERSION + "_" + arch.out.substr(0, arch.out.find('\n')) + ".deb";
    }
};

// Stops at the first absent program and names it in which; when all are there, which is left as it
// was.
bool Missing(const std::vector<std::string>& programs, std::string& which) {
    for (const std::string& p : programs)
        if (!fs::exists(p)) return which = p, true;
    return false;
}

TEST(DebianPackage, HoldsTheInstalledTreeWithItsDependsCopyrightAndChangelog) {
#ifdef MERODA_SANITIZED
    GTEST_SKIP() << "the package is built from the release build";
#endif
    std::string missing;
    // Asked before Package is made, because its constructor already runs the packaging script.
    if (Missing({"/usr/bin/dpkg-deb", "/usr/bin/dpkg-shlibdeps"}, missing))
        GTEST_SKIP() << missing << " is not installed";
    Package p;
    ASSERT_EQ(p.made.exitCode, 0) << p.made.out;
    // The script has to print the package's path and nothing else.
    EXPECT_EQ(p.made.out, p.deb + "\n");
    ASSERT_TRUE(fs::is_regular_file(p.deb)) << p.deb;
    // Asked for several fields, dpkg-deb prints "Name: value" lines, which the checks below rely
    // on; for a single field it prints the bare value.
    RunResult info = RunProgram("/usr/bin/dpkg-deb", {"--field", p.deb, "Package", "Version", "Depends"});
    ASSERT_EQ(info.exitCode, 0) << info.out;
    EXPECT_NE(info.out.find("Package: meroda\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(std::string("Version: ") + MERODA_VERSION + "\n"), std::string::npos) << info.out;
    // Matched as parts of the text, so version bounds and suffixed names such as libpng16-16t64
    // pass too.
    for (const char* library : {"libc6", "libcairo2", "libsdl2-2.0-0", "libpng16-16", "libstdc++6"})
        EXPECT_NE(info.out.find(library), std::string::npos) << library << " in " << info.out;
    RunResult contents = RunProgram("/usr/bin/dpkg-deb", {"--contents", p.deb});
    ASSERT_EQ(contents.exitCode, 0);
    // The closing line break keeps "./usr/bin/meroda" from being satisfied by
    // "./usr/bin/meroda-thumbnailer".
    for (const char* file :
         {"./usr/bin/meroda\n", "./usr/bin/meroda-thumbnailer\n", "./usr/share/doc/meroda/copyright\n",
          "./usr/share/doc/meroda/changelog.gz\n", "./usr/share/thumbnailers/meroda.thumbnailer\n",
          "./usr/share/applications/meroda.desktop\n", "./usr/share/mime/packages/meroda.xml\n",
          "./usr/share/man/man1/meroda.1.gz\n", "./usr/share/meroda/home/SAMPLE.DRW\n"})
        EXPECT_NE(contents.out.find(file), std::string::npos) << file;
    EXPECT_NE(contents.out.find("root/root"), std::string::npos) << "files belong to root";
}

TEST(DebianPackage, LintianFindsNoErrors) {
#ifdef MERODA_SANITIZED
    GTEST_SKIP() << "the package is built from the release build";
#endif
    std::string missing;
    if (Missing({"/usr/bin/lintian", "/usr/bin/dpkg-deb", "/usr/bin/dpkg-shlibdeps"}, missing))
        GTEST_SKIP() << missing << " is not installed";
    Package p;
    ASSERT_EQ(p.made.exitCode, 0) << p.made.out;
    // Warnings do not change the exit code; only error tags do.
    RunResult lintian = RunProgram("/usr/bin/lintian", {"--allow-root", "--fail-on", "error", p.deb});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out;
    EXPECT_EQ(lintian.out.find("\nE: "), std::string::npos) << lintian.out;
    // The search above needs a line break before the tag, so an error on the very first line is
    // caught here.
    EXPECT_NE(lintian.out.rfind("E: ", 0), 0u) << lintian.out;
}

}  // namespace
