#include "CastleTown/growth/GrowCtrlBase.h"

#include "CastleTown/GrowActCmd.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/RemainGauge.h"
#include "Util/TextManager.h"

namespace CslTown {

GrowCtrlBase::~GrowCtrlBase() { engine::safeRelease(mpRemainGauge); }

void GrowCtrlBase::setRemainGauge(RemainGauge* gauge) { engine::safeAssign(mpRemainGauge, gauge); }

const Util::DateTime& GrowCtrlBase::now() const { return mController.getVServerTime(); }

int GrowCtrlBase::secondsUntil(const Util::DateTime& end) const {
    const int64_t msec = end.getPastMsec() - now().getPastMsec();
    if (msec <= 0) return 0;
    const int64_t seconds = (msec + 999) / 1000;
    return seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds);
}

void GrowCtrlBase::sendGrowth(int cmdID, const Json::Value& members, engine::Ref* target,
                              SEL_ActCmdCallback callback) const {
    ActCmdGrowth cmd(cmdID, members);
    if (target && callback) cmd.setCallback(target, callback);
    mController.addActCmd(cmd);
}

std::string GrowCtrlBase::textOf(const char* textID) {
    const Util::TextManager* texts = Util::TextManager::getInstance();
    const char* text = texts ? texts->getText(textID) : nullptr;
    return text && *text ? text : textID;
}

}  // namespace CslTown
