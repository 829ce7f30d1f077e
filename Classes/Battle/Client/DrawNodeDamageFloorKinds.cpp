/*
 * Draws several small damage floors of a battle and moves them along as effect commands arrive.
 * The creation hooks choose the model and the animation names to load, the intro hook starts the
 * opening look, and OnDamageFloorEffect switches on the command's p1 to pick a step. A floor
 * leaves through finish(), either at once or after a timed closing. The model may be null, so it
 * is checked before use while sounds, timers and notices go on without it. Where sides matter,
 * isViewerTeam() or a mirrored column turns the direction round.
 */
#include "Battle/Client/DrawNodeDamageFloorKinds.h"

#include <cstdio>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/CLDB.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kPillarScale = 1.8f;
// Model points per field cell, used to turn a node point into field units: 30 points make half a
// cell.
constexpr float kCellPoints = 60.f;
const engine::Color4B kWhiteTint{255, 255, 255, 255};
const engine::Color4B kNoTint{128, 128, 128, 0};

// Enters each name as both key and value, so the string listed here is the same one handed to
// tryAnm later.
void fillMap(AEAnm::UseAnmMap& map, std::initializer_list<const char*> names) {
    for (const char* name : names) map[name] = name;
}
}  // namespace

// --- 5 beam creature --------------------------------------------------------------------------

std::string DrawNodeDamageFloorNKH::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    fillMap(map, {"std", "atk"});
    return "NKH";
}

void DrawNodeDamageFloorNKH::OnSetIntroAnm() {
    if (!model) return;
    if (!isViewerTeam()) mirrorModel();
    // The scale is read after the mirroring and before the width is set to 0, so the pop-in grows
    // back to the full size, whichever side the floor is on.
    const float sx = model->getScaleX();
    const float sy = model->getScaleY();
    model->setScaleX(0.f);
    model->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                              engine::ScaleTo::create(0.25f, sx, sy), nullptr));
    model->setMonoColor(kWhiteTint);
    // The white tint stays through the 0.5 s wait and the 0.25 s growth, then fades in 0.2 s, so
    // the look settles 0.95 s after the start.
    model->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::DelayTime::create(0.25f),
                                              MonochromaticColorTo::create(0.2f, kNoTint), nullptr));
    model->tryAnm("std");
}

void DrawNodeDamageFloorNKH::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 0:
            if (model) model->tryAnm2("atk", "std");
            // Kept for the end of the floor: the summon calls need this user and do nothing while
            // it is still -1.
            summoningUser = static_cast<int32_t>(cmd->getUserID());
            playSE("SE_NKH_ATTACK1");
            break;
        case 1: {
            FXYH pos = battleFieldPos;
            // p2 is a column distance seen from the viewer's team, so the other team gets it
            // negated: with p2 = 3 and the floor at column 8, the smoke is at 11 or at 5.
            pos.x += static_cast<float>(isViewerTeam() ? cmd->p2 : -cmd->p2);
            DrawNodeManager::sharedManager()->createSmokeOfBeam(pos);
            break;
        }
        default:
            break;
    }
}

void DrawNodeDamageFloorNKH::OnSetEndAnm() {
    // A second end request must not restart the closing, which would announce the summon and
    // finish the floor twice.
    if (endPlayed) return;
    endPlayed = true;
    playSE("SE_NKH_DEATH1");
    // With no model there is no node here to run the timed sequence on, so the same three calls
    // are made at once and in the same order.
    if (!model) {
        announceSummon();
        noticeSummon();
        finish();
        return;
    }
    // The shrink starts at 0.9 s and ends at 1.15 s. The sequence below also adds up to 0.5 + 0.4
    // + 0.25 = 1.15 s, so finish() comes as the shrink ends; change the two together.
    model->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::DelayTime::create(0.4f),
                                              engine::ScaleTo::create(0.25f, 0.05f, model->getScaleY()), nullptr));
    model->setMonoColor(kNoTint);
    // The announcement goes out as the closing starts and the notice follows half a second later.
    // The callbacks hold this, so the model running them must not outlive the floor.
    model->runAction(engine::Sequence::create(engine::CallFunc::create([this] { announceSummon(); }),
                                              engine::DelayTime::create(0.5f),
                                              engine::CallFunc::create([this] { noticeSummon(); }),
                                              MonochromaticColorTo::create(0.4f, kWhiteTint),
                                              engine::DelayTime::create(0.25f),
                                              engine::CallFunc::create([this] { finish(); }), nullptr));
}

IXYH DrawNodeDamageFloorNKH::summonCell() const {
    // The casts drop the fraction, so a floor at column 8.5 gives cell 8.
    IXYH cell(static_cast<int>(battleFieldPos.x), static_cast<int>(battleFieldPos.y),
              static_cast<int>(battleFieldPos.h));
    // The side is decided by the summoning user, not by isViewerTeam(), and the column is mirrored
    // when that user is not on the current user's team.
    if (!CLDB::IsSameTeamForCurrentUser(static_cast<unsigned>(summoningUser))) {
        cell.x = DrawNodeManager::sharedManager()->getFieldCoordInfo().mirrorColumn(cell.x);
    }
    return cell;
}

void DrawNodeDamageFloorNKH::announceSummon() {
    if (summoningUser == -1) return;
    DrawNodeManager::sharedManager()->announceSummonUnit(static_cast<unsigned>(summoningUser), kSummonUnitID,
                                                         summonCell());
}

void DrawNodeDamageFloorNKH::noticeSummon() {
    if (summoningUser == -1) return;
    DrawNodeManager::sharedManager()->noticeSummonUnit(static_cast<unsigned>(summoningUser), kSummonUnitID,
                                                       summonCell());
}

// --- 9 another dragon's burning floor ---------------------------------------------------------

std::string DrawNodeDamageFloorBurning3::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    fillMap(map, {"CDG_sk_floor01", "CDG_sk_floor02", "CDG_sk_floor03"});
    return "CDG";
}

void DrawNodeDamageFloorBurning3::OnSetIntroAnm() {
    if (model) model->tryAnm2("CDG_sk_floor01", "CDG_sk_floor02");
    // The count handed over is ten frames below the floor's life: a life of 100 gives 90.
    createEffect("PCdgFire01", lifeFrames - 10);
}

void DrawNodeDamageFloorBurning3::OnSetEndAnm() { finishAfterAnm("CDG_sk_floor03"); }

// --- 10 light spears --------------------------------------------------------------------------

std::string DrawNodeDamageFloorShiningSpear::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    fillMap(map, {"VLK_sk_eff01", "VLK_sk_eff02", "VLK_sk_eff03"});
    return "VLK";
}

void DrawNodeDamageFloorShiningSpear::OnCreate() {
    if (model) model->setVisible(false);
}

void DrawNodeDamageFloorShiningSpear::OnSetIntroAnm() {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    const FXYH& at = battleFieldPos;
    // The first and third spears use a row 0.1 below the floor's and the second a row 0.1 above
    // it, so the hits do not all share one row.
    registry->createEffectOnField("VLK_hit_lightspear01", FXYH(at.x, at.y - 0.1f, at.h));
    registry->createEffectOnField("VLK_hit_lightspear02", FXYH(at.x, at.y + 0.1f, at.h));
    registry->createEffectOnField("VLK_hit_lightspear03", FXYH(at.x, at.y - 0.1f, at.h));
}

// --- 14 water pillar --------------------------------------------------------------------------

bool DrawNodeDamageFloorBlueDragonSkillPillar::addDrawNode(int) {
    AEAnm::UseAnmMap map;
    fillMap(map, {"eff_pillar_01", "eff_pillar_02", "eff_pillar_03"});
    model = AEAnm::AnmNode::createUnit("DRB", map);
    // Returning true without a model keeps the floor, so step 6 can still finish it.
    if (!model) return true;
    // Only the horizontal scale changes sign, which mirrors the pillar for the other team without
    // turning it upside down.
    model->setScale(isViewerTeam() ? kPillarScale : -kPillarScale, kPillarScale);
    addChild(model, 0);
    return true;
}

void DrawNodeDamageFloorBlueDragonSkillPillar::OnSetIntroAnm() {
    if (model) model->tryAnm2("eff_pillar_01", "eff_pillar_02");
}

void DrawNodeDamageFloorBlueDragonSkillPillar::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 5: {
            // Starting from the current position keeps the height, as the command gives only a
            // column (p3) and a row (p4). p2 is the travel time in frames.
            FXYH target = battleFieldPos;
            target.x = mirroredColumn(cmd->p3);
            target.y = static_cast<float>(cmd->p4);
            runAction_Move(target, static_cast<float>(cmd->p2) * kFrameSec);
            break;
        }
        case 6:
            if (model) {
                model->setAnmLoopEnabled(false);
                model->tryAnm("eff_pillar_03");
            }
            // The timer runs on the floor and not on the model, so the floor finishes after 0.6 s
            // even when no model was created.
            runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                               engine::CallFunc::create([this] { finish(); }), nullptr));
            break;
        default:
            break;
    }
}

// --- 19 healing box ---------------------------------------------------------------------------

bool DrawNodeDamageFloorNbb::addDrawNode(int) {
    AEAnm::UseAnmMap map;
    fillMap(map, {"sk01_box", "sk02_box"});
    model = AEAnm::AnmNode::createUnit("NBB", map);
    if (!model) return true;
    // The box stays hidden until step 2 shows it, and step 5 hides it again without ending the
    // floor.
    model->setVisible(false);
    if (!isViewerTeam()) mirrorModel();
    addChild(model, 0);
    return true;
}

void DrawNodeDamageFloorNbb::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 2: {
            // Only a p2 of 2 picks the second box; any other value plays the first, for both the
            // animation and the sound.
            const bool second = cmd->p2 == 2;
            if (model) {
                model->setAnmLoopEnabled(false);
                model->setVisible(true);
                model->tryAnm(second ? "sk02_box" : "sk01_box");
            }
            playSE(second ? "SE_NBB_SKILL_BOX2" : "SE_NBB_SKILL_BOX1");
            break;
        }
        case 5:
            if (model) model->setVisible(false);
            break;
        case 6:
            setEndAnm(floorType);
            break;
        default:
            break;
    }
}

bool DrawNodeDamageFloorNbb::getBulletShotPos(FXYH& out) const {
    // On a false return, out is left untouched, so the caller must test the result before using
    // it.
    if (!model) return false;
    engine::Point offset;
    if (!model->getNodePoint(offset, "bullet", false)) return false;
    const float side = isViewerTeam() ? 1.f : -1.f;
    // A bullet point at (30, 90) is half a column sideways and 1.5 up. At column 8 that gives 8.5
    // for the viewer's team and 7.5 for the other; the row stays the floor's own.
    out = FXYH(battleFieldPos.x + offset.x / kCellPoints * side, battleFieldPos.y,
               battleFieldPos.h + offset.y / kCellPoints);
    return true;
}

// --- 21 invisible floor -----------------------------------------------------------------------

void DrawNodeDamageFloorLilith::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (cmd && cmd->p1 == 4) finish();
}

}  // namespace BtlClient
