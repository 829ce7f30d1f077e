/*
 * Plays the uncle's steps as effect commands arrive: p1 of 0 sets him out from his maker, 1 walks
 * him, 2 strikes at once, 3 strikes after the dive delay and 4 sends him home. Step 0 stores the
 * type and the delay that later steps read, so it has to come first. Steps 2 and 3 store the
 * attack's size, digits and target, from which AttackUncle draws the effect and picks the sounds.
 * Both the strike and the walk home end in finish().
 */
#include "Battle/Client/DrawNodeDamageFloorUncle.h"

#include <cmath>
#include <cstdio>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr int kBombType = 1;
constexpr int kSpecialType = 7;
constexpr int kDigitCount = 7;
constexpr float kMakerSideCells = 2.f;

struct UncleCues {
    const char* dive;
    const char* damage;
};
// Indexed by uncle type. The last type has a dive cue of its own but shares the plain uncle's
// damage cue.
const UncleCues kCues[DrawNodeDamageFloorUncle::kTypeCount] = {
    {"SE_WEP_KPK_ATTACK_GO", "SE_WEP_KPK_ATTACK_DAMAGE"}, {"SE_WEP_KPK_BOM_GO", "SE_WEP_KPK_BOM_DAMAGE"},
    {"SE_WEP_KPK_CHARM_GO", "SE_WEP_KPK_CHARM_DAMAGE"},   {"SE_WEP_KPK_PARAL_GO", "SE_WEP_KPK_PARAL_DAMAGE"},
    {"SE_WEP_KPK_POISON_GO", "SE_WEP_KPK_POISON_DAMAGE"}, {"SE_WEP_KPK_SLEEP_GO", "SE_WEP_KPK_SLEEP_DAMAGE"},
    {"SE_WEP_KPK_SKILL_GO", "SE_WEP_KPK_SKILL_DAMAGE"},   {"SE_WEP_KPK_SP_GO", "SE_WEP_KPK_ATTACK_DAMAGE"},
};
// The two null entries are the bomb and special types, which createEffect sends to the spread
// effect instead of reading this table.
const char* const kFieldEffects[DrawNodeDamageFloorUncle::kTypeCount] = {
    "explos02", nullptr, "explos_charm", "explos_paral", "explos_poison", "explos_sleep", "explos_skill", nullptr,
};

// Maps a type outside the tables to 0, which keeps every lookup in range.
int knownType(int type) { return type >= 0 && type < DrawNodeDamageFloorUncle::kTypeCount ? type : 0; }
}  // namespace

std::string DrawNodeDamageFloorUncle::getAnmName(int uncleType, int anmKind, int mainEquipment) {
    char digits[8];
    // Types 1 to 7 become 02 to 08 and anything else 01. Type 3 with kind 1 and equipment 2 gives
    // "KPKb_osuan04_atk_rare"; an unknown kind gets no suffix.
    std::snprintf(digits, sizeof digits, "%02d", uncleType >= 1 && uncleType <= 7 ? uncleType + 1 : 1);
    static const char* const kSuffix[] = {"", "_atk", "_kyoro", "_return"};
    std::string name = std::string("KPKb_osuan") + digits;
    if (anmKind >= 1 && anmKind <= 3) name += kSuffix[anmKind];
    if (mainEquipment == 2) name += "_rare";
    return name;
}

const char* DrawNodeDamageFloorUncle::getDiveSEName(int type) { return kCues[knownType(type)].dive; }

const char* DrawNodeDamageFloorUncle::getDamageSEName(int type) { return kCues[knownType(type)].damage; }

// The ones digit belongs to type 0, the tens digit to type 1 and so on. 20301 holds 1 for type 0,
// 3 for type 2 and 2 for type 4, so out becomes 2, 4, 0. Returns how many entries were written;
// with no digit above 0 that is none and out is left untouched.
int DrawNodeDamageFloorUncle::pickSpecialDamageTypes(int digitsValue, int out[3]) {
    int digits[kDigitCount];
    int rest = digitsValue;
    for (int& d : digits) {
        d = rest % 10;  // a negative value leaves no digit above 0
        rest /= 10;
    }
    int count = 0;
    int first = -1;
    for (int pick = 0; pick < 3; ++pick) {
        int best = -1;
        for (int j = 0; j < kDigitCount; ++j) {
            // The strict comparison keeps the first of equal digits, which is the lower type.
            if (digits[j] > 0 && (best < 0 || digits[j] > digits[best])) best = j;
        }
        // A single type that hit is picked twice: 400 gives 2, 2 and a count of 2.
        if (best < 0 && pick == 1) best = first;
        if (pick == 0) first = best;
        if (best < 0) continue;
        digits[best] = 0;
        out[count++] = best;
    }
    return count;
}

void DrawNodeDamageFloorUncle::playAnm(int anmType) {
    if (model) model->tryAnm(getAnmName(uncleType, anmType, makerMainEquip));
}

void DrawNodeDamageFloorUncle::setLeft() {
    // Flips only a model that faces the other way, so repeated calls do not turn it back and its
    // size is kept.
    if (model && model->getScaleX() > 0.f) model->setScaleX(-model->getScaleX());
}

void DrawNodeDamageFloorUncle::setRight() {
    if (model && model->getScaleX() < 0.f) model->setScaleX(-model->getScaleX());
}

void DrawNodeDamageFloorUncle::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    switch (cmd->p1) {
        case 0: {
            uncleType = cmd->p2;
            diveDelay = cmd->p3;
            if (isViewerTeam()) {
                setRight();
            } else {
                setLeft();
            }
            if (DrawNodeChr* maker = registry->getChr(makerChrID)) {
                FXYH at;
                // Without a "bullet" point he starts two cells beside the maker, on the side that
                // depends on the viewer's team.
                if (!maker->getNodePos("bullet", at)) {
                    at = maker->getBattleFieldPos();
                    at.x += isViewerTeam() ? kMakerSideCells : -kMakerSideCells;
                }
                setBattleFieldPos(at);
                playAnm(ANM_WALK);
                playDiveSE();
            }
            break;
        }
        case 1: {
            FXYH to(mirroredColumn(cmd->p3), static_cast<float>(cmd->p4), battleFieldPos.h);
            // A walk right after step 3 is the lunge of the attack: it heads for where the stored
            // target stands now and uses the commanded cell only if that unit is gone.
            if (lastStep == 3) {
                if (const DrawNodeChr* followed = registry->getChr(target)) {
                    to.x = followed->getBattleFieldPos().x;
                    to.y = followed->getBattleFieldPos().y;
                }
            }
            runAction_Move(to, static_cast<float>(cmd->p2) * kFrameSec);
            // A walk within the same column keeps the facing he had.
            if (to.x < battleFieldPos.x) {
                setLeft();
            } else if (to.x > battleFieldPos.x) {
                setRight();
            }
            break;
        }
        case 2:
            storeAttack(cmd);
            AttackUncle();
            break;
        case 3:
            storeAttack(cmd);
            playAnm(ANM_ATTACK);
            playDiveSE();
            runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(diveDelay) * kFrameSec),
                                               engine::CallFunc::create([this] { AttackUncle(); }), nullptr));
            break;
        case 4:
            goHome(cmd->p2);
            break;
        default:
            break;
    }
    lastStep = cmd->p1;
}

void DrawNodeDamageFloorUncle::storeAttack(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    attackSize = cmd->p2;
    hitDigits = cmd->p3;
    target = static_cast<uint32_t>(cmd->p4);
}

void DrawNodeDamageFloorUncle::goHome(int framesPerCell) {
    playAnm(ANM_KYORO);
    const DrawNodeChr* maker = DrawNodeManager::sharedManager()->getChr(makerChrID);
    if (!maker) return;
    // Taken once, so a maker that moves later is not followed.
    homePos = maker->getBattleFieldPos();
    const float dx = homePos.x - battleFieldPos.x;
    const float dy = homePos.y - battleFieldPos.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // At 6 frames a cell, 10 cells take 2 s. The last five are 1 s of that and the fade 0.7 s, so
    // he turns home after the look around, starts to fade 1 s into the walk and is finished 0.7 s
    // later.
    returnSec = d * static_cast<float>(framesPerCell) / 30.f;
    // The fade covers the last five cells; a shorter walk fades all the way
    // (and a walk of no length never divides by it).
    const bool far = d > kFadeCells;
    const float lastCellsSec = far ? returnSec * kFadeCells / d : returnSec;
    fadeSec = kFadeShare * lastCellsSec;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(kLookAroundFrames) / 30.f),
        engine::CallFunc::create([this] { ReturnUncleMove(); }),
        engine::DelayTime::create(far ? returnSec - lastCellsSec : 0.f),
        engine::CallFunc::create([this] { ReturnUncleFade(); }), engine::DelayTime::create(fadeSec),
        engine::CallFunc::create([this] { DeleteUncle(); }), nullptr));
}

void DrawNodeDamageFloorUncle::ReturnUncleMove() {
    playAnm(ANM_RETURN);
    runAction_Move(homePos, returnSec);
    if (homePos.x < battleFieldPos.x) {
        setLeft();
    } else if (homePos.x > battleFieldPos.x) {
        setRight();
    }
}

void DrawNodeDamageFloorUncle::ReturnUncleFade() {
    // The fade runs on the model, while the walk runs on this node.
    if (model) model->runAction(engine::FadeTo::create(fadeSec, 0));
}

void DrawNodeDamageFloorUncle::createEffect(int size, int digits) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    // Height 0 puts the effect on the ground whatever his own height is.
    const FXYH at(battleFieldPos.x, battleFieldPos.y, 0.f);
    const int type = knownType(uncleType);
    if (type == kBombType || type == kSpecialType) {
        const float s = static_cast<float>(size);
        registry->createSpreadUncleEffect(at, s, s, size, type, digits);
    } else {
        registry->createEffectOnField(kFieldEffects[type], at);
    }
}

// Runs directly from step 2 and as a delayed callback from step 3; storeAttack has filled the size
// and digits in both cases.
void DrawNodeDamageFloorUncle::AttackUncle() {
    createEffect(attackSize, hitDigits);
    setVisible(false);
    finish();
    playAttackSE();
}

void DrawNodeDamageFloorUncle::playDiveSE() { playSE(getDiveSEName(uncleType)); }

void DrawNodeDamageFloorUncle::playAttackSE(int type) { playSE(getDamageSEName(type)); }

void DrawNodeDamageFloorUncle::playAttackSE() {
    auto later = [this](float sec, int type) {
        // The first sound plays within this call instead of waiting for an action to run.
        if (sec <= 0.f) {
            playAttackSE(type);
            return;
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(sec),
                                           engine::CallFunc::create([this, type] { playAttackSE(type); }), nullptr));
    };
    switch (knownType(uncleType)) {
        case kBombType:
            // The bomb sounds twice, 0.1 s apart.
            later(0.f, kBombType);
            later(kSoundGapSec, kBombType);
            break;
        case kSpecialType: {
            int types[3];
            const int count = pickSpecialDamageTypes(hitDigits, types);
            // Up to three sounds follow at 0, 0.1 and 0.2 s, the type with the highest digit
            // first.
            for (int i = 0; i < count; ++i) later(kSoundGapSec * static_cast<float>(i), types[i]);
            break;
        }
        default:
            playAttackSE(uncleType);
            break;
    }
}

}  // namespace BtlClient
