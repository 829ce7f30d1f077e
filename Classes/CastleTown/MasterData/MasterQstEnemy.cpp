/*
 * Fills quest enemy records from JSON and keeps them in a table under their "id". The table's
 * loader hands the text to the shared base loader along with the key function.
 */
#include "CastleTown/MasterData/MasterQstEnemy.h"

#include "Util/JsonValue.h"

namespace DataBase {

MasterQstEnemy::MasterQstEnemy() { clear(); }

MasterQstEnemy::~MasterQstEnemy() = default;

void MasterQstEnemy::clear() {
    id = unitID = lv = skLv = 0;
    equip[0] = equip[1] = equip[2] = 0;
}

bool MasterQstEnemy::initWithJson(const Json::Value& element) {
    MasterLoad::readInt(element, "id", id);
    MasterLoad::readInt(element, "unitID", unitID);
    MasterLoad::readInt(element, "lv", lv);
    MasterLoad::readInt(element, "skLv", skLv);
    // Without an "equip" key the three slots keep the values they had, which are zeros after
    // clear().
    if (Util::JsonValue::has(element, "equip")) {
        const Json::Value& list = Util::JsonValue::member(element, "equip");
        // Reads three slots whatever the list's length; with two elements the third slot becomes
        // 0, and a fourth element is ignored.
        for (Json::ArrayIndex i = 0; i < 3; ++i) equip[i] = Util::JsonValue::toInt(Util::JsonValue::at(list, i));
    }
    return true;
}

const MasterQstEnemy& MasterQstEnemy::empty() {
    static const MasterQstEnemy record;
    return record;
}

MasterQstEnemyArray::MasterQstEnemyArray() = default;

MasterQstEnemyArray::~MasterQstEnemyArray() { releaseAll(); }

bool MasterQstEnemyArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterQstEnemy>(begin, end, [](const MasterQstEnemy& r) { return r.id; });
}

}  // namespace DataBase
