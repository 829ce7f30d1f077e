/*
 * Flies a lantern in from beyond its team's edge, then lights it and opens a hole in the darkness
 * until a command puts it out. OnCreate() reads the hole's sizes and has initLandPosArray() turn
 * the node's position into the flight's end. From then on update() runs updateFly() while segment
 * is 0 or more, and updateWait() once landing has set it to -1. The darkness mask reads the lit
 * flag and the model's visibility, which these steps change.
 */
#include "Battle/Client/DrawNodeDamageFloorLantern.h"

#include <cmath>

#include "Animation/AnmNode.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kFlyScale = 0.85f;
}

std::string DrawNodeDamageFloorLantern::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    const std::string set = isViewerTeam() ? "lanthanum01_" : "lanthanum02_";
    map["fly"] = set + "fly";
    map["land"] = set + "fly-std";
    map["std"] = set + "std";
    map["out"] = set + "out";
    return "MAP_DRACULA";
}

void DrawNodeDamageFloorLantern::OnCreate() {
    // Stays null without a facilitator or master data; the lantern still flies, but the spot point
    // and sizes keep their defaults.
    const DataBase::MasterBtlField* field = nullptr;
    if (facilitator) {
        if (DataBase::MasterData* data = DataBase::MasterData::sharedMasterData()) {
            field = data->mMasterBtlFieldArray.getMasterBtlField(facilitator->fieldInfo.btlFldID);
        }
    }
    initLandPosArray(field);
    if (const DataBase::MasterDraculaSpotInfo* spot =
            field ? field->getMasterDraculaSpotInfoPtr("SpotLantern") : nullptr) {
        spotPoint = engine::Point(static_cast<float>(spot->OfsX), static_cast<float>(spot->OfsY));
        spotSizes[0] = engine::Size(static_cast<float>(spot->BkSzX), static_cast<float>(spot->BkSzY));
        spotSizes[1] = isViewerTeam() ? engine::Size(static_cast<float>(spot->RedSzX), static_cast<float>(spot->RedSzY))
                                      : engine::Size(static_cast<float>(spot->BluSzX), static_cast<float>(spot->BluSzY));
    }
    if (model) {
        model->tryAnm("fly");
        model->setScale(kFlyScale);
    }
}

// path[0] is the landing cell and path[1] the start, so the flight runs from index 1 to index 0.
// Landing on column 20 from a start at -5 takes 0.4 + 25 * 0.025 = 1.025 seconds.
void DrawNodeDamageFloorLantern::initLandPosArray(const DataBase::MasterBtlField*) {
    const int width = facilitator ? facilitator->fieldWidth : kNoExecutorWidth;
    const float start = isViewerTeam() ? -kStartBeyondEdge : static_cast<float>(width) + kStartBeyondEdge;
    // Copied before placeAt() moves the node to the start, or the landing cell would be lost.
    const FXYH landing = battleFieldPos;
    path[0].pos = landing;
    path[1].pos = FXYH(start, landing.y, kStartHeight);
    path[1].seconds = 0.f;
    placeAt(path[1].pos);
    segment = 0;
    segmentSec = 0.f;
    path[0].seconds = kFlightBaseSec + std::fabs(landing.x - start) * kFlightSecPerColumn;
}

void DrawNodeDamageFloorLantern::placeAt(const FXYH& pos) {
    setBattleFieldPos(pos);
    updateZOrder();
}

void DrawNodeDamageFloorLantern::update(float dt) {
    DrawNodeDamageFloor::update(dt);
    // The flight keeps the engine's own time: no replay speed, no pause.
    if (segment >= 0) {
        updateFly(dt);
    } else {
        updateWait(dt);
    }
}

void DrawNodeDamageFloorLantern::updateFly(float dt) {
    segmentSec += dt;
    const float d = path[0].seconds;
    const FXYH& p0 = path[0].pos;
    const FXYH& p1 = path[1].pos;
    if (segmentSec >= d) {
        placeAt(p0);
        segment = -1;
        if (model) model->tryAnm2("land", "std");
        playSE("SE_LANTERN_LANDING");
        return;
    }
    const float t = segmentSec / d;
    // Control point of a quadratic curve: it lifts the arc but is not itself reached. From height
    // 5 down to 0 it lies at 5.5, and halfway the lantern is at 1.25 + 2.75 = 4.
    const FXYH m((p1.x + p0.x) * 0.5f, (p1.y + p0.y) * 0.5f, (p1.h + p0.h) * 0.5f + kArcRise);
    const float a = (1.f - t) * (1.f - t);
    const float b = 2.f * t * (1.f - t);
    const float c = t * t;
    placeAt(FXYH(a * p1.x + b * m.x + c * p0.x, a * p1.y + b * m.y + c * p0.y, a * p1.h + b * m.h + c * p0.h));
}

void DrawNodeDamageFloorLantern::updateWait(float) {
    // A frame step that skips past the landing animation into "std" still lights the lantern, but
    // without the sound.
    if (!lit) {
        if (!model) {
            lit = true;
        } else if (model->isCurrentAnm("std")) {
            lit = true;
        } else if (model->isCurrentAnm("land") && model->getCurrentFrame() > kLightFrame) {
            lit = true;
            playSE("SE_LANTERN_LIGHT");
        }
    }
    // The leaving flag keeps later frames from queuing the departure again during the wait.
    if (out && !leaving && model && model->isVisible() && model->isAnmEndStop()) {
        model->setVisible(false);
        leaving = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveSec),
                                           engine::CallFunc::create([this] { leaveField(); }), nullptr));
    }
}

void DrawNodeDamageFloorLantern::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd || cmd->p1 != 1 || out) return;
    out = true;
    if (model) {
        model->setAnmLoopEnabled(false);
        model->tryAnm("out");
    } else {
        leaveField();
    }
}

int DrawNodeDamageFloorLantern::getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const {
    point = spotPoint;
    // Size 0 closes the hole as soon as the model is hidden, before the node itself leaves.
    size = model && model->isVisible() ? spotSizes[lit ? 1 : 0] : engine::Size(0.f, 0.f);
    return 1;
}

}  // namespace BtlClient
