// The town's tips as the tips character reads them: the input is the tips
// file; a player owning units 20 (level 3) and 30 and the farm worker, with
// the bias on and one hatched unit, chooses a tip, closes its panel (the
// reward check) and takes the tips file again as the reward's answer, with
// an error when the first byte is odd. Nothing may crash; a chosen tip is
// one of the table's, with a condition kind the character knows or a
// thank-you tip, and the character either waits for taps or only walks.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../FuzzScratch.h"
#include "../FuzzTownInput.h"
#include "../StartUpFuzz.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TipsUnit.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Layer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

Json::Value parse(const char* text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return value;
}

// One input: the tips file as `text`.
void runTips(const uint8_t* data, size_t size) {
    const std::string folder = std::string(fuzzScratchFolder()) + "/";
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    std::ofstream(folder + "MasterTownTips.json", std::ios::binary) << text;
    // The same for every input and only read: parsed once.
    static const Json::Value hatched = parse("[20]");
    static const Json::Value deck = parse(R"({"unit": [{"unitID": 20, "lv": 3}, {"unitID": 30, "lv": 1}]})");
    Util::SaveData::set(14, hatched);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mDeck.initWithJson(deck);
    player->mCastleInfo.setWorkerFlag(1, true);
    {
        engine::AutoreleasePool pool;
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        engine::Layer* field = engine::Layer::create();
        engine::Layer* gui = engine::Layer::create();
        town->init(field, gui);
        CslTown::TipsUnit* unit = CslTown::TipsUnit::create(*town);
        check(unit != nullptr);
        unit->setup();
        if (const DataBase::MasterTownTips* tip = unit->getTipRecord()) {
            check(tip->isThankyouTips() || tip->preCon1 == "NONE" || tip->preCon1 == "UNIT" ||
                  tip->preCon1 == "MACHIBITO");
            check(unit->getState() == 0 || unit->getState() == 1);
            unit->checkReadTipsBonus();
            Json::Value answer;
            Util::JsonValue::parse(text, answer);
            CslTown::ActCmdMgr::msLastErr = size && (data[0] & 1) ? 3 : 0;
            unit->recCmd_BonusCheckCallBack(answer);
            CslTown::ActCmdMgr::msLastErr = 0;
        }
        unit->selectUnit();
    }
    // The nodes went with the pool; what the tip, its reward and dialogs
    // changed goes now.
    fuzztown::resetInputState();
}

}  // namespace

// The engine is set up once (the character's model, its balloon and the
// dialogs are the packaged ones), and the first input's loads (the model, the
// balloon, a dialog's layout) are no input's: a tip that walks, is read and
// answered runs before fuzzing. The error dialogs are read without their
// pictures (StartUpFuzz.h). Each input then resets only what it may
// change (FuzzTownInput.h); the full reset with every input was most of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzztown::setUpEngineOnce(true);
    startupfuzz::searchDialogLayoutWithoutPictures();
    // Only read by the tips: kept through the inputs' resets.
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    master->mMasterValueArray.initWithJsonText(std::string(
        R"({"ParamArray": [{"id": 424, "key": "A", "value": 1}, {"id": 425, "key": "B", "value": 1},
                           {"id": 2001, "key": "TIPS_BIAS_RATIO_1", "value": 5000}]})"));
    static const char kWarmUp[] =
        R"({"ParamArray": [{"id": 1, "unit": "20", "preCon1": "UNIT", "preCon2": "20", "getWeaponIDs": "11"}]})";
    runTips(reinterpret_cast<const uint8_t*>(kWarmUp), sizeof kWarmUp - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runTips(data, size);
    return 0;
}
