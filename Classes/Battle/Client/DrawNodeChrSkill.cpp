// Unit draw node: the dispatch of skill steps to the kind class, the steps
// several kinds share, the frog jump, the badge, voices and looping sounds.

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/ShadowedLabelTTF.h"
#include "Util/Sound/SoundManager.h"
#include "Battle/Client/HpGauge.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace BtlClient {

namespace {
constexpr int kBadgeStartCount = 55;
constexpr int kBadgeIconAt = 41;
constexpr int kBadgeStayAt = 4;
constexpr int kBadgeTag = 5200;
}  // namespace

void DrawNodeChr::OnNeoSkillEffect(DataBase::NeoSkillAction kind, int step, int p2, int p3,
                                   const DataBase::UnitInfo* unit, ObjectData* record,
                                   const BattleServerCmd::CmdNeoSkillEffect* cmd) {
    // Only the unit's own kind speaks to its draw class.
    if (kind == DataBase::NEO_SKILL_ACTION_NONE || kind != neoSkillKind) return;
    OnNeoSkillEffect(step, p2, p3, unit, record, cmd);
}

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
                runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                   engine::CallFunc::create([this] { seqFunc_Start(); }), nullptr));
            }
            return true;
        case 52: {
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
            if (p2 != 0) {
                stopMoveAction();
                for (int tag : {1010, 1011, 1012}) removeChildByTag(tag);
                tryAnm("std");
                setAnmLoopEnabled(true);
            }
            break;
        case 3:
            (void)p3;
            break;
        default:
            break;
    }
}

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

void DrawNodeChr::OnStabStart() {
    stabbed = true;
    hideShadow = true;
    if (hpGauge) {
        hpGauge->stopActionByTag(kHpGaugeActionTag);
        hpGauge->setVisible(false);
    }
    setVisibleConditionEffect(false);
    setVisibleConditionIcon(false);
    setVisibleBadge(false);
    setVisibleOniBeansGrow(false);
}

void DrawNodeChr::OnStabEnd(int frames) {
    if (frames > 0) shadowHideFrames = frames;
    stabbed = false;
    hideShadow = false;
    setVisibleConditionEffect(true);
    setVisibleConditionIcon(true);
    setVisibleBadge(true);
    setVisibleOniBeansGrow(true);
}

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
    frogFrames = frames;
    frogCount = 0;
}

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
    if (rank < 1 || badgeRank != 0) return;
    badgeRank = rank;
    badgeCountdown = kBadgeStartCount;
}

void DrawNodeChr::updateBadge() {
    if (badgeCountdown <= 0) return;
    const int from = badgeCountdown--;
    if (from == kBadgeIconAt) {
        const char* icon = badgeRank == 2 ? "badge_icon_silver" : badgeRank == 3 ? "badge_icon_gold" : "badge_icon_copper";
        addEffectChild(icon, engine::Point(0.f, 0.f), 80);
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
            sound->playSEWithPosition("SE_BADGE_ON", getPosition(), 1.f);
        }
    } else if (from == kBadgeStayAt) {
        badgeCountdown = 0;
        const char* stay = badgeRank == 1   ? "badge_copperanm_stay01"
                           : badgeRank == 2 ? "badge_silveranm_stay01"
                           : badgeRank == 3 ? "badge_goldanm_stay01"
                                            : nullptr;
        if (!stay) return;
        EffectWithParticle* badge = EffectWithParticle::create("EFFECT2", stay, false, true);
        if (!badge) return;
        const float scale = badge->getScale() * 0.8f;
        badge->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.3f, paramBasePoint + engine::Point(0.f, -110.f)),
                                  engine::ScaleTo::create(0.3f, scale), nullptr),
            engine::DelayTime::create(0.1f), engine::FadeTo::create(0.2f, 120), nullptr));
        addChild(badge, 50, kBadgeTag);
    }
}

void DrawNodeChr::updateKindMarks(bool) { updateBadge(); }

// --- voices and sounds -----------------------------------------------------------------------

void DrawNodeChr::playSummonVoice() {
    if (facilitator) facilitator->playVoice(0, objectID, getPosition(), 2.f);
}

void DrawNodeChr::setupNeoSkillDelaySE(int, int voiceGroup) {
    float seconds = 0.f;
    if (!facilitator || !facilitator->getDelayVoiceTime(voiceGroup, objectID, seconds)) return;
    if (seconds <= 0.f) {
        facilitator->playVoice(voiceGroup, objectID, getPosition(), 1.f);
        return;
    }
    delayVoiceSec = seconds;
    delayVoiceGroup = voiceGroup;
}

void DrawNodeChr::updateDelayVoice(float dt) {
    if (delayVoiceSec <= 0.f) return;
    delayVoiceSec -= dt;
    // A small tolerance so steps of 1/30 s land on their frame.
    if (delayVoiceSec > 1e-5f) return;
    delayVoiceSec = 0.f;
    if (facilitator) facilitator->playVoice(delayVoiceGroup, objectID, getPosition(), 1.f);
}

int DrawNodeChr::getVoiceMode(const DataBase::UnitInfo* unit) const {
    if (!unit || !unit->master) return 0;
    if (unit->master->ID == 21070) return voiceMode ? 1 : 0;
    if (unit->skill && unit->skill->nskillAction == 56) return berserkVoice ? 1 : 0;
    return 0;
}

void DrawNodeChr::playLoopSEWithPosition(const char* name, const engine::Point& point, float volume) {
    stopLoopSE();
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!sound || !name) return;
    loopSEHandle = static_cast<int>(sound->playSEWithPosition(name, point, volume));
}

void DrawNodeChr::stopLoopSE() {
    if (loopSEHandle < 0) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        sound->stopSE(static_cast<unsigned>(loopSEHandle));
    }
    loopSEHandle = -1;
}

}  // namespace BtlClient
