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
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TipsUnit.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/AutoreleasePool.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    static bool first = true;
    if (first) engine::resetAllState();
    first = false;
    useFuzzScratchFolder();
    const std::string folder = std::string(fuzzScratchFolder()) + "/";
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    std::ofstream(folder + "MasterTownTips.json", std::ios::binary) << text;

    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    master->mMasterValueArray.initWithJsonText(std::string(
        R"({"ParamArray": [{"id": 424, "key": "A", "value": 1}, {"id": 425, "key": "B", "value": 1},
                           {"id": 2001, "key": "TIPS_BIAS_RATIO_1", "value": 5000}]})"));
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
    engine::resetAllState();
    return 0;
}
