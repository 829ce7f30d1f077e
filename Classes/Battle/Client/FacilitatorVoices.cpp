// The executor's voices, hit sounds, advantage colours, win and lose
// animations and announced music names.

#include <algorithm>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Sound/SoundManager.h"

namespace BtlClient {

namespace {
constexpr int kGiantRobotSkillAction = 65;

// Clamps before narrowing: 300 gives 255, where a bare cast to uint8_t would give 44. Negative
// values give 0.
uint8_t component(int value) { return static_cast<uint8_t>(std::min(255, std::max(0, value))); }
}  // namespace

// Reads the decimal digits as RRRGGGBBB: 255128064 gives red 255, green 128, blue 64. Alpha is not
// part of the value and is fixed at 160.
Colour4B Facilitator::decodeAdvantageColour(int value) {
    Colour4B c;
    // Three digits a component: a value past 255 is held at 255, never wrapped.
    c.r = component(value / 1000000);
    c.g = component(value / 1000 % 1000);
    c.b = component(value % 1000);
    c.a = 160;
    return c;
}

// Each colour is loaded on its own. A missing entry, or a value of 0 (which would decode to
// black), keeps the colour already held.
void Facilitator::setBtlAdvantageColor() {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    auto load = [master](const char* name, Colour4B& out) {
        if (!Battle::GetMasterBattleValueIsExist(master, name)) return;
        const int value = Battle::GetMasterBattleValueGetInt(master, name, 0);
        if (value != 0) out = decodeAdvantageColour(value);
    };
    load("BTL_ADVANTAGE_COLOR", advantageColour);
    load("BTL_DISADVANTAGE_COLOR", disadvantageColour);
}

// Compares one unit of the viewer's deck with each object of the given team and flashes those it
// is strong or weak against. Nothing happens if the viewer has no such unit.
void Facilitator::dispAdvantageColorToUnit(int team, int unitID) {
    if (unitID < 1) return;
    DataBase::UserInfo* viewer = CLDB::GetCurrentUserInfo();
    const DataBase::UnitInfo* mine = viewer ? viewer->deck.getUnitInfoWithUnitID(unitID) : nullptr;
    if (!mine) return;
    for (const auto& [id, record] : objects) {
        if (!record || record->getTeamIndex() != team) continue;
        DrawNodeChr* node = DrawNodeManager::sharedManager()->getChr(id);
        const DataBase::UnitInfo* theirs = record->getUnitInfoPtr();
        if (!node || !theirs || !theirs->master) continue;
        const int colour = theirs->master->attr;
        // Advantage is tested first, so it wins if both tests hold. If neither holds, the pointer
        // stays null and the node does not flash.
        const Colour4B* c = mine->isAdvantageColor(colour)      ? &advantageColour
                            : mine->isDisAdvantageColor(colour) ? &disadvantageColour
                                                                : nullptr;
        if (c) node->FlashNodeColor3(engine::Color4B(c->r, c->g, c->b, c->a), 16);
    }
}

// False means the unit or its master data was not found, and seconds is then left untouched. A
// voice group without a delay of its own gives true and 0 seconds. The table holds milliseconds:
// 250 becomes 0.25.
bool Facilitator::getDelayVoiceTime(int voiceGroup, uint32_t objectID, float& seconds) const {
    const ObjectData* record = getObjectDataLiveOrDead(objectID);
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    if (!unit || !unit->master) return false;
    int ms = 0;
    switch (voiceGroup) {
        case 1: ms = unit->master->dseAtk; break;
        case 3: ms = unit->master->dseDeath; break;
        case 4: ms = unit->master->dseShot; break;
        case 5: ms = unit->master->dseSkill; break;
        default: break;
    }
    seconds = static_cast<float>(ms) / 1000.f;
    return true;
}

// Gives -1 when the unit or its master data is not found; playVoice takes a negative cue as
// silence. Without a draw node the voice mode falls back to 0.
int Facilitator::getVoiceCue(int voiceGroup, uint32_t objectID) const {
    const ObjectData* record = getObjectDataLiveOrDead(objectID);
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    if (!unit || !unit->master) return -1;
    const DrawNodeChr* node = DrawNodeManager::sharedManager()->getChr(objectID);
    const int mode = node ? node->getVoiceMode(unit) : 0;
    // The giant robot's attack speaks with its attack list first.
    if (voiceGroup == 1 && unit->skill && unit->skill->nskillAction == kGiantRobotSkillAction) voiceGroup = 2;
    // The group may have been switched from 1 to 2 by now. That changes only this method's copy:
    // playVoice has already asked voiceAllowed with the group it was given.
    return unit->master->getVoiceID(voiceGroup, mode);
}

namespace {

// Death and skill voices always speak; the others as the field's zoom and chance allow.
bool voiceAllowed(Sound::SoundManager* sound, int voiceGroup, const engine::Point& at, float rate) {
    // Groups 3 and 5 pass even when there is no sound manager, so callers must test the pointer
    // again before playing.
    return voiceGroup == 3 || voiceGroup == 5 || (sound && sound->isPlayableBattleVoice(at, rate));
}

}  // namespace

// True means the voice was allowed and the unit found, not that a sound started: a cue of -1 or a
// missing sound manager still gives true. The allowance is tested first, which spares the lookups
// for a voice that will not play.
bool Facilitator::playVoice(int voiceGroup, uint32_t objectID, const engine::Point& at, float rate) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!voiceAllowed(sound, voiceGroup, at, rate)) return false;
    const ObjectData* record = getObjectDataLiveOrDead(objectID);
    if (!record || !record->getUnitInfoPtr()) return false;
    const int cue = getVoiceCue(voiceGroup, objectID);
    if (cue >= 0 && sound) sound->playVoiceWithPosition(cue, at, 1.f);
    return true;
}

// As playVoice, but the caller has already picked the cue, so no object is looked up and a missing
// unit cannot make it fail.
bool Facilitator::playVoiceCue(int voiceGroup, int cue, const engine::Point& at, float rate) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!voiceAllowed(sound, voiceGroup, at, rate)) return false;
    if (cue >= 0 && sound) sound->playVoiceWithPosition(cue, at, 1.f);
    return true;
}

// The sound is chosen by the attack type and hit effect of the unit behind objectID. Without the
// unit, its master data or a sound manager, nothing plays.
void Facilitator::playHitSE(uint32_t objectID, const engine::Point& at) {
    const ObjectData* record = getObjectDataLiveOrDead(objectID);
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!unit || !unit->master || !sound) return;
    sound->playHitSE(unit->master->atkType, unit->master->hitEffType, at, 1.f);
}

// Winner 0 is a draw for all; otherwise it is a team index. With winner 1, team 1 plays the win
// animation and the other teams lose. Objects without a draw node are passed over.
void Facilitator::setWinLoseAnmToAllDrawChr(int winner) {
    for (const auto& [id, record] : objects) {
        DrawNodeChr* node = DrawNodeManager::sharedManager()->getChr(id);
        if (!node || !record) continue;
        if (winner == 0) node->requestAnm_Draw();
        else if (record->getTeamIndex() == winner) node->requestAnm_Win(false);
        else node->requestAnm_Lose();
    }
}

// Stops the loops held by the objects' own nodes, then lets the manager stop the skill sounds it
// looks after.
void Facilitator::stopSkillSeToAllDrawChr() {
    for (const auto& entry : objects) {
        if (DrawNodeChr* node = DrawNodeManager::sharedManager()->getChr(entry.first)) node->stopLoopSE();
    }
    DrawNodeManager::sharedManager()->stopSkillSeForBattleEnd();
}

// An unknown key gives an empty string. The lookup uses find, since operator[] would add an entry
// and cannot be used in a const method.
std::string Facilitator::getNotifiedBgmName(int key) const {
    auto it = bgmNames.find(key);
    return it == bgmNames.end() ? std::string() : it->second;
}

}  // namespace BtlClient
