#include "Battle/Client/DrawNodeBuilding.h"

#include <algorithm>
#include <cmath>

#include "Battle/Client/CastleModel.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/render/DrawNode.h"

namespace BtlClient {

namespace {

// Blocks in points: a castle stands tall, a base and a field object low.
constexpr float kCastleWidth = 90.f;
constexpr float kCastleHeight = 120.f;
constexpr float kSmallWidth = 60.f;
constexpr float kSmallHeight = 45.f;

engine::Color4F teamColour(int team) {
    if (team == 0) return engine::Color4F(0.55f, 0.5f, 0.4f, 1.f);
    return team == CLDB::GetTeamIndexForCuurentUser() ? engine::Color4F(0.3f, 0.45f, 0.85f, 1.f)
                                                       : engine::Color4F(0.85f, 0.3f, 0.3f, 1.f);
}

}  // namespace

DrawNodeBuilding::DrawNodeBuilding(Facilitator* owner, uint32_t id, int type, int teamIndex, bool right)
    : DrawNodeBase(owner, id), buildingType(type), team(teamIndex), rightHalf(right) {}

bool DrawNodeBuilding::initPicture(float width, float height, int rowsBelow) {
    if (!engine::Node::init()) return false;
    wall = CastleModel::create();
    engine::DrawNode* block = engine::DrawNode::create();
    if (!wall || !block) return false;
    // A block that runs down over `rowsBelow` rows, leaning as the rows do
    // (towards the field's centre line).
    const float x = -0.5f * width;
    const float down = static_cast<float>(rowsBelow) * FieldCoordInfo::getOneCellPixelDepth();
    const float lean = rightHalf ? down : -down;
    const engine::Point corners[4] = {engine::Point(x + lean, -down), engine::Point(x + width + lean, -down),
                                      engine::Point(x + width, height), engine::Point(x, height)};
    block->drawPolygon(corners, 4, teamColour(team), 2.f, engine::Color4F(0.1f, 0.1f, 0.1f, 1.f));
    wall->addChild(block);
    wall->setRect(engine::Rect(x + std::min(0.f, lean), -down, width + std::fabs(lean), height + down));
    addChild(wall);
    return true;
}

void DrawNodeBuilding::record(const std::string& call) {
    if (calls.size() >= kMaxCalls) calls.erase(calls.begin());
    calls.push_back(call);
}

DrawNodeBuilding* DrawNodeBuilding::createCastle(Facilitator* facilitator, unsigned id, int team, int castleLevel,
                                                 int centreWallLevel, int sideWallLevel, bool rightHalf) {
    // The castle stands on the field's back row; its wall runs down to the front.
    const int castleRow = (facilitator ? facilitator->fieldInfo.iDepth : Battle::FieldInfo().iDepth) - 1;
    auto* node = new DrawNodeBuilding(facilitator, id, kTypeCastle, team, rightHalf);
    if (!node->initPicture(kCastleWidth, kCastleHeight, std::max(0, castleRow))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    // The wall holds the simulation's cannon cells, in its order, relative to
    // the castle's row.
    for (const IXYH& cell : BattleData::kCannonCells) {
        node->unitCells.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y - castleRow),
                                             static_cast<float>(cell.h));
    }
    node->record(strform("createCastle(%d,%d,%d)", castleLevel, centreWallLevel, sideWallLevel));
    return node;
}

DrawNodeBuilding* DrawNodeBuilding::createBase(Facilitator* facilitator, unsigned id, int team, bool rightHalf) {
    auto* node = new DrawNodeBuilding(facilitator, id, kTypeBase, team, rightHalf);
    if (!node->initPicture(kSmallWidth, kSmallHeight, 0)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->record("createBase()");
    return node;
}

DrawNodeBuilding* DrawNodeBuilding::createLocObj(Facilitator* facilitator, unsigned id, int team, bool rightHalf,
                                                 int type, const FXYH& position) {
    auto* node = new DrawNodeBuilding(facilitator, id, type, team, rightHalf);
    if (!node->initPicture(kSmallWidth, kSmallHeight, 0)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->record(strform("createLocObj(%d,%g,%g,%g)", type, position.x, position.y, position.h));
    return node;
}

DrawNodeBuilding* DrawNodeBuilding::createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                              bool rightHalf, int type, const FXYH& position,
                                                              FXYH& offsetOut) {
    offsetOut = FXYH();
    return createLocObj(facilitator, id, team, rightHalf, type, position);
}

DrawNodeBuilding* DrawNodeBuilding::createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                              bool rightHalf, int type, int sub,
                                                              const FXYH& position, FXYH& offsetOut) {
    DrawNodeBuilding* node = createLocObjWithResOffset(facilitator, id, team, rightHalf, type, position, offsetOut);
    if (node) node->record(strform("sub(%d)", sub));
    return node;
}

void DrawNodeBuilding::noticeQuicksandDirection(int direction) {
    record(strform("noticeQuicksandDirection(%d)", direction));
}

void DrawNodeBuilding::runAction_Damage(int value, int hp, int maxHp, int side, int keen) {
    record(strform("runAction_Damage(%d,%d,%d,%d,%d)", value, hp, maxHp, side, keen));
    setHpGauge(hp, maxHp, side);
}

void DrawNodeBuilding::runAction_Occupy(int newTeam, int cost, int item, int count) {
    record(strform("runAction_Occupy(%d,%d,%d,%d)", newTeam, cost, item, count));
    team = newTeam;
}

void DrawNodeBuilding::runAction_BuildingEvent(int event, int p0, int p1, int p2) {
    record(strform("runAction_BuildingEvent(%d,%d,%d,%d)", event, p0, p1, p2));
}

void DrawNodeBuilding::runAction_BeachFortStartMove(int teamIndex, float seconds, const FXYH& position, int index) {
    record(strform("runAction_BeachFortStartMove(%d,%g,%g,%g,%g,%d)", teamIndex, seconds, position.x, position.y,
                   position.h, index));
}

void DrawNodeBuilding::playSetSE() { record("playSetSE()"); }

}  // namespace BtlClient
