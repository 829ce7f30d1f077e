/*
 * Loads bullet records and picks effect and sound names by index, with a default name when the
 * index has no entry. While a record is read, each name list is split into a map, and its text
 * field is reduced to the default that the getters fall back on. Own and enemy effects share one
 * map: own indices are stored as they are, enemy ones negated, and the getters apply the same
 * sign.
 */
#include "CastleTown/MasterData/MasterBullet.h"

#include <climits>
#include <cstdint>

namespace DataBase {

namespace {

// sign x index without overflow (the negation of INT_MIN stays INT_MAX).
int signedIndex(int sign, int index) {
    const int64_t v = static_cast<int64_t>(sign) * index;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// Splits a name list into `map`; the field becomes its default name. A text
// of fewer than two pieces is a plain name and stays as it is.
template <class Key>
void readNameList(std::string& field, std::map<Key, std::string>& map, int sign) {
    const std::vector<std::string> pieces = MasterLoad::split(field, ",");
    // A single piece is not looked into, so "3=ice" alone stays in the field as a plain name.
    if (pieces.size() < 2) return;
    std::string fallback;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        const std::vector<std::string> parts = MasterLoad::split(piece, "=");
        if (parts.size() >= 2) {
            const int index = signedIndex(sign, MasterLoad::textToInt(parts[0]));
            // With sign -1, "fire,3=ice,5=wind" stores ice under -3 and wind under -5 and leaves
            // "fire" as the field. A repeated index keeps the later name.
            map[static_cast<Key>(index)] = parts[1];
        } else {
            // The last piece without "=" becomes the default; if there is none, the field ends up
            // empty.
            fallback = piece;
        }
    }
    field = fallback;
}

}  // namespace

MasterBullet::MasterBullet() { clear(); }

MasterBullet::~MasterBullet() = default;

void MasterBullet::clear() {
    DATABASE_MASTER_BULLET_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    mEffNames.clear();
    // readNameList only adds or replaces entries, so it is clear() that empties the maps.
    mHitEffNames.clear();
    mLandSENames.clear();
    mShotSENames.clear();
}

bool MasterBullet::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BULLET_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    readNameList(bltMyEff, mEffNames, 1);
    // Runs after the own list on the same map. Index 0 has no negative, so an enemy entry for 0
    // replaces the own one.
    readNameList(bltEnemyEff, mEffNames, -1);
    readNameList(bltHitEff, mHitEffNames, 1);
    readNameList(bltEnemyHitEff, mHitEffNames, -1);
    readNameList(bltLandSEByMainEquip, mLandSENames, 1);
    readNameList(bltShotSEByMainEquip, mShotSENames, 1);
    return true;
}

const std::string& MasterBullet::getEffName(int index, bool own) const {
    // Must use the same sign rule as readNameList: enemy index 3 is looked up as -3.
    auto it = mEffNames.find(signedIndex(own ? 1 : -1, index));
    if (it != mEffNames.end()) return it->second;
    return own ? bltMyEff : bltEnemyEff;
}

const std::string& MasterBullet::getHitEffName(int index, bool own) const {
    auto it = mHitEffNames.find(signedIndex(own ? 1 : -1, index));
    if (it != mHitEffNames.end()) return it->second;
    return own ? bltHitEff : bltEnemyHitEff;
}

const std::string& MasterBullet::getLandSENameByMainEquip(int equip) const {
    // The cast matches the map's key form, so a negative number finds the entry stored from the
    // same negative index.
    auto it = mLandSENames.find(static_cast<unsigned>(equip));
    return it != mLandSENames.end() ? it->second : bltLandSEByMainEquip;
}

const std::string& MasterBullet::getShotSENameByMainEquip(int equip) const {
    auto it = mShotSENames.find(static_cast<unsigned>(equip));
    return it != mShotSENames.end() ? it->second : bltShotSEByMainEquip;
}

const MasterBullet& MasterBullet::empty() {
    static const MasterBullet record;
    return record;
}

MasterBulletArray::MasterBulletArray() = default;

MasterBulletArray::~MasterBulletArray() { releaseAll(); }

bool MasterBulletArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterBulletArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const int zero = 0;
    return MasterLoad::loadInto<MasterBullet>(
        mRecords, begin, end, [](const MasterBullet& r) { return r.bltID; }, &zero,
        "DataBase::MasterBulletArray : Overwrite ID=");
}

bool MasterBulletArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterBulletArray::releaseAll() { mRecords.clear(); }

const MasterBullet* MasterBulletArray::getMasterBullet(int id) const {
    auto it = mRecords.find(id);
    // An unknown ID yields the shared blank record, so the result is not null, unlike the float
    // getter below, which tests the map itself.
    return it == mRecords.end() ? &MasterBullet::empty() : it->second.get();
}

float MasterBulletArray::getMoveFrameParCell(int id) const {
    auto it = mRecords.find(id);
    // bltSpeed is in hundredths: 250 gives 2.5. An unknown ID gives 0.
    return it == mRecords.end() ? 0.f : static_cast<float>(it->second->bltSpeed) / 100.f;
}

}  // namespace DataBase
