/*
 * Runs the asset download of a launch from start to end: a development server packs a sample
 * folder, a start-up scene brings up a loader, and a frame pump drives it while its step numbers
 * are recorded. A test writes its samples, starts the server, prepares the cache if it needs to
 * and then runs the scene; the asset list comes from the packed samples, so that order has to be
 * kept. Results are read back from the cache folder, the hash record in the save data, the
 * container's index and the request count of each host. The last test needs no server and hands
 * archives to the loader directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DevGameServer.h"
#include "Entry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "GUI/ErrorDialog.h"
#include "StorageFixture.h"
#include "Util/AssetContainer.h"
#include "Util/AssetLoader.h"
#include "Util/FileManager.h"
#include "Util/SaveData.h"
#include "engine/crypto/MD5.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DialogKit.h"
#include "support/FramePump.h"

namespace {

using utiltest::readFile;
using utiltest::writeFile;
namespace fs = std::filesystem;

// Upper limit in real time for one wait. A loader that does not reach the awaited step fails its
// ASSERT after 30 seconds instead of hanging the run.
constexpr auto kLimit = std::chrono::seconds(30);

// The launch as far as the download goes, against the development game server
// packing this test's sample folder.
class AssetLoaderTest : public utiltest::StorageTest {
protected:
    void SetUp() override {
        // The base goes first because the sample folder below is placed under its root.
        StorageTest::SetUp();
        // The dialog layout and texts of the package, behind this test's own files.
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR);
        samples = root + "/samples/";
        fs::create_directories(samples);
    }
    void TearDown() override {
        // The order matters: the director ends and one more frame runs while the storage folders
        // and the server still exist. The server goes last, so a download still under way does not
        // lose its host before the scene is gone.
        Entry::setGameServerHost("");
        engine::Director::getInstance()->end();
        pump.step();
        StorageTest::TearDown();
        server.reset();
    }

    // A folder in the name becomes an archive and the rest its entry: "alpha/a.json" is entry
    // a.json of archive alpha. A file without a folder, such as Voice.acb, is listed as it is.
    void sample(const std::string& name, const std::string& data) { writeFile(samples + name, data); }
    // The samples have to be written before this call, as the server packs what it finds in the
    // folder. The ASSERT leaves this helper alone, not the test that called it.
    void startServer() {
        server = std::make_unique<devserver::DevGameServer>();
        std::string error;
        ASSERT_TRUE(server->start(samples, 1, error)) << error;
    }
    const devserver::PackedAsset& asset(const std::string& name) const {
        for (const auto& a : server->assets())
            if (a.name == name) return a;
        // An unlisted name yields one shared empty record, so a mistyped name in a test shows up
        // as a comparison with empty text and not as a crash.
        static devserver::PackedAsset none;
        return none;
    }
    // Caches a listed file as a finished earlier run left it.
    void cacheAsCurrent(const std::string& name, bool withHash = true) {
        writeFile(assetsDir() + name, asset(name).plain);
        // Without a stored hash only the bytes are in place, and the loader has to work the hash
        // out from them.
        if (withHash) Util::SaveData::setString(AssetLoader::kHashRecord, name.c_str(), asset(name).hash);
    }
    // A start-up scene (the launch's services once), run until its new loader
    // reaches `untilStep` (finished by default).
    bool runEntry(int untilStep = AssetLoader::kStepFinished) {
        // The wait below looks at the loader singleton. An old loader left in place would already
        // be at its final step and could end the wait at once.
        if (AssetLoader* old = loader()) old->removeFromParent();
        // No pointer is kept from these two: they are reached through their Singleton pointer,
        // which is also what stops a second run in the same test from making them again.
        if (!Singleton<HTTPDataMediator>::mpInstance) new HTTPDataMediator();
        if (!Singleton<AssetContainer>::mpInstance) new AssetContainer();
        installAssetProvider();
        // Host and signed-in user are set before the scene is made, so the start-up finds both
        // from its first frame on.
        Entry::setGameServerHost(server->game().domain());
        signedIn();
        auto* director = engine::Director::getInstance();
        engine::Scene* scene = Entry::scene();
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        // Emptied before the first frame is pumped, so both lists describe this run alone.
        steps.clear();
        frameSteps.clear();
        return pump.runUntilRealTime(
            [&] {
                AssetLoader* l = Singleton<AssetLoader>::mpInstance;
                // One entry for each poll in frameSteps, but one for each change in steps. Polls
                // that see 1, 3, 3, 4 give {1, 3, 3, 4} and {1, 3, 4}. A step entered and left
                // between two polls shows in neither.
                if (l) frameSteps.push_back(l->getStep());
                if (l && (steps.empty() || steps.back() != l->getStep())) steps.push_back(l->getStep());
                return l && l->getStep() == untilStep;
            },
            kLimit);
    }
    // The account SDK reports a signed-in user: the start-up goes from its
    // title to the white list and log-in without a tap.
    static void signedIn() {
        // The two callbacks are called directly, initialisation before log-in. The user text is a
        // list of key=value pairs parted by a tab.
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=loader-test\tpolyToken=t");
    }
    AssetLoader* loader() const { return Singleton<AssetLoader>::mpInstance; }
    AssetContainer* container() const { return Singleton<AssetContainer>::mpInstance; }
    // The count runs on over several runEntry() calls in one test. Tests with more than one run
    // therefore compare with the value taken before, or with the total so far.
    std::size_t hostRequests(int host) const { return server->hostRequests(host).size(); }
    std::string cached(const std::string& name) const { return readFile(assetsDir() + name).value_or("<none>"); }
    std::string storedHash(const std::string& name) const {
        return Util::SaveData::getString(AssetLoader::kHashRecord, name.c_str(), "");
    }
    // Three archives (one enciphered for download) and a sound bank.
    void standardSample() {
        sample("alpha/a.json", "downloaded a");
        // The same entry name in alpha and beta shows which archive wins a lookup.
        sample("alpha/shared.json", "from alpha");
        sample("beta/b.json", "downloaded b");
        sample("beta/shared.json", "from beta");
        sample("gamma/c.json", std::string(3000, 'c'));
        sample("Voice.acb", "a sound bank");
        // Names the archive to be served enciphered. This control file is not listed as an asset
        // itself, so the sample comes to four assets.
        sample("enciphered.txt", "beta\n");
    }

    std::string samples;
    std::unique_ptr<devserver::DevGameServer> server;
    testkit::FramePump pump;
    std::vector<int> steps;       // each step the new loader went through
    std::vector<int> frameSteps;  // its step after every frame
};

TEST_F(AssetLoaderTest, FirstRunStoresCheckedFilesThatOverridePackagedOnesAndTheSecondDownloadsNothing) {
    standardSample();
    // Has the same name as the entry in alpha, which is what makes the override visible.
    writeFile(resources + "a.json", "packaged a");
    startServer();
    ASSERT_TRUE(runEntry());

    for (const auto& a : server->assets()) {
        EXPECT_EQ(cached(a.name), a.plain) << a.name;
        EXPECT_EQ(storedHash(a.name), a.hash) << a.name;
    }
    EXPECT_EQ(asset("beta").service, 1);
    EXPECT_NE(asset("beta").served, asset("beta").plain) << "enciphered on the hosts";
    EXPECT_EQ(Util::SaveData::getString(AssetLoader::kHashRecord, "APPVER", ""), "3080000");
    EXPECT_EQ(getCurrentAssetVersion(), 1);
    EXPECT_EQ(getCurrentInfoVersion(), 1);
    EXPECT_FLOAT_EQ(loader()->getProgressPercent(), 100.f);
    // Three archives and the sound bank make 4. Host 0 serves them all, and host 1 is not asked as
    // long as nothing fails.
    EXPECT_EQ(loader()->getToDownloadCount(), 4);
    EXPECT_EQ(hostRequests(0), 4u);
    EXPECT_EQ(hostRequests(1), 0u);

    // Downloaded entries win over the packaged file, in every read; the first archive listed wins.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("a.json"), "downloaded a");
    unsigned long size = 0;
    // The bytes belong to the caller, who frees them with delete[]; their number comes back
    // through size.
    unsigned char* bytes = Util::FileManager::loadInResource("shared.json", &size);
    EXPECT_EQ(utiltest::bytesToString(bytes, size), "from alpha");
    delete[] bytes;
    EXPECT_TRUE(container()->isFileExsist("b.json")) << "the deciphered archive is indexed";
    // A sound bank is not an entry of the index, yet its path in the cache can still be asked for.
    EXPECT_FALSE(container()->isFileExsist("Voice.acb"));
    std::string path;
    EXPECT_TRUE(container()->getAcbFilePath("Voice.acb", path));
    EXPECT_EQ(path, Util::FileManager::assetCachePath("Voice.acb"));
    std::string log;
    EXPECT_EQ(container()->getAssetLog(log), 4);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(log.rfind("cache:", 0), 0u);
    // 12 is the length in bytes of "a sound bank".
    EXPECT_NE(log.find("Voice.acb=12,"), std::string::npos) << log;

    // A later start-up scene: a new loader, everything current.
    ASSERT_TRUE(runEntry());
    // The four requests of the first run are still in the totals, so an unchanged 4 means the
    // second run made none.
    EXPECT_EQ(hostRequests(0) + hostRequests(1), 4u) << "nothing downloaded again";
    EXPECT_EQ(loader()->getToDownloadCount(), 0);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("a.json"), "downloaded a");
}

TEST_F(AssetLoaderTest, EverythingCachedAndCurrentGoesFromCheckToIndexWithoutADownload) {
    standardSample();
    startServer();
    // gamma gets its bytes but no stored hash. It is the one file here that the loader has to hash
    // itself.
    for (const auto& a : server->assets()) cacheAsCurrent(a.name, a.name != "gamma");
    ASSERT_TRUE(runEntry());
    // Step 4 is the check, 7 the index and 8 the finish. Going straight from 4 to 7 shows that no
    // download step was entered.
    EXPECT_EQ(steps, (std::vector<int>{1, 3, 4, 7, 8}));
    EXPECT_EQ(hostRequests(0) + hostRequests(1), 0u);
    // Nothing was downloaded, so the version stays unwritten; the test above finds it stored after
    // a run with downloads.
    EXPECT_EQ(Util::SaveData::getString(AssetLoader::kHashRecord, "APPVER", ""), "");
    EXPECT_EQ(storedHash("gamma"), asset("gamma").hash) << "hashed from the cached bytes and kept";
    // With no file to download the percentage stays 0 even when the loader has finished.
    EXPECT_FLOAT_EQ(loader()->getProgressPercent(), 0.f);
}

TEST_F(AssetLoaderTest, ChecksTenFilesAndIndexesFiveArchivesAFrame) {
    // Counting from 100 keeps the numbers at three digits, so order by name is also order by
    // number. Each archive holds one entry of its own, e0 to e22, and none hides another.
    for (int i = 0; i < 23; ++i) sample("archive" + std::to_string(100 + i) + "/e" + std::to_string(i), "x");
    startServer();
    for (const auto& a : server->assets()) cacheAsCurrent(a.name);
    ASSERT_TRUE(runEntry());
    // The frame that enters a step shows it too: 23 checks take frames 1-3 of
    // step 4 (the third leaves it), 23 archives frames 1-5 of step 7.
    EXPECT_EQ(std::count(frameSteps.begin(), frameSteps.end(), AssetLoader::kStepCheck), 3);
    // The batches are 5, 5, 5, 5 and 3: the entering frame plus four batches that stay in the step
    // make 5.
    EXPECT_EQ(std::count(frameSteps.begin(), frameSteps.end(), AssetLoader::kStepIndex), 5);
    EXPECT_EQ(container()->getIndexedCount(), 23u);
}

TEST_F(AssetLoaderTest, StaleCachedFilesAreDownloadedAgain) {
    // Two things make a cached file stale: a size unlike the listing, even beside the right stored
    // hash, and a stored hash unlike the listing, even beside the right bytes. An absent hash does
    // not, because the cached bytes are then hashed and compared.
    struct Case {
        const char* what;
        std::string cachedBytes;  // "" keeps the right bytes
        bool storedRightHash;
        bool downloaded;
    } cases[] = {
        {"size differs, stored hash right", "short", true, true},
        {"size right, stored hash wrong", "", false, true},
        {"right bytes, no stored hash", "", false, false},
    };
    sample("alpha/a.json", "downloaded a");
    startServer();
    for (const auto& c : cases) {
        const auto& a = asset("alpha");
        writeFile(assetsDir() + "alpha", c.cachedBytes.empty() ? a.plain : c.cachedBytes);
        if (c.storedRightHash) {
            Util::SaveData::setString(AssetLoader::kHashRecord, "alpha", a.hash);
        } else if (std::string(c.what).find("wrong") != std::string::npos) {
            Util::SaveData::setString(AssetLoader::kHashRecord, "alpha", std::string(32, '0'));
        } else {
            Util::SaveData::setString(AssetLoader::kHashRecord, "alpha", "");
        }
        const std::size_t before = hostRequests(0);
        ASSERT_TRUE(runEntry()) << c.what;
        EXPECT_EQ(hostRequests(0) - before, c.downloaded ? 1u : 0u) << c.what;
        EXPECT_EQ(cached("alpha"), a.plain) << c.what;
        EXPECT_EQ(storedHash("alpha"), a.hash) << c.what;
    }
}

TEST_F(AssetLoaderTest, ADamagedDownloadIsRemovedAndFetchedFromTheNextHost) {
    sample("alpha/a.json", std::string(500, 'a'));
    sample("beta/b.json", std::string(500, 'b'));
    sample("enciphered.txt", "beta\n");
    startServer();
    // Damage that keeps the size can be noticed only by the contents, while the cut file is
    // already too short. For beta the length is that of the served bytes, since the enciphered
    // form is what travels.
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
    } cases[] = {
        {"same size, other bytes", "alpha", std::string(asset("alpha").plain.size(), 'x')},
        {"cut short", "alpha", asset("alpha").plain.substr(0, 20)},
        {"enciphered and damaged", "beta", std::string(asset("beta").served.size(), 'y')},
    };
    for (const auto& c : cases) {
        // With the cached files and the hash record gone, each case starts like a first run and
        // has to fetch both archives.
        for (const auto& a : server->assets()) fs::remove(assetsDir() + a.name);
        Util::SaveData::remove(AssetLoader::kHashRecord);
        server->setServedOverride(0, c.name, c.bytes);
        const std::size_t first = hostRequests(0), second = hostRequests(1);
        utiltest::LogRecorder log;
        ASSERT_TRUE(runEntry()) << c.what;
        EXPECT_EQ(cached(c.name), asset(c.name).plain) << c.what;
        EXPECT_EQ(storedHash(c.name), asset(c.name).hash) << c.what;
        // Two archives are listed, so host 0 gets two requests. It is not asked a second time for
        // the file that arrived damaged.
        EXPECT_EQ(hostRequests(0) - first, 2u) << c.what;
        EXPECT_EQ(hostRequests(1) - second, 1u) << "only the damaged file from the second host: " << c.what;
        EXPECT_TRUE(log.contains("does not match its listing")) << c.what;
        // Puts the right bytes back, so the next case meets its own damage and no other.
        server->setServedOverride(0, c.name, asset(c.name).served);
    }
}

TEST_F(AssetLoaderTest, EveryHostFailingShowsOneDialogAndTheFileIsRetriedOnceAnswered) {
    sample("alpha/a.json", "downloaded a");
    sample("beta/b.json", "downloaded b");
    sample("enciphered.txt", "beta\n");
    startServer();
    new HTTPDataMediator();
    // A plain download and an enciphered one (the HTTP manager reports their failures differently).
    for (const char* name : {"alpha", "beta"}) {
        SCOPED_TRACE(name);
        for (const auto& a : server->assets()) fs::remove(assetsDir() + a.name);
        Util::SaveData::remove(AssetLoader::kHashRecord);
        // The other archive is made current, so the requests and the dialog counted below belong
        // to the named one alone.
        cacheAsCurrent(std::string(name) == "alpha" ? "beta" : "alpha");
        server->setHostFailing(0, true);
        server->setHostFailing(1, true);
        ASSERT_TRUE(runEntry(AssetLoader::kStepFailedDialog));
        EXPECT_EQ(loader()->getChildrenOfType<ErrorDialog>().size(), 1u);
        // The pressed button is a static of the dialog class. It reads as none while the dialog
        // waits, and the test answers simply by writing to it.
        EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
        EXPECT_EQ(cached(name), "<none>");
        // Positions count from 0, so 1 is the second of the two hosts.
        EXPECT_EQ(loader()->getHostPosition(), 1u) << "every host was tried";
        const std::size_t asked = hostRequests(0) + hostRequests(1);
        pump.step(30);
        EXPECT_EQ(hostRequests(0) + hostRequests(1), asked) << "nothing starts until the dialog is answered";
        EXPECT_EQ(loader()->getStep(), AssetLoader::kStepFailedDialog);

        // The player answers; the last host tried serves again.
        server->setHostFailing(1, false);
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_YES;
        ASSERT_TRUE(
            pump.runUntilRealTime([&] { return loader()->getStep() == AssetLoader::kStepFinished; }, kLimit));
        EXPECT_EQ(cached(name), asset(name).plain);
        EXPECT_EQ(loader()->getChildrenOfType<ErrorDialog>().size(), 1u);
    }
}

// A fault of this device, not of the network: a folder where a cached file
// belongs, or a file that no host's copy deciphers with this build's key.
// The dialog says what is wrong, and nothing is tried again.
TEST_F(AssetLoaderTest, AFileThisDeviceCannotStoreIsNamedAndNotRetried) {
    sample("alpha/a.json", "downloaded a");
    sample("beta/b.json", "downloaded b");
    sample("enciphered.txt", "beta\n");
    startServer();
    new HTTPDataMediator();
    struct Case {
        const char* what;
        std::string name;
        const char* dialog;
    } cases[] = {
        {"a folder in the way", "alpha", "DLT_ERR_ASSET_WRITE"},
        {"another download key", "beta", "DLT_ERR_ASSET_DECIPHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all and not remove: the first case leaves a folder with a file inside, which
        // fs::remove would refuse to delete.
        for (const auto& a : server->assets()) fs::remove_all(assetsDir() + a.name);
        Util::SaveData::remove(AssetLoader::kHashRecord);
        cacheAsCurrent(c.name == "alpha" ? "beta" : "alpha");
        // What the dialog text has to mention: the asset name when deciphering fails, but the full
        // cache path when writing fails.
        std::string subject = c.name;
        if (c.name == "alpha") {
            writeFile(assetsDir() + "alpha/inside", "x");
            subject = Util::FileManager::assetCachePath("alpha");
        } else {
            // Both hosts send the same unusable bytes, so moving on to the next host cannot help.
            // The length stays right, which leaves the contents as the fault.
            for (int host : {0, 1}) server->setServedOverride(host, c.name, std::string(asset(c.name).served.size(), 'k'));
        }
        utiltest::LogRecorder log;
        ASSERT_TRUE(runEntry(AssetLoader::kStepStopped));
        const auto shown = loader()->getChildrenOfType<ErrorDialog>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getDialogID(), c.dialog);
        const std::string message = testkit::labelText(shown[0], "dialog_text");
        EXPECT_NE(message.find(subject), std::string::npos) << message;
        EXPECT_TRUE(log.contains("not retried"));
        const std::size_t asked = hostRequests(0) + hostRequests(1);
        // The same answer that starts a retry after a network failure must change nothing here.
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_YES;
        pump.step(30);
        EXPECT_EQ(hostRequests(0) + hostRequests(1), asked) << "the answered dialog starts nothing";
        EXPECT_EQ(loader()->getStep(), AssetLoader::kStepStopped);
        for (int host : {0, 1}) server->setServedOverride(host, c.name, asset(c.name).served);
    }
}

TEST_F(AssetLoaderTest, PercentCountsTheFilesBeingDownloaded) {
    sample("alpha/a.json", "a");
    sample("beta/b.json", "b");
    sample("gamma/c.json", "c");
    sample("delta/d.json", "d");
    startServer();
    // Listed in name order: alpha, beta, delta, gamma; the first two are current.
    cacheAsCurrent("alpha");
    cacheAsCurrent("beta");
    std::vector<float> seen;
    // Services, host, sign-in and scene are set up by hand, because this wait needs a predicate of
    // its own that samples the percentage during the download step.
    if (!Singleton<HTTPDataMediator>::mpInstance) new HTTPDataMediator();
    new AssetContainer();
    Entry::setGameServerHost(server->game().domain());
    signedIn();
    engine::Director::getInstance()->runWithScene(Entry::scene());
    ASSERT_TRUE(pump.runUntilRealTime(
        [&] {
            AssetLoader* l = loader();
            if (l && l->getStep() == AssetLoader::kStepDownload) seen.push_back(l->getProgressPercent());
            return l && l->getStep() == AssetLoader::kStepFinished;
        },
        kLimit));
    // Guards front() below, which needs at least one sample.
    ASSERT_FALSE(seen.empty());
    // If the two current files counted as well, the start would already show 2 of 4, that is 50.
    EXPECT_FLOAT_EQ(seen.front(), 0.f) << "none of the two to download has arrived";
    EXPECT_FLOAT_EQ(loader()->getProgressPercent(), 100.f);
    EXPECT_EQ(loader()->getToDownloadCount(), 2);
}

TEST_F(AssetLoaderTest, BadListAnswersFinishEmptyAndRefusedNamesAreSkipped) {
    sample("alpha/a.json", "a");
    startServer();
    // In the last case "..", an empty name and a name with a backslash are refused. "ok" stays
    // listed although its hash is a number. Of the hosts, the empty text and the number 7 are
    // dropped, which leaves two. That case waits for the download step and no further, since names
    // under .invalid do not resolve and the file cannot arrive.
    struct Case {
        const char* what;
        std::string response;
        std::size_t listed;
        std::size_t hosts;
        int untilStep;
    } cases[] = {
        {"no assets", R"({"domain": ["h"]})", 0, 1, AssetLoader::kStepFinished},
        {"assets not an array", R"({"assets": {"file": "/x"}})", 0, 0, AssetLoader::kStepFinished},
        {"names the cache refuses",
         R"({"assets": [{"file": "/A/.."}, {"file": "/A/"}, {"file": "/A/a\\b"}, {"file": "/A/ok", "hash": 5}],
             "domain": ["", 7, "h1.invalid", "h2.invalid"]})",
         1, 2, AssetLoader::kStepDownload},
    };
    for (const auto& c : cases) {
        Json::Value response;
        ASSERT_TRUE(Json::Reader().parse(c.response, response)) << c.what;
        server->game().script("assets/getList", response);
        ASSERT_TRUE(runEntry(c.untilStep)) << c.what;
        EXPECT_EQ(container()->getAssetList().size(), c.listed) << c.what;
        EXPECT_EQ(container()->getHostList().size(), c.hosts) << c.what;
        if (c.listed == 0) {
            // An empty list goes from the first step straight to the finish, with neither a check
            // nor an index step.
            EXPECT_EQ(steps, (std::vector<int>{1, 8})) << c.what;
        }
    }
    // After the loop the container still holds the lists of the last case.
    EXPECT_EQ(container()->getAssetList()[0].name, "ok");
    EXPECT_EQ(container()->getHostList()[0], "h1.invalid");
}

TEST_F(AssetLoaderTest, ArchiveIndexSkipsSoundBanksAndUnreadableArchivesAndKeepsTheFirstArchive) {
    std::string first, second, bank;
    ASSERT_TRUE(devserver::DevGameServer::packArchive({{"x.json", "first x"}}, first));
    ASSERT_TRUE(devserver::DevGameServer::packArchive({{"x.json", "second x"}, {"y.json", "second y"}}, second));
    ASSERT_TRUE(devserver::DevGameServer::packArchive({{"z.json", "in a bank"}}, bank));
    writeFile(assetsDir() + "first", first);
    writeFile(assetsDir() + "second", second);
    // Begins with the two letters of a zip file but is none, so the first bytes alone do not make
    // it count as an archive.
    writeFile(assetsDir() + "broken", "PK but no archive");
    writeFile(assetsDir() + "bank.ACF", bank);
    // The variable is free for reuse, as the earlier archive is already on disk.
    ASSERT_TRUE(devserver::DevGameServer::packArchive({{"mainte_cmn_banner.png", "banner"}}, first));
    writeFile(assetsDir() + AssetContainer::panelArchiveName(), first);

    // The container has to exist before the loader is given files, because the index they build is
    // kept there.
    new AssetContainer();
    AssetLoader* l = AssetLoader::create();
    ASSERT_NE(l, nullptr);
    // Five names give two indexed archives: the broken file, the sound bank and the absent file
    // add nothing. first comes before second, which decides whose x.json is found. The panel
    // archive is left out on purpose.
    for (const char* file : {"/A/first", "/A/broken", "/A/second", "/A/bank.ACF", "/A/missing"}) l->addFileList(file);
    AssetContainer* c = container();
    EXPECT_EQ(c->getIndexedCount(), 2u);
    unsigned long size = 0;
    // The folder part of the request does not matter; the entry is found by its file name.
    unsigned char* x = c->fileLoad("some/folder/x.json", &size);
    EXPECT_EQ(utiltest::bytesToString(x, size), "first x");
    delete[] x;
    unsigned char* y = c->fileLoad("y.json", &size);
    EXPECT_EQ(utiltest::bytesToString(y, size), "second y");
    delete[] y;
    EXPECT_FALSE(c->isFileExsist("z.json"));
    unsigned char* banner = c->fileLoad("mainte_cmn_banner.png", &size);
    EXPECT_EQ(utiltest::bytesToString(banner, size), "banner") << "the panel archive needs no listing";
    delete[] banner;
    std::string path;
    // The path is that of the archive holding the entry, not one of the entry itself.
    EXPECT_TRUE(c->getFilePath("y.json", path));
    EXPECT_EQ(path, Util::FileManager::assetCachePath("second"));
    EXPECT_FALSE(c->getFilePath("z.json", path));
}

}  // namespace
