/*
 * Plays the extra pictures that go with a unit's attack or skill: water and fire overlays, ground
 * rings and beams. An attack or skill request starts the unit's own animation and hangs a second
 * animation on the unit as a child that removes itself after a set time, while the numbered steps
 * of OnNeoSkillEffect start, place or cancel the skill effects. Tags tie this together: a delayed
 * start carries an action tag and the picture a child tag, so a cancel can stop what has not yet
 * appeared and remove what has. Fires and smoke go through DrawNodeManager instead, which also
 * keeps the shared list of units with a beam out.
 */
#include "Battle/Client/DrawNodeOverlayKinds.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

constexpr int kOverlayZOrder = 13;
constexpr int kAttackOverlayFrames = 50;
constexpr int kFireSkillOverlayFrames = 48;
constexpr int kOwlOverlayFrames = 60;
// Stands in when the frame count of the damage animation can't be had, so that the overlay isn't
// removed at once.
constexpr int kQbeDefaultFrames = 100;
constexpr int kFireAttackDelayFrames = 16;
constexpr uint8_t kBeamOpacity = 128;
constexpr float kBeamFadeSec = 1.f / 6.f;
constexpr int kBeamZOrder = 13;
constexpr int kNyankoBeamTag = DrawNodeChr::kNyankoBeamTag;
constexpr float kRingGrowSec = 0.1f;
constexpr float kRingHoldSec = 1.3f;
constexpr int kRingDefaultReach = 3;

// Pairs of x and y read two at a time by burnFirstFire, which stretches them by 1.75 and 2. The
// first pair is the centre, so the fire starts on the dragon's own position and spreads from
// there.
const float kFirstFireOffsets[DrawNodeRedDragon::kFirstFires * 2] = {
    0.f, 0.f, 0.5f, -0.5f, -0.5f, -0.5f, -1.f, 1.f,  1.f,  1.f,   1.f,   -0.5f,
    0.f, -2.f, -1.f, -0.5f, 2.f, 0.f,  1.5f, -1.5f, -1.5f, -1.5f, -2.f, 0.f};

// A model of the unit's own playing `anm` once over it, mirrored with it,
// gone after `frames`.
AEAnm::AnmNode* addOverlay(DrawNodeChr* chr, const char* anm, int frames, int zOrder, int tag) {
    // When the model can't be created nothing is added. The callers here ignore the result, so the
    // attack or skill goes on without its overlay.
    AEAnm::AnmNode* overlay = chr->createUnitAnm(anm);
    if (!overlay) return nullptr;
    overlay->setScale(chr->getScaleX() * static_cast<float>(chr->getDir()), chr->getScaleY());
    overlay->setAnmLoopEnabled(false);
    chr->addChild(overlay, zOrder, tag);
    // The removal runs on time alone, so an animation longer than the given frames is cut off.
    kindkit::removeAfter(overlay, kindkit::framesToSec(frames));
    return overlay;
}

// Several overlays can hold the same tag at once, and getChildByTag gives one at a time, so the
// search is repeated until none is left.
void removeChildrenByTag(engine::Node* node, int tag) {
    while (engine::Node* child = node->getChildByTag(tag)) child->removeFromParent();
}

// An action with its tag that replaces a running one of the same tag.
void runTagged(engine::Node* node, int tag, engine::Action* action) {
    // Without this stop, a second attack started during the delay of the first would leave both
    // pending and add two overlays.
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

// Two copies of the beam at the unit, the second added; each lasts at
// least a few frames, then fades and goes.
void fireBeam(DrawNodeChr* chr, const char* model, const char* anm, int frames, int tag, bool listed) {
    AEAnm::ChrNode* own = chr->getChrNode();
    if (!own) return;
    // The floor keeps a beam visible even when the skill asks for zero or very few frames.
    const float hold = kindkit::framesToSec(std::max(kBeamMinFrames, frames));
    const unsigned id = chr->getObjectID();
    for (int copy = 0; copy < 2; ++copy) {
        AEAnm::AnmNode* beam = AEAnm::AnmNode::createUnit(model, anm);
        if (!beam) return;
        beam->setScale(own->getScaleX() * static_cast<float>(own->getDir()), own->getScaleY());
        beam->setAnmLoopEnabled(false);
        beam->setOpacity(kBeamOpacity);
        if (copy == 1) beam->setAdditionalBlend();
        chr->addChild(beam, kBeamZOrder, tag);
        if (listed) DrawNodeManager::sharedManager()->addChrIDArray(DrawNodeManager::kChrIDArrayBeam, id);
        // The callback captures the id and not the unit, so it needs nothing from the node itself.
        // It is created inside the loop because each copy runs its own sequence.
        engine::FiniteTimeAction* unlist = listed ? engine::CallFunc::create([id] {
            DrawNodeManager::sharedManager()->removeChrIDArray(DrawNodeManager::kChrIDArrayBeam, id);
        })
                                                  : nullptr;
        // Sequence::create reads its arguments up to the first null. Passing a null unlist would
        // end the list there and drop RemoveSelf, leaving a fully faded beam on the unit, hence
        // the two separate calls.
        if (unlist) {
            beam->runAction(engine::Sequence::create(engine::DelayTime::create(hold),
                                                     engine::FadeTo::create(kBeamFadeSec, 0), unlist,
                                                     engine::RemoveSelf::create(), nullptr));
        } else {
            beam->runAction(engine::Sequence::create(engine::DelayTime::create(hold),
                                                     engine::FadeTo::create(kBeamFadeSec, 0),
                                                     engine::RemoveSelf::create(), nullptr));
        }
    }
}

}  // namespace

// --- water dragon ------------------------------------------------------------------------------

void DrawNodeBlueDragon::requestAnm_ATK(int high) {
    tryAnmSafe(high ? "atk_h" : "atk", "std");
    const char* anm = high ? "atk_h_eff" : "atk_eff";
    // Adding the overlay from a tagged action, not directly, lets cancelWater stop it before it
    // shows. The depth is worked out when the action runs and puts the water one below the value
    // of calcZOrder.
    runTagged(this, high ? kHighAttackTag : kLowAttackTag, engine::CallFunc::create([this, anm] {
                  addOverlay(this, anm, kAttackOverlayFrames, calcZOrder() - 1, kOverlayTag);
              }));
}

void DrawNodeBlueDragon::cancelWater() {
    for (int tag : {kLowAttackTag, kHighAttackTag, kRingTag}) stopActionByTag(tag);
    removeChildrenByTag(this, kOverlayTag);
}

// Height of the half that reaches towards lower rows, cut at row -2. With reach 3, row 5.3 gives 3
// / 3.5 = 0.86, while row 0.3 stops at -2 and gives 2.3 / 3.5 = 0.66.
float DrawNodeBlueDragon::getRingScaleA(float row, int reach) {
    return (row - std::max(row - static_cast<float>(reach), -2.f)) / 3.5f;
}

float DrawNodeBlueDragon::getRingScaleB(float row, int reach, int rows) {
    return (std::min(row + static_cast<float>(reach), static_cast<float>(rows) + 0.5f) - row) / 3.5f;
}

void DrawNodeBlueDragon::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                          const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 0:
            tryAnmSafe("std");
            break;
        case 4:
            runNeoSkillOpening(unit);
            break;
        case 7:
            cancelWater();
            break;
        case 8: {
            const float d = static_cast<float>(getDir());
            // p1 counts columns forward, so it is multiplied by the direction and lands on the
            // side the unit faces.
            const FXYH cell(battleFieldPos.x + static_cast<float>(p1) * d, battleFieldPos.y + 0.3f, battleFieldPos.h);
            const int reach = p2 > 0 ? p2 : kRingDefaultReach;
            // Both halves share this width, and its sign mirrors them for a unit facing the other
            // way: reach 3 gives 0.83 or -0.83. Only the height differs, since each half is cut at
            // its own edge of the field.
            const float g = static_cast<float>(reach) / 3.6f * (d < 0.f ? -1.f : 1.f);
            struct Half {
                const char* anm;
                const char* end;
                float scaleY;
            };
            const Half halves[] = {
                {"eff_sk_groundA", "eff_sk_groundA_end", getRingScaleA(cell.y, reach)},
                {"eff_sk_groundB", "eff_sk_groundB_end", getRingScaleB(cell.y, reach, kindkit::fieldRows())},
            };
            for (const Half& half : halves) {
                AEAnm::AnmNode* ring = AEAnm::AnmNode::createUnit("DRB", half.anm);
                if (!ring) continue;
                BattleEffectNode* holder = kindkit::createFieldHolder(cell, BattleFieldPosNode::GetZOrderOnFloor());
                if (!holder) return;
                ring->tryAnm2(half.anm, half.end);
                // Starts from nothing so that ScaleTo has something to grow; the ring is gone 1.4
                // seconds later.
                ring->setScale(0.f);
                holder->addChild(ring, BattleFieldPosNode::GetZOrderOnFloor());
                ring->runAction(engine::Sequence::create(engine::ScaleTo::create(kRingGrowSec, g, half.scaleY),
                                                         engine::DelayTime::create(kRingHoldSec),
                                                         engine::RemoveSelf::create(), nullptr));
            }
            break;
        }
        default:
            break;
    }
}

// --- fire dragon -------------------------------------------------------------------------------

int DrawNodeRedDragon::getFireSize(int level) { return level >= 10 ? 2 : level >= 5 ? 1 : 0; }

// Sizes 0, 1 and 2 give 1.5, 1.75 and 2.
float DrawNodeRedDragon::getFireMaxScale(int size) { return 1.5f + 0.25f * static_cast<float>(size); }

// Sizes 0, 1 and 2 give 0.5, 0.75 and 1, one less than the largest scale of the same size.
float DrawNodeRedDragon::getFireMinScale(int size) { return 0.5f + 0.25f * static_cast<float>(size); }

void DrawNodeRedDragon::requestAnm_ATK(int high) {
    tryAnmSafe(high ? "atk_h" : "atk", "std");
    const char* anm = high ? "atk_h_eff" : "atk_eff";
    // The delay sits inside the tagged sequence, so cancelFire or a new attack of the same height
    // also stops flames that are still waiting.
    runTagged(this, high ? kHighAttackTag : kLowAttackTag,
              engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(kFireAttackDelayFrames)),
                                       engine::CallFunc::create([this, anm] {
                                           addOverlay(this, anm, kAttackOverlayFrames, kOverlayZOrder, kOverlayTag);
                                       }),
                                       nullptr));
}

void DrawNodeRedDragon::cancelFire() {
    for (int tag : {kLowAttackTag, kHighAttackTag, kSkillTag}) stopActionByTag(tag);
    removeChildrenByTag(this, kOverlayTag);
}

// Each call uses up one pair of offsets and moves the index on by two. The check at the top ends
// the run when the table is used up, which also covers timers left over from an earlier step 1
// after the index went back to 0. The second pair (0.5, -0.5) puts its fire 0.875 columns and -1
// row from the dragon.
void DrawNodeRedDragon::burnFirstFire() {
    if (firstFireIndex + 1 >= kFirstFires * 2) return;
    const bool first = firstFireIndex == 0;
    const float dx = kFirstFireOffsets[firstFireIndex];
    const float dy = kFirstFireOffsets[firstFireIndex + 1];
    firstFireIndex += 2;
    const float maxScale = getFireMaxScale(fireSize);
    // The first fire gets equal limits and so burns at full size; the later ones get the whole
    // range from smallest to largest.
    const float minScale = first ? maxScale : getFireMinScale(fireSize);
    DrawNodeManager::sharedManager()->createFireEffect(
        FXYH(battleFieldPos.x + 1.75f * dx, battleFieldPos.y + 2.f * dy, battleFieldPos.h), minScale, maxScale);
}

void DrawNodeRedDragon::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                         const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1:
            fireSize = getFireSize(p1);
            // Size and index must be set before the timers fire, as burnFirstFire reads both. The
            // timers start a thirtieth of a second apart, so the fourth fire comes after 0.1
            // seconds.
            firstFireIndex = 0;
            for (int i = 0; i < kFirstFires; ++i) {
                runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) / 30.f),
                                                   engine::CallFunc::create([this] { burnFirstFire(); }), nullptr));
            }
            break;
        case 2:
            runNeoSkillOpening(unit);
            runTagged(this, kSkillTag,
                      engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(p1)),
                                               engine::CallFunc::create([this] {
                                                   addOverlay(this, "eff_sk", kFireSkillOverlayFrames, kOverlayZOrder,
                                                              kOverlayTag);
                                               }),
                                               nullptr));
            break;
        case 3: {
            int column = p1;
            // Columns are mirrored for a unit of the other team: with 18 columns, column 4 becomes
            // 13. The row stays as it came, and without a facilitator so does the column.
            if (facilitator && !facilitator->isSameTeamForCurrentUser(objectID)) column = kindkit::fieldColumns() - 1 - p1;
            DrawNodeManager::sharedManager()->createFireEffect(
                FXYH(static_cast<float>(column), static_cast<float>(p2), 0.f), 1.5f, 1.5f);
            break;
        }
        case 4:
            cancelFire();
            break;
        default:
            break;
    }
}

// --- owl and Qbe -------------------------------------------------------------------------------

void DrawNodeOwl::requestAnm_SHOT_SKILL(int aim) {
    // A negative aim asks for the second skill animation. If that can't be played, control falls
    // through to the ordinary skill, so the unit's animation and its effect always change as a
    // pair.
    if (aim < 0 && tryAnmSafe("sk02", "std")) {
        addOverlay(this, "eff02", kOwlOverlayFrames, kOverlayZOrder, kOverlayTag);
        return;
    }
    requestAnm_SKILL(0);
    addOverlay(this, "eff01", kOwlOverlayFrames, kOverlayZOrder, kOverlayTag);
}

void DrawNodeQbe::OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        runNeoSkillOpening(unit);
        // The overlay lasts as long as its animation, unless step 6 takes it away sooner.
        int frames = chrNode ? chrNode->getAnmFrameCount("sk01_damage") : 0;
        if (frames <= 0) frames = kQbeDefaultFrames;
        addOverlay(this, "sk01_damage", frames, kOverlayZOrder, kOverlayTag);
    } else if (step == 6) {
        stopEff();
    }
}

void DrawNodeQbe::stopEff() { removeChildrenByTag(this, kOverlayTag); }

// --- beams -------------------------------------------------------------------------------------

DrawNodeNyanko::~DrawNodeNyanko() {
    // Beams destroyed with the unit never reach the callback that takes the id off the list, so it
    // is done here.
    DrawNodeManager::sharedManager()->removeChrIDArray(DrawNodeManager::kChrIDArrayBeam, objectID);
}

void DrawNodeNyanko::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                      const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 0:
            // Set before requestAnm_SKILL because OnRequestAnm_SKILL picks the beam by it. A
            // strength outside 0 to 2 becomes 1, the middle entry.
            beamStrength = p2 >= 0 && p2 <= 2 ? p2 : 1;
            requestAnm_SKILL(p1);
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            break;
        case 1: {
            DrawNodeManager* registry = DrawNodeManager::sharedManager();
            // p2 is the highest count on the beam list at which smoke is still made: with p2 at 1,
            // a count of 2 gives none.
            if (registry->getChrIDArrayCount(DrawNodeManager::kChrIDArrayBeam) > p2) break;
            FXYH ahead = battleFieldPos;
            ahead.x += static_cast<float>(getDir()) * static_cast<float>(p1);
            registry->createSmokeOfBeam(ahead);
            break;
        }
        case 2:
            cancelBeam();
            break;
        default:
            break;
    }
}

void DrawNodeNyanko::OnRequestAnm_SKILL(int frames) {
    static const char* const kBeams[] = {"NYA_sk_bem_03", "NYA_sk_bem_02", "NYA_sk_bem"};
    // Strength counts against the table's numbering: 0 takes the model ending in 03 and 2 the one
    // without a number.
    fireBeam(this, "NYA", kBeams[std::max(0, std::min(beamStrength, 2))], frames, kNyankoBeamTag, true);
}

void DrawNodeNyanko::cancelBeam() {
    // Removing the beams below also drops their unfinished sequences, and with them the callback
    // that clears the id, so the id is cleared directly.
    DrawNodeManager::sharedManager()->removeChrIDArray(DrawNodeManager::kChrIDArrayBeam, objectID);
    removeChildrenByTag(this, kNyankoBeamTag);
}

void DrawNodeCyclops::OnRequestAnm_SKILL(int frames) {
    const bool ruins = unitID == kRuinsUnitID;
    // Model and animation names must change together. These beams stay off the shared list and get
    // -1 in place of a tag of their own, so they simply run out their time.
    fireBeam(this, ruins ? "rCYP" : "CYP", ruins ? "ruinsCYP_sk_bem02" : "CYP_sk_bem02", frames, -1, false);
}

}  // namespace BtlClient
