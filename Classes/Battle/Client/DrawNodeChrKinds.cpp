// The hooks of the unit kinds that this file's classes change.
#include "Battle/Client/DrawNodeChrKinds.h"

#include <string>

#include "Animation/ChrNode.h"

namespace BtlClient {

void DrawNodePrefixedSpeed::setSlowModel(bool on, int percent) {
    DrawNodeChr::setSlowModel(on, percent);
    if (!on || !chrNode) return;
    const float speed = getSlowSpeedFactor(percent);
    const std::string prefix = speedPrefix;
    for (const std::string& name : {prefix + "walk", std::string("walk"), prefix + "std", std::string("std")}) {
        setSpeedChangeAnm(name.c_str(), speed);
    }
}

void DrawNodePrefixedSpeed::setSpeedupModel(bool on, int percent) {
    DrawNodeChr::setSpeedupModel(on, percent);
    if (!chrNode) return;
    if (!on) {
        chrNode->clearSpeedChangeAnmAll();
        return;
    }
    const float speed = static_cast<float>(percent) / 100.f + 1.f;
    setSpeedChangeAnm((std::string(speedPrefix) + "walk").c_str(), speed);
    setSpeedChangeAnm("walk", speed);
}

void DrawNodePenguin::setSlowModel(bool on, int percent) {
    DrawNodeChr::setSlowModel(on, percent);
    if (!on || !chrNode) return;
    const float speed = getSlowSpeedFactor(percent);
    for (const char* name : {"sk_atk", "sk_atkB", "sk_atkC"}) setSpeedChangeAnm(name, speed);
}

}  // namespace BtlClient
