/*
 * Packs a sample folder into a list of assets, serves their bytes from loopback HTTP hosts and
 * scripts the game server's answers. start builds assets_ first, then routes every asset path on
 * each host to serve, and lastly scripts the asset list and the actions. Requests run on the
 * servers' worker threads, so the handlers here lock mutex_ before they touch the account,
 * start-up or progress records. Most answers are worked out when the request comes, which lets
 * setStartup, setSampleDeck and the failure switches act on a running server.
 */
#include "DevGameServer.h"

#include "BattleSample.h"
#include "ChatRooms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Util/FileManager.h"
#include "engine/crypto/AES.h"
#include "engine/crypto/MD5.h"
#include "libs/LibPlatformMisc/Secrets.h"
#include "support/ZipWriter.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

// False means the file could not be opened, and then out is left as it was. An empty file is a
// success with an empty out. Binary mode keeps the bytes exact, which the hash and the archive
// depend on.
bool readWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A file that cannot be opened gives the same empty list as an empty one, so callers can treat the
// file as optional. Trailing spaces and carriage returns go, which lets a list saved with Windows
// line ends still match bare file names.
std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::string text;
    if (!readWhole(path, text)) return lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // The comment mark counts in the first column alone: "#a.bin" is dropped, while " #a.bin"
        // is kept with its leading space and would match no ordinary name.
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

}  // namespace

DevGameServer::DevGameServer()
    : rooms_(std::make_unique<MatchingRooms>()), game_(std::make_unique<testkit::FakeGameServer>()) {
    // The hosts exist from construction, and failing_ gets one flag for each of them, so serve can
    // index it with any host number a route carries. The routes themselves come later, in start.
    for (int i = 0; i < kHostCount; ++i) hosts_.push_back(std::make_unique<testkit::LoopbackHttpServer>());
    failing_.assign(kHostCount, false);
}

DevGameServer::~DevGameServer() {
    // The servers' worker threads answer through handlers that read this
    // object's records: stop them before any record goes.
    hosts_.clear();
    game_.reset();
}

// An index outside 0 to kHostCount - 1 gives -1 instead of reaching into hosts_. The range is
// tested before the cast, since a negative index would turn into a huge size_t.
int DevGameServer::hostPort(int index) const {
    return index >= 0 && index < kHostCount ? hosts_[static_cast<size_t>(index)]->port() : -1;
}

std::vector<testkit::RecordedRequest> DevGameServer::hostRequests(int index) const {
    if (index < 0 || index >= kHostCount) return {};
    return hosts_[static_cast<size_t>(index)]->requests();
}

void DevGameServer::setHostRequestListener(int index, testkit::LoopbackHttpServer::Listener listener) {
    if (index >= 0 && index < kHostCount) hosts_[static_cast<size_t>(index)]->setRequestListener(std::move(listener));
}

void DevGameServer::setHostFailing(int index, bool failing) {
    // serve reads these flags on the hosts' threads under the same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < kHostCount) failing_[static_cast<size_t>(index)] = failing;
}

// The bytes are kept by host and bare asset name, and serve looks them up after it has matched a
// listed path. The asset list is not touched, so the listed hash and size still describe the real
// asset and a client can notice the difference.
void DevGameServer::setServedOverride(int index, const std::string& name, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[{index, name}] = bytes;
}

// The result is sorted by relative name because directory iteration has no fixed order; the
// archive's entries then come in the same order on every run. One unreadable file fails the whole
// folder, and files may then hold the part read so far.
bool DevGameServer::readFolder(const std::string& dir, std::vector<std::pair<std::string, std::string>>& files) {
    files.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    // The iterator is advanced with increment(ec) because a plain ++ would throw on an error. An
    // error ends the loop, and the final return reports it as false, so a half-walked folder does
    // not pass as a complete one.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string bytes;
        if (!readWhole(it->path(), bytes)) return false;
        // generic_string writes the separators as forward slashes on every platform, so a file in
        // a nested folder gets an entry name such as "sub/a.png".
        files.emplace_back(fs::relative(it->path(), dir).generic_string(), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    return !ec;
}

bool DevGameServer::packArchive(const std::vector<std::pair<std::string, std::string>>& entries, std::string& out) {
    // Held in a named local because the specs are built from its c_str() pointer; the string has
    // to live until zipToMemory has returned.
    const std::string password = engine::md5Hex(std::string(secrets::archivePasswordText()));
    std::vector<testkit::ZipEntrySpec> specs;
    for (const auto& [name, data] : entries) specs.push_back({name, data, password.c_str(), Z_DEFLATED});
    // In memory: a server stopped while packing leaves nothing behind.
    return testkit::zipToMemory(specs, out);
}

// The key is made from the bare name and the length of the plain bytes, so both must be the values
// the client is told: listResponse sends the plain size, not the enciphered one. A failed
// encryption gives an empty string.
std::string DevGameServer::encipher(const std::string& name, const std::string& plain) {
    const auto key = Util::FileManager::makeDownloadKey(name, static_cast<int>(plain.size()));
    engine::AesKey256 aes{};
    // The key copied here must not be longer than the 32 bytes of an AesKey256, as std::copy does
    // not check the room left.
    std::copy(key.begin(), key.end(), aes.begin());
    auto sealed = engine::aes256EcbEncrypt(aes, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                           true);
    return sealed ? std::string(sealed->begin(), sealed->end()) : std::string();
}

// The steps depend on their order. The routes are added once assets_ is complete, because serve
// walks that vector on other threads, and the scripts come last. A folder that cannot be read or
// packed returns before any route or script of this call is set, leaving in assets_ what was
// packed up to then.
bool DevGameServer::start(const std::string& sampleDir, int version, std::string& error) {
    version_ = version;
    assets_.clear();
    std::error_code ec;
    if (!fs::is_directory(sampleDir, ec)) {
        error = "not a folder: " + sampleDir;
        return false;
    }
    // A sample folder without this file is accepted: the list is empty and every asset gets
    // service 0.
    std::vector<std::string> enciphered = readLines(fs::path(sampleDir) / "enciphered.txt");
    std::vector<fs::directory_entry> top;
    for (const auto& entry : fs::directory_iterator(sampleDir, ec)) top.push_back(entry);
    // Sorting gives each asset the same position in the list on every run, and listResponse
    // numbers the assets by that position.
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    for (const auto& entry : top) {
        PackedAsset asset;
        asset.name = entry.path().filename().string();
        // The list of enciphered names is an instruction to the server, not an asset, and
        // top-level dot files are left out too. Dot files inside a sub-folder are not filtered and
        // go into its archive.
        if (asset.name == "enciphered.txt" || asset.name.empty() || asset.name[0] == '.') continue;
        if (entry.is_directory()) {
            std::vector<std::pair<std::string, std::string>> files;
            if (!readFolder(entry.path().string(), files) || !packArchive(files, asset.plain)) {
                error = "cannot pack " + entry.path().string();
                return false;
            }
            asset.archive = true;
        } else if (!readWhole(entry.path(), asset.plain)) {
            error = "cannot read " + entry.path().string();
            return false;
        }
        // With version 7, a sub-folder "card" is listed as "/Assets/7/android/card"; no extension
        // is added for an archive. serve compares request paths with this exact text.
        asset.path = "/Assets/" + std::to_string(version) + "/android/" + asset.name;
        // Taken before enciphering, so a client has to decipher a service 1 download before it
        // compares the hash.
        asset.hash = engine::md5Hex(asset.plain);
        // The names are compared with folders as well as loose files, so a sub-folder named in the
        // list is packed first and its archive is then enciphered.
        asset.service = std::find(enciphered.begin(), enciphered.end(), asset.name) != enciphered.end() ? 1 : 0;
        asset.served = asset.service == 1 ? encipher(asset.name, asset.plain) : asset.plain;
        assets_.push_back(std::move(asset));
    }
    for (int i = 0; i < kHostCount; ++i) {
        for (const auto& asset : assets_) {
            // The handler captures the host number by value, because both hosts share serve and i
            // changes with the loop. It does not capture the asset; serve finds that again by
            // path.
            hosts_[static_cast<size_t>(i)]->respondWith(
                "GET", asset.path, [this, i](const testkit::RecordedRequest& r) { return serve(i, r); });
        }
    }
    // The list is built once here, not at each request, so it must follow the packing loop. It
    // also holds the hosts' ports, which hostPort reads now.
    game_->script("assets/getList", listResponse());
    rooms_->setGameServer(game_->domain());
    scriptStartup();
    scriptBattleUserInfo();
    return true;
}

void DevGameServer::setSampleDeck(int deck) {
    std::lock_guard<std::mutex> lock(mutex_);
    sampleDeck_ = BattleSample::wrapDeck(deck);
}

void DevGameServer::setLeaderSkillLevel(int level) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Out-of-range levels are clamped, not refused: -2 becomes 0, and 9 becomes
    // kMaxLeaderSkillLevel.
    leaderSkillLevel_ = std::min(std::max(level, 0), BattleSample::kMaxLeaderSkillLevel);
}

int DevGameServer::sampleDeck() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sampleDeck_;
}

// The source decides whose data an ID gets. Registered accounts and IDs from kFirstOutsideUserID
// upwards get the player's deck, name and leader-skill level; any other ID is an opponent with the
// deck opponentDeck derives. The deck is read inside the callback, so a later setSampleDeck
// applies without scripting again.
void DevGameServer::scriptBattleUserInfo() {
    game_->setBattleUserInfoSource([this](uint32_t userID) {
        std::lock_guard<std::mutex> lock(mutex_);
        bool player = userID >= BattleSample::kFirstOutsideUserID;
        for (const auto& user : users_) player = player || user.second == userID;
        if (player) {
            const std::string name = !renamed_.empty() ? renamed_ : "YOU";
            return BattleSample::userData(userID, name, sampleDeck_, leaderSkillLevel_);
        }
        return BattleSample::userData(userID, "CPU", BattleSample::opponentDeck(sampleDeck_));
    });
}

// Works in two steps: it resets the progress under mutex_, then hands the members for all answers
// to the game server after releasing it, so the call is not made while holding the lock the
// handlers need. The registered accounts and the taken name are not reset.
void DevGameServer::setStartup(const StartupSettings& settings) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startup_ = settings;
        agreementRead_ = false;
        // The constructor leaves chat_ null and settings may be given before start, so there may
        // be no chat rooms to update yet.
        if (chat_) {
            // The chat mutex is taken while mutex_ is held, and "user/getData" uses the same
            // order. Taking them the other way round elsewhere could deadlock.
            std::lock_guard<std::mutex> chatLock(chat_->mutex);
            chat_->appointBigRoom = settings.chatAppoint;
            chat_->appointPending = settings.chatAppoint ? ChatRooms::kBigRoomID : 0;
        }
        // This puts the step back to -1, which makes "user/getData" leave out tutorialFlag until a
        // step is saved again.
        tutorial_ = TutorialProgress();
        // A new sample player starts from the sample's stock, not from what
        // the last one's purchases and battles left.
        stockKept_ = false;
        castleExpGained_ = 0;
        shopRubiesSpent_ = 0;
        friendsSet_ = false;
        tasksPrized_.clear();
        reportsPaid_.clear();
        skillJobs_.clear();
        labJobs_.clear();
        eggsBought_.clear();
        eggsTaken_.clear();
        unitsHatched_.clear();
        skillLevels_.clear();
        assistLevel_ = 1;
    }
    Json::Value members(Json::objectValue);
    if (settings.maintenance) {
        Json::Value mainte(Json::objectValue);
        mainte["isMainte"] = true;
        mainte["noticeMainte"] = true;
        mainte["message"] = settings.maintenanceMessage;
        members["maintenance"] = mainte;
    } else {
        Json::Value mainte(Json::objectValue);
        mainte["isMainte"] = false;
        members["maintenance"] = mainte;
    }
    // With version 0 the member is not created at all, so answers carry no "assetsInfo" from here.
    if (settings.topicsVersion > 0) members["assetsInfo"]["topicsVersion"] = settings.topicsVersion;
    game_->setAnswerMembers(members);
}

StartupSettings DevGameServer::startup() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return startup_;
}

std::string DevGameServer::whiteListAnswer() const {
    // startup() locks mutex_, which is not recursive, so this method must be called without
    // holding it. The copy also keeps the settings consistent while the text is built.
    const StartupSettings s = startup();
    if (!s.serverList.empty()) {
        // A leading 1 marks an offered list, while the server naming itself starts with 0. Two
        // entries "2:a:100" and "3:b:100" give "1,2:a:100,3:b:100".
        std::string text = "1";
        for (const auto& server : s.serverList) text += "," + server;
        return text;
    }
    // The server names itself: zone 1 on its own host, then the minimum
    // version, as the client reads them ("zone:host:minimum"). The host goes
    // without its port: the client keeps its domain, port included, for the
    // host it already talks to.
    return "0,1:127.0.0.1:" + std::to_string(s.minimumVersion);
}

void DevGameServer::scriptStartup() {
    // Applying the current settings again gives the game server its common answer members even
    // when setStartup was never called. It also clears the progress records, so each start begins
    // afresh.
    setStartup(startup());
    game_->http().respondWith("GET", kWhiteListPath, [this](const testkit::RecordedRequest&) {
        testkit::Reply reply;
        reply.body = whiteListAnswer();
        return reply;
    });
    game_->scriptWith("user/regist", [this](const Json::Value& action) {
        const std::string uid = action.isObject() && action["uid"].isString() ? action["uid"].asString() : "";
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        // A device without an account registers a new one (the account
        // selector's empty slot is such a device); its auth ID names it later.
        // An SDK user whose device took another account over by a data
        // transfer registers as that account.
        const auto moved = uid.empty() ? transferredUids_.end() : transferredUids_.find(uid);
        const bool known = moved != transferredUids_.end() && users_.count(moved->second) != 0;
        // A first device without a uid gets "dev-auth-100001". The text must be built before the
        // next line advances nextUserID_, or the auth ID and the user ID would carry different
        // numbers.
        const std::string authID = known ? moved->second : "dev-auth-" + std::to_string(nextUserID_);
        const unsigned int id = known ? users_[authID] : nextUserID_++;
        users_[authID] = id;
        if (!uid.empty()) registeredUids_[authID] = uid;
        playerID_ = id;
        script.response["authID"] = authID;
        script.response["userID"] = id;
        // The key follows from the ID: user 100001 gets 1000 + 1 = 1001.
        script.response["sessionKey"] = 1000 + id % 1000;
        return script;
    });
    game_->scriptWith("user/login", [this](const Json::Value&) {
        testkit::ActionScript script;
        // The account the envelope's auth ID names signs in.
        const Json::Value* envelope = testkit::FakeGameServer::answeringEnvelope();
        // A missing envelope or an authID that is not text becomes "", which matches no registered
        // account. The signed-in player then stays as it was, and the log-in is still answered.
        const std::string authID =
            envelope && envelope->isObject() && (*envelope)["authID"].isString() ? (*envelope)["authID"].asString() : "";
        std::lock_guard<std::mutex> lock(mutex_);
        const auto account = users_.find(authID);
        if (account != users_.end()) playerID_ = account->second;
        script.answerMembers["result"] = 0;
        if (startup_.banned) {
            script.err = 10103;
            return script;
        }
        script.response["userID"] = playerID();
        script.response["name"] = renamed_.empty() ? accountName(playerID()) : renamed_;
        rooms_->setPlayer(script.response["userID"].asUInt(), script.response["name"].asString());
        script.response["friendCode"] = "DEV" + std::to_string(playerID_ ? playerID_ : nextUserID_ - 1);
        script.response["reporter"] = 0;
        script.response["agreementFlg"] = startup_.agreement && !agreementRead_ ? 1 : 0;
        return script;
    });
    game_->scriptWith("user/billboard", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response["billboard"] = startup_.billboard;
        return script;
    });
    game_->scriptWith("user/readAgreement", [this](const Json::Value&) {
        std::lock_guard<std::mutex> lock(mutex_);
        agreementRead_ = true;
        return testkit::ActionScript();
    });
    game_->script("castle/connect", Json::Value(Json::objectValue));
    // The sample's own data is laid down first and the kept changes go over it: unit names and
    // skill levels need the units that addUnits writes, and the stock, keen and rubies are set
    // near the end so that the kept figures win.
    game_->scriptWith("user/getData", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        Json::Value& info = script.answerMembers["playerinfo"];
        info["userID"] = playerID();
        // A taken name comes first, then the empty name of a "new" player, then the account's
        // default name.
        info["name"] = !renamed_.empty() ? renamed_ : startup_.player == "new" ? "" : accountName(playerID());
        info["tutorial"] = tutorialStepFor(startup_, tutorial_);
        // The cast picks the 64-bit unsigned form of Json::Value, so the flags keep all their
        // bits.
        if (tutorial_.step >= 0) info["tutorialFlag"] = Json::Value(static_cast<Json::UInt64>(tutorial_.flags));
        TownSample::addUnits(startup_.player, info, sampleDeck_);
        applyUnitNames(info);
        applySkillLevels(info);
        TownSample::addCastle(startup_.player, info);
        addLabCraft(info);
        applyLabKept(info);
        addCannonDone(info);
        if (!classChangeSeen_) TownSample::addClassChange(startup_, info);
        applyCastleWorn(info);
        // Membership is tested first because operator[] on a Json::Value would create an empty
        // castleInfo for a player who has none.
        if (info.isMember("castleInfo")) info["castleInfo"]["workerFlag"] = workerFlagWord();
        TownSample::addTownData(startup_.player, script.response);
        FestivalSample::addTownData(startup_.festival, script.response);
        CollaboSample::addTownData(startup_.collabo, script.response);
        if (startup_.player != "new") {
            // The sample player's stadium and its passes.
            script.response["stadiumSchedule"] = StadiumSample::schedule();
            info["item"] = stadium_.items();
        }
        EntrySample::addStock(startup_, info);
        addItemStock(info);
        addCastleExp(info);
        if (startup_.castleLvUpReady) TownSample::readyCastleLvUp(info);
        // The keen the server keeps once presents, purchases or battles moved it.
        if (stockKept_) info["keenCount"] = keenKept_;
        {
            std::lock_guard<std::mutex> chatLock(chat_->mutex);
            // follow runs before joinedRooms, so the rooms are asked for after the chat has been
            // told the current sample player and ID.
            chat_->follow(startup_.player, info["userID"].asUInt());
            info["joinChatRoom"] = chat_->joinedRooms(info["userID"].asUInt());
        }
        if (info.isMember("rubyCount") || startup_.player == "new") info["rubyCount"] = shopRubiesHeld();
        if (startup_.player != "new") addBadgeCoins(info);
        if (startup_.player != "new") info["assistPtLevel"] = assistLevel_;
        return script;
    });
    // The sample account was made at the start of 2026 (seconds since the epoch).
    Json::Value created(Json::objectValue);
    created["createDate"] = 1767225600;
    game_->script("user/getCreateDate", created);
    game_->scriptWith("user/rename", [this](const Json::Value& action) {
        const std::string name = action.isObject() && action["name"].isString() ? action["name"].asString() : "";
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        // startup_ is passed directly because mutex_ is already held; calling startup() here would
        // lock it a second time. A request without a text name is judged as the empty name.
        script.err = renameErr(startup_, name);
        if (script.err == 0) {
            renamed_ = name;
            script.response["name"] = name;
            script.answerMembers["playerinfo"]["name"] = name;
        }
        return script;
    });
    // No tournament is waiting for the player.
    game_->script("groupChatTournament/checkReEntry", Json::Value(Json::objectValue));
    scriptTown();
    scriptBattleScenes();
    scriptLobby();
    scriptMatching();
    scriptTownActions();
    scriptGrowthActions();
    scriptLevelUpActions();
    scriptLabActions();
    scriptCastlePartActions();
    scriptSkillActions();
    scriptHelp();
    scriptLeague();
    scriptRanking();
    scriptRaid();
    scriptTrophy();
    scriptStadium();
    scriptTutorial();
    scriptChat();
    scriptChatRecruit();
    scriptShop();
    scriptUnitActions();
    scriptUnitListActions();
    scriptDefence();
    scriptFriends();
    scriptBadges();
    scriptItems();
    scriptChallengeLetters();
    scriptInvites();
    scriptTrainingActions();
    scriptTasks();
    scriptCastleActions();
    scriptTopics();
    scriptOptions();
    scriptTransfer();
    scriptTreasure();
    scriptFestival();
    scriptCollabo();
    scriptReports();
    scriptMail();
    scriptPresents();
    scriptBattleResults();
}

void DevGameServer::scriptBattleScenes() {
    // A broken battle's report names no reason: the client shows its default text.
    game_->script("battle/report", Json::Value(Json::objectValue));
    // A replay's video upload started: taken without an answer of its own.
    game_->script("news/setUploadHistory", Json::Value(Json::objectValue));
}

std::string DevGameServer::renamedName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return renamed_;
}

int DevGameServer::renameErr(const StartupSettings& settings, const std::string& name) {
    // Refused names are looked for before the length, so a refused name that is also too long
    // answers 10006, not 10100.
    if (std::find(settings.refusedNames.begin(), settings.refusedNames.end(), name) != settings.refusedNames.end()) {
        return 10006;
    }
    // Characters, not bytes: a UTF-8 sequence counts once.
    long characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A two-letter name such as
    // "né" is three bytes, 6E C3 A9; A9 & C0 is 80, so it counts as 2.
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
    // With the default limit of 12, a name of 12 characters is taken, and one of 13 or of none
    // answers 10100.
    return characters < 1 || characters > settings.nameMaxLength ? 10100 : 0;
}

Json::Value DevGameServer::listResponse() const {
    Json::Value response(Json::objectValue);
    Json::Value list(Json::arrayValue);
    int index = 0;
    for (const auto& asset : assets_) {
        Json::Value item(Json::objectValue);
        item["file"] = asset.path;
        item["hash"] = asset.hash;
        // The size is that of the plain bytes even for service 1, where the hosts send enciphered
        // ones; it matches the length encipher made the key from.
        item["size"] = static_cast<int>(asset.plain.size());
        item["index"] = index++;
        item["service"] = asset.service;
        list.append(item);
    }
    response["assets"] = list;
    Json::Value domains(Json::arrayValue);
    for (int i = 0; i < kHostCount; ++i) domains.append("127.0.0.1:" + std::to_string(hostPort(i)));
    response["domain"] = domains;
    response["version"] = version_;
    return response;
}

// Runs on the hosts' threads and holds mutex_ while it copies the reply, so a change of flag or
// override falls wholly before or after a request. The failure flag is tested first and hides both
// assets and overrides.
testkit::Reply DevGameServer::serve(int host, const testkit::RecordedRequest& request) {
    testkit::Reply reply;
    std::lock_guard<std::mutex> lock(mutex_);
    if (failing_[static_cast<size_t>(host)]) {
        reply.status = 503;
        reply.body = "failing on request";
        return reply;
    }
    for (const auto& asset : assets_) {
        if (asset.path != request.path) continue;
        // The host number is part of the key, so one host can send changed bytes while the other
        // still sends the real asset. Override bytes go out as given, without enciphering, even
        // for a service 1 asset.
        auto it = overrides_.find({host, asset.name});
        reply.body = it != overrides_.end() ? it->second : asset.served;
        reply.headers = {{"Content-Type", "application/octet-stream"}};
        return reply;
    }
    // start rebuilds assets_ without withdrawing the routes of an earlier call, so a path from a
    // former list can end here.
    reply.status = 404;
    reply.body = "not listed";
    return reply;
}

}  // namespace devserver
