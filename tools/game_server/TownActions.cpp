#include "DevGameServer.h"

namespace devserver {

// The town menus' actions the development server answers beyond the lobby's.
void DevGameServer::scriptTownActions() {}

}  // namespace devserver

namespace devserver {

// The growth jobs' starts and finishes the building menus send (level-ups,
// the laboratory's jobs, the walls, the cannon, the castle skins) and the
// treasure hunt ended for rubies. Each is taken as asked: the answer names
// the building the request named, so a log shows what was started or ended.
void DevGameServer::scriptGrowthActions() {
    static const char* const kActions[] = {
        "lab/construction", "lab/constructionEnd", "lab/castSavingsForLvUpEndTime", "lab/buguCreate",
        "lab/buguReceipt", "lab/unitHatchStart", "lab/unitHatchEnd", "lab/lvUpStartUnitSkill",
        "lab/lvUpEndUnitSkill", "training/construction", "training/constructionEnd",
        "training/castSavingsForLvUpEndTime", "storage/construction", "storage/constructionEnd",
        "storage/castSavingsForLvUpEndTime", "farm/construction", "farm/constructionEnd",
        "farm/castSavingsForLvUpEndTime", "vault/construction", "vault/constructionEnd",
        "vault/castSavingsForLvUpEndTime", "vault/lvUpStartSideWall", "vault/lvUpEndSideWall",
        "vault/lvUpStartCenterWall", "vault/lvUpEndCenterWall", "vault/lvUpStartCannon", "vault/lvUpEndCannon",
        "BuguCastle/buguCastleCreate", "BuguCastle/buguCastleRecipt"};
    static const char* const kIDKeys[] = {"labID", "position", "storageID", "farmID", "vaultID"};
    // A treasure hunt starts for the sample's half hour.
    game_->script("treasureHunt/start", parseSample(R"({"minutes": 30})"));
    for (const char* act : kActions) {
        game_->scriptWith(act, [](const Json::Value& action) {
            testkit::ActionScript script;
            script.response = Json::Value(Json::objectValue);
            if (!action.isObject()) return script;
            for (const char* key : kIDKeys)
                if (action[key].isInt()) script.response[key] = action[key];
            return script;
        });
    }
}

}  // namespace devserver
