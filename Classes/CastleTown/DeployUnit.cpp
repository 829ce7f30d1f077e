#include "CastleTown/DeployUnit.h"

#include <json/json.h>

#include <memory>

#include "BattleEntry/AuiLobbyRecords.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace DeployUnit {

bool parseDefenseUnits(const std::string& text, int& leaderID, std::vector<Placement>& out) {
    out.clear();
    leaderID = 0;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &error) || !root.isObject()) {
        return false;
    }
    leaderID = Util::JsonValue::getInt(root, "leader");
    const Json::Value& units = Util::JsonValue::getArray(root, "units");
    for (Json::ArrayIndex i = 0; i < units.size() && static_cast<int>(out.size()) < kMaxUnits; ++i) {
        Placement p;
        p.unitID = Util::JsonValue::getInt(units[i], "unitID");
        p.x = Util::JsonValue::getInt(units[i], "x", -1);
        p.y = Util::JsonValue::getInt(units[i], "y", -1);
        if (p.unitID <= 0 || p.x < 0 || p.x >= kFieldColumns || p.y < 0 || p.y >= kFieldRows) continue;
        out.push_back(p);
    }
    return true;
}

EnemyDefenseNode* EnemyDefenseNode::create(int viewKind, const CslTown::AuiGhostInfo& ghost) {
    auto* node = new EnemyDefenseNode();
    if (!node->init(viewKind, ghost)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool EnemyDefenseNode::init(int viewKind, const CslTown::AuiGhostInfo& ghost) {
    if (!engine::Node::init()) return false;
    mViewKind = viewKind;
    setName("EnemyDefense");
    int leader = 0;
    if (!parseDefenseUnits(ghost.mDefenseUnits, leader, mPlacements) && !ghost.mDefenseUnits.empty()) {
        engine::log("DeployUnit: the defence of user %d cannot be read", ghost.mUserID);
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_cst.plist");
    const float width = kCell * kFieldColumns;
    if (engine::Sprite* castle = engine::Sprite::createWithSpriteFrameName("cst_unknown")) {
        castle->setPosition(engine::Point(width / 2.f + kCell * 2.f, 0.f));
        castle->setName("castle");
        addChild(castle);
    }
    for (const Placement& p : mPlacements) {
        engine::Sprite* unit = engine::Sprite::createWithSpriteFrameName("cst_ghost");
        if (!unit) continue;
        unit->setPosition(engine::Point(-width / 2.f + kCell * (p.x + 0.5f), kCell * (p.y - kFieldRows / 2.f + 0.5f)));
        unit->setTag(p.unitID);
        addChild(unit, p.unitID == leader ? 2 : 1);
    }
    return true;
}

engine::Node* createEnemyDefenseNode(int viewKind, const CslTown::AuiGhostInfo& ghost) {
    return EnemyDefenseNode::create(viewKind, ghost);
}

}  // namespace DeployUnit
