#include "CastleTown/CastleTownEntry.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Scene.h"

int CastleTownEntry::sPrevWinLose = -1;
int CastleTownEntry::sPrevBattleMode = 0;

namespace {
const bool kResetRegistered = (engine::registerStateReset("CastleTownEntry", [] {
                                   CastleTownEntry::SetPrevBattleResult(-1, 0);
                               }),
                               true);
}  // namespace

engine::Scene* CastleTownEntry::scene(bool fromStartUp) {
    engine::Scene* s = engine::Scene::create();
    if (s == nullptr) return nullptr;
    if (CastleTownEntry* layer = create(fromStartUp)) s->addChild(layer);
    return s;
}

CastleTownEntry* CastleTownEntry::create(bool fromStartUp) {
    auto* layer = new CastleTownEntry();
    if (!layer->initWithFlag(fromStartUp)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CastleTownEntry::initWithFlag(bool first) {
    (void)kResetRegistered;
    if (!engine::Layer::init()) return false;
    fromStartUp = first;
    engine::log("CastleTownEntry: the town loads (%s)", first ? "after start-up" : "on return");
    return true;
}

void CastleTownEntry::SetPrevBattleResult(int winLose, int battleMode) {
    sPrevWinLose = winLose;
    sPrevBattleMode = battleMode;
}
