/*
 * Reads one unit record from JSON, turns its comma-separated texts into numbers, and resolves
 * sound cue names to cue numbers through one shared, replaceable lookup function. initWithJson
 * fills the named fields and the values parsed from them. setupVoice is a separate, later step: it
 * needs ID and mcode already read and a lookup already set, and getVoiceID and getChgEquipVoiceID
 * draw from the lists it builds. The lists of related units are only cleared and handed out here;
 * the table fills them once the records are loaded.
 */
#include "CastleTown/MasterData/MasterUnitParameter.h"

#include <algorithm>
#include <cctype>

#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace DataBase {

namespace {

// Stands in while no lookup is set, so the stored pointer is never null and can be called
// unchecked. Its -1 fails the "above 0" test, which leaves the voice lists empty.
int noBankLoaded(const char*) { return -1; }

// The pointer is a function-local static, so it is set up on first use whatever the order of
// static initialization. It is returned by reference because the setter and the registered reset
// both write through it.
MasterUnitParameter::CueIDLookup& cueLookup() {
    static MasterUnitParameter::CueIDLookup lookup = &noBankLoaded;
    return lookup;
}

// Getters that return a reference need an object that outlives the call when the index is out of
// range.
const std::string& emptyText() {
    static const std::string text;
    return text;
}

// Works on its own copy of the text. The cast to unsigned char matters because toupper is
// undefined for negative values, which a plain char above 127 can have.
std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Indexed by VoiceList, so the words must stay in the order of that enum.
const char* const kVoiceKindWords[MasterUnitParameter::kVoiceListCount] = {"VOICE", "ATTACK", "DEATH", "SHOT", "SKILL"};

// The units whose voices come from two sound names: which lists take the
// second name, and which split counts are set.
struct TwoNameVoices {
    int id;
    const char* first;
    const char* second;
    // Lists that also get the second name's cues, appended behind those of the first.
    bool secondFor[MasterUnitParameter::kVoiceListCount];
    // Lists whose count of first-name cues is recorded. Where this is false the split stays 0, so
    // getVoiceID gives -1 for `second` 0 and draws from the whole list for any other value.
    bool splitFor[MasterUnitParameter::kVoiceListCount];
    // When false, the shot list is not filled from the first name. Unit 21130 takes no shot cues
    // from the second name either, so its list stays empty and the combined shot and attack groups
    // use the attack list.
    bool fillFirstShot;
};

const TwoNameVoices kTwoNameVoices[] = {
    {21070, "RBT1", "RBT2", {true, true, true, true, true}, {true, true, true, true, true}, true},
    {21080, "BSK", "BSK2", {true, true, false, false, false}, {true, true, false, false, false}, true},
    {21130, "BET", "BET2", {true, true, true, false, true}, {true, true, true, false, true}, false},
    {60500, "DBSK", "DBSK2", {true, true, false, false, false}, {true, true, false, false, false}, true},
};

}  // namespace

// Affects later lookups only: voice lists that are already filled keep their cue numbers until
// setupVoice runs again. The reset is registered on the first call alone, however often the lookup
// is changed.
void MasterUnitParameter::setCueIDLookup(CueIDLookup lookup) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::registerStateReset("DataBase::MasterUnitParameter cue lookup", [] { cueLookup() = &noBankLoaded; });
    }
    cueLookup() = lookup ? lookup : &noBankLoaded;
}

int MasterUnitParameter::getCueIDByName(const char* cueName) { return cueName ? cueLookup()(cueName) : -1; }

MasterUnitParameter::MasterUnitParameter() {
    // One name yields at most 5 cues per list and two names at most 10, so filling a list does not
    // outgrow this reserve.
    for (auto& list : mVoiceLists) list.reserve(16);
    clear();
}

MasterUnitParameter::~MasterUnitParameter() = default;

// Returns the record to its default state, with the spot scales at 1 rather than 0. The voice
// lists and the lists of related units go too, so a cleared record needs both filled again.
void MasterUnitParameter::clear() {
    DATABASE_MASTER_UNIT_PARAMETER_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    mDrawOfsX = mDrawOfsY = mDrawOfsH = 0.f;
    std::fill(std::begin(mSizes), std::end(mSizes), 0);
    mSpotOfsX = mSpotOfsY = 0.f;
    mSpotSclX = mSpotSclY = 1.f;
    for (auto& text : mSearchArea) text.clear();
    for (auto& text : mAbilitySearchArea) text.clear();
    for (auto& list : mVoiceLists) list.clear();
    std::fill(std::begin(mVoiceSplitCounts), std::end(mVoiceSplitCounts), 0);
    for (auto& list : mStrongAgainstLists) list.clear();
    for (auto& list : mAtkDownLists) list.clear();
    mManualStrongList.clear();
}

// Built from the same field list as the declarations and clear(), so a key added to that list
// reaches all three.
const MasterLoad::FieldTable<MasterUnitParameter>& MasterUnitParameter::fieldTable() {
    DATABASE_MASTER_FIELD_TABLE(MasterUnitParameter, DATABASE_MASTER_UNIT_PARAMETER_FIELDS)
}

// Unusable position, size or scale texts fall back to defaults instead of rejecting the record,
// and the result is true in every case. Nothing here empties the search-area texts, so a record
// that is read again without clear() keeps the old text of areas the new element does not mention.
bool MasterUnitParameter::initWithJson(const Json::Value& element) {
    fieldTable().read(element, *this);

    const std::vector<std::string> ofs = MasterLoad::split(drawOfsXYH, ",");
    // Pieces beyond the third are ignored, whereas the spot texts below must have exactly two.
    if (ofs.size() >= 3) {
        mDrawOfsX = MasterLoad::textToFloat(ofs[0]);
        mDrawOfsY = MasterLoad::textToFloat(ofs[1]);
        mDrawOfsH = MasterLoad::textToFloat(ofs[2]);
    } else {
        mDrawOfsX = mDrawOfsY = mDrawOfsH = 0.f;
    }

    // All or nothing: with fewer than four pieces all four sizes become 0.
    const std::vector<std::string> sizes = MasterLoad::split(szFBNF, ",");
    for (int i = 0; i < 4; ++i) {
        const int n = sizes.size() >= 4 ? MasterLoad::textToInt(sizes[static_cast<size_t>(i)]) : 0;
        // Keeps the low 8 bits and reads them as signed: 100 stays 100, 200 becomes -56 and 300
        // becomes 44.
        mSizes[i] = static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned>(n) & 0xFFu));
    }

    const std::vector<std::string> spotOfs = MasterLoad::split(dracSpotOfs, ",");
    if (spotOfs.size() == 2) {
        mSpotOfsX = MasterLoad::textToFloat(spotOfs[0]);
        mSpotOfsY = MasterLoad::textToFloat(spotOfs[1]);
    } else {
        mSpotOfsX = mSpotOfsY = 0.f;
    }

    const std::vector<std::string> spotScl = MasterLoad::split(dracSpotScl, ",");
    if (spotScl.size() == 2) {
        // The text holds percentages, so "150,80" gives 1.5 and 0.8. Without two pieces the scale
        // is 1, which leaves the size unchanged.
        mSpotSclX = static_cast<float>(MasterLoad::textToInt(spotScl[0]) * 0.01);
        mSpotSclY = static_cast<float>(MasterLoad::textToInt(spotScl[1]) * 0.01);
    } else {
        mSpotSclX = mSpotSclY = 1.f;
    }

    // Levels 0 to 4 go to the normal areas and 100 to 104 to the ability areas. Level 3 is
    // shorthand for slots 1 and 2 together. Later entries overwrite earlier ones, so order counts:
    // 3 then 1 leaves different texts in slots 1 and 2, while 1 then 3 leaves the same text in
    // both.
    for (const Json::Value& entry : Util::JsonValue::getArray(element, "searchRect")) {
        int lv = 0;
        std::string tbl;
        MasterLoad::readInt(entry, "lv", lv);
        MasterLoad::readString(entry, "tbl", tbl);
        switch (lv) {
            case 0:
            case 1:
            case 2:
            case 4:
                mSearchArea[lv] = tbl;
                break;
            case 3:
                mSearchArea[1] = mSearchArea[2] = tbl;
                break;
            case 100:
            case 101:
            case 102:
            case 104:
                mAbilitySearchArea[lv - 100] = tbl;
                break;
            case 103:
                mAbilitySearchArea[1] = mAbilitySearchArea[2] = tbl;
                break;
            default:
                break;
        }
    }
    return true;
}

// The range check is needed because the enum has int as its base and can carry any int cast to it.
// The reference points into this record and must not outlive it.
const std::string& MasterUnitParameter::getSearchAreaStr(SearchArea area) const {
    const int i = static_cast<int>(area);
    return i >= 0 && i < kSearchAreaCount ? mSearchArea[i] : emptyText();
}

const std::string& MasterUnitParameter::getSearchAreaStrForAbility(SearchAreaForAbility area) const {
    const int i = static_cast<int>(area);
    return i >= 0 && i < kSearchAreaCount ? mAbilitySearchArea[i] : emptyText();
}

// A limit of 0 or less means no limit and gives 10000; a limit of 3 gives 3.
int MasterUnitParameter::getMaxSummonUnitCount() const { return summonLimit < 1 ? kNoSummonLimit : summonLimit; }

// Conditions count from 1 and the array from 0, so condition 1 reads cnd01Atk. The range is tested
// before indexing, and 0 or 7 gives 0.
int MasterUnitParameter::getScaleOfAtkUpByCondition(int condition) const {
    const int scales[] = {cnd01Atk, cnd02Atk, cnd03Atk, cnd04Atk, cnd05Atk, cnd06Atk};
    return condition >= 1 && condition <= 6 ? scales[condition - 1] : 0;
}

int MasterUnitParameter::getScaleOfDefUpByCondition(int condition) const {
    const int scales[] = {cnd01Def, cnd02Def, cnd03Def, cnd04Def, cnd05Def, cnd06Def};
    return condition >= 1 && condition <= 6 ? scales[condition - 1] : 0;
}

int MasterUnitParameter::getScaleOfMaxHpUpByCondition(int condition) const {
    const int scales[] = {cnd01Hp, cnd02Hp, cnd03Hp, cnd04Hp, cnd05Hp, cnd06Hp};
    return condition >= 1 && condition <= 6 ? scales[condition - 1] : 0;
}

// Uses nothing of this record. ID 0 is refused first, so it gives false even when the list
// contains a 0.
bool MasterUnitParameter::isIncompatibleWithEnemyUnitAttackWithIDArray(const std::vector<int>& ids, int unitID) const {
    if (unitID == 0) return false;
    return std::find(ids.begin(), ids.end(), unitID) != ids.end();
}

// For "HUM1" and the death list this tries SE_HUM1_DEATH, then SE_HUM1_DEATH1 to SE_HUM1_DEATH4. A
// missing number is skipped and does not end the search. Cues are appended, which lets setupVoice
// place a second name's cues behind the first's.
void MasterUnitParameter::fillVoices(const std::string& name, VoiceList list) {
    const std::string upper = upperCase(name);
    const char* word = kVoiceKindWords[list];
    std::vector<int>& out = mVoiceLists[list];
    const std::string base = "SE_" + upper + "_" + word;
    if (int id = getCueIDByName(base.c_str()); id > 0) out.push_back(id);
    for (int n = 1; n <= 4; ++n) {
        const std::string cue = base + std::to_string(n);
        if (int id = getCueIDByName(cue.c_str()); id > 0) out.push_back(id);
    }
}

// Rebuilds everything from scratch, so it can run again after the lookup's answers change. The
// order is fixed: first name, split counts, second name. Counting any later would include the
// second name's cues in the first part.
void MasterUnitParameter::setupVoice() {
    for (auto& list : mVoiceLists) list.clear();
    std::fill(std::begin(mVoiceSplitCounts), std::end(mVoiceSplitCounts), 0);

    std::string first;
    const TwoNameVoices* two = nullptr;
    // Three unit kinds, known by ID or model code, use shared HUM names. The others use their
    // model code unless the two-name table lists their ID.
    if (ID == 10000 || mcode == "FIT") {
        first = "HUM1";
    } else if (ID == 10010 || mcode == "ARC") {
        first = "HUM2";
    } else if (ID == 10020 || mcode == "MAG") {
        first = "HUM3";
    } else {
        for (const TwoNameVoices& entry : kTwoNameVoices) {
            if (entry.id == ID) two = &entry;
        }
        first = two ? two->first : mcode;
    }

    for (int i = 0; i < kVoiceListCount; ++i) {
        const auto list = static_cast<VoiceList>(i);
        if (two && list == VOICE_LIST_SHOT && !two->fillFirstShot) continue;
        fillVoices(first, list);
    }
    // With 3 attack cues from the first name and 2 from the second, the split is 3 and the size 5:
    // `second` 0 draws from indexes 0 to 2, other values from 3 and 4. With a single name the
    // split equals the size, so the second part is empty.
    for (int i = 0; i < kVoiceListCount; ++i) {
        if (!two || two->splitFor[i]) mVoiceSplitCounts[i] = static_cast<int>(mVoiceLists[i].size());
    }
    if (!two) return;
    for (int i = 0; i < kVoiceListCount; ++i) {
        if (two->secondFor[i]) fillVoices(two->second, static_cast<VoiceList>(i));
    }
}

// Picks a list by group, then one part of it by `second`. The fallback between shot and attack
// looks at whether the whole list is empty, not the part asked for, so a filled list whose
// requested part is empty still gives -1.
int MasterUnitParameter::getVoiceID(EVoiceGroup group, int second) const {
    VoiceList list;
    switch (group) {
        case VOICE_GROUP_VOICE:
            list = VOICE_LIST_VOICE;
            break;
        case VOICE_GROUP_SHOT_OR_ATTACK:
            if (!mVoiceLists[VOICE_LIST_SHOT].empty())
                list = VOICE_LIST_SHOT;
            else if (!mVoiceLists[VOICE_LIST_ATTACK].empty())
                list = VOICE_LIST_ATTACK;
            else
                return -1;
            break;
        case VOICE_GROUP_ATTACK_OR_SHOT:
            if (!mVoiceLists[VOICE_LIST_ATTACK].empty())
                list = VOICE_LIST_ATTACK;
            else if (!mVoiceLists[VOICE_LIST_SHOT].empty())
                list = VOICE_LIST_SHOT;
            else
                return -1;
            break;
        case VOICE_GROUP_DEATH:
            list = VOICE_LIST_DEATH;
            break;
        case VOICE_GROUP_SHOT:
            list = VOICE_LIST_SHOT;
            break;
        case VOICE_GROUP_SKILL:
            list = VOICE_LIST_SKILL;
            break;
        default:
            return -1;
    }
    const std::vector<int>& cues = mVoiceLists[list];
    const int split = mVoiceSplitCounts[list];
    const int size = static_cast<int>(cues.size());
    // The part is the range from low up to, but not including, high.
    const int low = second == 0 ? 0 : split;
    const int high = second == 0 ? split : size;
    // Leaves before the draw when the part is empty, so the random range is at least 1.
    if (high <= 0 || low >= high) return -1;
    // Only heard: whether a voice is asked for at all rests on the
    // presentation's chances, so the pick must not move the battle's draws.
    const int index = low + Util::PresentationRand(high - low);
    return index >= 0 && index < size ? cues[static_cast<size_t>(index)] : -1;
}

// Tries the unit's own equipment cue first, with mcode spelled as stored rather than in upper case
// as fillVoices does. After that it draws from the first name's attack cues, or its shot cues if
// the attack list is empty.
int MasterUnitParameter::getChgEquipVoiceID(int kind) const {
    int looked = -1;
    if (kind >= 1) {
        const std::string cue = "SE_" + mcode + "_EQ" + std::to_string(kind);
        looked = getCueIDByName(cue.c_str());
        if (looked > 0) return looked;
    }
    const std::vector<int>* cues = nullptr;
    int split = 0;
    if (!mVoiceLists[VOICE_LIST_ATTACK].empty()) {
        cues = &mVoiceLists[VOICE_LIST_ATTACK];
        split = mVoiceSplitCounts[VOICE_LIST_ATTACK];
    } else if (!mVoiceLists[VOICE_LIST_SHOT].empty()) {
        cues = &mVoiceLists[VOICE_LIST_SHOT];
        split = mVoiceSplitCounts[VOICE_LIST_SHOT];
    }
    if (cues && split >= 1) {
        const int index = Util::PresentationRand(split);
        if (index >= 0 && index < static_cast<int>(cues->size())) return (*cues)[static_cast<size_t>(index)];
    }
    // Returns what the failed cue lookup answered, or -1 if none was made, so any value not above
    // 0 means no voice.
    return looked;
}

const std::vector<int>& MasterUnitParameter::getVoiceList(VoiceList list) const {
    static const std::vector<int> none;
    const int i = static_cast<int>(list);
    return i >= 0 && i < kVoiceListCount ? mVoiceLists[i] : none;
}

int MasterUnitParameter::getVoiceSplitCount(VoiceList list) const {
    const int i = static_cast<int>(list);
    return i >= 0 && i < kVoiceListCount ? mVoiceSplitCounts[i] : 0;
}

const std::vector<int>& MasterUnitParameter::getStrongAgainstList(int tier) const {
    static const std::vector<int> kNone;
    if (tier < 0 || tier >= kStrongTargetListCount) return kNone;
    return mStrongAgainstLists[tier];
}

// Replaces the contents of `out`. A unit entered in several tiers appears once for each entry.
void MasterUnitParameter::getWeakUnitTable(std::vector<int>& out) const {
    out.clear();
    for (const auto& list : mStrongAgainstLists) out.insert(out.end(), list.begin(), list.end());
}

void MasterUnitParameter::getAtkDownUnitTable(std::vector<int>& out) const {
    out.clear();
    for (const auto& list : mAtkDownLists) out.insert(out.end(), list.begin(), list.end());
}

void MasterUnitParameter::getManualStrongUnitTable(std::vector<int>& out) const { out = mManualStrongList; }

// Built once on first use and shared by all callers. Its ID of 0 is how getCslUnitScale recognises
// a missing unit.
const MasterUnitParameter& MasterUnitParameter::empty() {
    static const MasterUnitParameter record;
    return record;
}

}  // namespace DataBase
