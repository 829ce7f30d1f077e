#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/notifications/NotificationCenter.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"
#include "support/EngineTest.h"

namespace {

using java::JavaValue;
namespace pm = libplatformmisc;

// Class names in JNI's form with slashes. Scripting, removing and comparing calls go by this exact
// text together with the method and its signature.
const char* const kCls = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";
const char* const kEditBoxCls = "vornhall/engine/lib/EngineEditBoxDialog";

// A copy of what one notification carried, taken while its handler runs, so that checks made later
// do not depend on how long the object lives.
struct Posted {
    std::string name;
    std::string kind;     // of a CommonNotificationBody
    std::string payload;  // of either body
    // Tells the plain notification that carries a text from the library's own kind, whose payload
    // lands in the same field.
    bool jniBody = false;
    bool noObject = false;
};

// The library's fixture: a reset engine and Java side, a folder of packaged
// files, the log and what was posted under the names a test listens to.
class PlatformMiscLibTest : public testkit::EngineTest {
protected:
    // The order matters: the registry is made before a test touches the settings, and the folder
    // exists before it becomes the resource root. The log lines are static and outlive a test, so
    // they are emptied before the sink starts to fill them.
    void SetUp() override {
        EngineTest::SetUp();
        // Made now: the Java side reads its desktop settings when it is made,
        // which would undo settings a case writes before its first call.
        registry();
        packaged = writableFolder() + "packaged/";
        std::filesystem::create_directories(packaged);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(packaged);
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
        // The library's own notifications share this one name and differ by kind; tests add
        // further names themselves.
        listen(pm::kCommonNotificationName);
    }
    void TearDown() override {
        // The handlers capture this fixture, so they have to be gone before it is. The sink is
        // taken out next, so that what the engine logs while going down is not collected.
        engine::NotificationCenter::getInstance().removeAllHandlers(this);
        engine::setLogSink(nullptr);
        EngineTest::TearDown();
    }

    void listen(const std::string& name) {
        // The fixture is registered as the owner, which lets TearDown() remove all its handlers
        // with one call.
        engine::NotificationCenter::getInstance().addHandler(this, name, [this, name](engine::Ref* object) {
            Posted p;
            p.name = name;
            p.noObject = object == nullptr;
            if (auto* common = dynamic_cast<pm::CommonNotificationBody*>(object)) {
                p.kind = common->mKind;
                p.payload = common->mPayload;
                // A common body leaves its text empty and puts its content in the payload. Its
                // time has to be a real clock reading in seconds: a zero left unfilled would not
                // pass 1.6e9.
                EXPECT_TRUE(common->mText.empty());
                EXPECT_GT(common->mTime, 1.6e9);
            }
            if (auto* jni = dynamic_cast<pm::JNINotificationBody*>(object)) {
                p.jniBody = true;
                p.payload = jni->mText;
            }
            // Added whatever the object was, null included, so the list's size is the true number
            // of notifications.
            posted.push_back(p);
        });
    }

    // Looks for the part within single lines, in everything logged since the last clear; a test
    // that checks several cases has to clear in between.
    bool logged(const std::string& part) const {
        for (const auto& line : logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Creates folders named inside the path, as "a/b" needs, and replaces a file already there.
    // The stream is a temporary that closes at the end of its statement, so the content can be
    // read back at once.
    void writePackaged(const std::string& name, const std::string& content) {
        const std::filesystem::path path = packaged + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // A file that cannot be opened reads as an empty text, so comparing with a non-empty one also
    // proves that the file exists.
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static java::JavaRegistry& registry() { return java::JavaRegistry::getInstance(); }

    // Waits (in frames, within a generous cap) for the replies the Java side posts later.
    bool waitForPosts(size_t count) {
        // Stops as soon as enough has arrived, or after 900 frames. More than the count passes
        // too, which is why tests compare the exact size afterwards.
        return pump.runUntil([&] { return posted.size() >= count; }, 30 * 30);
    }

    // Ends with a slash, so names are simply appended.
    std::string packaged;
    // Static: the engine's log sink is a plain function.
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    std::vector<Posted> posted;
};

// --- Java calls, present and removed ---

struct JavaRow {
    // Printed by SCOPED_TRACE, as it is what tells rows with the same Java method apart.
    const char* what;
    const char* className;
    const char* method;
    const char* signature;
    JavaValue answer;                     // scripted for the present case
    std::function<std::string()> run;     // the operation, its result as text
    std::string present;                  // the result with the method there
    std::vector<JavaValue> args;          // what Java received
    std::string missing;                  // the result without it
};

std::string text(bool v) { return v ? "true" : "false"; }
// Brings results of different types to one comparable form. Smaller integers have to be cast to
// int64_t by the caller: a plain int converts equally well to bool, int64_t and float, and the
// call would be ambiguous.
std::string text(int64_t v) { return std::to_string(v); }
std::string text(float v) { return std::to_string(v); }

// Each row runs twice, first with its Java method answering and then with the method removed. The
// second run shows the value a caller gets on a device side that lacks the method, and that
// nothing is called in its place.
TEST_F(PlatformMiscLibTest, EveryJavaCallReachesItsMethodAndGivesItsEmptyValueWithoutIt) {
    // Two rows share this answer: the device identifier returns it whole, the system version only
    // the "14" found under VERSION.RELEASE.
    const std::string device = R"({"MODEL": "Pixel 9", "BRAND": "google", "VERSION.RELEASE": "14"})";
    const char* S = "()Ljava/lang/String;";
    // A row gives "-" where the operation returns nothing, so only the recorded call counts. Some
    // results differ from Java's answer: a battery level of 57 becomes 0.57, and the alert returns
    // 0 although Java answers 9. The storage sizes exceed 32 bits, so a narrowed value would show.
    // In the endian numbers each byte differs, as in 0x11223344, so a swapped order could not pass
    // for the right one.
    const std::vector<JavaRow> rows = {
        {"openUrl", kCls, "openUrlC2J", "(Ljava/lang/String;)V", JavaValue(),
         [] { return text(pm::openUrl("https://a.example/x")); }, "true", {JavaValue("https://a.example/x")}, "false"},
        {"language", kCls, "getLanguageC2J", S, JavaValue("zh"), [] { return pm::getCurrentLanguage(); }, "zh", {}, ""},
        {"locale", kCls, "getLocaleC2J", S, JavaValue("zh_CN"), [] { return pm::getCurrentLocaleIdentifier(); }, "zh_CN",
         {}, ""},
        {"country", kCls, "getCountryC2J", S, JavaValue("CN"), [] { return pm::getCurrentLocale(); }, "CN", {}, ""},
        {"device", kCls, "getDeviceInfoC2J", S, JavaValue(device), [] { return pm::getDeviceIdentifier(); }, device, {},
         ""},
        {"system version", kCls, "getDeviceInfoC2J", S, JavaValue(device), [] { return pm::getSystemVersion(); }, "14",
         {}, ""},
        {"package", kCls, "getPackageInfoC2J", S, JavaValue("pkg"), [] { return pm::getPackageInfo(); }, "pkg", {}, ""},
        {"app id", kCls, "getPackageInfoC2J", S, JavaValue("pkg"), [] { return pm::getAppID(); }, "pkg", {}, ""},
        {"app version", kCls, "getPackageInfoC2J", S, JavaValue("pkg"), [] { return pm::getAppVersion(); }, "pkg", {},
         ""},
        {"push id", kCls, "getRemoteNotificationRegistrationIDC2J", S, JavaValue("push-7"),
         [] { return pm::getRemoteNotificationRegistrationID(); }, "push-7", {}, ""},
        {"free storage", kCls, "getFreeStorageSizeC2J", "()J", JavaValue(5000000000LL),
         [] { return text(pm::getFreeStorageSize()); }, "5000000000", {}, "0"},
        {"total storage", kCls, "getTotalStorageSizeC2J", "()J", JavaValue(9000000000LL),
         [] { return text(pm::getTotalStorageSize()); }, "9000000000", {}, "0"},
        {"battery", kCls, "getBatteryLevelC2J", "()I", JavaValue(57), [] { return text(pm::getBatteryLevel()); },
         text(0.57f), {}, text(0.0f)},
        {"alert", kCls, "alertDialogC2J", "(Ljava/lang/String;)I", JavaValue(9),
         [] { return text(int64_t(pm::alertDialog(R"({"title":"t"})"))); }, "0", {JavaValue(R"({"title":"t"})")}, "0"},
        {"set clipboard", kCls, "setClipboardStringC2J", "(Ljava/lang/String;)V", JavaValue(),
         [] { pm::setClipboardString("copied"); return std::string("-"); }, "-", {JavaValue("copied")}, "-"},
        {"get clipboard", kCls, "getClipboardStringC2J", "()V", JavaValue(),
         [] { pm::getClipboardStringAsync(); return std::string("-"); }, "-", {}, "-"},
        {"installed", kCls, "isAppInstalled", "(Ljava/lang/String;)Z", JavaValue(true),
         [] { return text(pm::isAppInstalled("skarrow://open")); }, "true", {JavaValue("skarrow://open")}, "false"},
        {"restart", kCls, "restartAppC2J", "(I)V", JavaValue(), [] { pm::restartApp(3); return std::string("-"); }, "-",
         {JavaValue(3)}, "-"},
        {"exit", kCls, "exitAppC2J", "(I)V", JavaValue(), [] { pm::exitApp(4); return std::string("-"); }, "-",
         {JavaValue(4)}, "-"},
        {"gc", kCls, "gcC2J", "()V", JavaValue(), [] { pm::gc(); return std::string("-"); }, "-", {}, "-"},
        {"close edit box", kEditBoxCls, "closeEditBox", "()V", JavaValue(),
         [] { pm::closeEditBox(); return std::string("-"); }, "-", {}, "-"},
        {"endian call", kCls, "endianTestOnCall", "()V", JavaValue(),
         [] { pm::endianTestOnCall(); return std::string("-"); }, "-", {}, "-"},
        {"endian long", kCls, "endianTestGetLong", "()J", JavaValue(0x1122334455667788LL),
         [] { return text(pm::endianTestGetLong()); }, text(int64_t(0x1122334455667788LL)), {}, "0"},
        {"endian int", kCls, "endianTestGetInt", "()I", JavaValue(0x11223344),
         [] { return text(int64_t(pm::endianTestGetInt())); }, text(int64_t(0x11223344)), {}, "0"},
        {"endian short", kCls, "endianTestGetShort", "()S", JavaValue(short(0x1122)),
         [] { return text(int64_t(pm::endianTestGetShort())); }, text(int64_t(0x1122)), {}, "0"},
        {"endian string", kCls, "endianTestGetString", S, JavaValue("0123456789abcdefghijklmn"),
         [] { return pm::endianTestGetString(); }, "0123456789abcdefghijklmn", {}, ""},
        {"endian put long", kCls, "endianTestPutLong", "(J)V", JavaValue(),
         [] { pm::endianTestPutLong(); return std::string("-"); }, "-", {JavaValue(0x1122334455667788LL)}, "-"},
        {"endian put int", kCls, "endianTestPutInt", "(I)V", JavaValue(),
         [] { pm::endianTestPutInt(); return std::string("-"); }, "-", {JavaValue(0x11223344)}, "-"},
        {"endian put short", kCls, "endianTestPutShort", "(S)V", JavaValue(),
         [] { pm::endianTestPutShort(); return std::string("-"); }, "-", {JavaValue(short(0x1122))}, "-"},
        {"endian put string", kCls, "endianTestPutString", "(Ljava/lang/String;)V", JavaValue(),
         [] { pm::endianTestPutString(); return std::string("-"); }, "-", {JavaValue("0123456789abcdefghijklmn")}, "-"},
    };
    for (const JavaRow& row : rows) {
        SCOPED_TRACE(row.what);
        registry().scriptAnswer(row.className, row.method, row.signature, row.answer);
        // Leaves only the calls of this row's operation to be counted.
        registry().clearCalls();
        EXPECT_EQ(row.run(), row.present);
        // Has to stop the test on failure, as the first call is taken from the list right below.
        ASSERT_EQ(registry().calls().size(), 1u);
        const java::JavaCall& call = registry().calls()[0];
        EXPECT_EQ(call.className, row.className);
        EXPECT_EQ(call.methodName, row.method);
        EXPECT_EQ(call.signature, row.signature);
        // Arguments are compared as typed values, so the short 0x1122 is checked as a short and
        // not just by its number.
        EXPECT_EQ(call.args, row.args);

        // Asserted because a removal that matched nothing would leave the method there, and the
        // checks below would run against the wrong case.
        ASSERT_TRUE(registry().removeMethod(row.className, row.method, row.signature));
        registry().clearCalls();
        EXPECT_EQ(row.run(), row.missing);
        EXPECT_TRUE(registry().calls().empty());
        // Brings the removed method back; later rows use the same one, as the three package rows
        // do.
        registry().reset();
    }
}

TEST_F(PlatformMiscLibTest, AMissingAlertOrClipboardMethodIsLoggedAndTheGameGoesOn) {
    registry().removeMethod(kCls, "alertDialogC2J", "(Ljava/lang/String;)I");
    registry().removeMethod(kCls, "setClipboardStringC2J", "(Ljava/lang/String;)V");
    EXPECT_EQ(pm::alertDialog("{}"), 0);
    pm::setClipboardString("x");
    EXPECT_EQ(pm::getClipboardString(), "");
    int failures = 0;
    for (const auto& line : logLines()) failures += line.find("E/libplatformmisc: assertion failed") != std::string::npos;
    // Three operations ran and three assertion failures are expected, though only two methods were
    // removed. They are logged and the calls return, which is what lets the test get here.
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(logged(pm::kFailedToGetJniMethodInfoMessage));
    // The failed assertion names its source file in the log.
    EXPECT_TRUE(logged("JavaCalls.cpp"));
}

TEST_F(PlatformMiscLibTest, TheBatteryLevelOfANegativeJavaValueIsNothing) {
    // Java reports percent and the library a fraction of one. A negative percent gives 0 and not
    // -0.01, while 100 gives exactly 1.
    registry().scriptAnswer(kCls, "getBatteryLevelC2J", "()I", JavaValue(-1));
    EXPECT_EQ(pm::getBatteryLevel(), 0.0f);
    registry().scriptAnswer(kCls, "getBatteryLevelC2J", "()I", JavaValue(100));
    EXPECT_EQ(pm::getBatteryLevel(), 1.0f);
}

TEST_F(PlatformMiscLibTest, OpenUrlTakesMailAddressesAndRefusesOtherSchemes) {
    // The method is scripted as present, so a count of zero calls below can only come from the
    // library's refusal.
    registry().scriptAnswer(kCls, "openUrlC2J", "(Ljava/lang/String;)V", JavaValue());
    // The scheme is matched without regard to case. After "mailto:" there must be an address, and
    // one with a space in it is refused; so are other schemes such as "tel:".
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"mailto:support@vornhall.example?subject=Help", true},
                 {"MAILTO:a@b.example", true},
                 {"mailto:", false},
                 {"mailto:a b@c", false},
                 {"javascript:alert(1)", false},
                 {"tel:123", false}};
    for (const auto& c : cases) {
        registry().clearCalls();
        logLines().clear();
        EXPECT_EQ(pm::openUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(registry().calls().size(), c.opened ? 1u : 0u) << c.url;
        // Holds both ways: a refusal has to leave its line in the log, and an opened address must
        // not.
        EXPECT_EQ(logged("openUrl: refused"), !c.opened) << c.url;
    }
}

// --- The desktop's Java side ---

TEST_F(PlatformMiscLibTest, TheDesktopDeviceTextHasItsMembersInTheSearchedForm) {
    // No answers are scripted here, so these values come from the desktop's own Java side and its
    // settings.
    const std::string device = pm::getDeviceIdentifier();
    const java::DesktopSettings& s = java::desktopSettings();
    // The single space after the colon is part of what is checked: the members have to appear in
    // precisely this spelling.
    EXPECT_NE(device.find("\"MODEL\": \"" + s.model + "\""), std::string::npos) << device;
    EXPECT_NE(device.find("\"BRAND\": \"" + s.brand + "\""), std::string::npos) << device;
    EXPECT_NE(device.find("\"VERSION.RELEASE\": \"" + s.release + "\""), std::string::npos) << device;
    EXPECT_EQ(pm::getSystemVersion(), s.release);
    EXPECT_FALSE(pm::getCurrentLanguage().empty());
    EXPECT_GT(pm::getTotalStorageSize(), 0);
    EXPECT_GE(pm::getTotalStorageSize(), pm::getFreeStorageSize());
    EXPECT_EQ(pm::getBatteryLevel(), 1.0f);
    EXPECT_EQ(pm::endianTestGetLong(), 0x1122334455667788LL);
    EXPECT_EQ(pm::endianTestGetShort(), 0x1122);
}

TEST_F(PlatformMiscLibTest, TheDesktopClipboardRepliesOnALaterFrame) {
    // The text makes a full round trip, into the desktop clipboard and back out as the payload of
    // a notification.
    pm::setClipboardString("invite code 7");
    pm::getClipboardStringAsync();
    EXPECT_TRUE(posted.empty()) << "Java answers later, not inside the call";
    ASSERT_TRUE(waitForPosts(1));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind, pm::kNSNGetClipboardAsyncReceive);
    EXPECT_EQ(posted[0].payload, "invite code 7");
}

TEST_F(PlatformMiscLibTest, TheDesktopAlertIsAnsweredWithTheButtonOfTheSettings) {
    // Android numbers its dialog buttons -1 for positive, -2 for negative and -3 for neutral. The
    // game gets 0 for the positive one, 1 for the neutral one and -1 for the negative one.
    const struct {
        int button;
        int index;
    } cases[] = {{-1, 0}, {-3, 1}, {-2, -1}};
    for (const auto& c : cases) {
        posted.clear();
        // Written before the alert is shown, so the setting is in place when the desktop picks its
        // answer.
        java::desktopSettings().alertButton = c.button;
        pm::alertDialog(R"({"title":"T","message":"M","otherButtonTitle0":"OK"})");
        ASSERT_TRUE(waitForPosts(1)) << c.button;
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].kind, pm::kNSNAlertDialogDidDismissWithButtonIndex);
        // The closing brace is searched for along with the number, so that an index of 1 could not
        // be satisfied by 10.
        EXPECT_NE(posted[0].payload.find("\"buttonIndex\": " + std::to_string(c.index) + " }"), std::string::npos)
            << posted[0].payload;
    }
    // A player who never presses.
    posted.clear();
    java::desktopSettings().alertAnswers = false;
    pm::alertDialog("{}");
    // Some frames have to pass before silence means anything, since an answer would not come
    // inside the call either.
    pump.step(5);
    EXPECT_TRUE(posted.empty());
}

TEST_F(PlatformMiscLibTest, TheDesktopInstalledAppsComeFromTheSettings) {
    // Until the settings name an app, it counts as not installed.
    EXPECT_FALSE(pm::isAppInstalled("skarrow://open"));
    java::desktopSettings().installedApps = {"skarrow"};
    EXPECT_TRUE(pm::isAppInstalled("skarrow://open"));
    // Only the scheme in front of the colon is compared with the list, so the slashes are not
    // needed.
    EXPECT_TRUE(pm::isAppInstalled("skarrow:x"));
    EXPECT_FALSE(pm::isAppInstalled("ostelle://open"));
}

// A partner's package name (the promotion window's "packageName") is asked
// about as it stands; a text that is neither a package name nor an openable
// address never reaches the Java side.
TEST_F(PlatformMiscLibTest, PackageNamesAreAskedAboutAndOtherTextsAreNot) {
    // Package names and schemes stand in the same list.
    java::desktopSettings().installedApps = {"example.ostelle.game", "skarrow", "a.b"};
    // As the cases show, a package name needs at least two parts joined by single dots, and no
    // part may be empty or begin with a digit. Underscores are allowed, trailing spaces and
    // non-ASCII letters are not. "example.ostelle" is well formed and is asked about, but the
    // start of an installed name is not a match.
    const struct {
        const char* asked;
        bool installed;
        bool asks;
    } cases[] = {
        {"example.ostelle.game", true, true},  {"a.b", true, true},
        {"example.ostelle", false, true},      {"com.other_app.x1", false, true},
        {"skarrow://open", true, true},        {"example", false, false},
        {"example..game", false, false},       {".example.game", false, false},
        {"example.game.", false, false},       {"example.1game", false, false},
        {"example.ostelle.game ", false, false}, {"example.ost\xC3\xA9lle", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        registry().clearCalls();
        EXPECT_EQ(pm::isAppInstalled(c.asked), c.installed);
        // The number of calls separates Java's "no" from a text that was turned down before
        // asking; both return false.
        EXPECT_EQ(registry().calls().size(), c.asks ? 1u : 0u);
    }
}

TEST_F(PlatformMiscLibTest, TheDesktopOnlyRecordsOpeningRestartingLeavingAndCollecting) {
    // On the desktop these four requests are written to the log and recorded, nothing more: the
    // test itself goes on after restartApp() and exitApp().
    ASSERT_TRUE(pm::openUrl("https://www.vornhall.example/rule?authid=secret"));
    pm::restartApp(1);
    pm::exitApp(2);
    pm::gc();
    EXPECT_TRUE(logged("java: PlatformMiscInvoke.openUrlC2J https://www.vornhall.example"));
    EXPECT_FALSE(logged("secret")) << "the query of an address stays out of the log";
    EXPECT_TRUE(logged("java: PlatformMiscInvoke.restartAppC2J 1"));
    EXPECT_TRUE(logged("java: PlatformMiscInvoke.exitAppC2J 2"));
    EXPECT_TRUE(logged("java: PlatformMiscInvoke.gcC2J"));
    // The recorded names show that each request reached Java once and in the order it was made.
    std::vector<std::string> methods;
    for (const auto& call : registry().calls()) methods.push_back(call.methodName);
    EXPECT_EQ(methods, (std::vector<std::string>{"openUrlC2J", "restartAppC2J", "exitAppC2J", "gcC2J"}));
}

// --- Java's replies ---

TEST(AlertReply, TheAndroidButtonBecomesTheButtonIndexAndBadRepliesReadZero) {
    // Only JSON numbers count: a quoted "-1" is treated like a missing button, which gives index
    // -1. -1.0 equals -1 and gives 0, but -1.5 matches no button. A handle loses its fraction, so
    // 3.9 becomes 3; -1 wraps to the largest unsigned 64-bit number, and 1e300, which does not
    // fit, becomes 0. Replies that are no JSON object give handle 0 and index -1, the same index
    // as the negative button.
    const struct {
        const char* reply;
        const char* payload;
    } cases[] = {
        {R"({"button": -1, "handle": 7})", R"({ "handle": 7 , "buttonIndex": 0 })"},
        {R"({"button": -3, "handle": 7})", R"({ "handle": 7 , "buttonIndex": 1 })"},
        {R"({"button": -2, "handle": 7})", R"({ "handle": 7 , "buttonIndex": -1 })"},
        {R"({"handle": 12})", R"({ "handle": 12 , "buttonIndex": -1 })"},
        {R"({"button": "-1", "handle": "7"})", R"({ "handle": 0 , "buttonIndex": -1 })"},
        {R"({"button": -1.0, "handle": 3.9})", R"({ "handle": 3 , "buttonIndex": 0 })"},
        {R"({"button": -1.5, "handle": 1e300})", R"({ "handle": 0 , "buttonIndex": -1 })"},
        {R"({"button": true, "handle": -1})", R"({ "handle": 18446744073709551615 , "buttonIndex": -1 })"},
        {"[-1, 7]", R"({ "handle": 0 , "buttonIndex": -1 })"},
        {"not json", R"({ "handle": 0 , "buttonIndex": -1 })"},
        {"", R"({ "handle": 0 , "buttonIndex": -1 })"},
    };
    for (const auto& c : cases) EXPECT_EQ(pm::alertReplyPayload(c.reply), c.payload) << c.reply;
}

TEST_F(PlatformMiscLibTest, TheEntryPointsPostTheLibrarysRepliesAndEveryOtherMessageUnderItsName) {
    // These names are listened to so that a plain notification would be noticed, also where none
    // is expected.
    listen(pm::kOpenUrlExceptionMessage);
    listen(pm::kAlertClickMessage);
    listen(pm::kClipboardMessage);
    listen("launchedFromJava");
    listen("batteryChanged");
    // Java reaches the entry points through its bound natives.
    pm::bindJavaNatives();
    ASSERT_TRUE(registry().callNative(kCls, "sendMessageStringJ2C",
                                      {JavaValue(pm::kOpenUrlExceptionMessage), JavaValue("{\"url\":\"x\"}")}));
    // The library's own notification comes first and the plain one follows under the message's
    // name. Alert and clipboard replies differ: they give only the library's.
    ASSERT_EQ(posted.size(), 2u) << "both the library's notification and the plain one";
    EXPECT_EQ(posted[0].kind, pm::KNSNExceptionOpenUrlExceptionAndroid);
    EXPECT_EQ(posted[0].payload, "{\"url\":\"x\"}");
    EXPECT_EQ(posted[1].name, pm::kOpenUrlExceptionMessage);
    EXPECT_TRUE(posted[1].jniBody);

    posted.clear();
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(pm::kAlertClickMessage,
                                                                                      R"({"button":-3,"handle":5})");
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(pm::kClipboardMessage, "clip");
    ASSERT_EQ(posted.size(), 2u) << "consumed: no plain notification";
    EXPECT_EQ(posted[0].name, pm::kCommonNotificationName);
    // The reply goes through the same conversion as in the table above, so button -3 arrives as
    // index 1.
    EXPECT_EQ(posted[0].payload, R"({ "handle": 5 , "buttonIndex": 1 })");
    EXPECT_EQ(posted[1].kind, pm::kNSNGetClipboardAsyncReceive);
    EXPECT_EQ(posted[1].payload, "clip");

    posted.clear();
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageJ2C("launchedFromJava");
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageDoubleJ2C("batteryChanged", 0.5f);
    // A message without a name posts nothing; the size of 2 below counts only the two calls before
    // it.
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(nullptr, nullptr);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, "launchedFromJava");
    EXPECT_TRUE(posted[0].noObject);
    EXPECT_EQ(posted[1].name, "batteryChanged");
    EXPECT_TRUE(posted[1].jniBody);
    // A number travels as text with six decimals, so 0.5 arrives as "0.500000".
    EXPECT_EQ(posted[1].payload, "0.500000");
}

// --- Text helpers ---

TEST(PlatformMiscText, UriEncodeKeepsOnlyLettersAndDigits) {
    // Stricter than the usual URI encoding, which leaves '-', '_', '.' and '~' as they are; here
    // these are escaped too. Text beyond ASCII is escaped byte by byte, with capital hex digits.
    EXPECT_EQ(pm::uriEncode("a b-c"), "a%20b%2Dc");
    EXPECT_EQ(pm::uriEncode("\xE3\x81\x82"), "%E3%81%82");
    EXPECT_EQ(pm::uriEncode("_.~Az09"), "%5F%2E%7EAz09");
    // The length is given explicitly, as the bare literal would make an empty string. The encoder
    // has to go by length and not stop at a zero byte.
    EXPECT_EQ(pm::uriEncode(std::string("\0", 1)), "%00");
    // Every byte, and appending after text already there.
    std::string all;
    // Begins with text of its own, to show that appending leaves what is already there alone.
    std::string expected = "data=";
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
        // The limit of 128 keeps a locale's accented letters out: their bytes have to be escaped.
        if (std::isalnum(i) && i < 128) {
            expected += static_cast<char>(i);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", i);
            expected += escape;
        }
    }
    std::string out = "data=";
    pm::uriEncodeAppend(out, all.data(), all.size());
    EXPECT_EQ(out, expected);
    // With a length of 0 nothing is added, although the pointer is a valid one.
    pm::uriEncodeAppend(out, all.data(), 0);
    EXPECT_EQ(out, expected);
}

TEST(PlatformMiscText, UriDecodeTurnsEscapesBackAndKeepsWhatIsNoEscape) {
    // A percent sign without two hex digits is kept together with the two characters after it.
    // That is why "%%41" stays whole, its second percent starting no escape, while in "%4g%41" the
    // escape after the kept three characters still becomes "A". An escape cut off by the end stays
    // as written, and a plus is not turned into a space. Strings with a known length are used
    // because "%00" decodes to a zero byte.
    const struct {
        std::string in, out;
    } cases[] = {
        {"%41%4", "A%4"},       {"a+b", "a+b"},         {"%e3%81%82", "\xE3\x81\x82"},
        {"%zz1", "%zz1"},       {"%%41", "%%41"},       {"%4g%41", "%4gA"},
        {"%", "%"},             {"ab%4", "ab%4"},       {"%00x", std::string("\0x", 2)},
        {"", ""},               {"plain", "plain"},     {"%2B%2b", "++"},
    };
    for (const auto& c : cases) EXPECT_EQ(pm::uriDecode(c.in), c.out) << c.in;
    // Encoding then decoding gives every byte back.
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Works because the percent sign is itself escaped, so no byte of the input can be mistaken
    // for an escape.
    EXPECT_EQ(pm::uriDecode(pm::uriEncode(all)), all);
}

TEST(PlatformMiscText, EmojiFilterDropsFourByteSequencesAndThreeMarks) {
    // A sequence led by F0 goes when its following bytes are valid or the text ends first; F0
    // before "Ab" stays. The three marks are the pairs CD 9C, CD A1 and D9 90. Taking something
    // out can join its neighbours: in F0 CD A1 9F 98 80 the mark goes first, the rest closes up to
    // F0 9F 98 80 and goes as well. Literals are split before letters such as "b" because a hex
    // escape would swallow them as further digits.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\xF0\x9F\x98\x80" "b", "ab"},
        {"a\xF0" "Ab", "a\xF0" "Ab"},
        {"x\xF0\x9F", "x"},
        {"wo\xCD\x9Crd", "word"},
        {"\xCD\xA1\xD9\x90" "ok", "ok"},
        {"\xE3\x81\x82\xC3\xA9", "\xE3\x81\x82\xC3\xA9"},
        // A stray lead ends its attempt; the byte after it is a start of its own.
        {"a\xF0\xF0\x9F\x98\x80" "b", "a\xF0" "b"},
        {"\xF0\x9F\xF0\x9F\x98\x80!", "\xF0\x9F!"},
        {"\xF8\x80\x80\x80", "\xF8\x80\x80\x80"},
        // A mark taken out from inside a sequence does not let it through.
        {"\xF0\xCD\xA1\x9F\x98\x80" "c", "c"},
        {"\xCD\xF0\x9F\x98\x80\xA1" "d", "d"},
        {"a\xF0\xF0\x9F\x98\x80\x9E\xF0\x9F", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pm::emojiFilter(c.in), c.out);
        // Would fail if taking one sequence out left a new one behind.
        EXPECT_EQ(pm::emojiFilter(c.out), c.out) << "filtered text passes unchanged";
    }
}

TEST(PlatformMiscText, Crc32IsZlibsAndContinuesFromItsSeed) {
    // The well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(pm::crc32(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(pm::crc32(0, "", 0), 0u);
    std::string data;
    unsigned seed = 7;
    // A fixed arithmetic sequence makes the 10000 bytes, so each run tests the same data. The
    // unsigned product wraps around by definition, and the shift takes bits from the upper half,
    // which vary more than the lowest ones.
    for (int i = 0; i < 10000; ++i) data += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    const uint32_t whole = pm::crc32(0, data.data(), data.size());
    // The leading colons select zlib's function and not the library's function of the same name.
    EXPECT_EQ(whole, static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                                    static_cast<uInt>(data.size()))));
    // The checksum of the first part is the seed for the second, so data can be summed in pieces.
    // The odd cuts make the second piece start at an odd offset.
    for (size_t cut : {size_t(1), size_t(7), size_t(4999)}) {
        EXPECT_EQ(pm::crc32(pm::crc32(0, data.data(), cut), data.data() + cut, data.size() - cut), whole) << cut;
    }
}

// --- Files and folders ---

TEST_F(PlatformMiscLibTest, TheWritableFoldersAreMadeOwnerOnlyAndNamedWithoutATrailingSlash) {
    const struct {
        std::function<std::string(const char*)> path;
        const char* folder;
    } cases[] = {{pm::getFilePathDocuments, "Documents"}, {pm::getFilePathCaches, "cache"},
                 {pm::getFilePathTemporary, "tmp"}};
    for (const auto& c : cases) {
        // A null name asks for the folder itself. The call also creates the folder, which the
        // stat() below depends on.
        EXPECT_EQ(c.path(nullptr), writableFolder() + c.folder);
        struct stat st;
        ASSERT_EQ(::stat((writableFolder() + c.folder).c_str(), &st), 0) << c.folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // Only the permission bits are compared; group and others must have none.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(c.path("a.txt"), writableFolder() + c.folder + "/a.txt");
    }
    EXPECT_EQ(pm::getHomeDirectory(), "/data/data/com.example.vornhall");
    // Packaged files are named relative to the package, so the directory in front of them is
    // empty.
    EXPECT_EQ(pm::getResourceDirectory(), "");
    EXPECT_TRUE(pm::isMultipleTouchEnabled());
    EXPECT_GT(pm::getTotalMemorySize(), 0);
    // Free memory changes between calls, but it cannot exceed the total.
    EXPECT_GE(pm::getTotalMemorySize(), pm::getFreeMemorySize());
    // Seconds since the epoch, as a fraction. The two clocks are read one after the other, hence
    // the tolerance of 5.
    EXPECT_NEAR(pm::getMicroTimeCS(), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST_F(PlatformMiscLibTest, TheResourceCacheKeepsOneCopyPerNameAndRefreshesAChangedOne) {
    // Two names that would collide if the slash were simply replaced by an underscore.
    writePackaged("a/b", "slash");
    writePackaged("a_b", "underscore");
    const std::string slash = pm::resourceFileCache("a/b");
    const std::string underscore = pm::resourceFileCache("a_b");
    ASSERT_FALSE(slash.empty());
    ASSERT_FALSE(underscore.empty());
    EXPECT_NE(slash, underscore);
    // The slash is escaped, so the copy is one file directly in the cache folder and needs no
    // subfolder.
    EXPECT_EQ(slash, writableFolder() + "cache/.resourceFileCache/a%2Fb");
    EXPECT_EQ(readAll(slash), "slash");
    EXPECT_EQ(readAll(underscore), "underscore");
    // The percent sign is escaped in turn: "a/b" gives "a%2Fb", so a resource really called
    // "a%2Fb" has to give something else.
    EXPECT_EQ(pm::resourceCacheFileName("a%2Fb"), "a%252Fb") << "no name stands for another";
    EXPECT_EQ(pm::resourceCacheFileName("a\\b"), "a%5Cb");

    // A copy cut short (or an older packaged file) is written again.
    std::ofstream(slash, std::ios::binary | std::ios::trunc) << "sla";
    EXPECT_EQ(pm::resourceFileCache("a/b"), slash);
    EXPECT_EQ(readAll(slash), "slash");
    // Now the packaged file is the one that changed, from 5 bytes to 21, and the copy has to
    // follow it.
    writePackaged("a/b", "slash, second edition");
    EXPECT_EQ(readAll(pm::resourceFileCache("a/b")), "slash, second edition");

    EXPECT_EQ(pm::resourceFileCache("missing.bin"), "");
    // A name that means the parent folder is turned down like a missing file or a null one, with
    // an empty path.
    EXPECT_EQ(pm::resourceFileCache(".."), "");
    EXPECT_EQ(pm::resourceFileCache(nullptr), "");
    // Nothing half-written stays beside the copies.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(writableFolder() + "cache/.resourceFileCache")) {
        (void)e;
        ++entries;
    }
    // One copy for each of the two valid names: rewriting replaced them, and the refused names
    // left nothing.
    EXPECT_EQ(entries, 2);
}

TEST_F(PlatformMiscLibTest, TheFileListShowsLinksAsLinksSoACycleListsOnce) {
    const std::string root = writableFolder() + "list";
    std::filesystem::create_directories(root + "/sub");
    std::ofstream(root + "/sub/file.txt") << "x";
    ::chmod((root + "/sub/file.txt").c_str(), 0640);
    // The target is relative to the folder holding the link, so ".." from inside "sub" is the
    // root.
    ASSERT_EQ(::symlink("..", (root + "/sub/up").c_str()), 0);  // a cycle back to the root

    // With true, folders below the root are listed too. This call has to return in spite of the
    // cycle.
    const std::string list = pm::getFileList(root.c_str(), true);
    std::vector<std::string> lines;
    size_t start = 0;
    // Counts on every line being closed by a newline; an empty list gives no lines at all.
    while (start < list.size()) {
        const size_t end = list.find('\n', start);
        lines.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // Counts instead of merely finding, so that a folder listed twice through the link would show.
    auto has = [&](const std::string& line) {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    };
    // The mode was set by chmod(), so this text does not depend on the umask of the test run.
    EXPECT_EQ(has(root + "/sub/file.txt,-rw-r-----,REG"), 1) << list;
    // Type and permissions are those of the link itself; following it would have reported a
    // directory.
    EXPECT_EQ(has(root + "/sub/up,-rwxrwxrwx,LNK"), 1) << list;
    int subs = 0;
    // The comma after "sub" keeps its own entries out. The permissions are not compared, as the
    // umask decides them.
    for (const auto& l : lines) subs += l.rfind(root + "/sub,", 0) == 0 && l.find(",DIR") != std::string::npos;
    EXPECT_EQ(subs, 1) << list;
    EXPECT_EQ(lines.size(), 7u) << "., .., sub, and sub's ., .., file.txt and up; the link is not entered\n" << list;

    // Not recursive: the root's own entries only.
    EXPECT_EQ(pm::getFileList(root.c_str(), false).find("file.txt"), std::string::npos);
    // Clears earlier lines, so the failure found below has to come from the folder that does not
    // exist.
    logLines().clear();
    EXPECT_EQ(pm::getFileList((root + "/none").c_str(), true), "");
    EXPECT_TRUE(logged("failed opendir : " + root + "/none"));
}

}  // namespace
