// Unit draw node: hits, blow-offs, death, condition pictures and the colour
// stages of the model's mono colour.

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/HpGauge.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Battle/Simulation/UnitInfo.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "Util/PatAnim.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Seconds in one frame at 30 frames a second. Frame counts are multiplied by it before they reach
// an action, so 6 frames become 0.2 s.
constexpr float kFrameSec = 1.f / 30.f;
// Colour the stages fall back to when one ends and nothing waits beneath it. Its alpha is 0, the
// same alpha the condition pulses swing down to.
const engine::Color4B kNeutral{128, 128, 128, 0};
const engine::Color4B kRedFlash{255, 0, 0, 160};


// Effects for one damage type: `hit` when the unit is struck, `dead` when the blow kills it.
// `blow` decides whether a dying unit receives the sideways push in requestAnm_DEAD.
struct DmgTypeRow {
    const char* hit;
    const char* dead;
    bool blow;
};
constexpr const char* kCut = "cut_nomal";
// The damage type is the array index, so a row inserted in the middle would shift the types after
// it. The two effects can differ: type 6 strikes with hit_poison02 but kills with the cut effect
// and a push.
const DmgTypeRow kDmgTypes[] = {
    {"", "", false},                                        // 0
    {"hit_poison02", "hit_poison02", false},                // 1
    {kCut, kCut, true},                                     // 2
    {"hit_fireball", "hit_fireball", true},                 // 3
    {"hit_mgc", "hit_mgc", true},                           // 4
    {"hit_aid", "hit_aid", false},                          // 5
    {"hit_poison02", kCut, true},                           // 6
    {"hit_sleep", kCut, true},                              // 7
    {kCut, kCut, true},                                     // 8
    {"hit_stun", kCut, true},                               // 9
    {"hit_shock02", kCut, true},                            // 10
    {"hit_caos", kCut, true},                               // 11
    {"hit_charm", kCut, true},                              // 12
    {"hit_slow", kCut, true},                               // 13
    {kCut, kCut, true},                                     // 14
    {kCut, kCut, false},                                    // 15
    {"hit_aid", "hit_aid", false},                          // 16
    {kCut, kCut, true},                                     // 17
    {"hit_zombie01", kCut, true},                           // 18
    {"hit_noskill", "hit_noskill", false},                  // 19
    {"FRY_hit_ball", "FRY_hit_ball", false},                // 20
    {"FRY_hit_ball", "FRY_hit_ball", false},                // 21
    {"KRK_EFF_sumi_hit01", "KRK_EFF_sumi_hit01", false},    // 22
    {kCut, kCut, true},                                     // 23
    {kCut, kCut, true},                                     // 24
    {"", "", true},                                         // 25
    {kCut, kCut, true},                                     // 26
    {"", "", true},                                         // 27
    {"hit_rob", "hit_rob", true},                           // 28
    {kCut, kCut, true},                                     // 29
    {kCut, kCut, true},                                     // 30
    {kCut, kCut, true},                                     // 31
    {kCut, kCut, true},                                     // 32
};
// Taken from the table itself, so the range checks in the lookups follow when a row is appended.
// With rows 0 to 32 it is 33.
constexpr int kDmgTypeCount = static_cast<int>(sizeof(kDmgTypes) / sizeof(kDmgTypes[0]));

// Condition pictures by index: icon frames (null-terminated), effect.
const char* const kIconPoison[] = {"ICON_poison01", "ICON_poison01_02", "ICON_poison01_03", "ICON_poison01_04", nullptr};
const char* const kIconSleep[] = {"ICON_sleep01", "ICON_sleep01_02", "ICON_sleep01_03", "ICON_sleep01_04", nullptr};
const char* const kIconStone[] = {"ICON_stone01", "ICON_stone01_02", "ICON_stone01_03", "ICON_stone01_04", nullptr};
const char* const kIconSwoon[] = {"ICON_swoon01", "ICON_swoon01_02", "ICON_swoon01_03", "ICON_swoon01_04", nullptr};
const char* const kIconParalysis[] = {"ICON_paralysis01", "ICON_paralysis01_02", "ICON_paralysis01_03",
                                      "ICON_paralysis01_04", nullptr};
const char* const kIconConfusion[] = {"ICON_confusion01", "ICON_confusion01_02", "ICON_confusion01_03",
                                      "ICON_confusion01_04", nullptr};
const char* const kIconSlow[] = {"ICON_slow01",    "ICON_slow01_02", "ICON_slow01_03", "ICON_slow01_04",
                                 "ICON_slow01_05", "ICON_slow01_06", "ICON_slow01_07", "ICON_slow01_08", nullptr};
const char* const kIconCharm[] = {"ICON_charm01", "ICON_charm01_02", "ICON_charm01_03", "ICON_charm01_04", nullptr};
const char* const kIconAtkUp[] = {"ICON_atkup01", "ICON_atkup01_02", "ICON_atkup01_03", "ICON_atkup01_04", nullptr};
const char* const kIconDefDown[] = {"ICON_defdown01", "ICON_defdown01_02", "ICON_defdown01_03", nullptr};
const char* const kIconProtection[] = {"ICON_protection01",    "ICON_protection01_02", "ICON_protection01_03",
                                       "ICON_protection01_04", "ICON_protection01_05", nullptr};
// Climbs to picture 05, holds it for four entries and steps back down, so the loop swings instead
// of jumping. Repeating a name is how a picture gets a longer share, as the list carries no
// durations.
const char* const kIconSkillNo[] = {"ICON_skillNo01",    "ICON_skillNo01",    "ICON_skillNo01_02", "ICON_skillNo01_03",
                                    "ICON_skillNo01_04", "ICON_skillNo01_05", "ICON_skillNo01_05", "ICON_skillNo01_05",
                                    "ICON_skillNo01_05", "ICON_skillNo01_04", "ICON_skillNo01_03", "ICON_skillNo01_02",
                                    "ICON_skillNo01",    "ICON_skillNo01",    nullptr};
const char* const kIconSpeedUp[] = {"ICON_speedup01", "ICON_speedup01_02", "ICON_speedup01_03", nullptr};
const char* const kIconDefAtkDown[] = {"ICON_defatkdown01", "ICON_defatkdown01_02", "ICON_defatkdown01_03",
                                       "ICON_defatkdown01_04", nullptr};

// Either pointer may be null, and the setter for that kind of picture then returns without doing
// anything. Condition 3, for instance, has an icon but no effect.
struct ConditionRow {
    const char* const* icon;
    const char* effect;
};
// Indexed straight by condition, with 1 to 17 accepted by the setters. Conditions 2 and 15 share
// their pictures but not their child tags, so ending one does not remove the other's.
const ConditionRow kConditions[18] = {
    {nullptr, nullptr},                      // 0
    {kIconPoison, "dbf_poison01"},           // 1
    {kIconSleep, "dbf_sleep01"},             // 2
    {kIconStone, nullptr},                   // 3
    {kIconSwoon, "dbf_stun01"},              // 4
    {kIconParalysis, nullptr},               // 5
    {kIconConfusion, "dbf_chaos01"},         // 6
    {kIconSlow, nullptr},                    // 7
    {kIconCharm, "dbf_charm01"},             // 8
    {kIconAtkUp, nullptr},                   // 9
    {kIconDefDown, "dbf_kusai01"},           // 10
    {kIconProtection, nullptr},              // 11
    {kIconSkillNo, "dbf_noskill01"},         // 12
    {kIconSpeedUp, nullptr},                 // 13
    {kIconDefAtkDown, "dbf_aktdff_down01"},  // 14
    {kIconSleep, "dbf_sleep01"},             // 15
    {nullptr, nullptr},                      // 16
    {kIconParalysis, nullptr},               // 17
};

// Both ends keep the same RGB and differ in alpha, so the tint fades in and out without changing
// hue. `period` covers half a swing: 0.3 s is 9 frames from full to clear and 18 for the round
// trip. A frameLimit of 0 means no time limit.
DrawNodeChr::MonoColor4BDef pulse(float period, int frameLimit, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    DrawNodeChr::MonoColor4BDef def;
    def.animate = true;
    def.frameLimit = frameLimit;
    def.periodSec = period;
    def.first = engine::Color4B(r, g, b, a);
    def.second = engine::Color4B(r, g, b, 0);
    return def;
}

// Filled on the first call and reused afterwards, so references to its rows stay valid. Rows that
// get no pulse below, such as 3 and 16, keep the neutral colour.
const DrawNodeChr::MonoColor4BDef* conditionColors() {
    static DrawNodeChr::MonoColor4BDef table[DrawNodeChr::kConditionColorCount];
    static bool made = false;
    if (made) return table;
    DrawNodeChr::MonoColor4BDef still;
    still.first = still.second = kNeutral;
    for (auto& row : table) row = still;
    table[1] = pulse(0.3f, 0, 119, 0, 204, 104);
    table[2] = table[15] = pulse(0.3f, 0, 0, 255, 255, 104);
    table[4] = table[5] = table[17] = pulse(0.3f, 0, 255, 217, 0, 104);
    table[6] = pulse(0.3f, 0, 255, 140, 190, 104);
    table[7] = pulse(0.3f, 0, 250, 250, 250, 104);
    table[8] = pulse(0.3f, 0, 240, 50, 200, 150);
    table[10] = table[14] = pulse(1.f, 0, 0, 60, 255, 104);
    table[12] = pulse(1.f, 0, 0, 0, 0, 104);
    table[13] = pulse(0.3f, 0, 255, 200, 0, 200);
    // Lies beyond the condition range 1 to 17: it is the recovery tint used by runAction_Recover.
    // Its limit of 30 makes it expire by itself, after which updateConditionColor goes back to the
    // running condition's colour.
    table[18] = pulse(0.5f, 30, 0, 240, 50, 200);
    made = true;
    return table;
}

// Sideways offsets, one for each update. The last entry is 0, so the model stands in its resting
// place when the shake ends. updateShiverAndQuake has the length 6 written into it, so the two
// must change together.
constexpr int kShiver[] = {0, 0, -5, -10, -5, 0};
// Heights of the jump, rising to 72 at step 8 and back to 0 at step 16. The 16 is repeated as a
// literal in updateShiverAndQuake.
constexpr int kQuake[] = {16, 30, 42, 52, 60, 66, 70, 72, 70, 66, 60, 52, 42, 30, 16, 0};
}  // namespace

// A type outside the table yields an empty name, which effectDamage accepts: the unit still
// flashes but no effect node is added.
const char* DrawNodeChr::getHitEffectName(int type) { return type >= 0 && type < kDmgTypeCount ? kDmgTypes[type].hit : ""; }
const char* DrawNodeChr::getDeadEffectName(int type) {
    return type >= 0 && type < kDmgTypeCount ? kDmgTypes[type].dead : "";
}
// Types outside the table count as not blowing, so the caller passes a push of 0.
bool DrawNodeChr::isDeadBlowType(int type) { return type >= 0 && type < kDmgTypeCount && kDmgTypes[type].blow; }

// Indices out of range fall back to row 0, the neutral one. setConditionModelColor relies on that
// row to switch a tint off.
const DrawNodeChr::MonoColor4BDef& DrawNodeChr::getConditionColorDef(int index) {
    return conditionColors()[index >= 0 && index < kConditionColorCount ? index : 0];
}

// --- hits ------------------------------------------------------------------------------------

void DrawNodeChr::effectDamage(bool flash, const std::string& effect, float x, float y, float scale) {
    // Arms the flash and nothing more; the colour reaches the model at the next updateNodeColor.
    // It stands before the empty-name check so that a hit without an effect still flashes.
    if (flash && chrNode) FlashNodeColor(kRedFlash);
    if (effect.empty()) return;
    // A name that begins with '-' is replaced by the common cut effect.
    const std::string name = effect[0] == '-' ? std::string(kCut) : effect;
    // addEffectChild may give back null, so the scale is set only on a node that was really made.
    if (engine::Node* node = addEffectChild(name, engine::Point(x, y), 11)) node->setScale(scale);
}

// Places the effect 45 above the node's origin, and shrinks it to 0.7 for units of size 1 so that
// it suits the smaller model.
void DrawNodeChr::effectDamage2(bool flash, const std::string& effect) {
    effectDamage(flash, effect, 0.f, 45.f, unitSize == 1 ? 0.7f : 1.f);
}

// Scatters the effect over the model, so repeated hits do not land on one spot. The random x is
// shifted left by 0.4 of the model's width, and the random y is scaled down to 0.8 of what was
// drawn from its height.
void DrawNodeChr::effectDamageBat(bool flash, const std::string& effect) {
    const float w = modelRect.size.width;
    const float h = modelRect.size.height;
    const float x = Util::PresentationRandf(w) - 0.4f * w;
    const float y = Util::PresentationRandf(h) * 0.8f;
    effectDamage(flash, effect, x, y, unitSize == 1 ? 0.7f : 1.f);
}

void DrawNodeChr::runAction_Damage(int type, int damage, int hp, int maxHp, int teamIndex, int keen) {
    const char* hit = getHitEffectName(type);
    // These types use the raised, size-dependent effect. Four of them also ask the manager for an
    // effect on the ground: fire for 24 and 25, water for 31 and 32.
    if (type == 23 || type == 26 || type == 27 || type == 24 || type == 25 || type == 31 || type == 32) {
        effectDamage2(true, hit);
        // Field coordinates are rounded to the nearest whole number rather than cut off, so a unit
        // at 3.7 gets its ground effect at 4, not 3.
        const int x = static_cast<int>(std::lround(battleFieldPos.x));
        const int y = static_cast<int>(std::lround(battleFieldPos.y));
        if (type == 24 || type == 25) DrawNodeManager::sharedManager()->requestFireEffect(x, y, unitSize);
        if (type == 31 || type == 32) DrawNodeManager::sharedManager()->requestDRBWaterEffect(x, y, unitSize);
    } else if (type == 29) {
        effectDamageBat(true, kCut);
    } else {
        effectDamage(true, hit);
    }
    if (facilitator) facilitator->playHitSE(objectID, getPosition());
    // A hit for 0 leaves the gauge as it is, while the flash, effect and sound above still play.
    if (damage != 0) setHpGauge(hp, maxHp, teamIndex);
    // A unit left without HP gets no jolt. Survivors get either the jump, for type 14 when it is
    // enabled, or the sideways shiver. Setting the step to 1 starts the motion, and
    // updateShiverAndQuake carries it on.
    if (hp > 0) {
        if (type == 14 && isEnableDamageQuakeJump()) {
            quakeStep = 1;
            // The extend model may rest at a height of its own. updateShiverAndQuake adds each
            // jump offset to this stored value instead of moving it from zero.
            quakeExtendBaseY = extendModel ? extendModel->getPositionY() : 0.f;
        } else {
            shiverStep = 1;
        }
    }
    if (keen >= 1) createCoinEffect(engine::Point(0.f, 0.f), 81, keen);
}

// Starts the blow-off animation and returns how many frames the slide may take. With "blow" that
// is an eighth of its length, so 40 frames give 5; with "std" it is the full length. The result is
// at least 1, since a 7-frame animation would otherwise divide down to 0. Without a model it is 5.
int DrawNodeChr::requestAnm_BlowOff() {
    if (!chrNode) return 5;
    int frames = 0;
    if (isExistAnm("blow")) {
        tryAnmSafe("blow", "std");
        frames = getAnmFrameCount() / 8;
    } else {
        tryAnmSafe("std");
        frames = getAnmFrameCount();
    }
    return std::max(1, frames);
}

void DrawNodeChr::runAction_DamageAndBlowOff(int type, int damage, int hp, int maxHp, int teamIndex, int keen,
                                             const FXYH& to, int frames) {
    ClientCancelAllAction(type == 15 ? 2 : 0);
    effectDamage(true, getHitEffectName(type));
    if (facilitator) facilitator->playHitSE(objectID, getPosition());
    if (damage != 0) setHpGauge(hp, maxHp, teamIndex);
    const int n = requestAnm_BlowOff();
    // The earlier move has to end before the slide starts, or two actions would write the position
    // at once.
    stopMoveAction();
    // The shorter of the animation's share and the caller's frame count wins: 5 against 8 gives
    // 5/30, about 0.17 s. The move time scale then stretches or shortens it.
    float sec = static_cast<float>(std::min(n, frames)) * kFrameSec;
    const float s = Facilitator::getMoveTimeScale();
    if (s != 1.f) sec *= s;
    // A negative frame count would give a negative duration, so it is held at 0.
    auto* move = MoveTo::create(std::max(0.f, sec), to);
    // The slide carries the walk's tag, so code that looks up or stops the walk action by tag
    // reaches it as well.
    move->setTag(kWalkActionTag);
    runAction(move);
    if (keen > 0) createCoinEffect(engine::Point(0.f, 0.f), 81, keen);
    stopLoopSE();
}

// Advances both jolts by one table entry for each call. Step 0 means idle and step n reads entry
// n-1. The shiver writes x and the quake writes y, so the two can run together without disturbing
// each other.
void DrawNodeChr::updateShiverAndQuake() {
    if (!chrNode) return;
    if (shiverStep >= 1) {
        // The offset is mirrored with the facing: entry -10 moves a model facing left by +10.
        const float x = static_cast<float>(kShiver[shiverStep - 1]) * (chrNode->getDir() < 0 ? -1.f : 1.f);
        chrNode->setPositionX(x);
        if (extendModel) extendModel->setPositionX(x);
        shiverStep = shiverStep >= 6 ? 0 : shiverStep + 1;
    }
    // quakeHeight keeps the current offset in a member besides moving the models, and goes back to
    // 0 with the last step.
    if (quakeStep >= 1) {
        quakeHeight = kQuake[quakeStep - 1];
        chrNode->setPositionY(static_cast<float>(quakeHeight));
        if (extendModel) extendModel->setPositionY(quakeExtendBaseY + static_cast<float>(quakeHeight));
        if (quakeStep >= 16) {
            quakeStep = 0;
            quakeHeight = 0;
        } else {
            ++quakeStep;
        }
    }
}

void DrawNodeChr::runAction_Recover(int type, int, int hp, int maxHp, int teamIndex, bool tint) {
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        sound->playSEWithPosition("SE_WEP_HEALING", getPosition(), 1.f);
    }
    effectDamage(false, getHitEffectName(type));
    // Types 20 and 21 swap the aura, the particles and the tint for their own set; the flow is
    // otherwise the same.
    const bool fairy = type == 20 || type == 21;
    if (tint) setConditionModelColorDirect(getConditionColorDef(fairy ? 13 : 18));
    const float width = modelRect.size.width;
    if (AEAnm::AnmNode* aura = AEAnm::AnmNode::createUnit(fairy ? "FRY" : "EFFECT", fairy ? "FRY_aura01" : "aid_aura")) {
        const float own = aura->getDefRect().size.width;
        // Stretches the aura to the model's width and makes it half as tall again. A 90 wide model
        // with a 60 wide aura gets 1.5 across and 2.25 up. An aura without width keeps scale 1,
        // which avoids a division by zero.
        const float sx = own > 0.f ? width / own : 1.f;
        aura->setScale(sx, 1.5f * sx);
        // The aura removes itself after half a second, so nobody has to take it down.
        aura->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create(), nullptr));
        addChild(aura, 9, kRecoverEffectTag1);
        recoverEffectsFollow = true;
    }
    if (AEAnm::ParticleBatchNode* particles = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
            fairy ? "FRY_p_aura01" : "PAidKira", modelRect.size, 1.f)) {
        particles->setPosition(engine::Point(0.f, modelRect.getMidY()));
        addChild(particles, 12, kRecoverEffectTag2);
        recoverEffectsFollow = true;
    }
    // Unlike the damage paths, this sets the gauge without looking at the amount.
    setHpGauge(hp, maxHp, teamIndex);
}

// Shows this unit's HP on the duel partner's gauge. The partner is looked up by ID at each call,
// since it may have left the field meanwhile. The kind check must stay ahead of the static_cast,
// because it is what justifies treating the node as a DrawNodeSamuraiBeetle.
void DrawNodeChr::setDuelHpGauge(int hp, int maxHp) {
    constexpr int kSamuraiBeetleKind = 79;
    DrawNodeChr* partner = DrawNodeManager::sharedManager()->getChr(duelPartnerID);
    if (!partner || partner->getNeoSkillAction() != kSamuraiBeetleKind) return;
    static_cast<DrawNodeSamuraiBeetle*>(partner)->setDuelEnemyHpGauge(hp, maxHp);
}

// Remembers the partner by ID rather than by pointer and hides this unit's own gauge, as
// setDuelHpGauge can then pass the HP to the partner's.
void DrawNodeChr::setDuelIDVissibleHP(unsigned partnerID) {
    duelPartnerID = partnerID;
    if (hpGauge) hpGauge->setVisible(false);
}

// --- death -----------------------------------------------------------------------------------

void DrawNodeChr::runAction_DeadAndDisappear(int type, int damage, int hp, int maxHp, int teamIndex, int keen,
                                             float blowX) {
    effectDamage(true, getDeadEffectName(type));
    if (facilitator) facilitator->playHitSE(objectID, getPosition());
    if (damage != 0) setHpGauge(hp, maxHp, teamIndex);
    // The unit may be hidden at this moment, so node and model are shown again for the death to be
    // seen.
    setVisible(true);
    if (chrNode) chrNode->setVisible(true);
    // True means the node stays to play its death, and -1 marks it as dying. On false there was no
    // model, or the node has already been removed. Types that do not blow pass 0, which suppresses
    // the push.
    if (requestAnm_DEAD(isDeadBlowType(type) ? blowX : 0.f)) lifeState = -1;
    stopLoopSE();
    setupNeoSkillDelaySE(0, 3);
    // Kept for later: effectDeadDisappear pays out the coins when the body vanishes, not at the
    // killing blow.
    deathKeen = keen;
}

bool DrawNodeChr::requestAnm_DEAD(float blowX) {
    OnRequestAnm_DEAD();
    if (!chrNode) return false;
    // Has to come before the death animation is requested. Ending conditions such as sleep
    // switches the model to "std", which would replace "dead" if done afterwards.
    clearConditionModel();
    eraseAllDebugConditionLabel();
    requestAnm_dead();
    // A model without a "dead" animation goes up in smoke and leaves at once. The false result
    // tells the caller not to mark the node as dying.
    if (!isExistAnm("dead")) {
        effectDeadDisappear(true);
        removeThisNode();
        return false;
    }
    // updateDeadAnm waits for the animation to stop at its end, so it must not loop.
    setAnmLoopEnabled(false);
    stopMoveAction();
    // Pushes units that are flagged as in the air or are lower than 1 above the ground. The
    // distance is worked out in points and divided by the cell width: blowX 1 with a roll of 50
    // makes 150 points, which is 2 cells when a cell is 75 wide.
    if ((inAir || battleFieldPos.h < 1.f) && blowX != 0.f) {
        const float points = blowX * (Util::PresentationRandf(100.f) + 100.f);
        runAction(MoveBy::create(0.7f, FXYH(points / FieldCoordInfo::getOneCellPixelWidth(), 0.f, 0.f)));
    }
    // This model is brought down to the ground within the same 0.7 s by a relative move of minus
    // its height.
    if (chrNode->getModelName() == "FRG" && battleFieldPos.h > 0.f) {
        runAction(MoveBy::create(0.7f, FXYH(0.f, 0.f, -battleFieldPos.h)));
    }
    if (extendModel) extendModel->tryAnm2("dead", "dead02");
    setVisibleBadge(false);
    setVisibleOniBeansGrow(false);
    OnRequestAnm_DEAD2();
    return true;
}

// Steps a dying unit through its stages: "dead", then "dead02" while it falls if it was above the
// ground, then "dead03" on landing, a short wait, and the vanishing. A missing animation skips its
// stage. The countdown is tested first because once it runs the animations no longer matter.
void DrawNodeChr::updateDeadAnm() {
    if (deadWaitFrames > 0) {
        if (--deadWaitFrames > 0) return;
        // A unit held for revival keeps its body: lifeState returns to 0 and the vanishing below
        // is skipped.
        if (reviveHold) {
            lifeState = 0;
            return;
        }
        // lifeState becomes the number of frames the node still has to live so that its effects
        // can play out: smoke lasting 75 frames gives 75, no smoke gives the minimum of 30. Only
        // the model and gauge are hidden, because the particles are children of this node.
        lifeState = std::max(30, effectDeadDisappear(isEffectDeadWithSmoke()));
        if (chrNode) chrNode->setVisible(false);
        if (extendModel) extendModel->setVisible(false);
        if (hpGauge) hpGauge->setVisible(false);
        return;
    }
    // Small slimes vanish after one update, other units lie for 30. The same slime test stands in
    // isEffectDeadWithSmoke, so the two should be changed together.
    auto waitFrames = [this] {
        const std::string model = chrNode ? chrNode->getModelName() : std::string();
        const bool smallSlime = (model == "SLM" || model == "rSLM") && equipIndex[2] <= 1;
        deadWaitFrames = smallSlime ? 1 : 30;
    };
    const bool ended = chrNode && chrNode->isAnmEndStop();
    if (isCurrentAnm("dead")) {
        if (!ended) return;
        // Still above the ground: loop the falling animation and sink at 0.05 s for each unit of
        // height, so a height of 4 takes 0.2 s. Without "dead02" the unit starts its wait where it
        // is.
        if (battleFieldPos.h > 0.f) {
            if (tryAnmSafe("dead02")) {
                setAnmLoopEnabled(true);
                runAction(MoveTo::create(battleFieldPos.h * 0.05f, FXYH(battleFieldPos.x, battleFieldPos.y, 0.f)));
                return;
            }
        } else if (tryAnmSafe("dead03")) {
            setAnmLoopEnabled(false);
            return;
        }
        waitFrames();
        return;
    }
    if (isCurrentAnm("dead02")) {
        // The fall is still running. On arrival the height is set to exactly 0, which removes a
        // small overshoot below the ground before the landing animation starts.
        if (battleFieldPos.h > 0.f) return;
        battleFieldPos.h = 0.f;
        setBattleFieldPos(battleFieldPos);
        if (tryAnmSafe("dead03")) {
            setAnmLoopEnabled(false);
        } else {
            waitFrames();
        }
        return;
    }
    if (isCurrentAnm("dead03")) {
        if (ended) waitFrames();
        return;
    }
    // Reached when a different animation is playing. The death is started here, or the wait begins
    // directly if the model has no "dead".
    if (tryAnmSafe("dead")) {
        setAnmLoopEnabled(false);
    } else {
        waitFrames();
    }
}

// Lets the body vanish and returns how many frames the smoke needs, or 0 without smoke. The
// starting values serve a node that has no model.
int DrawNodeChr::effectDeadDisappear(bool smoke) {
    float x = 0.f, longSide = 60.f, shortSide = 20.f, ratio = 1.f;
    if (chrNode) {
        engine::Point move, debuff;
        // Centres the smoke between the model's "move" and "debuff" points. If either is missing,
        // x stays 0.
        if (chrNode->getNodePoint(move, "move", false) && chrNode->getNodePoint(debuff, "debuff", false)) {
            x = (move.x + debuff.x) * 0.5f;
        }
        // The smoke area is as long as the model's longer side and flat. A model of 80 by 100
        // gives 100 by 28, and a particle ratio of 1 + 28 * 0.05 = 2.4.
        longSide = std::max(modelRect.size.width, modelRect.size.height);
        shortSide = 0.35f * std::min(modelRect.size.width, modelRect.size.height);
        ratio = 1.f + shortSide * 0.05f;
    }
    int frames = 0;
    if (smoke) {
        if (AEAnm::ParticleBatchNode* particles = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
                "PSmokeDead", engine::Size(longSide, shortSide), ratio)) {
            particles->setPosition(engine::Point(x, 0.f));
            addChild(particles, 15);
        }
        // The base of 30 frames is extended by the particle's own life when the cache knows it, so
        // a life of 45 gives 75.
        frames = 30;
        const auto* info = EffectWithParticleCache::sharedCache()->getParticleInfo("PSmokeDead");
        if (info && info->param.life > 0) frames += info->param.life;
    }
    if (deathKeen > 0) {
        createCoinEffect(engine::Point(x, shortSide), 81, deathKeen);
        // Cleared after the payout, so a second call does not throw the same coins again.
        deathKeen = 0;
    }
    return frames;
}

// Decides whether the vanishing shows smoke. The slimes that updateDeadAnm removes after one
// update go without it, and so does unit 61300.
bool DrawNodeChr::isEffectDeadWithSmoke() const {
    const std::string model = chrNode ? chrNode->getModelName() : std::string();
    if ((model == "SLM" || model == "rSLM") && equipIndex[2] <= 1) return false;
    return unitID != 61300;
}

// --- zombie change --------------------------------------------------------------------------

void DrawNodeChr::runAction_ZombieAndDisappear(int type, int, int, int, int, int, int size) {
    ClientCancelAllAction(13);
    effectDamage(true, getHitEffectName(type));
    setupNeoSkillDelaySE(0, 5);
    // Units of size 1 step half a cell back from the way they face: from x 10 to 9.5 when facing
    // right, to 10.5 when facing left. They also end on the ground, as the target height is 0.
    if (size == 1) {
        const float d = static_cast<float>(getDir());
        runAction(MoveTo::create(0.1f, FXYH(battleFieldPos.x - 0.5f * d, battleFieldPos.y + 0.5f, 0.f)));
    }
    if (chrNode) {
        // The conditions are taken off before "std" is requested and before the shrinking starts,
        // since ending the press condition sets the model's scale.
        clearConditionModel();
        eraseAllDebugConditionLabel();
        tryAnmSafe("std");
        stopMoveAction();
        onZombieDisappear();
    }
    stopLoopSE();
}

// The particles appear at 0.1 s, the model shrinks away from 0.5 to 0.65 s, and the node is
// removed at 1.65 s. The last second of waiting is for the particles, which are children of this
// node and would disappear with it.
void DrawNodeChr::onZombieDisappear() {
    if (!chrNode) return;
    chrNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { effectZombieAppear(); }),
        engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.15f, 0.f), engine::DelayTime::create(1.f),
        engine::CallFunc::create([this] { removeThisNode(); }), nullptr));
}

// Counterpart of onZombieDisappear: the model starts at scale 0, the particles come at 0.1 s, and
// it grows from 0.6 to 0.7 s. Started together, the new unit rises just as the old one finishes
// shrinking.
void DrawNodeChr::onZombieAppear() {
    if (!chrNode) return;
    chrNode->setScale(0.f);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playZombieVirusSE(getPosition(), 1.f);
    chrNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { effectZombieAppear(); }),
        engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.1f, 1.f), nullptr));
}

void DrawNodeChr::effectZombieAppear() {
    const float w = modelRect.size.width;
    const float h = modelRect.size.height;
    // The particle ratio grows with the model's shorter side: 60 by 90 gives 1 + 60 / 30 = 3.
    AEAnm::ParticleBatchNode* particles = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
        zombieSourceUnitID == kZombieCatUnitID ? "PnyankoZMB_sk_kansen" : "PZMB_sk_kansen", modelRect.size,
        1.f + std::min(w, h) / 30.f);
    if (!particles) return;
    float y = 0.f;
    engine::Point move, debuff;
    if (getNodePoint(move, "move", false) && getNodePoint(debuff, "debuff", false)) y = (move.y + debuff.y) * 0.5f;
    particles->setPosition(engine::Point(0.f, y));
    addChild(particles, 15);
    (void)h;
}

// --- conditions ------------------------------------------------------------------------------

void DrawNodeChr::runAction_SetCondition(int index, bool on, int value) {
    // Starting a condition first cancels the client action it interrupts, with a different code
    // for each kind. Conditions missing from the switch, such as 1 or 7, let the running action go
    // on.
    if (on) {
        switch (index) {
            case 2: case 15: ClientCancelAllAction(4); break;
            case 3: ClientCancelAllAction(3); break;
            case 4: ClientCancelAllAction(5); break;
            case 8: ClientCancelAllAction(6); break;
            case 16: ClientCancelAllAction(16); break;
            default: break;
        }
        // Holds the latest condition only. updateConditionColor uses it to find the colour to
        // return to when a timed tint ends.
        currentCondition = index;
        // A new condition lifts a press that is still shown, so its squashed scale does not stay
        // on the model. Condition 16 is the press itself and is left out.
        if (index != 16) releasePress();
    } else {
        if (index == 8) ClientCancelAllAction(7);
        // Ending an older condition must not erase a newer one: with 1 set and then 7, the end of
        // 1 leaves 7 in place.
        if (currentCondition == index) currentCondition = 0;
    }
    setConditionModel(index, on, value, false);
    if (loopSEHandle >= 0) {
        const bool stops = on ? (index == 2 || index == 3 || index == 4 || index == 8 || index == 15 || index == 16)
                              : index == 8;
        if (stops) stopLoopSE();
    }
    // For these two models a skill animation in progress is broken off to "std" when condition 4
    // begins or condition 3 ends.
    if (chrNode && (chrNode->getModelName() == "MNT" || chrNode->getModelName() == "fMNT") &&
        (isCurrentAnm("sk_s") || isCurrentAnm("sk_l") || isCurrentAnm("sk_e")) &&
        ((on && index == 4) || (!on && index == 3))) {
        changeAnmSafe("std");
    }
}

// Sends each condition to the setter that knows its extra work; those without any share
// setDefaultModel. `value` matters to 7 and 13 as a percentage, and `release` to 16 alone, where
// it chooses between snapping and springing back.
void DrawNodeChr::setConditionModel(int index, bool on, int value, bool release) {
    switch (index) {
        case 1:
        {
            // Must be read before setDefaultModel adds the pictures, otherwise the poison would
            // look as if it were already there and the opening effect would not play.
            const bool begins = on && currentConditionPictures(1) == false;
            setDefaultModel(1, on);
            if (begins) addEffectChild("hit_poison02", engine::Point(0.f, 100.f), 12);
            break;
        }
        case 2: case 15: setSleepModel(index, on); break;
        case 3: setPetrificationModel(on); break;
        case 5: case 17:
            setConditionIcon(index, on);
            setConditionModelColor(index, on);
            break;
        case 7: setSlowModel(on, value); break;
        case 13: setSpeedupModel(on, value); break;
        case 16: setPressModel(on, release); break;
        default: setDefaultModel(index, on); break;
    }
}

// A condition counts as shown if its effect (tag 2000 + index) or its icon (2100 + index) is a
// child. For condition 1 these are 2001 and 2101.
bool DrawNodeChr::currentConditionPictures(int index) const {
    return getChildByTag(2000 + index) != nullptr || getChildByTag(2100 + index) != nullptr;
}

void DrawNodeChr::setDefaultModel(int index, bool on) {
    setConditionIcon(index, on);
    setConditionModelColor(index, on);
    setupConditionEffect(index, on);
    if (!on) setBaseMonoColorTo();
}

void DrawNodeChr::setSleepModel(int index, bool on) {
    setConditionIcon(index, on);
    setConditionModelColor(index, on);
    if (chrNode) {
        // Waking up and models without a "sleep" animation both lead to "std".
        if (!on || !isExistAnm("sleep")) changeAnmSafe("std");
        else requestAnm_Sleep();
        setAnmLoopEnabled(true);
    }
    setupConditionEffect(index, on);
}

void DrawNodeChr::setPetrificationModel(bool on) {
    setConditionIcon(3, on);
    setConditionModelColor(3, on);
    // Icon and tint have been handled by now; the shader change needs a model.
    if (!chrNode) return;
    if (on) {
        GrayScaleShader::SetGrayScaleShaderToCCSprite(chrNode);
    } else {
        chrNode->setMonochromaticShader();
    }
    chrNode->setDirection(on ? 0 : 1);
}

// Turns the slow percentage into a playback speed: 200 gives 0.5. Values below 1 count as 100,
// which is normal speed and also keeps zero out of the division, and the cap of 250 stops the
// speed from dropping under 0.4.
float DrawNodeChr::getSlowSpeedFactor(int percent) {
    const int p = percent < 1 ? 100 : std::min(percent, 250);
    return 100.f / static_cast<float>(p);
}

void DrawNodeChr::setSlowModel(bool on, int percent) {
    setConditionIcon(7, on);
    setConditionModelColor(7, on);
    setupConditionEffect(7, on);
    if (!chrNode) return;
    if (on) {
        const float speed = getSlowSpeedFactor(percent);
        setSpeedChangeAnm("walk", speed);
        setSpeedChangeAnm("std", speed);
    } else {
        chrNode->clearSpeedChangeAnmAll();
    }
}

void DrawNodeChr::setSpeedupModel(bool on, int percent) {
    setConditionIcon(13, on);
    setConditionModelColor(13, on);
    setupConditionEffect(13, on);
    // Here the percentage is added on top of normal speed, so 50 gives 1.5, whereas the slow
    // condition divides by its percentage. Standing animations keep their speed.
    if (on) setSpeedChangeAnm("walk", static_cast<float>(percent) / 100.f + 1.f);
    else clearSpeedChangeAnm("walk");
}

// Ending a press has two forms: `release` restores the scale at once, as in clearConditionModel,
// otherwise the model springs back visibly.
void DrawNodeChr::setPressModel(bool on, bool release) {
    setConditionModelColor(16, on);
    if (on) startPressAnm();
    else if (release) releasePress();
    else returnPressAnm();
}

void DrawNodeChr::startPressAnm() {
    if (!chrNode) return;
    for (int tag = 1010; tag <= 1014; ++tag) removeTaggedChild(tag);
    DrawNodeManager::sharedManager()->createDelayEffect("PND_eff_sk", battleFieldPos, engine::Point(0.f, 0.f), 15,
                                                        modelScale, modelScale, 1);
    const float s = modelScale;
    // The springing-back may still be running and would fight the squash over the scale. These are
    // action tags on the model: 2101 for the squash, 2102 for the spring. The icons use the same
    // numbers as child tags on this node, which are looked up separately.
    chrNode->stopActionByTag(2102);
    // Flattens the model to 0.15 of its height, rebounds to 0.35 and settles at 0.25, in 8 frames
    // altogether. Each target is multiplied by modelScale, so scaled units keep their proportions.
    auto* squash = engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::ScaleTo::create(kFrameSec, 1.25f * s, 0.15f * s)),
        engine::DelayTime::create(kFrameSec),
        engine::EaseExponentialOut::create(engine::ScaleTo::create(2.f * kFrameSec, 1.2f * s, 0.35f * s)),
        engine::DelayTime::create(2.f * kFrameSec),
        engine::EaseExponentialOut::create(engine::ScaleTo::create(2.f * kFrameSec, 1.25f * s, 0.25f * s)), nullptr);
    squash->setTag(2101);
    chrNode->runAction(squash);
    // Stores the squash's end values right away, though the model itself needs the 8 frames to
    // reach them.
    baseScaleX = 1.25f * s;
    baseScaleY = 0.25f * s;
    tryAnmSafe("std");
    setAnmLoopEnabled(true);
}

void DrawNodeChr::returnPressAnm() {
    // A unit held for revival is left as it is.
    if (!chrNode || reviveHold) return;
    const float s = modelScale;
    chrNode->stopActionByTag(2101);
    auto ease = [](engine::ActionInterval* a) { return engine::EaseElasticOut::create(a, 3.f); };
    // Over 13 frames the model overshoots tall, flat and tall again before it lands on modelScale.
    // The last target must match the base scale stored below.
    auto* spring = engine::Sequence::create(ease(engine::ScaleTo::create(kFrameSec, 0.7f * s, 1.6f * s)),
                                            engine::DelayTime::create(kFrameSec),
                                            ease(engine::ScaleTo::create(0.1f, 1.2f * s, 0.5f * s)),
                                            engine::DelayTime::create(0.1f),
                                            ease(engine::ScaleTo::create(2.f * kFrameSec, 0.8f * s, 1.5f * s)),
                                            engine::DelayTime::create(2.f * kFrameSec),
                                            ease(engine::ScaleTo::create(kFrameSec, s, s)), nullptr);
    spring->setTag(2102);
    chrNode->runAction(spring);
    baseScaleX = baseScaleY = s;
    tryAnmSafe("std");
    setAnmLoopEnabled(true);
}

// Stops both press actions before setting the scale, since one still running would overwrite it in
// the next frame.
void DrawNodeChr::releasePress() {
    if (!chrNode) return;
    chrNode->stopActionByTag(2101);
    chrNode->stopActionByTag(2102);
    chrNode->setScale(modelScale);
    baseScaleX = baseScaleY = modelScale;
}

// Switches off all 17 conditions whether or not they were on, so the off branch of each setter has
// to cope with a condition that was not set. `release` is true, which makes a pressed model snap
// back without the spring.
void DrawNodeChr::clearConditionModel() {
    for (int i = 1; i <= 17; ++i) setConditionModel(i, false, 0, true);
}

void DrawNodeChr::setConditionIcon(int index, bool on) {
    if (index < 1 || index > 17 || !kConditions[index].icon) return;
    const int tag = 2100 + index;
    if (!on) {
        removeTaggedChild(tag);
        return;
    }
    // An icon already shown is kept, so setting the condition again does not restart its animation
    // or stack a second one.
    if (getChildByTag(tag)) return;
    Util::PatAnim* icon = Util::PatAnim::create(kConditions[index].icon, 0, 0.13f);
    if (!icon) return;  // the sheet is not loaded: no icon
    icon->setPosition(paramBasePoint + engine::Point(0.f, 34.f));
    // With the SD resources the scale is multiplied by their factor: a factor of 2 turns 0.5 into
    // 1.
    icon->setScale(g_isUseSDResource ? 0.5f * g_fSDResourceScale : 0.5f);
    addChild(icon, 78, tag);
}

void DrawNodeChr::setupConditionEffect(int index, bool on) {
    if (index < 1 || index > 17 || !kConditions[index].effect) return;
    const int tag = 2000 + index;
    if (!on) {
        removeTaggedChild(tag);
        return;
    }
    if (getChildByTag(tag)) return;
    EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
    EffectWithParticle* effect = cache->createEffect(kConditions[index].effect);
    if (!effect) return;
    engine::Point at;
    getNodePoint(at, "debuff", false);
    effect->setPosition(at);
    // Mirrors the effect for a unit facing left, except for condition 12. The existing x scale is
    // negated rather than replaced, so its size is kept.
    if (index != 12 && getDir() < 0) effect->setScaleX(-effect->getScaleX());
    // The cache's order value picks the layer: 1 puts the effect at z 8, other values at z 12.
    addChild(effect, cache->getAnmOrder(kConditions[index].effect) == 1 ? 8 : 12, tag);
    conditionEffectsFollow = true;
}

void DrawNodeChr::setConditionModelColor(int index, bool on) {
    // Turning a tint off selects row 0 instead of restoring whatever was shown before.
    setConditionModelColorDirect(getConditionColorDef(on && index < kConditionColorCount ? index : 0));
}

// Covers the effects of conditions 1 to 17. Hidden effects remain children, so the setters still
// find them by tag and do not add a second copy.
void DrawNodeChr::setVisibleConditionEffect(bool on) {
    for (int tag = 2001; tag <= 2017; ++tag) {
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(on);
    }
}

void DrawNodeChr::setVisibleConditionIcon(bool on) {
    for (int tag = 2101; tag <= 2117; ++tag) {
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(on);
    }
}

void DrawNodeChr::setVisibleBadge(bool on) {
    if (engine::Node* child = getChildByTag(5200)) child->setVisible(on);
}

void DrawNodeChr::setVisibleOniBeansGrow(bool on) {
    if (engine::Node* child = getChildByTag(1420)) child->setVisible(on);
}

void DrawNodeChr::eraseAllDebugConditionLabel() {
    for (int tag = 1901; tag <= 1917; ++tag) removeTaggedChild(tag);
}

// --- colours ---------------------------------------------------------------------------------

void DrawNodeChr::applyMonoColor(const engine::Color4B& colour) {
    // Remembered because updateNodeColor's glow computes its next alpha from the colour last
    // shown. Mono colours should therefore be set through this method, which also keeps the extend
    // model in step.
    shownMonoColor = colour;
    if (chrNode) chrNode->setMonoColor(colour);
    if (extendModel) extendModel->setMonoColor(colour);
}

void DrawNodeChr::setColor(const engine::Color3B& colour) {
    if (chrNode) chrNode->setColor(colour);
    if (extendModel) extendModel->setColor(colour);
}

void DrawNodeChr::setColorOfFieldAmbientRGB() { setColor(BattleFieldLayer::msFieldAmbientRGB); }

// Starts the stage with the highest priority. Counter 1 means armed but not yet shown, and calling
// again during a flash starts it over.
void DrawNodeChr::FlashNodeColor(const engine::Color4B& colour) {
    flash1Color = colour;
    flash1Counter = 1;
}

// Second stage, with a length chosen by the caller. A length below 1 is refused and leaves a
// running flash untouched.
bool DrawNodeChr::FlashNodeColor2(const engine::Color4B& colour, int frames) {
    if (frames < 1) return false;
    flash2Color = colour;
    flash2Frames = frames;
    flash2Counter = 1;
    return true;
}

// Third stage, a glow whose alpha updateNodeColor raises, holds and lowers over the given frames.
bool DrawNodeChr::FlashNodeColor3(const engine::Color4B& colour, int frames) {
    if (frames < 1) return false;
    flash3Color = colour;
    flash3Frames = frames;
    flash3Counter = 1;
    return true;
}

void DrawNodeChr::setConditionModelColorDirect(const MonoColor4BDef& record) {
    conditionColorDef = record;
    conditionColorAngle = 0.f;
    conditionColorFramesLeft = record.frameLimit;
    conditionColorAnimating = record.animate;
    // Half a circle spread over the period's updates at 30 a second: 0.3 s gives pi / 9 for each
    // update.
    conditionColorStep = 3.1415927f / (record.periodSec * 30.f);
    // A still colour is applied here at once. A pulsing one is left to updateConditionColor, which
    // draws it when no flash is running.
    if (!record.animate) {
        baseMonoColor = record.first;
        applyMonoColor(record.first);
    }
}

// Shows one colour stage for each update, in the order first flash, second flash, glow, condition
// pulse. A stage that holds the frame returns early; one that ends falls through, so the next
// stage can take over in the same update.
void DrawNodeChr::updateNodeColor() {
    // Counters of the later stages run on under an earlier one.
    auto advanceGlow = [this] {
        if (flash3Counter > 0 && ++flash3Counter > flash3Frames) flash3Counter = 0;
    };
    auto advanceTimed = [this] {
        if (flash2Counter > 0 && ++flash2Counter > flash2Frames) flash2Counter = 0;
    };
    // The first flash is shown for five updates while its counter goes from 1 to 6; the sixth ends
    // it and continues below.
    if (flash1Counter > 0) {
        if (flash1Counter == 1) {
            applyMonoColor(flash1Color);
            flash1Counter = 2;
            advanceTimed();
            advanceGlow();
            return;
        }
        if (flash1Counter < 6) {
            ++flash1Counter;
            advanceTimed();
            advanceGlow();
            return;
        }
        flash1Counter = 0;
        // The second flash has been counting underneath and may be past 1, the only value at which
        // its own stage applies the colour. It therefore has to be put back here.
        applyMonoColor(flash2Counter > 0 ? flash2Color : kNeutral);
    }
    if (flash2Counter > 0) {
        if (flash2Counter == 1) applyMonoColor(flash2Color);
        // With flash2Frames at 3, two updates hold the colour and the third hands over to the glow
        // or to neutral.
        if (flash2Counter < flash2Frames) {
            ++flash2Counter;
            advanceGlow();
            return;
        }
        flash2Counter = 0;
        applyMonoColor(flash3Counter > 0 ? flash3Color : kNeutral);
    }
    if (flash3Counter > 0) {
        if (flash3Counter == 1) {
            applyMonoColor(flash3Color);
        } else {
            // The alpha climbs by 8 in the first quarter up to 160, stays there, and falls by 8 in
            // the last quarter. At 80 frames it begins to fall at counter 60 and reaches 0 after
            // 20 steps, at 79. Shorter glows end before the alpha gets that low.
            engine::Color4B c = shownMonoColor;
            if (flash3Counter * 4 < flash3Frames) c.a = static_cast<uint8_t>(std::min(160, c.a + 8));
            else if (flash3Counter * 4 >= flash3Frames * 3) c.a = static_cast<uint8_t>(std::max(0, c.a - 8));
            else c.a = 160;
            applyMonoColor(c);
        }
        if (flash3Counter < flash3Frames) {
            ++flash3Counter;
            return;
        }
        flash3Counter = 0;
        applyMonoColor(kNeutral);
    }
    // Reached only when no flash holds the frame, so the pulse's angle and its remaining frames
    // stand still during a flash.
    updateConditionColor();
}

void DrawNodeChr::updateConditionColor() {
    if (!conditionColorAnimating) return;
    // A limit of 30 draws 29 updates and ends on the thirtieth. The colour then goes back to the
    // latest condition's own, or to neutral if there is none. A limit of 0 skips the countdown.
    if (conditionColorDef.frameLimit != 0 && --conditionColorFramesLeft <= 0) {
        if (currentCondition >= 1 && currentCondition <= 17) {
            setConditionModelColorDirect(getConditionColorDef(currentCondition));
            if (conditionColorAnimating) return;
        } else {
            conditionColorAnimating = false;
            applyMonoColor(kNeutral);
        }
        return;
    }
    conditionColorAngle += conditionColorStep;
    // Wrapping at a full turn keeps the angle small, so the float does not lose precision during a
    // long condition.
    if (conditionColorAngle >= 6.2831853f) conditionColorAngle -= 6.2831853f;
    // The weight is 1 at angle 0, giving the first colour, and 0 at pi, giving the second. Halfway
    // between them an alpha of 104 against 0 is drawn as 52.
    const float g = 0.5f + 0.5f * std::cos(conditionColorAngle);
    const engine::Color4B& a = conditionColorDef.first;
    const engine::Color4B& b = conditionColorDef.second;
    auto mix = [g](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::min(255.f, static_cast<float>(x) * g + static_cast<float>(y) * (1.f - g)));
    };
    applyMonoColor(engine::Color4B(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)));
}

}  // namespace BtlClient
