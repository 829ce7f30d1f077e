/*
 * Owns the single MasterData instance and fills its tables and texts from a fixed list of files.
 * readAhead takes one step a call and records a print of its file; initMasterData then checks
 * those prints, keeps the steps if they all still match, and loads the rest. kLoadSteps,
 * mReadAhead and mLoadedPrints share the same step numbers, and a print of 0 in either list marks
 * a step that failed. A later round of reading ahead can compare the files with the prints of the
 * last initMasterData and skip the unchanged ones.
 */
#include "CastleTown/MasterData/MasterData.h"

#include "CastleTown/HTTPDataMediator.h"
#include "engine/base/ResetRegistry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace DataBase {

namespace {

// The master value of the low-definition picture scale, in percent.
constexpr int kSDResourceScaleValueID = 320;

// Set by sharedMasterData after construction has finished and cleared again by the destructor, so
// it is still null while the first owner is being built.
MasterData* gMasterData = nullptr;

// The file's size and a hash of its bytes; 0 when it cannot be read (a file
// read is far cheaper than its table's build).
std::uint64_t printOf(const char* fileName) {
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return 0;
    const std::uint64_t hash = std::hash<std::string>{}(bytes);
    // Setting the lowest bit keeps the print of a readable file from being 0, which is reserved
    // for a file that could not be read or a step that failed. Even a hash of 0 with size 0 gives
    // 1.
    return (hash ^ (static_cast<std::uint64_t>(bytes.size()) * 0x9E3779B97F4A7C15ull)) | 1u;
}

// Deletes `manager` when it is still the live instance of its class; a newer
// instance has already deleted it otherwise.
template <class Manager>
void releaseManager(Manager* manager) {
    // Only the pointer's value is compared, never what it points to, as the object may already be
    // gone.
    if (Singleton<Manager>::mpInstance == manager) delete manager;
}

}  // namespace

// A row's position is its step number, by which readAhead and initMasterData match prints to
// files. text_chs.json fills the text table with initWithJsonFile and the two text files after it
// add to that table, so they must stay behind it. The lambdas capture nothing, which lets them
// convert to the plain function pointer in LoadStep.
const MasterData::LoadStep MasterData::kLoadSteps[] = {
    {"MasterUnitParam.json",
     [](MasterData& m, const char* name) { return m.mMasterUnitParameterArray.initWithJsonFile(name); }},
    {"MasterSkill.json", [](MasterData& m, const char* name) { return m.mMasterSkillArray.initWithJsonFile(name); }},
    {"MasterLeaderSkill.json",
     [](MasterData& m, const char* name) { return m.mMasterLeaderSkillArray.initWithJsonFile(name); }},
    {"MasterUnitLevel.json",
     [](MasterData& m, const char* name) { return m.mMasterUnitLevelArray.initWithJsonFile(name); }},
    {"MasterBullet.json", [](MasterData& m, const char* name) { return m.mMasterBulletArray.initWithJsonFile(name); }},
    {"MasterUnitBugu.json",
     [](MasterData& m, const char* name) { return m.mMasterUnitBuguArray.initWithJsonFile(name); }},
    {"MasterCastle.json", [](MasterData& m, const char* name) { return m.mMasterCastleArray.initWithJsonFile(name); }},
    {"MasterCannon.json", [](MasterData& m, const char* name) { return m.mMasterCannonArray.initWithJsonFile(name); }},
    {"MasterWall.json", [](MasterData& m, const char* name) { return m.mMasterWallArray.initWithJsonFile(name); }},
    {"MasterBtlField.json",
     [](MasterData& m, const char* name) { return m.mMasterBtlFieldArray.initWithJsonFile(name); }},
    {"MasterSummonsBall.json",
     [](MasterData& m, const char* name) { return m.mMasterSummonsBallArray.initWithJsonFile(name); }},
    {"MasterLeague.json", [](MasterData& m, const char* name) { return m.mMasterLeagueArray.initWithJsonFile(name); }},
    {"MasterBuguKibidango.json",
     [](MasterData& m, const char* name) { return m.mMasterBuguKibidangoArray.initWithJsonFile(name); }},
    {"MasterValue.json", [](MasterData& m, const char* name) { return m.mMasterValueArray.initWithJsonFile(name); }},
    {"MasterBattleValue.json",
     [](MasterData& m, const char* name) { return m.mMasterBattleValueArray.initWithJsonFile(name); }},
    {"MasterBadge.json", [](MasterData& m, const char* name) { return m.mMasterBadgeArray.initWithJsonFile(name); }},
    {"MasterStadiumUnit.json",
     [](MasterData& m, const char* name) { return m.mMasterStadiumUnitArray.initWithJsonFile(name); }},
    {"text_chs.json", [](MasterData& m, const char* name) { return m.getTextManager()->initWithJsonFile(name); }},
    {"sys_chs.json", [](MasterData& m, const char* name) { return m.getTextManager()->addWithJsonFile(name); }},
    {"tellun_chs.json", [](MasterData& m, const char* name) { return m.getTextManager()->addWithJsonFile(name); }},
    {"MasterFarm.json", [](MasterData& m, const char* name) { return m.mMasterFarmArray.initWithJsonFile(name); }},
    {"MasterFood.json", [](MasterData& m, const char* name) { return m.mMasterFoodArray.initWithJsonFile(name); }},
    {"MasterFoodAnm.json",
     [](MasterData& m, const char* name) { return m.mMasterFoodAnmArray.initWithJsonFile(name); }},
    {"MasterStorage.json",
     [](MasterData& m, const char* name) { return m.mMasterStorageArray.initWithJsonFile(name); }},
    {"MasterTraining.json",
     [](MasterData& m, const char* name) { return m.mMasterTrainingArray.initWithJsonFile(name); }},
    {"MasterVault.json", [](MasterData& m, const char* name) { return m.mMasterVaultArray.initWithJsonFile(name); }},
    {"MasterLab.json", [](MasterData& m, const char* name) { return m.mMasterLabArray.initWithJsonFile(name); }},
    {"MasterDialog.json", [](MasterData& m, const char* name) { return m.mMasterDialogArray.initWithJsonFile(name); }},
    {"MasterShop.json", [](MasterData& m, const char* name) { return m.mMasterShopArray.initWithJsonFile(name); }},
    {"MasterRuby.json", [](MasterData& m, const char* name) { return m.mMasterRubyArray.initWithJsonFile(name); }},
    {"MasterItem.json", [](MasterData& m, const char* name) { return m.mMasterItemArray.initWithJsonFile(name); }},
    {"MasterAssistPoint.json",
     [](MasterData& m, const char* name) { return m.mMasterAssistPointArray.initWithJsonFile(name); }},
    {"MasterBoost.json", [](MasterData& m, const char* name) { return m.mMasterBoostArray.initWithJsonFile(name); }},
    {"MasterCoolTimeReset.json",
     [](MasterData& m, const char* name) { return m.mMasterCoolTimeResetArray.initWithJsonFile(name); }},
    {"MasterEvent.json", [](MasterData& m, const char* name) { return m.mMasterEventArray.initWithJsonFile(name); }},
    {"MasterEventEffect.json",
     [](MasterData& m, const char* name) { return m.mMasterEventEffectArray.initWithJsonFile(name); }},
    {"MasterBattleEventBoard.json",
     [](MasterData& m, const char* name) { return m.mMasterBattleEventBoardArray.initWithJsonFile(name); }},
    {"MasterSubdue.json", [](MasterData& m, const char* name) { return m.mMasterSubdueArray.initWithJsonFile(name); }},
    {"MasterSubdueStage.json",
     [](MasterData& m, const char* name) { return m.mMasterSubdueStageArray.initWithJsonFile(name); }},
    {"MasterBuguSet.json",
     [](MasterData& m, const char* name) { return m.mMasterBuguSetArray.initWithJsonFile(name); }},
    {"MasterChallengeTicket.json",
     [](MasterData& m, const char* name) { return m.mMasterChallengeTicketArray.initWithJsonFile(name); }},
    {"MasterGroupChatLeague.json",
     [](MasterData& m, const char* name) { return m.mMasterGroupChatLeagueArray.initWithJsonFile(name); }},
    {"MasterTrophyIcon.json",
     [](MasterData& m, const char* name) { return m.mMasterTrophyIconArray.initWithJsonFile(name); }},
    {"MasterDailyLeaderIcon.json",
     [](MasterData& m, const char* name) { return m.mMasterDailyLeaderIconArray.initWithJsonFile(name); }},
    {"MasterLoginBaseDialog.json",
     [](MasterData& m, const char* name) { return m.mMasterLoginBaseDialogArray.initWithJsonFile(name); }},
    {"MasterLoginCampaignDialog.json",
     [](MasterData& m, const char* name) { return m.mMasterLoginCampaignDialogArray.initWithJsonFile(name); }},
    {"MasterTreasureHuntIcon.json",
     [](MasterData& m, const char* name) { return m.mMasterTreasureHuntIconArray.initWithJsonFile(name); }},
    {"MasterBuguCastle.json",
     [](MasterData& m, const char* name) { return m.mMasterBuguCastleArray.initWithJsonFile(name); }},
    {"MasterFestivalEventRes.json",
     [](MasterData& m, const char* name) { return m.mMasterFestivalEventResArray.initWithJsonFile(name); }},
    {"MasterMembersCard.json",
     [](MasterData& m, const char* name) { return m.mMasterMembersCardArray.initWithJsonFile(name); }},
    {"MasterCollaboEvent.json",
     [](MasterData& m, const char* name) { return m.mMasterCollaboEventArray.initWithJsonFile(name); }},
    {"MasterBadgeDispData.json",
     [](MasterData& m, const char* name) { return m.mMasterBadgeDispDataArray.initWithJsonFile(name); }},
    {"MasterItemExchange.json",
     [](MasterData& m, const char* name) { return m.mMasterItemExchangeArray.initWithJsonFile(name); }},
    {"MasterGainCond.json",
     [](MasterData& m, const char* name) { return m.mMasterGainCondArray.initWithJsonFile(name); }},
};

// The header declares the array without a bound, so its length can be taken only here, after the
// initializer.
const int MasterData::kLoadStepCount = static_cast<int>(sizeof kLoadSteps / sizeof kLoadSteps[0]);

MasterData* MasterData::sharedMasterData() {
    if (!gMasterData) {
        gMasterData = new MasterData();
        // The reset hook is registered each time an instance is made. It deletes the live
        // instance, and the next sharedMasterData call then builds a new one with empty tables.
        engine::registerStateReset("DataBase::MasterData", [] {
            delete gMasterData;
            gMasterData = nullptr;
        });
    }
    return gMasterData;
}

MasterData* MasterData::existingMasterData() { return gMasterData; }

int MasterData::valueOf(int id) {
    return gMasterData ? gMasterData->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// A null key gives 0 without a lookup.
int MasterData::valueOf(const char* key) {
    return gMasterData && key ? gMasterData->mMasterValueArray.getRecordValue(key, true) : 0;
}

MasterData::MasterData() = default;

// The body runs before the member tables are destroyed, and it releases the managers in the
// reverse of their declaration order. The global is cleared only when it points to this object.
MasterData::~MasterData() {
    releaseManager(mpCampaignInfoManager);
    releaseManager(mpUpdateInfoManager);
    releaseManager(mpInfoManager);
    releaseManager(mpTextManager);
    if (gMasterData == this) gMasterData = nullptr;
}

// The number of prints held is also the number of the next step. mKeptAhead equals it only while
// every step read ahead since the last initMasterData was kept rather than loaded.
bool MasterData::readAhead(bool keepUnchanged) {
    int next = static_cast<int>(mReadAhead.size());
    if (next >= kLoadStepCount) return false;
    // Taken before the load: if the file changes in between, the stored print belongs to the old
    // contents, a later comparison fails and the step is read again.
    std::uint64_t print = printOf(kLoadSteps[next].fileName);
    if (keepUnchanged && mKeptAhead == next) {
        // Before the first initMasterData, mLoadedPrints is empty, so the bounds test fails and
        // the step is loaded. A stored 0 cannot match either, as the print must be nonzero here.
        if (print != 0 && next < static_cast<int>(mLoadedPrints.size()) &&
            mLoadedPrints[static_cast<std::size_t>(next)] == print) {
            ++mKeptAhead;
            // The print is recorded as if the step had just been loaded, so initMasterData accepts
            // it like any other.
            mReadAhead.push_back(print);
            return next + 1 < kLoadStepCount;
        }
        // Tables read earlier ones and the texts add to the first text
        // file's: after a changed file, every step is read again from the first.
        mKeptAhead = -1;
        // If step 5 is the first changed file, the five prints held are dropped and this same call
        // loads step 0. Later calls go on from step 1, and the -1 keeps them from taking the keep
        // path.
        if (next > 0) {
            mReadAhead.clear();
            next = 0;
            print = printOf(kLoadSteps[0].fileName);
        }
    }
    const LoadStep& step = kLoadSteps[next];
    // A failed step still counts as taken, so reading ahead moves on; its 0 makes the next
    // initMasterData load everything again.
    mReadAhead.push_back(step.load(*this, step.fileName) ? print : 0);
    return next + 1 < kLoadStepCount;
}

bool MasterData::initMasterData() {
    // The steps read ahead are kept only when every one of them loaded and
    // none of their files has changed since: otherwise all are read again,
    // as tables read earlier ones and the texts add to the first text file's.
    int first = static_cast<int>(mReadAhead.size());
    // Setting first to 0 also ends the loop. With 20 steps read ahead and all prints matching,
    // loading starts at step 20; if step 7 fails the test, it starts at step 0.
    for (int i = 0; i < first; ++i) {
        if (mReadAhead[i] == 0 || mReadAhead[i] != printOf(kLoadSteps[i].fileName)) first = 0;
    }
    // Starting from true is right for the kept steps as well, since a nonzero print means that the
    // step loaded.
    bool ok = true;
    mLoadedPrints.assign(mReadAhead.begin(), mReadAhead.begin() + first);
    for (int i = first; i < kLoadStepCount; ++i) {
        const std::uint64_t print = printOf(kLoadSteps[i].fileName);
        const bool loaded = kLoadSteps[i].load(*this, kLoadSteps[i].fileName);
        mLoadedPrints.push_back(loaded ? print : 0);
        // The load has already run by this line, so an earlier failure never skips a later step;
        // ok only gathers the results.
        ok = loaded && ok;
    }
    mReadAhead.clear();
    // Zero matches the emptied mReadAhead, so the next round may keep steps again, measured
    // against the prints just stored.
    mKeptAhead = 0;
    mLoaded = ok;
    // Read only after the loop, since MasterValue.json is one of the steps. A value of 50 gives a
    // scale of 0.5, while zero or a negative value gives 0.75.
    const int sdScale = mMasterValueArray.getRecordValueByID(kSDResourceScaleValueID, true);
    g_fSDResourceScale = sdScale > 0 ? static_cast<float>(sdScale) / 100.f : 0.75f;
    return ok;
}

// Asks the singleton instead of returning mpTextManager, so the three text steps fill whichever
// manager is current, even one made after this owner.
Util::TextManager* MasterData::getTextManager() const { return Util::TextManager::getInstance(); }

Util::InfoManager* MasterData::getInfoManager() const { return Util::InfoManager::getInstance(); }

Util::UpdateInfoManager* MasterData::getUpdateInfoManager() const { return Util::UpdateInfoManager::getInstance(); }

Util::CampaignInfoManager* MasterData::getCampaignInfoManager() const {
    return Util::CampaignInfoManager::getInstance();
}

}  // namespace DataBase
