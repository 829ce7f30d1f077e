#include "Battle/Scene/BattleSceneOnline.h"

BattleSceneOnline* BattleSceneOnline::create() {
    auto* layer = new BattleSceneOnline();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleSceneOnline::init() { return BattleSceneBase::init(); }

void BattleSceneOnline::updateFoxIcon(const DataBase::UnitInfo* unit, int foxUnitID) {
    if (unit) foxIconUnitID = foxUnitID;
}
