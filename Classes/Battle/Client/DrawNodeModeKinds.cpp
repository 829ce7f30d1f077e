/*
 * Gives each unit kind its own reaction to skill notices and its own choice of animation names.
 * OnNeoSkillEffect stores a small state such as rank, neckState or skillStage, and later calls
 * read it when they pick a name, a sound or a muzzle point. The request methods look at the
 * animation now playing to decide which transition fits, so the name lists must agree with the
 * names that are started elsewhere. Two kinds also vary their walk or idle with a chance that
 * grows after each plain loop.
 */
#include "Battle/Client/DrawNodeModeKinds.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/ObjectData.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Chances are percentages. Each plain loop adds 10 up to the cap of 100, and a hit sets the chance
// back to 0.
constexpr int kChanceStep = 10;
constexpr int kChanceMax = 100;
// The order matters: getTornadoAnm picks by rank minus 1 and the special walk by walk type minus
// 6.
const char* const kTornado[] = {"sk_atk", "sk_atkB", "sk_atkC"};

bool isTornado(const std::string& name) {
    return std::find(std::begin(kTornado), std::end(kTornado), name) != std::end(kTornado);
}
}  // namespace

// --- prefixed speed ----------------------------------------------------------------------------

void DrawNodePrefixedSpeed::setSlowModel(bool on, int percent) {
    DrawNodeChr::setSlowModel(on, percent);
    // Switching off is left entirely to the base call above; only switching on needs the extra
    // names.
    if (!on || !chrNode) return;
    const float speed = getSlowSpeedFactor(percent);
    const std::string prefix = speedPrefix;
    // Both spellings are slowed, so the speed holds whether or not the prefixed animation is the
    // one playing.
    for (const std::string& name : {prefix + "walk", std::string("walk"), prefix + "std", std::string("std")}) {
        setSpeedChangeAnm(name.c_str(), speed);
    }
}

void DrawNodePrefixedSpeed::setSpeedupModel(bool on, int percent) {
    DrawNodeChr::setSpeedupModel(on, percent);
    if (!chrNode) return;
    // Switching off clears the speed changes of the whole model, not just those of the two walks
    // set below.
    if (!on) {
        chrNode->clearSpeedChangeAnmAll();
        return;
    }
    // A percent of 50 gives a speed of 1.5. Unlike the slow case, the standing animations keep
    // their speed.
    const float speed = static_cast<float>(percent) / 100.f + 1.f;
    setSpeedChangeAnm((std::string(speedPrefix) + "walk").c_str(), speed);
    setSpeedChangeAnm("walk", speed);
}

// --- berserk and ghost modes -------------------------------------------------------------------

void DrawNodeBerserkMode::OnRequestAnm_SKILL(int arg) {
    // A sleeping unit still changes mode, voice and prefix, but no animation is started, so the
    // switch does not disturb its sleep.
    const bool sleeping = isSleeping();
    switch (arg) {
        case 0:
            berserkVoice = true;
            if (!sleeping) tryAnmSafe("bskON", "bsk:std");
            // The prefix is set after the entry animation is requested and cleared before the exit
            // one, so "bskON" and "bskOFF" are both requested without it when the mode really
            // changes.
            anmPrefix = "bsk:";
            break;
        case 1:
            berserkVoice = true;
            if (!sleeping) {
                // With attackOnRage the unit goes straight into the raging attack instead of the
                // switching animation.
                if (attackOnRage) tryAnmSafe("bsk:atk");
                else tryAnmSafe("bskON", "bsk:std");
            }
            anmPrefix = "bsk:";
            break;
        case 2:
            berserkVoice = false;
            anmPrefix.clear();
            if (!sleeping) tryAnmSafe("bskOFF", "std");
            break;
        default:
            break;
    }
}

void DrawNodeGhost::OnRequestAnm_SKILL(int) {
    ghostShown = false;
    // The unit's own side plays its animations under the "inv:" prefix, while the other side sees
    // the vanishing animation once and no prefix is set. Without a facilitator the second branch
    // is taken.
    if (facilitator && facilitator->isSameTeamForCurrentUser(objectID)) {
        anmPrefix = "inv:";
        tryAnmSafe("ON", "std");
    } else {
        tryAnmSafe("inv:ON");
        setAnmLoopEnabled(false);
    }
}

// --- hydra -------------------------------------------------------------------------------------

const char* DrawNodeHydra::convertAnmName(const char* name, std::string& buffer) const {
    // State 1 adds "_C" and state 2 adds "_B", so "atk" becomes "atk_C" or "atk_B"; other states
    // keep the plain name.
    if (neckState != 1 && neckState != 2) return name;
    buffer = std::string(name) + (neckState == 1 ? "_C" : "_B");
    // The result points into the caller's buffer, so it is valid only as long as that buffer lives
    // unchanged.
    return buffer.c_str();
}

bool DrawNodeHydra::requestAnm_NormalSpecial() {
    // The base class is asked first; the skill and neck-cutting animations only add to what it
    // already treats as special.
    if (DrawNodeChr::requestAnm_NormalSpecial()) return true;
    for (const char* name : {"sk_L", "sk_R", "cut_neck_L", "cut_neck_R", "cut_neck_LR"}) {
        if (isCurrentAnm(name)) return true;
    }
    return false;
}

void DrawNodeHydra::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                     const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1:
            // Only states 1 and 2 have a skill animation here. In other states the skill start and
            // its sounds still run.
            if (neckState == 1) tryAnmSafe("sk_L", "std");
            else if (neckState == 2) tryAnmSafe("sk_R", "std");
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            break;
        case 2:
            // Step 2 changes the state silently, so what is playing runs on. Step 3 also swaps the
            // running animation for the matching variant.
            neckState = p1;
            break;
        case 3:
            neckState = p1;
            updateNeckAnm();
            break;
        case 4:
        case 5:
        case 6: {
            static const char* const kCuts[] = {"cut_neck_L", "cut_neck_R", "cut_neck_LR"};
            // Steps 4, 5 and 6 index the three cuts. The cut is requested before neckState
            // changes, so a name converted during that request still gets the old suffix.
            tryAnmSafe(kCuts[step - 4], "std");
            neckState = p1;
            break;
        }
        default:
            break;
    }
}

// Restarts the current animation in the variant for the new neckState without losing its place.
// Skill and cut animations are not in the table and play on.
void DrawNodeHydra::updateNeckAnm() {
    if (!chrNode) return;
    struct Family {
        const char* name;
        const char* next;
    };
    // Each family names the animation and what follows it; a null next means that it is requested
    // alone.
    static const Family kFamilies[] = {{"std", nullptr},      {"atk", "std"},       {"atk_h", "std"},
                                       {"dead", nullptr},     {"sleep", nullptr},   {"std-walk", "walk"},
                                       {"walk-std", "std"},   {"walk", nullptr}};
    const std::string playing = chrNode->getCurrentAnmName();
    for (const Family& family : kFamilies) {
        const std::string plain = family.name;
        // Whole names are compared, with and without suffix, so "walk_C" belongs to "walk" and is
        // not mistaken for "walk-std".
        if (playing != plain && playing != plain + "_B" && playing != plain + "_C") continue;
        // The frame is read before the switch and put back after it, otherwise the motion would
        // jump to its beginning.
        const int frame = chrNode->getCurrentFrame();
        if (family.next) tryAnm2(family.name, family.next);
        else tryAnm(family.name);
        chrNode->setCurrentFrame(frame);
        return;
    }
}

// --- penguin -----------------------------------------------------------------------------------

const char* DrawNodePenguin::getTornadoAnm(int rank) { return rank >= 1 && rank <= 3 ? kTornado[rank - 1] : nullptr; }

// Ranks 1 to 3 turn standing and walking into the spin of that rank and leave other names alone.
// With a negative rank and a duel partner, a spin that is still asked for becomes "std".
const char* DrawNodePenguin::convertAnmName(const char* name, std::string& buffer) const {
    const std::string asked = name;
    if (const char* tornado = getTornadoAnm(rank)) {
        if (asked == "std" || asked == "walk") {
            buffer = tornado;
            return buffer.c_str();
        }
        return name;
    }
    if (rank < 0 && duelPartnerID != 0 && isTornado(asked)) {
        buffer = "std";
        return buffer.c_str();
    }
    return name;
}

void DrawNodePenguin::startSwing() {
    swingCounter = 0;
    const char* anm = getTornadoAnm(rank);
    const int frames = anm && chrNode ? chrNode->getAnmFrameCount(anm) : 0;
    // The swing sound repeats every two turns of the animation: 12 frames give an interval of 24.
    // No model or an empty animation falls back to the default interval.
    swingInterval = 2 * frames < 1 ? kDefaultSwingInterval : 2 * frames;
}

void DrawNodePenguin::playSwing() {
    static const char* const kSwings[] = {"SE_PEN_SWING1", "SE_PEN_SWING2", "SE_PEN_SWING3"};
    if (rank >= 1 && rank <= 3) kindkit::playSE(this, kSwings[rank - 1]);
}

void DrawNodePenguin::update(float dt) {
    DrawNodeChr::update(dt);
    // A counter of -1 means no swinging and is never advanced. With an interval of 24 the sound
    // comes on the 25th update, then the count starts again.
    if (swingCounter >= 0 && ++swingCounter > swingInterval) {
        if (lifeState == 0) playSwing();
        swingCounter = 0;
    }
    // A spin left over as the walk override would keep a penguin with negative rank turning, so it
    // is replaced each frame.
    if (rank < 0 && isTornado(onlyThisTimeWalkAnm)) onlyThisTimeWalkAnm = "std";
}

void DrawNodePenguin::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                       const BattleServerCmd::CmdNeoSkillEffect*) {
    // The rank must be stored first, because startSwing and playSwing below read it to choose the
    // animation and the sound.
    rank = p1;
    switch (step) {
        case 0:
            Facilitator::runSkillStart(this, unit);
            kindkit::playSE(this, "SE_PEN_SKILLA");
            stopSlideAction(kFlashSlideActionTag);
            startSwing();
            playSwing();
            break;
        case 1:
            // The start has its own sound, so only reaching rank 2 or 3 is announced here. The
            // interval is measured again because each rank has its own animation.
            if (rank == 2) kindkit::playSE(this, "SE_PEN_SKILLB");
            else if (rank == 3) kindkit::playSE(this, "SE_PEN_SKILLC");
            startSwing();
            break;
        case 2:
            kindkit::playSE(this, "SE_PEN_STOP");
            // The walk override is dropped so that the spin does not return after the closing
            // animation.
            setOnlyThisTimeWalkAnm("");
            tryAnmSafe("sk_end", "std");
            swingInterval = -1;
            swingCounter = -1;
            break;
        default:
            break;
    }
}

void DrawNodePenguin::runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType) {
    // Walk types 6, 7 and 8 are the three spins, so 7 walks with "sk_atkB". Other types go to the
    // base class.
    if (walkType >= 6 && walkType <= 8) {
        runAction_WalkAndStand(to, frames, kTornado[walkType - 6]);
        return;
    }
    DrawNodeChr::runAction_SpecialAnmWalk(to, frames, walkType);
}

void DrawNodePenguin::setSlowModel(bool on, int percent) {
    DrawNodeChr::setSlowModel(on, percent);
    if (!on || !chrNode) return;
    const float speed = getSlowSpeedFactor(percent);
    // All three spins are slowed, not just the current one, so a rank change during the slow keeps
    // the speed.
    for (const char* name : kTornado) setSpeedChangeAnm(name, speed);
}

// --- giant baby --------------------------------------------------------------------------------

float DrawNodeGiantBaby::getCryScale(int base, int size) {
    // A base of 0 would divide by zero: the picture keeps its own size.
    return base > 0 ? static_cast<float>(size) / static_cast<float>(base) : 1.f;
}

// The animation for getting up, "sk01e", is missing from the list, so a baby that is rising counts
// as standing.
bool DrawNodeGiantBaby::isSitDowm() const {
    for (const char* name : {"std_a", "std-atk", "atk", "sk01s", "sk01"}) {
        if (isCurrentAnm(name)) return true;
    }
    return false;
}

void DrawNodeGiantBaby::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                         const BattleServerCmd::CmdNeoSkillEffect*) {
    // The stage follows each notice, even one without a case below; step 5 then sets it back to 0.
    skillStage = step;
    switch (step) {
        case 2:
            tryAnmSafe("sk01s", "sk01");
            Facilitator::runSkillStart(this, unit);
            kindkit::playSE(this, "SE_BBY_SKILLA");
            break;
        case 3: {
            tryAnmSafe("sk02", "std");
            engine::Point move;
            // A model without the point "move" plays the effect with no offset instead of losing
            // it.
            if (!getNodePoint(move, "move", false)) move = engine::Point(0.f, 0.f);
            // The first value is the base and the second the wanted size, so 2 and 3 draw the
            // effect at 1.5.
            const float scale = getCryScale(p1, p2);
            DrawNodeManager::sharedManager()->createDelayEffect(
                "BBY_sk_eff01", FXYH(battleFieldPos.x, battleFieldPos.y + 0.2f, battleFieldPos.h), move, 8, scale,
                scale, 9);
            kindkit::playSE(this, "SE_BBY_SKILLB");
            break;
        }
        case 4:
            tryAnmSafe("sk01e", "std");
            break;
        case 5:
            // Only a baby still sitting returns to the sitting idle; one that has already risen
            // keeps its animation.
            if (isSitDowm()) tryAnmSafe("std_a");
            skillStage = 0;
            break;
        default:
            break;
    }
}

void DrawNodeGiantBaby::requestAnm_ATK() {
    // From these animations the attack has to begin with the sitting-down transition. From
    // anything else "atk" starts directly, and both ways end in "std_a".
    for (const char* name : {"walk", "std", "sk01e", "atk-std", "sk02"}) {
        if (isCurrentAnm(name)) {
            tryAnmSafe("std-atk", "std_a");
            return;
        }
    }
    tryAnmSafe("atk", "std_a");
}

bool DrawNodeGiantBaby::requestAnm_NormalSpecial() {
    if (isCurrentAnm("sleep_a") || isCurrentAnm("sk02")) return true;
    if (!isSitDowm()) return false;
    // Conditions 2 and 15 show the sitting sleep, the same one requestAnm_Sleep uses. Otherwise
    // the sitting idle is looped, unless the crying animation is running.
    if (currentCondition == 2 || currentCondition == 15) {
        changeAnmSafe("sleep_a");
    } else if (!isCurrentAnm("sk01s") && !isCurrentAnm("sk01") && changeAnmSafe("std_a")) {
        setAnmLoopEnabled(true);
    }
    return true;
}

void DrawNodeGiantBaby::runAction_SpecialWalkAndStand() {
    // A sitting baby must stand up before it walks. After "sk02" it goes straight to a looped
    // walk, and in other cases nothing is changed.
    if (isSitDowm()) {
        tryAnmSafe("atk-std", "walk");
    } else if (isCurrentAnm("sk02") && tryAnmSafe("walk")) {
        setAnmLoopEnabled(true);
    }
}

void DrawNodeGiantBaby::requestAnm_Sleep() {
    if (isSitDowm()) {
        changeAnmSafe("sleep_a");
        return;
    }
    DrawNodeChr::requestAnm_Sleep();
}

// --- fatty swordsman ---------------------------------------------------------------------------

void DrawNodeFattySwordMan::OnCreateSpecial(const AEAnm::CreateInfo&, const FXYH&, unsigned) {
    if (!chrNode) return;
    // The model starts hidden at size zero and waits for DrawFattySwordMan to reveal it, growing
    // to full size.
    chrNode->setVisible(false);
    chrNode->setScale(0.f);
}

void DrawNodeFattySwordMan::DrawFattySwordMan(bool powered) {
    if (!chrNode) return;
    chrNode->setVisible(true);
    // The size is stored in modelScale as well, then reached in 0.3 seconds: 1.3 when powered,
    // otherwise 1.
    modelScale = powered ? 1.3f : 1.f;
    chrNode->runAction(engine::ScaleTo::create(0.3f, modelScale));
}

void DrawNodeFattySwordMan::ChangeSmokeEffect() {
    const float w = modelRect.size.width;
    const float h = modelRect.size.height;
    // The cloud follows the model's size. A model 100 wide and 80 high gives a cloud of 110 by 48
    // and a particle ratio of 5.
    AEAnm::ParticleBatchNode* smoke = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
        "PSmokeDead", engine::Size(1.1f * w, 0.6f * h), 1.f + std::min(w, h) * 0.05f);
    if (!smoke) return;
    BattleEffectNode* holder = kindkit::createFieldHolder(battleFieldPos, 15);
    if (!holder) return;
    smoke->setPosition(engine::Point(0.f, h * 0.5f));
    holder->addChild(smoke, 15);
}

void DrawNodeFattySwordMan::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit,
                                             ObjectData* record, const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 0:
            // The meaning of the values depends on the step: here the first is the maximum HP,
            // while in step 1 it is a switch and the second is the HP.
            if (record) record->maxHp = p1;
            break;
        case 1:
            if (p1 != 0) {
                modelScale = 1.3f;
                if (chrNode) chrNode->setScale(modelScale);
                if (record) record->maxHp = p2;
            }
            break;
        case 2:
            runNeoSkillOpening(unit);
            break;
        default:
            break;
    }
}

void DrawNodeFattySwordMan::chooseWalk() {
    // The special walk never comes twice in a row, since walkVariant blocks the draw after it.
    // That forced plain loop raises the chance from 0 to 10, and ten plain loops bring it to 100.
    if (!walkVariant && Util::PresentationRand(100) < walkChance) {
        walkChance = 0;
        walkVariant = true;
        setOnlyThisTimeWalkAnm("walk02");
        return;
    }
    walkChance = std::min(walkChance + kChanceStep, kChanceMax);
    walkVariant = false;
    setOnlyThisTimeWalkAnm("");
}

void DrawNodeFattySwordMan::update(float dt) {
    // The choice is made only when a walk has completed a loop, so the walk is not swapped in
    // mid-stride.
    if (chrNode && chrNode->isAnmLooped() && (isCurrentAnm("walk") || isCurrentAnm("walk02"))) chooseWalk();
    DrawNodeChr::update(dt);
}

// --- uncle house -------------------------------------------------------------------------------

void DrawNodeUncleHouse::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                          const BattleServerCmd::CmdNeoSkillEffect*) {
    constexpr int kHouseSkill = 7;
    constexpr int kShotVoiceGroup = 4;
    if (step == 0) {
        // The first value tells the house skill from ordinary shots, which use the normal shot
        // animation and another voice group. Step 1 matters only for the house skill and returns
        // it to standing.
        if (p1 == kHouseSkill) {
            tryAnmSafe("sk01", "std");
            setAnmLoopEnabled(false);
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
        } else {
            requestAnm_SHOT(0);
            setupNeoSkillDelaySE(1, kShotVoiceGroup);
        }
    } else if (step == 1 && p1 == kHouseSkill) {
        tryAnmSafe("std");
    }
}

// Used as a hook at the end of an animation loop: it chooses the next idle and always returns
// false, so it never claims a special animation.
bool DrawNodeUncleHouse::requestAnm_NormalSpecial() {
    if (!chrNode || !chrNode->isAnmLooped()) return false;
    if (isCurrentAnm("std02")) {
        // The special idle lasts one loop. No draw is made here, so the chance stays at 0 until a
        // plain loop raises it.
        setOnlyThisTimeStdAnm("");
    } else if (isCurrentAnm("std")) {
        if (Util::PresentationRand(100) < idleChance) {
            idleChance = 0;
            setOnlyThisTimeStdAnm("std02");
        } else {
            idleChance = std::min(idleChance + kChanceStep, kChanceMax);
        }
    }
    return false;
}

// --- valkyrie ----------------------------------------------------------------------------------

bool DrawNodeValkyrie::getBulletShotPos(FXYH& out) const {
    // The muzzle is given as a share of the model's width and height for each shooting animation.
    // An animation without its own share uses the base class's point.
    float fx = 0.f;
    float fy = 0.f;
    if (isCurrentAnm("shot_m")) {
        fx = 0.6f;
        fy = 0.8f;
    } else if (isCurrentAnm("shot_u")) {
        fx = 0.2f;
        fy = 0.2f;
    } else if (rank == 2 && isCurrentAnm("sk01_u")) {
        fx = 0.2f;
        fy = 0.66f;
    } else {
        return DrawNodeChr::getBulletShotPos(out);
    }
    float ox = modelRect.size.width * fx;
    const float oy = modelRect.size.height * fy;
    // The shares are measured for a unit facing right, so the horizontal part is mirrored for the
    // other direction.
    if (getDir() < 0) ox = -ox;
    const float cell = FieldCoordInfo::getOneCellPixelWidth();
    // Pixels become field units through the cell width. With cells 50 pixels wide, an offset of 60
    // to the side and 80 up adds 1.2 to x and 1.6 to h.
    out = FXYH(battleFieldPos.x + ox / cell, battleFieldPos.y, battleFieldPos.h + oy / cell);
    return true;
}

void DrawNodeValkyrie::OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo* unit, ObjectData*,
                                        const BattleServerCmd::CmdNeoSkillEffect*) {
    // The step is kept as the rank, which getBulletShotPos reads when the skill's bullets leave.
    rank = step;
    if (step == 1) {
        requestAnm_SKILL(0);
    } else if (step > 1 && !tryAnmSafe("sk01_u", "std")) {
        requestAnm_SKILL(0);
    }
    Facilitator::runSkillStart(this, unit);
    setupNeoSkillDelaySE(1, 5);
}

}  // namespace BtlClient
