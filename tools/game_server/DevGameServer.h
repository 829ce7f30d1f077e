#pragma once
// The development game server: the test kit's fake game server answering
// "assets/getList" from a sample folder, and two asset hosts serving what it
// lists. At start the sample folder is packed: each sub-folder becomes one
// password archive, each loose file is served as it is, and the names listed
// in the folder's "enciphered.txt" are enciphered for download (service 1).
// Either asset host can be told to fail (it answers 503). See
// docs/dev-game-server.md.

#include <json/json.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "BattleSample.h"
#include "MatchingRooms.h"
#include "support/FakeGameServer.h"
#include "support/LoopbackHttpServer.h"

namespace DataBase {
class MasterRubyArray;
}

namespace devserver {

class ChatRooms;

// A request whose members are not what its action takes is refused with this code.
constexpr int kBadRequestErr = 1;

inline testkit::ActionScript refused(int err = kBadRequestErr) {
    testkit::ActionScript script;
    script.err = err;
    return script;
}

struct PackedAsset {
    std::string name;     // the bare name (archive or file)
    std::string path;     // the listed path, "/Assets/<version>/android/<name>"
    std::string plain;    // what the client stores (the archive or the file)
    std::string served;   // what the hosts send (enciphered for service 1)
    std::string hash;     // MD5 of `plain`
    int service = 0;
    bool archive = false;
};

// How the server answers the start-up: the white list, registration,
// log-in, the announcement, the agreement and the maintenance check.
// Items 56 to 58, the sample's challenge letters (Resources/MasterChallengeTicket.json).
inline bool isChallengeLetter(int itemID) { return itemID >= 56 && itemID <= 58; }

struct StartupSettings {
    // Every answer reports maintenance, with this message ("" : the client's default).
    bool maintenance = false;
    // The sample vault idle with its treasure hunt cooling down and reset items held (ItemActions.cpp).
    bool treasureCool = false;
    // The sample vault idle and ready to hunt (ItemActions.cpp).
    bool treasureIdle = false;
    // The sample player arrives with three challenge letters waiting for a
    // decision (ChallengeActions.cpp).
    bool challengeLetters = false;
    // The treasure hunt's actions answer this error code (0: they answer; TreasureActions.cpp).
    int treasureErr = 0;
    // The sample laboratory has finished crafting a piece of equipment, waiting to be collected (LabActions.cpp).
    bool labCrafted = false;
    // The sample vault's cannon level-up ended five minutes ago, waiting to be collected (CastlePartActions.cpp).
    bool cannonDone = false;
    // The sample player holds no raid or trophy tickets, only purchases of raid
    // tickets: the entries offer the tickets for rubies (EntrySample.cpp).
    bool noTickets = false;
    // The sample castle at level 4, one experience short of level 5, and the
    // trainee one short of its next level: the first training collection
    // raises both (DevGameServer.cpp).
    bool castleLvUpReady = false;
    // "user/getLoginBonus" gives the sample bonus; otherwise none is due
    // (its dialogs would wait for a tap on every road).
    bool loginBonus = false;
    // Night raiders' host hands the room to the chat player, who hears it at
    // the room's first fetch.
    bool chatAppoint = false;
    // The rankings' periods ended an hour ago (RankingSample.cpp); otherwise they run for a day.
    bool rankingPeriodsOver = false;
    // The sub-league open beside the single league: 0 none, 1 the group chat's, 2 the defence league.
    int subLeagueType = 1;
    // A league season ended with the sample player moving from class
    // classChangeBefore to classChangeAfter: "user/getData" carries the change
    // ("classChange") until "castle/checkLeagueClassChange" says it was seen
    // (TownSample.cpp); 0: no change pending.
    int classChangeBefore = 0;
    int classChangeAfter = 0;
    std::string maintenanceMessage;
    // The white list's minimum application version.
    int minimumVersion = 3080000;
    // "user/login" answers err 10103 (a banned account).
    bool banned = false;
    // "user/login" asks for the terms agreement ("agreementFlg" 1) until "user/readAgreement".
    bool agreement = false;
    // The white list offers these servers ("zone:host:minVersion" each) instead of naming itself.
    std::vector<std::string> serverList;
    // The announcement; empty: none.
    std::string billboard;
    // The sample player "user/getData" answers with: "new" (tutorial step 1),
    // "returning" (tutorial done), "tutorial" (tutorial step 5) or "chat"
    // (returning, with the waiting friend request taken).
    std::string player = "returning";
    // "user/rename" refuses these names (err 10006) and names of no
    // characters or more than this many (err 10100); any other is taken and
    // answered as the player's name from then on.
    std::vector<std::string> refusedNames;
    int nameMaxLength = 12;
    // The worker type (1 to 8) the sample player has not hired yet, which the
    // shop sells; 0: every worker hired.
    int unhiredWorker = 0;
    // The topics version every answer reports in "assetsInfo" (0: none);
    // a newer one makes the news window ask "assets/getTopics" again.
    int topicsVersion = 1;
    // The sample festival (FestivalActions.cpp): "qualify" (its qualifying
    // league, entries open), "closed" (entries closed, the tag team passed),
    // "entry" (its entry window); empty: none.
    std::string festival;
    // The sample collaboration (CollaboActions.cpp): "general", "aot",
    // "promo", "error" (its mission lists refused, err 13000) or
    // "scheme-error" (the scheme report refused, err 13002); empty: none.
    std::string collabo;
};

// The town parts of the sample players: friends, assisting friends and a
// defence for the returning and tutorial players, nothing for a new one.
struct TownSample {
    // The "user/getData" members the town reads beside "playerinfo".
    static void addTownData(const std::string& player, Json::Value& response);
    // The units of the sample player's "playerinfo" (they walk on the loading
    // scene): a new player's one, else every sample unit with deck `deck` first.
    static void addUnits(const std::string& player, Json::Value& playerInfo, int deck);
    // The castle at level EntrySample::kCastleLv with its walls and cannon at level 1, and the castle skins
    // it wears (the other buildings are at level 1 by default).
    static void addCastle(const std::string& player, Json::Value& playerInfo);
    // The castle one experience short of its next level and the trainee of
    // the training ground one short of its own (--castle-lvup-ready).
    static void readyCastleLvUp(Json::Value& playerInfo);
    static constexpr int kReadyCastleLv = 4;
    static Json::Value assistMembers(const std::string& player);
    static Json::Value defense(const std::string& player);
    static Json::Value league();
    static Json::Value badgeCounts(const std::string& player);
    // The log-in bonus of the day (the town's arrival asks once a day).
    // The sample bonus, or an answer with no entry.
    static Json::Value loginBonus(bool due);
    // The pending league class change of --class-change as "playerinfo" members:
    // "classChange" with the two classes, the final rank and the season's rewards.
    static void addClassChange(const StartupSettings& startup, Json::Value& playerInfo);
    // A tip's reward ("castle/setTips" {"tipsID"}): the thanks message, and
    // the equipment the sample tips give as new "bugu" records in
    // `playerInfo` (left empty for other tips).
    static Json::Value tipsReward(const Json::Value& request, Json::Value& playerInfo);
    // The defence cost level "castle/getDefenseInfo" answers until one is bought.
    static constexpr int kDefenseCostID = 2;
};

// The sample defence placement of the returning and tutorial players and the castle-attack targets.
struct DefenceSample {
    static const char* const kText;
};

// A sample answer written as JSON text in the server's code.
Json::Value parseSample(const char* text);
// The sample ruby table (Resources/MasterRuby.json); null when it cannot be read.
const DataBase::MasterRubyArray* sampleRubyTable();
// The server's clock in seconds since 1970, and the time text of such a second.
int64_t sampleNowSec();
std::string sampleTimeText(int64_t sec);
// The server's time text `offsetSec` from now.
std::string sampleTimeFromNow(int64_t offsetSec);

// The sample festival's town data and answers (FestivalActions.cpp).
struct FestivalSample {
    static constexpr int kQualifyEventID = 2;
    static constexpr int kEntryEventID = 1;
    static constexpr const char* kPageUrl = "https://vornhall.example/festival/entry";
    static void addTownData(const std::string& festival, Json::Value& response);
    static Json::Value info(const std::string& festival, int single, int multi);
    static Json::Value rankingSingle(int single);
    static Json::Value rankingMulti(bool tag, int multi);
};

// The sample collaboration's town data and mission lists (CollaboActions.cpp).
struct CollaboSample {
    static constexpr int kGeneralEventID = 1;
    static constexpr int kAOTEventID = 9;
    static constexpr int kPromotionEventID = 7;
    static constexpr const char* kOstelleStore = "https://store.vornhall.example/ostelle";
    // The partner's Android package, which its install check asks about.
    static constexpr const char* kOstellePackage = "example.ostelle.game";
    // The event of a `collabo` setting; 0 for none.
    static int eventID(const std::string& collabo);
    static void addTownData(const std::string& collabo, Json::Value& response);
    // The mission lists; the promotion window's form with `promotion`.
    static Json::Value info(bool promotion);
};

// The lobby's answers: every request of the lobby request controller.
struct LobbySample {
    // The room code "matching/checkEntryCode" takes; any other is invalid.
    static constexpr const char* kEntryCode = "12345";
    static Json::Value rooms();
    // The rooms for a "gps/info2" request: with a position other than the
    // no-fix (0, 0), the sample stranger's room near it comes first.
    static Json::Value roomsFor(const Json::Value& request);
    static constexpr unsigned kNearHostID = 200020;
    static Json::Value targets();
    static Json::Value targetOf(unsigned userID);
    static Json::Value battleStart();
    static Json::Value festival();
    static Json::Value stadium();
    static Json::Value entryCode(const std::string& code);
};

// Trophies of both list kinds, dated from the time of asking.
struct TrophySample {
    static constexpr int kReleaseVersion = 1;
    // The "trophy/getList" answer of kind 1 (single) or 2 (multi).
    static Json::Value list(int kind);
    // The team trophy rooms a player may join (tokens 7000000011 and 12).
    static Json::Value rooms();
};

// The sample player's stadium: its schedule, the passes held and the run
// each side has on a pass. "stadium/usePass" takes a held pass (err 10020
// for one not held or a side already running), "stadium/checkJoinBattle"
// lets a running side fight, "stadium/receiveReward" ends the run with its
// rewards.
struct StadiumSample {
    static constexpr int kNoPass = 10020;
    static constexpr int kSinglePass = 60;
    static constexpr int kSinglePass2 = 61;
    static constexpr int kMultiPass = 70;
    struct Side {
        int ticketID = 0;
        int winCount = 0;
        int loseCount = 0;
        int isBattleEntry = 0;
    };
    // Item ID to count held, and the single and multi runs.
    std::map<int, int> held{{kSinglePass, 2}, {kSinglePass2, 1}, {kMultiPass, 1}};
    Side sides[2];

    // "stadiumSchedule" of "user/getData": open from a day ago for 30 days.
    static Json::Value schedule();
    // The passes as "playerinfo" items.
    Json::Value items() const;
    Json::Value passInfo() const;
};

// The treasure hunt's fields and a completion's rewards (TreasureActions.cpp).
struct TreasureSample {
    static Json::Value mapInfo();
    static Json::Value completion();
};

// The raid schedule and the states of its stages.
struct RaidSample {
    static Json::Value schedule();
    static Json::Value stageStates(bool multi);
};

// The ranking window's eight answers (RankingSample.cpp): the action's
// answer for the player `me`, its periods ended when `over`.
struct RankingSample {
    static Json::Value answer(const std::string& act, unsigned me, bool over, int subLeagueType);
};

// The league period and the sample player's standing.
struct LeagueSample {
    // The "league/info" answer: open for a week from now, the next period after it.
    static Json::Value info();
    // The player's class, rank, points and league and versus tickets.
    static Json::Value standing();
};

class DevGameServer {
public:
    static constexpr const char* kWhiteListPath = "/ssservice.php";

    static constexpr int kHostCount = 2;

    DevGameServer();
    ~DevGameServer();

    // Packs the sample folder and starts answering; false (with `error`) when
    // the folder cannot be read or packed.
    bool start(const std::string& sampleDir, int version, std::string& error);

    testkit::FakeGameServer& game() { return *game_; }
    // The waiting rooms the matching actions make and join.
    MatchingRooms& rooms() { return *rooms_; }
    // The sample player's stadium (read it while no request is answered).
    const StadiumSample& stadium() const { return stadium_; }
    // The sample players' chat rooms (lock its mutex to read them).
    ChatRooms& chatRooms() { return *chat_; }
    // Takes effect for the next requests.
    void setStartup(const StartupSettings& settings);
    StartupSettings startup() const;
    // The sample deck (1-based) the player's offline battle data and unit list
    // answer with; opponents get the next one (BattleSample). Default 1.
    void setSampleDeck(int deck);
    // The leader's leader-skill level in the player's battle data (0 to 3; opponents keep the sample's).
    void setLeaderSkillLevel(int level);
    int sampleDeck() const;
    // The name "user/rename" took last; empty while none was taken.
    std::string renamedName() const;
    // A shortage purchase the sample player's rubies do not cover.
    static constexpr int kRubyShortErr = 10501;
    // What "user/setTutorial" kept last (step -1: nothing saved since the
    // start-up settings were set) and how many saves came.
    struct TutorialProgress {
        int step = -1;
        uint64_t flags = 0;
        int saves = 0;
    };
    TutorialProgress tutorialProgress() const;
    // What the defence editor's requests kept (DefenceActions.cpp): the last
    // placement text saved (empty: none), the saves taken, the cost level
    // bought last (0: none).
    struct DefenceKept {
        std::string text;
        int saves = 0;
        int costID = 0;
    };
    DefenceKept defenceKept() const;
    // The sample players' relations to the player (FriendActions.cpp).
    std::map<unsigned, int> friendStatuses();
    // The step "user/getData" answers: the kept one, else the sample player's.
    static int tutorialStepFor(const StartupSettings& settings, const TutorialProgress& kept);
    // The err "user/rename" answers for the name under the settings (0: taken).
    static int renameErr(const StartupSettings& settings, const std::string& name);
    // The answer to a present code before its use is counted: 0 for the
    // sample's good code, 10900 for a length other than the sample's 11,
    // 10901-10904 and 10906 for their sample codes, 10905 for any other code.
    static constexpr std::size_t kPresentCodeLength = 11;
    static int presentCodeErr(const std::string& code);
    // The err "unit/rename" answers: 10006 for a refused name, 10234 for one
    // too long, 0 when taken (UnitActions.cpp).
    static int unitRenameErr(const StartupSettings& settings, const std::string& name);
    // A building as the level-ups keep it (LevelUpActions.cpp), by its
    // player-state list ("lab", "training", "storage", "vault", "farm") and
    // ID: taken from the sample player when a level-up first names it.
    struct KeptBuilding {
        int level = 1;
        bool building = false;
        int64_t endSec = 0;  // the level-up's end, seconds of the server's clock
    };
    KeptBuilding keptBuilding(const std::string& listKey, int id) const;
    // The vault's castle job and the castle part levels, from the sample on first use.
    struct CastleJobKept {
        bool taken = false;
        int state = 0;  // the vault state of the job: 2 cannon, 4 centre wall, 5 side walls, 7 crafting
        int64_t endSec = 0;
        int buguID = 0;  // the piece being crafted
        int cannonLv = 1, centerWallLv = 1, sideWallLv = 1;
    };
    // The sample player's keen and food as the level-ups and the shortage
    // purchases left them.
    std::pair<int, int> keptStock();
    // The castle experience the battles' results paid the sample player.
    int castleExpGained() const;
    // The unit names "unit/rename" took, by unit ID.
    std::map<int, std::string> unitNames() const;
    // The white list's answer text for the settings.
    std::string whiteListAnswer() const;
    std::vector<testkit::RecordedRequest> whiteListRequests() const {
        return game_->http().requestsTo(kWhiteListPath);
    }
    int gamePort() const { return game_->port(); }
    int hostPort(int index) const;
    // The asset host answers 503 to everything while failing.
    void setHostFailing(int index, bool failing);
    // Asset host `index` sends these bytes for the named asset instead (a damaged file).
    void setServedOverride(int index, const std::string& name, const std::string& bytes);

    // What asset host `index` was asked, in order (its latest requests).
    std::vector<testkit::RecordedRequest> hostRequests(int index) const;
    // Called with every request asset host `index` gets, on its threads.
    void setHostRequestListener(int index, testkit::LoopbackHttpServer::Listener listener);

    const std::vector<PackedAsset>& assets() const { return assets_; }
    // The "response" of an "assets/getList" answer.
    Json::Value listResponse() const;

    // The files below `dir` as (relative name, bytes), sorted; false when it is not a folder.
    static bool readFolder(const std::string& dir, std::vector<std::pair<std::string, std::string>>& files);
    // A password archive of these entries, as bytes.
    static bool packArchive(const std::vector<std::pair<std::string, std::string>>& entries, std::string& out);
    // The bytes as the asset hosts send a service-1 file.
    static std::string encipher(const std::string& name, const std::string& plain);

private:
    testkit::Reply serve(int host, const testkit::RecordedRequest& request);
    void scriptStartup();
    // The town's loading batch and badge counts, from the sample player.
    void scriptTown();
    // The offline battle's user data of the player and its opponents, from BattleSample.
    void scriptBattleUserInfo();
    // What the battle scenes send themselves: the failure report and the upload notice.
    void scriptBattleScenes();
    // The lobby's requests, from LobbySample.
    void scriptLobby();
    // The matching actions, answered by the room model.
    void scriptMatching();
    // The town menus' actions: training, farms, the shop, growth starts and finishes.
    void scriptTownActions();
    // The growth jobs' starts and finishes and the treasure hunt ended for rubies.
    void scriptGrowthActions();
    // The buildings' level-ups, kept by building (LevelUpActions.cpp; after scriptGrowthActions).
    void scriptLevelUpActions();
    // The laboratory's crafts and hatching (LabActions.cpp).
    void scriptLabActions();
    // The laboratory's skill level-ups (SkillActions.cpp).
    void scriptSkillActions();
    // Seconds left of the laboratory's kept skill level-up; -1 without one.
    int64_t skillJobLeftSecLocked(int labID, int64_t now) const;
    // The kept skill level-up ended: its unit's kept level raised.
    void endSkillJobLocked(int labID);
    // A unit's (skill, leader-skill) levels: the kept ones, else those "user/getData" serves.
    std::pair<int, int> skillLevelsLocked(int unitID) const;
    // The kept skill levels into a "playerinfo"'s units (under the lock).
    void applySkillLevels(Json::Value& playerInfo) const;
    // The finished craft of --lab-crafted in the sample laboratory's record.
    void addLabCraft(Json::Value& playerInfo) const;
    // The crafts and hatchings under way, the eggs bought and the units
    // hatched into a "playerinfo" (under the lock), so a re-entry keeps them.
    void applyLabKept(Json::Value& playerInfo) const;
    // The laboratory's craft or hatching ended (or finished now): a hatched
    // unit joins the player (mutex_ held).
    void endLabJobLocked(int labID);
    // A shop purchase of an egg: kept until it hatches (mutex_ held).
    void keepEggBoughtLocked(int unitID);
    // The vault's castle jobs: the walls' and the cannon's level-ups and the
    // castle equipment crafting (CastlePartActions.cpp; after scriptLevelUpActions).
    void scriptCastlePartActions();
    // The ended cannon level-up of --cannon-done in the sample vault's record.
    void addCannonDone(Json::Value& playerInfo) const;
    // The vault's finish-now of a castle job under way, answered into `script`;
    // false when none runs (mutex_ held).
    bool finishCastleJobLocked(testkit::ActionScript& script, int vaultID);
    // Help requests and the cannon.
    void scriptHelp();
    // League entries, starts and re-matches.
    void scriptLeague();
    // The ranking window's eight rankings (RankingSample.cpp).
    void scriptRanking();
    // Raid states and castle-attack lists.
    void scriptRaid();
    // Trophy battles.
    void scriptTrophy();
    // The stadium's actions.
    void scriptStadium();
    // The tutorial's requests (TutorialActions.cpp).
    void scriptTutorial();
    // The group chat's rooms and messages (ChatActions.cpp).
    void scriptChat();
    // The group chat's recruitments and their search (ChatRecruitActions.cpp).
    void scriptChatRecruit();
    // The purchases of what a spending screen lacks (ShopActions.cpp).
    void scriptShop();
    // The sample player's rubies less what the purchases took (mutex_ held).
    int shopRubiesHeld() const;
    // The kept building, from the sample player's record on first use (mutex_ held).
    KeptBuilding& keptBuildingLocked(const std::string& listKey, const char* idKey, int id);
    // The kept keen and food, from the sample player's on first use (mutex_ held).
    void keepStockLocked();
    // The shop's line-up now, and the answers of a batch holding a purchase
    // (ShopActions.cpp), both with mutex_ held.
    Json::Value shopLineUp() const;
    std::map<Json::ArrayIndex, testkit::ActionScript> answerPurchaseBatch(const Json::Value& actions);
    // The worker flag word "user/getData" answers (mutex_ held).
    int workerFlagWord() const;
    // The worker type the shop sells: --unhired's, or for a new player the
    // trainer the tutorial asks to hire first; 0: none.
    int unhiredWorkerType() const;
    // The unit screens' requests (UnitActions.cpp).
    void scriptUnitActions();
    // The training ground's bench and sub-leaders, and the equipment change (UnitActions.cpp).
    void scriptUnitListActions();
    // The kept unit names into a "playerinfo"'s units (under the lock).
    void applyUnitNames(Json::Value& playerInfo) const;
    // Each unit record of a "playerinfo" that names its unit, with that unit's ID.
    static void forEachUnitRecord(Json::Value& playerInfo, const std::function<void(int, Json::Value&)>& apply);
    // The castle dress-up (CastleActions.cpp); the worn pieces into a "playerinfo" (under the lock).
    void scriptCastleActions();
    void applyCastleWorn(Json::Value& playerInfo) const;
    // The sample castle piece's type (1 gate, 2 side walls, 3 cannon; 0 unknown).
    static int castlePieceType(int id);
    // The defence editor's requests (DefenceActions.cpp).
    void scriptDefence();
    // The friend screens' and the badge exchange's requests (FriendActions.cpp).
    void scriptFriends();
    // The use of items ("item/useItem", ItemActions.cpp).
    void scriptItems();
    void scriptChallengeLetters();
    // The challenge letters' stock and pending flag in a "playerinfo".
    void addChallengeLetters(Json::Value& playerInfo) const;
    // The training ground's collection and the friend training (TrainingActions.cpp).
    void scriptTrainingActions();
    // The results of `bouts` bouts of a dispatch, by a fixed rule (mutex_ held).
    Json::Value boutResults(const Json::Value& request, int bouts);
    // The sample player's club card, reset items and vault as the items leave them (mutex_ held).
    void addItemStock(Json::Value& playerInfo) const;
    // A sample player's relation, the book set from the start-up player on
    // first use; with mutex_ held.
    int friendStatusLocked(unsigned userID);
    // The badge exchange's requests (BadgeActions.cpp).
    void scriptBadges();
    // The sample player's exchange coins as "playerinfo"'s "item_exchange" (mutex_ held).
    void addBadgeCoins(Json::Value& playerInfo) const;
    // The invitation window's requests (InviteActions.cpp).
    void scriptInvites();
    // The daily tasks and the assist-level purchase (TaskActions.cpp).
    void scriptTasks();
    // The news window's topics (TopicsSample.cpp).
    void scriptTopics();
    // The treasure hunt's fields, start and completion (TreasureActions.cpp).
    void scriptTreasure();
    // The sample festival's qualifying league and entry page (FestivalActions.cpp).
    void scriptFestival();
    // The sample collaboration's mission lists and scheme reports (CollaboActions.cpp).
    void scriptCollabo();
    // The battle reports, their replay, rewards and players (ReportActions.cpp).
    void scriptReports();
    // The player's options, shouts and record figures (OptionActions.cpp).
    void scriptOptions();
    void scriptTransfer();
    // The mail box's sample mails and their deletion (MailActions.cpp).
    void scriptMail();
    // The present box's sample pages and their receipt (PresentActions.cpp).
    void scriptPresents();
    // The battles' result requests and their rewards (BattleResultActions.cpp).
    void scriptBattleResults();
    // The castle experience the battles earned into a "playerinfo" (mutex_ held).
    void addCastleExp(Json::Value& playerInfo) const;
    // The presents left on a page, the count left, and one taken out with
    // what it adds to the player as "playerinfo" members (mutex_ held).
    std::vector<unsigned> presentPageLocked(int page) const;
    int presentCountLocked() const;
    void receivePresentLocked(unsigned id, Json::Value& playerInfo);
    // The sample task statuses as "user/queryTask" answers them (mutex_ held).
    Json::Value taskStatusesLocked() const;
    // One of the friend book's sample players.
    static bool isSamplePlayer(unsigned userID);
    // A group chat member as the member list shows it: the friend book's
    // record with the sample player's relation (status 0 for a stranger).
    Json::Value chatMemberRecord(unsigned userID);

    // Declared first, so that it goes last: the game server's handlers use it.
    std::unique_ptr<MatchingRooms> rooms_;
    std::unique_ptr<testkit::FakeGameServer> game_;
    std::vector<std::unique_ptr<testkit::LoopbackHttpServer>> hosts_;
    std::vector<PackedAsset> assets_;
    int version_ = 1;
    mutable std::mutex mutex_;
    std::vector<bool> failing_;
    std::map<std::pair<int, std::string>, std::string> overrides_;
    StartupSettings startup_;
    bool agreementRead_ = false;
    unsigned int nextUserID_ = 100001;
    // The accounts registered, by auth ID, and the one signed in last (0: none yet).
    std::map<std::string, unsigned int> users_;
    unsigned int playerID_ = 0;
    // The signed-in account's user ID (the first account's before any); under mutex_.
    unsigned int playerID() const { return playerID_ ? playerID_ : nextUserID_ > 100001 ? nextUserID_ - 1 : 100001u; }
    // "YOU" for the first account, "YOU2", "YOU3"... for the later ones.
    static std::string accountName(unsigned int userID) {
        return userID <= 100001 ? std::string("YOU") : "YOU" + std::to_string(userID - 100000);
    }
    std::string renamed_;
    StadiumSample stadium_;
    int sampleDeck_ = 1;
    int leaderSkillLevel_ = BattleSample::kLeaderSkillLevel;
    TutorialProgress tutorial_;
    std::shared_ptr<ChatRooms> chat_;
    int shopRubiesSpent_ = 0;
    // Items used up by "item/useItem", by item ID.
    std::map<int, int> itemsUsed_;
    // The treasure hunt's cool-down was reset by an item.
    bool treasureReset_ = false;
    // The challenge letters were used or declined (ChallengeActions.cpp).
    bool challengeDecided_ = false;
    // The tasks claimed and the assist-point level bought to (TaskActions.cpp).
    std::set<int> tasksPrized_;
    int assistLevel_ = 1;
    // The festival entries "festival/setOption" kept (single 0/1, multi 0..2).
    int festivalSingle_ = 1;
    int festivalMulti_ = 0;
    // The defence reports whose rewards were paid (ReportActions.cpp).
    std::set<uint64_t> reportsPaid_;
    // The sample mails still in the box (MailActions.cpp).
    std::vector<unsigned> mails_;
    // The sample presents still in the box, in list order (PresentActions.cpp).
    std::vector<unsigned> presents_;
    std::map<std::string, KeptBuilding> buildings_;
    CastleJobKept castleJob_;
    CastleJobKept& castleJobLocked();
    // The skill level-ups under way by laboratory ID, and the units' kept
    // (skill, leader-skill) levels (SkillActions.cpp).
    struct KeptSkillJob {
        int unitID = 0;
        bool leader = false;
        int64_t endSec = 0;
    };
    std::map<int, KeptSkillJob> skillJobs_;
    std::map<int, std::pair<int, int>> skillLevels_;
    bool stockKept_ = false;
    int keenKept_ = 0;
    int foodKept_ = 0;
    int castleExpGained_ = 0;  // by the battles' results
    std::set<int> shopBought_;  // item IDs sold once and bought
    // The laboratories' crafts and hatchings under way (their answered
    // records, by laboratory ID), the eggs bought and not yet hatching, and
    // the units hatched (LabActions.cpp).
    std::map<int, Json::Value> labJobs_;
    std::vector<int> eggsBought_;
    std::vector<int> eggsTaken_;  // the sample's own eggs put to hatch
    std::vector<int> unitsHatched_;
    int hiredWorkers_ = 0;      // worker flags hired through the shop
    std::map<int, std::string> unitNames_;
    std::array<int, 3> castleWorn_{};  // the pieces "BuguCastle/dressUp" put on; 0s until then
    DefenceKept defence_;
    std::map<unsigned, int> friendStatus_;
    bool friendsSet_ = false;
    std::set<int> ownedBadges_{1};
    int badgeCoins_ = 2500;
    unsigned invitedBy_ = 0;  // the inviter the player named, 0 before
    bool assistReceived_ = false;  // the sample friends' help was collected
    bool classChangeSeen_ = false;  // "castle/checkLeagueClassChange" came
    int dispatches_ = 0;           // friend trainings dispatched
    Json::Value lastBouts_{Json::arrayValue};  // the last dispatch's results, until collected
    // What "option/setOptions" kept, answered by "option/getOptions" (empty before).
    Json::Value options_{Json::objectValue};
    // The shout texts "option/setShoutMessage" kept, by kind (1, 2) and slot; "" the built-in text.
    std::array<std::array<std::string, 4>, 2> shouts_{};
    std::set<std::string> presentCodesUsed_;  // the codes this player redeemed
    // The data transfer codes issued ("user/getDataReplacementPassword2"),
    // one per account: the newest replaces the account's earlier one.
    struct TransferCode {
        std::string password;
        unsigned int userID = 0;
        std::string authID;
    };
    std::map<std::string, TransferCode> transferCodes_;
    // The SDK user each auth ID registered with, and the SDK users whose
    // device took an account over: their next registration is that account.
    std::map<std::string, std::string> registeredUids_;
    std::map<std::string, std::string> transferredUids_;
    unsigned int transferCodesIssued_ = 0;
};

}  // namespace devserver

namespace devserver {

// What the returning and tutorial players hold for the battle entry: food
// and rubies enough for castle attacks and searches, a castle level that
// opens the league and the team league, and tickets for raids (solo and
// multi, plain and special), trophies (single and team) and the event
// versus; a new player holds none of it.
struct EntrySample {
    static constexpr int kCastleLv = 5;
    static constexpr int kFood = 900;
    static constexpr int kRubies = 300;
    // Raid tickets solo, multi, special solo, special multi; trophy tickets single and team; event versus.
    static constexpr int kTicketItems[] = {27, 28, 48, 49, 36, 42, 41};
    static constexpr int kTicketsEach = 3;
    static bool holdsStock(const std::string& player) { return player != "new"; }
    // Raid ticket purchases left, solo and multi, held in place of the tickets with --no-tickets.
    static constexpr int kRaidPurchaseItems[] = {29, 30};
    // A new player's first rubies: enough to make up the keen the tutorial's
    // first worker and its first craft cost, and for its first ruby egg.
    static constexpr int kNewPlayerRubies = 100;
    // Adds the food, rubies and tickets to a "playerinfo" (its "item" list grown).
    static void addStock(const StartupSettings& startup, Json::Value& playerInfo);
};

}  // namespace devserver
