// Feeds an arbitrary answer to every callback of the lobby request
// controller (as the whole "response" and as each member of an object), and
// to the lobby records' and the stadium's readers, then runs the queries
// over what was stored.
#include <cstddef>
#include <cstdint>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiStdmEntry.h"
#include "../FuzzScratch.h"
#include "Util/JsonValue.h"

namespace {

// The callbacks and queries share one controller, so each call can see what the earlier ones
// stored, and the order of the table is part of what an input reproduces.
void feed(CslTown::AuiActCmdCtrl& c, const Json::Value& v) {
    using Ctrl = CslTown::AuiActCmdCtrl;
    void (Ctrl::*const callbacks[])(const Json::Value&) = {
        &Ctrl::buyShortageFoodCallback,   &Ctrl::attackGhost1vs1Callback,     &Ctrl::attackSubdueCallback,
        &Ctrl::attackGhostCallback,       &Ctrl::getCastleAttackListCallback, &Ctrl::sendLocationCallback,
        &Ctrl::gpsInfoCallback,           &Ctrl::leagueInfoCallback,          &Ctrl::battleEventCallback,
        &Ctrl::getLearderBattleCallback,  &Ctrl::roomInfoCallback,            &Ctrl::switchRecruitmentCondCallback,
        &Ctrl::subdueInfoCallback,        &Ctrl::trophyGetListCallback,       &Ctrl::trophyReleaseVersionCallback,
        &Ctrl::gctInfoCallback,           &Ctrl::checkEntryCodeCallback,      &Ctrl::festivalInfoCallback,
        &Ctrl::struggle1vs1Callback,      &Ctrl::stadiumInfoCallback,         &Ctrl::stadiumUsePassCallback,
    };
    for (auto callback : callbacks) (c.*callback)(v);
    for (int kind = 0; kind < Ctrl::GHOST_KIND_COUNT; ++kind) {
        // The list callback takes no kind as an argument, so the kind is set on the controller
        // first; its call from the table above ran with whatever kind was there before.
        c.mGhostKind = kind;
        c.getCastleAttackListCallback(v);
        c.isPast3Min(static_cast<Ctrl::EGhostKind>(kind));
    }
    c.calcTrophyCond();
    for (int grade = 0; grade <= 3; ++grade) c.getTrophySortedList(1, grade);
    // back() on an empty vector is undefined, hence the test; an ID taken from a stored record
    // gives the search something to find.
    if (!c.mSubdueInfoList.empty()) c.getSubdueInfoWithStageID(c.mSubdueInfoList.back().mStageID);
    c.selectNearParent(0);
    c.isMyRealEvent();
    c.isRealEventStaff();

    // These records are fresh locals, so their readers run on the answer directly, whatever the
    // callbacks made of it.
    CslTown::AuiNearParent room;
    room.initWithJson(v);
    CslTown::AuiGhostInfo ghost;
    ghost.initWithJson(v);
    CslTown::AuiSubdueInfo stage;
    stage.initWithJson(v);
    CslTown::AuiTrophyInfo trophy;
    trophy.initWithJson(v);
    CslTown::FestivalInfo festival;
    festival.initWithJson(v);

    // The stadium's own answers and records.
    std::vector<CslTown::UIStadiumResultRewardDialog::RewardInfo> rewards;
    CslTown::AuiStadiumMain::readRewards(v, rewards);
    CslTown::StadiumSchedule schedule;
    schedule.initWithJson(v);
    CslTown::StadiumInfo standing;
    standing.initWithJson(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useFuzzScratchFolder();  // a siege start writes its restart record
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    // The result is not tested: a text that fails to parse leaves value null, and the callbacks
    // have to take that as well.
    Util::JsonValue::parse(text, text + size, value);

    CslTown::AuiActCmdCtrl* ctrl = CslTown::AuiActCmdCtrl::mpInstance;
    if (!ctrl) ctrl = CslTown::AuiActCmdCtrl::create();
    // Reset once per input and not between the feeds, so the members reach a controller that has
    // already taken the whole answer.
    ctrl->reset();
    feed(*ctrl, value);
    // For {"a":1,"b":[2]} feed runs three times: on the object, on 1 and on [2]. The names come
    // from value itself, so operator[] inserts no new key.
    for (const auto& name : Util::JsonValue::memberNames(value)) feed(*ctrl, value[name]);
    return 0;
}
