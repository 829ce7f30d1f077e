/*
 * Lets the sample castle change its wall and cannon pieces and remember the choice. The dress-up
 * handler checks three requested pieces against the owned list and the equipment table, and keeps
 * them in castleWorn_ only when all three pass. applyCastleWorn then writes that choice over the
 * "equip" flags of the player data. Both rely on one numbering: piece types 1 to 3 are slots 0 to
 * 2 of castleWorn_.
 */
#include <fstream>
#include <sstream>

#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The sample player owns the piece.
bool isOwned(const Json::Value& owned, int id) {
    for (const Json::Value& piece : owned)
        if (Util::JsonValue::getInt(piece, "buguID") == id) return true;
    return false;
}

}  // namespace

int DevGameServer::castlePieceType(int id) {
    // The sample's castle equipment table, read once.
    static const DataBase::MasterBuguCastleArray* const table = [] {
        auto* pieces = new DataBase::MasterBuguCastleArray();
        std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/MasterBuguCastle.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        pieces->initWithJsonText(text.str());
        return pieces;
    }();
    // An ID the table lacks gives type 0, which fits no slot: dressing up refuses it and
    // applyCastleWorn leaves its flag alone.
    const DataBase::MasterBuguCastle* piece = table->getMasterBuguCastleWithID(id, false);
    return piece ? piece->type : 0;
}

void DevGameServer::scriptCastleActions() {
    // "BuguCastle/dressUp" {"buguCastleCenterWall", "buguCastleSideWall", "buguCastleCannon"}: the castle
    // wears the pieces from now on, each an owned piece of its type.
    game_->scriptWith("BuguCastle/dressUp", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        static const char* const kKeys[] = {"buguCastleCenterWall", "buguCastleSideWall", "buguCastleCannon"};
        Json::Value owned(Json::objectValue);
        TownSample::addCastle(startup_.player, owned);
        std::array<int, 3> worn{};
        // Slot i takes type i + 1, so a type 1 piece sent as "buguCastleCannon" (i = 2, type 3
        // wanted) is refused.
        for (int i = 0; i < 3; ++i) {
            const bool ok = Util::JsonValue::isInt(request, kKeys[i]) &&
                            isOwned(owned["buguCastle"], Util::JsonValue::getInt(request, kKeys[i])) &&
                            castlePieceType(Util::JsonValue::getInt(request, kKeys[i])) == i + 1;
            if (!ok) {
                script.err = kBadRequestErr;
                return script;
            }
            worn[static_cast<size_t>(i)] = Util::JsonValue::getInt(request, kKeys[i]);
        }
        // Reached only when all three pieces passed, so a refused request leaves the earlier
        // choice whole.
        castleWorn_ = worn;
        return script;
    });
}

void DevGameServer::applyCastleWorn(Json::Value& playerInfo) const {
    // A 0 in slot 0 means no choice is kept, and the sample's own flags stand.
    if (castleWorn_[0] == 0 || !playerInfo["buguCastle"].isArray()) return;
    for (Json::Value& piece : playerInfo["buguCastle"]) {
        const int id = Util::JsonValue::getInt(piece, "buguID");
        const int type = castlePieceType(id);
        if (type >= 1) piece["equip"] = castleWorn_[static_cast<size_t>(type - 1)] == id ? 1 : 0;
    }
}

}  // namespace devserver
