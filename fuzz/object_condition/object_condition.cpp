// A character's saved status conditions as a resume record holds them:
// arbitrary bytes as its JSON text. Nothing may crash; what reads back must
// write the same text again, and the set must keep working afterwards.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/ObjectCondition.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string written(const BtlServer::ObjectCondition& c) {
    Json::Value out;
    c.getToJsonValue(out);
    return Util::JsonValue::toCompactString(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value in;
    Util::JsonValue::parse(text, text + size, in);
    Util::InitRand(static_cast<unsigned>(size));

    BtlServer::ObjectCondition c;
    c.setByJson(in);
    check(c.getRemovedConditionCount() == 0);
    check(!c.isEffective(DataBase::CONDITION_NONE));

    // Written, read and written again: the same text.
    const std::string first = written(c);
    BtlServer::ObjectCondition back;
    Json::Value reread;
    check(Util::JsonValue::parse(first, reread));
    back.setByJson(reread);
    check(written(back) == first);

    // A few seconds of battle with every question asked.
    for (int frame = 0; frame < 120; ++frame) {
        c.update();
        c.getDamegeByPoison();
        c.isEnableMove();
        c.isBadFeel();
        c.isEnableSelfAttack();
        c.isEffectiveByProbability_Paraly();
        if (frame % 7 == 0) c.notifyAttackedByEnemy();
        if (frame == 60) c.append(DataBase::CONDITION_POISON, 30, 50);
    }
    // At most one condition stands after an append.
    c.append(DataBase::CONDITION_SLOW, 10);
    int on = 0;
    for (int i = 1; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        if (c.isEffective(static_cast<DataBase::ConditionIndex>(i))) ++on;
    }
    check(on <= 1);

    // The owner's command from what ended; the list drains to empty.
    BattleServerInstance host;
    int sent = 0;
    host.setSentServerCmdObserver([&sent](const Json::Value&) { ++sent; });
    BattleServerCmd::CmdChangeCondition cmd(1, 2);
    cmd.append(DataBase::CONDITION_SLOW);
    const size_t ended = c.getRemovedConditionCount();
    size_t drained = 0;
    for (DataBase::ConditionIndex i = c.popRemovedConditionIndex(); i != DataBase::CONDITION_NONE;
         i = c.popRemovedConditionIndex()) {
        check(DataBase::IsValidConditionIndex(i));
        if (i != DataBase::CONDITION_SLOW) cmd.remove(i);
        ++drained;
    }
    check(drained == ended);
    cmd.sendCmd(&host);
    check(sent == 1);

    c.removeAll();
    check(c.isEnableMove() && !c.isBadFeel());
    check(written(c) == R"({"ca":[]})");
    return 0;
}
