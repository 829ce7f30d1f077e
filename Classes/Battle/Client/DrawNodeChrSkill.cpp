// Unit draw node: the dispatch of skill steps to the kind class, the steps
// several kinds share, the frog jump, the badge, voices and looping sounds.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/LabelASFont.h"
#include "Util/ShadowedLabelTTF.h"
#include "Util/TextManager.h"
#include "Util/Sound/SoundManager.h"
#include "Battle/Client/HpGauge.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace BtlClient {

namespace {
// These three values count calls of updateBadge, not seconds. The count runs down from 55, so the
// icon at 41 comes on the 15th call and the resting badge at 4 on the 52nd, where the rest of the
// count is cut off.
constexpr int kBadgeStartCount = 55;
constexpr int kBadgeIconAt = 41;
constexpr int kBadgeStayAt = 4;
constexpr int kBadgeTag = 5200;
constexpr int kSkillNameTag = DrawNodeChr::kSkillNameLabelTag;
constexpr int kBossMarkTag = 1100;
constexpr int kFoxIconTag = 1361;
constexpr int kBeansGrowTag = 1420;
constexpr int kStealKind = 20;
constexpr int kCrabKind = 30;
constexpr int kVenusBlackUnitID = 60705;
constexpr int kKrakenArmCount = 7;

// Sizes other than 1 and 3 fall through to 1, so with 0.9 and 1.5 a size 2 unit is left unscaled.
float sizeScale(int unitSize, float small, float large) { return unitSize == 1 ? small : unitSize == 3 ? large : 1.f; }
}  // namespace

// The filter lets the six-argument overload read step, p2 and p3 in the meaning of its own kind,
// without testing the kind again.
void DrawNodeChr::OnNeoSkillEffect(DataBase::NeoSkillAction kind, int step, int p2, int p3,
                                   const DataBase::UnitInfo* unit, ObjectData* record,
                                   const BattleServerCmd::CmdNeoSkillEffect* cmd) {
    // Only the unit's own kind speaks to its draw class.
    if (kind == DataBase::NEO_SKILL_ACTION_NONE || kind != neoSkillKind) return;
    OnNeoSkillEffect(step, p2, p3, unit, record, cmd);
}

// The result tells whether the kind is handled here, not whether anything happened: kind 29 with
// step 0 changes nothing and still returns true.
bool DrawNodeChr::neoSkillAction(DataBase::NeoSkillAction kind, int step, int, int) {
    switch (static_cast<int>(kind)) {
        case 23:
            if (step == 1) {
                reviveHold = true;
            } else if (step == 2) {
                reviveHold = false;
                lifeState = 0;
                requestAnm_SKILL(0);
                setupNeoSkillDelaySE(0, 5);
                setVisibleBadge(true);
            }
            return true;
        case 29:
            if (step != 0 && chrNode) {
                chrNode->setDirection(0);
                addEffectChild("hit_death01", engine::Point(0.f, modelRect.size.height), 12);
                // The callback captures a bare this, so it has to stay an action of this same
                // node. Run on another node, it could fire after this one is gone.
                runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                   engine::CallFunc::create([this] { seqFunc_Start(); }), nullptr));
            }
            return true;
        case 52: {
            // Without a facilitator the team cannot be told and mine is false, so step 1 hides the
            // unit. For the player's own side it stays visible, with the animation prefix set to
            // "inv:".
            const bool mine = facilitator && facilitator->isSameTeamForCurrentUser(objectID);
            if (step == 1) {
                ghostShown = false;
                if (mine) anmPrefix = "inv:";
                else anmPrefix.clear();
                setVisible(mine);
            } else if (step == 2) {
                ghostShown = true;
                anmPrefix.clear();
                setVisible(true);
                tryAnmSafe("std");
            }
            return true;
        }
        case 63:
            if (step != 0 && chrNode) chrNode->setDirection(0);
            return true;
        default:
            return false;
    }
}

void DrawNodeChr::OnChrEffect(int kind, int step, int p2, int p3) {
    if (kind != 0) return;
    switch (step) {
        case 0:
            setInfoText("MISS", engine::Color3B(240, 240, 240), engine::Color3B(0, 0, 0));
            break;
        case 1:
            appendBadgeEffect(p2);
            break;
        case 2:
            specialWalkMode = p2;
            // A zero p2 only stores the mode. Any other value also ends the current move and drops
            // the children under the three tags before the standing loop is requested.
            if (p2 != 0) {
                stopMoveAction();
                for (int tag : {1010, 1011, 1012}) removeTaggedChild(tag);
                tryAnm("std");
                setAnmLoopEnabled(true);
            }
            break;
        case 3:
            // The floor ID has to be stored before the plant is appended, because
            // appendOniBeansGrow looks the floor up through this field to pass on the blast
            // position.
            oniBeansFloorID = static_cast<unsigned>(p3);
            appendOniBeansGrow(p2 == 1);
            break;
        default:
            break;
    }
}

// The label starts at scale zero, pops to 0.75 in 0.1 s, stays for one second and removes itself,
// so no pointer to it is kept. It carries no tag, so two calls close together put two labels on
// the same spot.
void DrawNodeChr::setInfoText(const std::string& text, const engine::Color3B& colour, const engine::Color3B&) {
    Util::ShadowedLabelTTF* label = Util::ShadowedLabelTTF::create(text.c_str(), "Helvetica-Bold", 30.f, 3);
    if (!label) return;
    label->setColor(colour);
    label->setPosition(paramBasePoint + engine::Point(0.f, 60.f));
    label->setScale(0.f);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.75f), engine::DelayTime::create(1.f),
                                              engine::RemoveSelf::create(), nullptr));
    addChild(label, 78);
}

// While stabbed is set, updateFoxSkillIcon keeps its icon hidden on each update. The other marks
// are switched off here once and switched on again by OnStabEnd.
void DrawNodeChr::OnStabStart() {
    stabbed = true;
    hideShadow = true;
    if (hpGauge) {
        // The tagged gauge action is stopped before the gauge is hidden, so that it cannot go on
        // changing a gauge that should be out of sight.
        hpGauge->stopActionByTag(kHpGaugeActionTag);
        hpGauge->setVisible(false);
    }
    setVisibleConditionEffect(false);
    setVisibleConditionIcon(false);
    setVisibleBadge(false);
    setVisibleOniBeansGrow(false);
}

void DrawNodeChr::OnStabEnd(int frames) {
    // A value of zero or less leaves the earlier shadowHideFrames as it was instead of clearing
    // it.
    if (frames > 0) shadowHideFrames = frames;
    stabbed = false;
    hideShadow = false;
    setVisibleConditionEffect(true);
    setVisibleConditionIcon(true);
    setVisibleBadge(true);
    setVisibleOniBeansGrow(true);
}

// The factor applies to the scale at the time of the call, so successive calls multiply. From
// scale 1 with factor 1.2 the model swells to 1.56 in 0.05 s, holds briefly and settles at 1.2.
// modelScale takes the final 1.2 at once, while the node is still on its way there.
void DrawNodeChr::runAction_ScaleForPowerUp(float factor) {
    if (!chrNode) return;
    const float s = chrNode->getScaleY() * factor;
    chrNode->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.3f * s),
                                                engine::DelayTime::create(0.05f), engine::ScaleTo::create(0.2f, s),
                                                nullptr));
    modelScale = s;
}

void DrawNodeChr::appendSkillButton(int kind) {
    static const char* const kFrames[] = {"UI_BTL_SKILL_CHR_atk", "UI_BTL_SKILL_CHR_dfs", "UI_BTL_SKILL_CHR_blw"};
    // Kinds count from 1 and the table from 0, so this range test is what keeps kind - 1 inside
    // the three entries.
    if (kind < 1 || kind > 3) return;
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(kFrames[kind - 1]);
    if (!button) return;  // the sheet is not loaded
    button->setPosition(engine::Point(0.f, 108.f));
    button->setScale(0.f);
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.f), engine::ScaleTo::create(0.1f, 0.5f), nullptr));
    addChild(button, 98, 1002);
}

// --- frog jump -------------------------------------------------------------------------------

void DrawNodeChr::initFrogH(int frames) {
    // This has to run before getFrogH is polled for a new jump, since it rewinds the call counter.
    // With frames below 1 every poll returns 0.
    frogFrames = frames;
    frogCount = 0;
}

// Each call moves the jump on by one frame, so it should be read once per frame and the result
// kept. The curve is cut into fifths: with 10 frames q is 2, and the calls give 1, 2, 2.5, then 3
// for calls 4 to 8, then 2.5 and 2. From call 11 on the height is 0.
float DrawNodeChr::getFrogH() {
    const int n = ++frogCount;
    if (frogFrames < 1 || n > frogFrames) return 0.f;
    const float q = static_cast<float>(frogFrames) / 5.f;
    const float fn = static_cast<float>(n);
    if (fn < q) return 2.f * fn / q;
    if (fn < 2.f * q) return (fn - q) / q + 2.f;
    if (fn < 4.f * q) return 3.f;
    return 3.f - (fn - 4.f * q) / q;
}

// --- badge -----------------------------------------------------------------------------------

void DrawNodeChr::appendBadgeEffect(int rank) {
    // updateBadge leaves badgeRank set, so the first valid rank wins and a later request is
    // ignored even after the count has run out.
    if (rank < 1 || badgeRank != 0) return;
    badgeRank = rank;
    badgeCountdown = kBadgeStartCount;
}

void DrawNodeChr::updateBadge() {
    if (badgeCountdown <= 0) return;
    // The comparisons use the value before the decrement, so the first call after
    // appendBadgeEffect sees 55, not 54.
    const int from = badgeCountdown--;
    if (from == kBadgeIconAt) {
        const char* icon = badgeRank == 2 ? "badge_icon_silver" : badgeRank == 3 ? "badge_icon_gold" : "badge_icon_copper";
        addEffectChild(icon, engine::Point(0.f, 0.f), 80);
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
            sound->playSEWithPosition("SE_BADGE_ON", getPosition(), 1.f);
        }
    } else if (from == kBadgeStayAt) {
        // Clearing the count here ends the sequence before the badge is built, so a rank without a
        // picture or a failed creation is not tried again.
        badgeCountdown = 0;
        const char* stay = badgeRank == 1   ? "badge_copperanm_stay01"
                           : badgeRank == 2 ? "badge_silveranm_stay01"
                           : badgeRank == 3 ? "badge_goldanm_stay01"
                                            : nullptr;
        if (!stay) return;
        EffectWithParticle* badge = EffectWithParticle::create("EFFECT2", stay, false, true);
        if (!badge) return;
        const float scale = badge->getScale() * 0.8f;
        // Move and scaling run together for 0.3 s, bringing the badge to 110 below paramBasePoint
        // at 0.8 of its own scale. It then fades to opacity 120 and stays: the sequence has no
        // removal, and the tag is the handle for finding it later.
        badge->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.3f, paramBasePoint + engine::Point(0.f, -110.f)),
                                  engine::ScaleTo::create(0.3f, scale), nullptr),
            engine::DelayTime::create(0.1f), engine::FadeTo::create(0.2f, 120), nullptr));
        addChild(badge, 50, kBadgeTag);
    }
}

// The badge count drops by one per call of this method, so the badge's timing follows how often
// this runs. The iconsShown flag reaches only the fox icon.
void DrawNodeChr::updateKindMarks(bool, bool iconsShown) {
    updateFoxSkillIcon(iconsShown);
    updateOniBeansGrow();
    updateBadge();
}

// --- voices and sounds -----------------------------------------------------------------------

void DrawNodeChr::playSummonVoice() {
    if (facilitator) facilitator->playVoice(0, objectID, getPosition(), 2.f);
}

// When the facilitator reports no voice for the group, nothing is played or scheduled. A time of
// zero or less plays at once; a positive one is stored for updateDelayVoice to count down. There
// is room for one waiting voice, so a second delayed request replaces the first. The cue is
// fetched now, which fixes the choice of voice at the request rather than at playback.
void DrawNodeChr::setupNeoSkillDelaySE(int, int voiceGroup) {
    float seconds = 0.f;
    if (!facilitator || !facilitator->getDelayVoiceTime(voiceGroup, objectID, seconds)) return;
    if (seconds <= 0.f) {
        facilitator->playVoice(voiceGroup, objectID, getPosition(), 1.f);
        return;
    }
    delayVoiceSec = seconds;
    delayVoiceGroup = voiceGroup;
    delayVoiceCue = facilitator->getVoiceCue(voiceGroup, objectID);
}

void DrawNodeChr::updateDelayVoice(float dt) {
    if (delayVoiceSec <= 0.f) return;
    delayVoiceSec -= dt;
    // A small tolerance so steps of 1/30 s land on their frame.
    if (delayVoiceSec > 1e-5f) return;
    // Zeroing the timer marks the voice as done, so the test at the top stops it from playing
    // again on the next update.
    delayVoiceSec = 0.f;
    if (facilitator) facilitator->playVoiceCue(delayVoiceGroup, delayVoiceCue, getPosition(), 1.f);
}

// The master ID is tested before the skill, so that one unit answers from voiceMode even if its
// skill action is 56. Missing unit or master data gives mode 0.
int DrawNodeChr::getVoiceMode(const DataBase::UnitInfo* unit) const {
    if (!unit || !unit->master) return 0;
    if (unit->master->ID == 21070) return voiceMode ? 1 : 0;
    if (unit->skill && unit->skill->nskillAction == 56) return berserkVoice ? 1 : 0;
    return 0;
}

// A null unit is tolerated: the effect becomes 0, which makes runAction_NeoSkillStart return at
// once, while the skill animation and the voice are still requested.
void DrawNodeChr::runNeoSkillOpening(const DataBase::UnitInfo* unit, int dx, int dy) {
    requestAnm_SKILL(0);
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    runAction_NeoSkillStart(skill ? skill->nskillStartEffect : 0, unit ? unit->getNeoSkillName() : std::string(), dx,
                            dy);
    setupNeoSkillDelaySE(1, 5);
}

// The running loop is stopped first because there is a single handle; overwriting it would leave
// the old sound with no way to stop it. The stop happens even when name is null, so such a call
// simply silences the loop.
void DrawNodeChr::playLoopSEWithPosition(const char* name, const engine::Point& point, float volume) {
    stopLoopSE();
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!sound || !name) return;
    loopSEHandle = static_cast<int>(sound->playSEWithPosition(name, point, volume));
}

void DrawNodeChr::playSE_with_Index(const std::string& name, int index) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!sound) return;
    // The index is appended without padding, so "SE_X" with index 3 asks for "SE_X3".
    const std::string cue = name + std::to_string(index);
    sound->playSEWithPosition(cue.c_str(), getPosition(), 1.f);
}

// Equipment indexes below 1 use cue 1, so a unit with no index set still asks for a numbered
// sound.
void DrawNodeChr::playSE_with_MainEquipIndex(const std::string& name) {
    playSE_with_Index(name, mainEquipResIndex < 1 ? 1 : mainEquipResIndex);
}

// A negative handle means that no loop is held, which makes repeated calls harmless. The handle is
// dropped even when the sound manager no longer exists.
void DrawNodeChr::stopLoopSE() {
    if (loopSEHandle < 0) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        sound->stopSE(static_cast<unsigned>(loopSEHandle));
    }
    loopSEHandle = -1;
}

// --- skill start -----------------------------------------------------------------------------

void DrawNodeChr::runAction_NeoSkillStart(int effect, const std::string& skillName, int dx, int dy) {
    if (effect == 0) return;
    FlashNodeColor(engine::Color4B(255, 255, 255, 255));
    const float w = modelRect.size.width;
    const float h = modelRect.size.height;
    if (AEAnm::AnmNode* aura = AEAnm::AnmNode::createUnit("EFFECT", "skill_aura")) {
        aura->tryAnm("skill_aura");
        // Width and height scale separately so that the aura follows the body's proportions. A
        // model of 185 by 266 gets 1.2 by 1.5 with effect 1, and 1 by 1.5 with any other nonzero
        // effect.
        aura->setScale(w / 185.f * (effect == 1 ? 1.2f : 1.f), h / 266.f * 1.5f);
        aura->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create(), nullptr));
        // The earlier aura goes only once its replacement exists, which keeps at most one under
        // the tag and leaves the old one in place if creation fails. The particles below follow
        // the same order.
        removeTaggedChild(kSkillEffectTag2);
        addChild(aura, 9, kSkillEffectTag2);
        skillEffectsFollow = true;
    }
    if (AEAnm::ParticleBatchNode* particles =
            AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PSkillKira", modelRect.size, 1.f)) {
        particles->setPosition(engine::Point(0.f, modelRect.getMidY()));
        removeTaggedChild(kSkillEffectTag1);
        addChild(particles, 80, kSkillEffectTag1);
        skillEffectsFollow = true;
    }
    // The name needs the facilitator because its colour depends on the team. An empty name still
    // leaves the flash, aura and particles in place.
    if (!facilitator || skillName.empty()) return;
    Util::LabelASFont* label = Util::LabelASFont::create(skillName.c_str(), 1, 45.f);
    if (!label) return;
    const bool mine = facilitator->isSameTeamForCurrentUser(objectID);
    label->setColor(mine ? engine::Color3B(255, 255, 255) : engine::Color3B(160, 160, 255));
    label->setPosition(paramBasePoint + engine::Point(static_cast<float>(dx), static_cast<float>(dy) - 40.f));
    label->setScale(0.f);
    // The spawn lasts 0.3 s, as long as its longer branch, so the label lives 1.4 s in all: 0.3 s
    // entry, 1 s hold, 0.1 s fade. With dy 0 it starts 40 below paramBasePoint and the rise of 100
    // leaves it 60 above.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.7f),
                                                       engine::ScaleTo::create(0.1f, 1.f), nullptr),
                              engine::MoveBy::create(0.2f, engine::Point(0.f, 100.f)), nullptr),
        engine::DelayTime::create(1.f), engine::FadeOut::create(0.1f), engine::RemoveSelf::create(), nullptr));
    removeTaggedChild(kSkillNameTag);
    addChild(label, 82, kSkillNameTag);
}

// --- shared skill pictures -------------------------------------------------------------------

void DrawNodeChr::createNeoSkillEffect(DataBase::NeoSkillAction kind, int keen, unsigned victimID, int) {
    if (static_cast<int>(kind) != kStealKind) return;
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    DrawNodeBase* victim = registry->get(victimID);
    if (layer && victim) {
        if (EffectWithParticle* steal = EffectWithParticleCache::sharedCache()->createEffect("steal")) {
            const engine::Point from = victim->getPosition() + engine::Point(0.f, modelRect.size.height);
            steal->setPosition(from);
            steal->runAction(ActParabola::create(1.f, from, 150.f, 0.f, 0.f));
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
                sound->playSEWithPosition("SE_COIN", getPosition(), 1.f);
            }
            // The effect belongs to the shared layer, not to either unit, and sits one step above
            // the victim so that it is drawn in front of it.
            layer->addChild(steal, victim->getLocalZOrder() + 1);
        }
    }
    // This stands outside the victim test, so the player's own side gets the label even when the
    // victim's node has already gone.
    if (facilitator && facilitator->isSameTeamForCurrentUser(objectID)) {
        createLabelKeen(engine::Point(0.f, 0.f), 82, keen);
    }
}

void DrawNodeChr::createRefrectEffect(DataBase::NeoSkillAction kind, int team) {
    const bool crab = static_cast<int>(kind) == kCrabKind;
    EffectWithParticle* effect =
        EffectWithParticleCache::sharedCache()->createEffect(crab ? "CRB_sk_receive01" : "sk_receive01");
    if (!effect) return;
    const bool mine = team == CLDB::GetTeamIndexForCuurentUser();
    // Taking the absolute value first makes the sign depend on the team alone, whatever sign the
    // effect came with. The side on which it is placed follows the unit's facing instead.
    effect->setScaleX(std::abs(effect->getScaleX()) * (mine ? 1.f : -1.f));
    effect->setPosition(engine::Point(modelRect.size.width * 0.5f * static_cast<float>(getDir()),
                                      modelRect.size.height * 0.5f));
    addChild(effect, 83);
}

void DrawNodeChr::runAction_VenusSkillThrowKiss() {
    EffectWithParticle* kiss = EffectWithParticleCache::sharedCache()->createEffect(
        unitID == kVenusBlackUnitID ? "bVEN_sk_toiki" : "VEN_sk_toiki");
    if (!kiss) return;
    // The picture is turned a quarter circle to the side the unit faces, and it starts from the
    // model's "bullet" point.
    kiss->setRotation(getDir() < 0 ? -90.f : 90.f);
    engine::Point at;
    getNodePoint(at, "bullet", false);
    kiss->setPosition(at);
    addChild(kiss, 78);
}

// The model name is checked here and not in requestAnm_ATK_KrakenOneArm, so a direct caller of
// that method has to know that the unit fits.
void DrawNodeChr::requestAnm_ATK_KrakenArms() {
    if (!chrNode || chrNode->getModelName() != "KRK") return;
    for (int arm = 0; arm < kKrakenArmCount; ++arm) requestAnm_ATK_KrakenOneArm(mainEquipResIndex, arm);
}

void DrawNodeChr::requestAnm_ATK_KrakenOneArm(int index, int arm) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    if (!layer || arm < 0 || arm >= kKrakenArmCount) return;
    char name[32];
    // The index is clamped to two digits and the arm becomes a letter: index 3 with arm 2 gives
    // "KRK_bit03C". The arm range test above keeps the letter between A and G.
    std::snprintf(name, sizeof(name), "KRK_bit%02d%c", std::max(0, std::min(index, 99)), 'A' + arm);
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return;
    if (effect->getParticle()) effect->setUseParentPosToZunoticleEnabled(true);
    const FieldCoordInfo& coords = registry->getFieldCoordInfo();
    engine::Point layerPoint;
    coords.getLayerPos(layerPoint, battleFieldPos, false);
    effect->setPosition(layerPoint);
    int order = getLocalZOrder();
    if (AEAnm::AnmNode* inner = effect->getMainNode()) {
        char pointName[16];
        // Point names count from 1 while arms count from 0, so arm 2 reads "child03". An arm whose
        // point is missing is not drawn at all.
        std::snprintf(pointName, sizeof(pointName), "child%02d", arm + 1);
        engine::Point armPoint;
        if (!inner->getNodePoint(armPoint, pointName, false)) return;
        FXYH reach;
        // The depth comes from the cell the arm reaches, so it sorts among the units there. If
        // that point maps to no field position, the unit's own depth is kept.
        if (coords.getFieldPos(reach, layerPoint + armPoint)) order = BattleFieldPosNode::GetZOrder(reach);
        // Measured from the unit's own side, the arm must stay two cells inside the far edge.
        const int w = coords.getTotalWidth();
        // For a unit facing left the column is mirrored, which lets one comparison serve both
        // sides. On a field 20 wide, x 15 becomes 4, and the arm is dropped when its tip lies
        // beyond 18. The arm point is still unmirrored here, because the effect is flipped only
        // after this test.
        const float ownX = getDir() < 0 ? static_cast<float>(w - 1) - battleFieldPos.x : battleFieldPos.x;
        engine::Point ownPoint;
        coords.getLayerPos(ownPoint, FXYH(ownX, battleFieldPos.y, 0.f), false);
        FXYH tip;
        if (!coords.getFieldPos(tip, ownPoint + armPoint) || tip.x > static_cast<float>(w - 2)) return;
    }
    effect->setScaleX(std::abs(effect->getScaleX()) * static_cast<float>(getDir() < 0 ? -1 : 1));
    // The effect joins the layer last, so an arm rejected by one of the tests above never appears.
    layer->addChild(effect, order);
}

// The steps are meant to come in order: 0 plays the entry and leads into the held pose, 1 starts
// the looping sound, 2 ends both. If step 2 does not arrive, the loop goes on until something else
// calls stopLoopSE.
void DrawNodeChr::requestAnm_Minotaur_Skill(int step) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    switch (step) {
        case 0:
            tryAnmSafe("sk_s", "sk_l");
            if (sound) sound->playSEWithPosition("SE_MNT_SKILL1A", getPosition(), 1.f);
            break;
        case 1:
            playLoopSEWithPosition("SE_MNT_SKILL1B", getPosition(), 1.f);
            break;
        case 2:
            tryAnmSafe("sk_e", "std");
            stopLoopSE();
            if (sound) sound->playSEWithPosition("SE_MNT_SKILL1C", getPosition(), 1.f);
            break;
        default:
            break;
    }
}

void DrawNodeChr::requestAnm_Minotaur_Effect(int step) {
    if (step != 2 || !chrNode) return;
    const std::string& model = chrNode->getModelName();
    const char* name = model == "MNT" ? "sk_atk01" : model == "fMNT" ? "fMNT_EFF_sk01" : nullptr;
    // The offset is multiplied by the facing, so the effect appears 360 to the right or to the
    // left of the unit. Models other than the two named get none.
    if (name) addEffectChild(name, engine::Point(360.f * static_cast<float>(getDir()), -8.f), 80);
}

// The answer is false only while one of these two models plays its skill entry, hold or exit. A
// unit without a model node gets true.
bool DrawNodeChr::requestAnm_Minotaur_CheckFollowNormalRules() const {
    if (!chrNode) return true;
    const std::string& model = chrNode->getModelName();
    if (model != "MNT" && model != "fMNT") return true;
    return !(isCurrentAnm("sk_s") || isCurrentAnm("sk_l") || isCurrentAnm("sk_e"));
}

void DrawNodeChr::requestAnm_Balloon_Skill(int type, int frames, int) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    if (!layer) return;
    engine::Point ground;
    // Height 0 gives the spot on the ground below the unit's own cell; the bomb lands there and
    // both explosions are placed there.
    registry->getFieldCoordInfo().getLayerPos(ground, FXYH(battleFieldPos.x, battleFieldPos.y, 0.f), false);
    EffectWithParticleCache* catalogue = EffectWithParticleCache::sharedCache();
    if (type == 2) {
        AEAnm::AnmNode* bomb = AEAnm::AnmNode::createUnit("BLN_EFF", "BLN_EFF_blt99");
        if (!bomb) return;
        bomb->tryAnm("BLN_EFF_blt99");
        // Frames count at 30 per second and negative values become 0. With 30 frames the bomb
        // falls for 1 s, reaches full size after 0.4 s, rests for four more frames and removes
        // itself.
        const float sec = static_cast<float>(std::max(0, frames)) / 30.f;
        bomb->setScale(0.2f);
        bomb->setPosition(getPosition());
        bomb->runAction(engine::ScaleTo::create(sec * 0.4f, 1.f));
        bomb->runAction(engine::Sequence::create(engine::MoveTo::create(sec, ground),
                                                 engine::DelayTime::create(4.f / 30.f), engine::RemoveSelf::create(),
                                                 nullptr));
        layer->addChild(bomb, getLocalZOrder() - 1);
    } else if (type == 3 || type == 4) {
        EffectWithParticle* effect = catalogue->createEffect(type == 3 ? "explos02" : "sk_bomb_s01");
        if (!effect) return;
        effect->setPosition(ground);
        // Type 3 uses the fixed depth 80, while type 4 sits just in front of the unit and so sorts
        // with it.
        layer->addChild(effect, type == 3 ? 80 : getLocalZOrder() + 1);
    }
}

// --- marks over the body and the bean plant --------------------------------------------------

engine::Point DrawNodeChr::getMarkPointOverDebuff() const {
    engine::Point at;
    // A model without a "debuff" point falls back to the node's origin, so callers get a usable
    // position in either case.
    if (!getNodePoint(at, "debuff", false)) at = engine::Point(0.f, 0.f);
    at.y += unitSize == 1 ? 25.f : 30.f;
    return at;
}

void DrawNodeChr::appendOniBeansGrow(bool) {
    if (unitID == kCannonUnitID) return;
    // An existing plant is reused, so a second call shows it again and replays its entry instead
    // of stacking another child under the same tag.
    auto* plant = dynamic_cast<AEAnm::AnmNode*>(getChildByTag(kBeansGrowTag));
    if (!plant) {
        AEAnm::UseAnmMap anms;
        anms["beansApp"] = "ONI_plant_out";
        anms["beansStd"] = "ONI_plant_std";
        plant = AEAnm::AnmNode::createUnit("ONI", anms);
        if (plant) addChild(plant, 16, kBeansGrowTag);
    }
    // Without the plant's model the floor still learns where its blast sits.
    if (plant) {
        plant->setVisible(true);
        plant->setScale(sizeScale(unitSize, 0.9f, 1.5f));
        plant->tryAnm2("beansApp", "beansStd");
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
            sound->playSEWithPosition("SE_ONI_PLANT_OUT1", getPosition(), 1.f);
        }
    }
    engine::Point at = getMarkPointOverDebuff();
    // The cast gives null both when no node has this ID and when the node is of another type; the
    // floor is then simply not told.
    auto* floor = dynamic_cast<DrawNodeDamageFloorOniBeans*>(DrawNodeManager::sharedManager()->get(oniBeansFloorID));
    if (floor) floor->setExplosionOffsetOnFloor(at, unitSize);
}

void DrawNodeChr::updateOniBeansGrow() {
    // Zero stands for no floor, so the position work is skipped for units that carry no plant.
    if (oniBeansFloorID == 0) return;
    engine::Node* plant = getChildByTag(kBeansGrowTag);
    if (!plant) return;
    engine::Point at = getMarkPointOverDebuff();
    engine::Point offset;
    getOniBeansGrowOffset(offset);
    // The offset is written for a unit facing right, so its x is mirrored for one facing left.
    if (getDir() < 0) offset.x = -offset.x;
    plant->setPosition(at + offset);
}

// --- own model pictures and leaving ----------------------------------------------------------

AEAnm::AnmNode* DrawNodeChr::createUnitAnm(const std::string& animation) const {
    // The copy takes the model name and main equipment of the live node, so it looks like the unit
    // itself. Callers have to handle null, and must add or retain the result before the pool drops
    // it.
    if (!chrNode || animation.empty()) return nullptr;
    AEAnm::CreateInfo request;
    request.setModelName(chrNode->getModelName());
    request.addEquipItem("Main", mainEquipResIndex);
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(request, std::vector<std::string>{animation});
    // Auto-released: a node without the animation simply goes.
    if (!node || !node->tryAnm(animation)) return nullptr;
    return node;
}

// The OnEraseChrFunc hook runs first, while the node is still in place. Callers should not touch
// the node afterwards, since it may already have been removed.
void DrawNodeChr::eraseChrFunc() {
    OnEraseChrFunc();
    setVisible(false);
    // Without an executor nobody would take the node away.
    if (facilitator) facilitator->eraseChr(objectID);
    else removeThisNode();
}

// Frames count at 30 per second, so 15 shrinks the unit over half a second before eraseChrFunc
// runs. Below 1 there is nothing to animate and the unit leaves at once.
void DrawNodeChr::eraseChrScaleZero(int frames) {
    if (frames < 1) {
        eraseChrFunc();
        return;
    }
    runAction(engine::Sequence::create(engine::ScaleTo::create(static_cast<float>(frames) / 30.f, 0.f),
                                       engine::CallFunc::create([this] { eraseChrFunc(); }), nullptr));
}

// --- marks -----------------------------------------------------------------------------------

void DrawNodeChr::appendBossMark() {
    // The tag keeps the mark unique, so repeated calls do not start a second blinking label.
    if (getChildByTag(kBossMarkTag)) return;
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* text = texts && texts->isExist("BTL_SUBDUE_BOSS") ? texts->getText("BTL_SUBDUE_BOSS") : "BOSS";
    Util::LabelASFont* mark = Util::LabelASFont::create(text, 1, 25.f);
    if (!mark) return;
    mark->setColor(engine::Color3B(255, 0, 220));
    const engine::Point gauge = hpGauge ? hpGauge->getPosition() : paramBasePoint + engine::Point(0.f, 10.f);
    mark->setPosition(gauge + engine::Point(0.f, -15.f));
    mark->setScale(1.f, 0.f);
    // One round lasts 5 s: a short pause, 0.1 s to unfold, 4.7 s in full view and 0.1 s to fold
    // flat. Only the height changes, which is why the mark starts at scale 1 by 0.
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 1.f, 1.f), engine::DelayTime::create(4.7f),
        engine::ScaleTo::create(0.1f, 1.f, 0.f), nullptr)));
    addChild(mark, 51, kBossMarkTag);
}

void DrawNodeChr::updateFoxSkillIcon(bool iconsShown) {
    if (unitID == kCannonUnitID || !showSkillIcon) return;
    engine::Node* icon = getChildByTag(kFoxIconTag);
    if (!icon) {
        // The icon is created on the first update that needs it and from then on only hidden or
        // shown, so later updates find it by its tag.
        icon = EffectWithParticleCache::sharedCache()->createEffect("FOX_sk_icon");
        if (!icon) return;
        icon->setScale(sizeScale(unitSize, 0.5f, 1.5f));
        addChild(icon, 15, kFoxIconTag);
    }
    // A stab hides the icon even when iconsShown is true, and so does a hidden model node, since
    // the icon hangs on this node and not on the model.
    if (!chrNode || !chrNode->isVisible() || stabbed || !iconsShown) {
        icon->setVisible(false);
        return;
    }
    engine::Point at = getMarkPointOverDebuff();
    icon->setPosition(at);
    icon->setVisible(true);
}

}  // namespace BtlClient
