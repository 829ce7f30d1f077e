#pragma once
// Battle field layers for tests: one whose picture files do not exist (a
// layer with no planes, only its camera and touches), for tests that need
// the live layer but no picture.

#include "Battle/Client/BattleFieldLayer.h"

namespace testkit {

inline BattleFieldLayer* createPicturelessFieldLayer(bool touchEnabled = true) {
    BattleFieldLayerComponent::CreateBattleFieldInfo info;
    info.dmyInit("no_such_picture_L.json", 600.f, "no_such_picture_R.json", 600.f, 300.f);
    return BattleFieldLayer::createLayer(info, touchEnabled);
}

}  // namespace testkit
