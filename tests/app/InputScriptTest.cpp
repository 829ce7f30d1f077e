/*
 * Checks the input-script parser, the command-line parser, the folder check and the script-file
 * loader through their results and error texts. The parser tests work on strings in memory; the
 * last two tests build a HostFiles folder on disk and drop it at scope end. Failure cases sit in
 * tables, and each row gets a fresh output object and error string, so nothing carries over from
 * one row to the next. The folder test also changes the process environment and puts it back when
 * it ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "app/HostOptions.h"
#include "app/InputScript.h"

using host::InputScript;
using host::ScriptEvent;

// The lines are deliberately out of frame order: "10 back" comes first in the text but lands at
// index 6, behind the events of frames 5 to 9. The two frame 5 lines keep their order, so the
// touch begins before it moves.
TEST(InputScript, ParsesEventsSortedByFrameKeepingFileOrderWithinAFrame) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("# comment\n"
                                       "10 back\n"
                                       "\n"
                                       "5 touch-begin 100 200 3   # finger 3\n"
                                       "5 touch-move 110.5 200 3\n"
                                       "7 tap 1 2\n"
                                       "8 background\n"
                                       "9 foreground\n"
                                       "12 quit\n"
                                       "13 sdk-switch dev0002\n"
                                       "14 sdk-logout\n"
                                       "15 screenshot out/town.png\n",
                                       s, error))
        << error;
    // Ten action lines give eleven events, because the tap on frame 7 becomes a begin and an end.
    // The comment line and the blank line add none. ASSERT stops the test here, since the checks
    // below index up to 10.
    ASSERT_EQ(s.events.size(), 11u);
    EXPECT_EQ(s.events[10].kind, ScriptEvent::Kind::Screenshot);
    EXPECT_EQ(s.events[10].text, "out/town.png");
    EXPECT_EQ(s.events[8].kind, ScriptEvent::Kind::SdkSwitch);
    EXPECT_EQ(s.events[8].text, "dev0002");
    EXPECT_EQ(s.events[9].kind, ScriptEvent::Kind::SdkLogout);
    EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::TouchBegin);
    // The id is the last argument before "# finger 3", so this also shows that a trailing comment
    // is cut off before the arguments are read.
    EXPECT_EQ(s.events[0].touchId, 3);
    EXPECT_FLOAT_EQ(s.events[0].y, 200.f);
    EXPECT_EQ(s.events[1].kind, ScriptEvent::Kind::TouchMove);
    EXPECT_FLOAT_EQ(s.events[1].x, 110.5f);
    EXPECT_EQ(s.events[2].kind, ScriptEvent::Kind::TouchBegin);  // the tap's begin on 7
    EXPECT_EQ(s.events[2].frame, 7);
    EXPECT_EQ(s.events[3].kind, ScriptEvent::Kind::TouchEnd);  // and its end on 8, before "8 background"
    EXPECT_EQ(s.events[3].frame, 8);
    EXPECT_EQ(s.events[4].kind, ScriptEvent::Kind::Background);
    EXPECT_EQ(s.events[6].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(s.events[7].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        // Held as std::string so that a NUL can sit inside the text. The first two rows pass an
        // explicit length (19 and 7), because the constructor taking only a char pointer would
        // stop at the NUL and hide it from the parser.
        std::string text;
        const char* error;
    } cases[] = {
        {std::string("1 back\n2 text \"a\0b\"", 19), "line 2: a NUL byte in the line"},
        {std::string("3 back\0", 7), "line 1: a NUL byte in the line"},
        {"x back", "line 1: 'x' is not a frame number"},
        {"1 back\n-3 back", "line 2: '-3' is not a frame number"},
        {"4", "line 1: a frame number needs an action after it"},
        {"4 jump", "line 1: unknown action 'jump'"},
        {"4 back now", "line 1: back takes no arguments"},
        {"4 touch-begin 1", "line 1: touch-begin takes X Y [ID]"},
        {"4 touch-end 1 nan", "line 1: bad touch position"},
        {"4 touch-end 1 2 -1", "line 1: bad touch id"},
        {"4 tap 1", "line 1: tap takes X Y [ID]"},
        {"4 sdk-switch", "line 1: sdk-switch takes a USER without '='"},
        {"4 sdk-switch a=b", "line 1: sdk-switch takes a USER without '='"},
        {"4 sdk-switch a b", "line 1: sdk-switch takes a USER without '='"},
        {"4 sdk-logout now", "line 1: sdk-logout takes no arguments"},
        {"4 screenshot", "line 1: screenshot takes a FILE"},
        {"4 screenshot a.png b.png", "line 1: screenshot takes a FILE"},
        {"99999999999999999999 back", "line 1: '99999999999999999999' is not a frame number"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(host::parseInputScript(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(HostOptions, DefaultsAndEveryFlag) {
    std::string error;
    const char* none[] = {"vornhall"};
    // The count of 1 covers the program name alone, so each value below is a default.
    auto d = host::parseHostOptions(1, none, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frameWidth, 1136);
    EXPECT_EQ(d->frameHeight, 640);
    EXPECT_EQ(d->frames, 0);
    EXPECT_FALSE(d->realtime);

    const char* all[] = {"vornhall", "--size", "2048x1536", "--frames", "120", "--realtime",
                         "--script", "s.txt", "--data", "/tmp/d", "--resources", "res"};
    // The 12 must equal the number of entries in the array above; change it together with the
    // flags.
    auto o = host::parseHostOptions(12, all, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 2048);
    EXPECT_EQ(o->frameHeight, 1536);
    EXPECT_EQ(o->frames, 120);
    EXPECT_TRUE(o->realtime);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->resourcesDir, "res");
}

TEST(HostOptions, BadCommandLinesAreRefused) {
    // The rows cover a size without its second number, a zero width, non-numeric sizes, a negative
    // count, a missing value, an unknown flag and trailing characters after a number.
    const std::vector<std::vector<const char*>> cases = {
        {"vornhall", "--size", "1136"},   {"vornhall", "--size", "0x640"}, {"vornhall", "--size", "axb"},
        {"vornhall", "--frames", "-1"},   {"vornhall", "--frames"},        {"vornhall", "--colour"},
        {"vornhall", "--frames", "12x"},
    };
    for (const auto& argv : cases) {
        std::string error;
        // The vector has no null entry after its last argument, so the parser has to go by the
        // count: for "--frames" without a value, reading one further would leave the array.
        EXPECT_FALSE(host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), error)) << argv.back();
        EXPECT_FALSE(error.empty());
    }
}

namespace {

// A private folder with a file, a sub-folder and a script in it.
struct HostFiles {
    HostFiles() {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters
        // in place.
        char name[] = "/tmp/vornhall-host-XXXXXX";
        root = ::mkdtemp(name);
        std::filesystem::create_directories(root + "/folder");
        std::ofstream(root + "/file") << "x";
        std::ofstream(root + "/script.txt") << "3 back\n5 quit\n";
    }
    ~HostFiles() {
        // The error_code overload reports failures without throwing, which matters in a
        // destructor: an exception leaving it would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

}  // namespace

TEST(HostOptions, TheResourcesAndDataFoldersAreCheckedBeforeTheStart) {
    // Declared before the environment guard, so it is destroyed after it: the variable is restored
    // first, then the folder it pointed into is removed.
    HostFiles f;
    // Without --data the default folder below XDG_DATA_HOME is the one checked (and made).
    struct Environment {
        // The value is copied into a string because a later setenv can invalidate the pointer
        // getenv returned. The flag keeps "unset" apart from "set to empty", so the destructor
        // restores the right one.
        explicit Environment(const char* name) : name(name), had(std::getenv(name) != nullptr) {
            if (had) saved = std::getenv(name);
        }
        ~Environment() {
            if (had) {
                ::setenv(name, saved.c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        const char* name;
        bool had;
        std::string saved;
    } xdgHome("XDG_DATA_HOME");
    struct Case {
        std::string resources, data, xdg;
        const char* why;  // empty: accepted
    };
    // The first row aims XDG_DATA_HOME at a plain file and still passes, since a given data folder
    // means the default is not used. The last row fails because nothing can be created below a
    // file.
    const Case cases[] = {
        {f.root + "/folder", f.root + "/folder", f.root + "/file", ""},
        {"", "", f.root + "/xdg", ""},
        {f.root + "/missing", "", f.root + "/xdg", "--resources"},
        {f.root + "/file", "", f.root + "/xdg", "not a folder"},
        {"", f.root + "/missing", f.root + "/xdg", "--data"},
        {"", f.root + "/file", f.root + "/xdg", "not a folder"},
        {"", "", f.root + "/file", "XDG_DATA_HOME"},
        {"", "", f.root + "/file/below", "XDG_DATA_HOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources + " | " + c.data + " | " + c.xdg);
        ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        host::HostOptions o;
        o.resourcesDir = c.resources;
        o.dataDir = c.data;
        std::string error;
        EXPECT_EQ(host::checkHostFolders(o, error), *c.why == '\0');
        // An accepted row has an empty text, and find of an empty string returns 0, so this line
        // only bites for the refused rows.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // The default folder was made where XDG_DATA_HOME says.
    EXPECT_TRUE(std::filesystem::is_directory(f.root + "/xdg/vornhall"));
    // The write test leaves nothing behind.
    for (const std::string& folder : {f.root + "/folder", f.root + "/xdg/vornhall"}) {
        // The distance from the first entry to the end iterator is the number of entries, so 0
        // means an empty folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 0)
            << folder;
    }
}

TEST(InputScript, AScriptFileMustBeARegularFile) {
    HostFiles f;
    struct Case {
        std::string path;
        const char* why;  // empty: loads
    };
    // /dev/zero never reaches an end, so it has to be turned down by its file type and not by
    // reading it. The last row is a regular file whose contents do not parse.
    const Case cases[] = {
        {f.root + "/script.txt", ""},
        {f.root + "/folder", "is a folder"},
        {"/dev/zero", "is not a regular file"},
        {f.root + "/missing", "No such file"},
        {f.root + "/file", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        InputScript s;
        std::string error;
        EXPECT_EQ(host::loadInputScriptFile(c.path, s, error), *c.why == '\0');
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    InputScript s;
    std::string error;
    ASSERT_TRUE(host::loadInputScriptFile(f.root + "/script.txt", s, error));
    EXPECT_EQ(s.events.size(), 2u);
}
