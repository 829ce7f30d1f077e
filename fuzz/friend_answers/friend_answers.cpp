// Feeds arbitrary JSON to the friend request controller's answers: the
// friend list, the searches (with their "nobody found" code), the nearby
// players and the badge exchange's list and trade. The first byte picks the
// error code the answer arrives with; the rest is the answer.
#include <cstddef>
#include <cstdint>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {
// 0 stands twice, so about two in five first bytes choose it. A first byte of 7 gives 7 % 5 = 2,
// which is 9999.
const int kCodes[] = {0, 0, 9999, 5, 10122};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process: the log sink, the badge tables and the controller serve all later
    // inputs.
    static const bool ready = [] {
        engine::setLogSink([](const char*) {});
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        // Badge 2 has neither a rank nor a display row, so an answer can name a badge whose data
        // is incomplete.
        master->mMasterBadgeArray.initWithJsonText(R"({"ParamArray": [{"bdgID": 1, "bdgRank": 1}, {"bdgID": 2}]})");
        master->mMasterBadgeDispDataArray.initWithJsonText(R"({"ParamArray": [{"id": 1}]})");
        return CslTown::FriendActCmdCtrl::create() != nullptr;
    }();
    // An empty input must leave here, as data[0] would be read past its end and size - 1 would
    // wrap around.
    if (!ready || size == 0) return 0;
    engine::AutoreleasePool pool;
    CslTown::FriendActCmdCtrl* ctrl = CslTown::FriendActCmdCtrl::mpInstance;
    Json::Value answer;
    const char* text = reinterpret_cast<const char*>(data) + 1;
    Util::JsonValue::parse(text, text + size - 1, answer);
    // Set before the first callback, since the code reaches them through this static and not as an
    // argument.
    CslTown::ActCmdMgr::msLastErr = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];

    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mFriends.releaseArray();
    ctrl->friendInfoCallback(answer);
    CslTown::FriendInfoSortedArr sorted;
    player->getFriendSortedArr(sorted);
    player->getFriendCount();
    ctrl->friendApplyAllowCallback(answer);
    ctrl->friendDeleteCallback(answer);

    ctrl->friendSearchByIDCallback(answer);
    // The size is read again on each pass, so the index stays inside the list even if a selection
    // changes its length.
    for (size_t i = 0; i < ctrl->getNearsList().size(); ++i) ctrl->selectNears(static_cast<int>(i));
    ctrl->friendSendLocationCallback(answer);
    // Checked after the location answer, which comes after the search and may leave a different
    // list.
    if (!ctrl->getNearsList().empty()) {
        ctrl->ignoreUser(ctrl->getNearsList()[0].mUserID);
        CslTown::UIFriendDetail::setupInfoFromNearsInfo(CslTown::UIFriendDetail::DETAIL_TYPE_FOUND,
                                                        &ctrl->getNearsList()[0]);
        CslTown::FriendInfo copy;
        // Takes no source argument, so the setup call above has to come first.
        CslTown::UIFriendDetail::copyDetail2Friend(copy);
    }
    if (!sorted.empty())
        CslTown::UIFriendDetail::setupInfoFromFriendInfo(CslTown::UIFriendDetail::DETAIL_TYPE_FRIEND, &sorted[0]);

    CslTown::ExchangeCtrl* exchange = CslTown::ExchangeCtrl::create(4, true);
    // Our own reference keeps the exchange alive through both callbacks and close(); the release
    // below balances it.
    if (exchange) exchange->retain();
    ctrl->exchangeInfoCallback(answer);
    ctrl->exchangeBadgeCallback(answer);
    if (exchange) {
        exchange->close();
        exchange->release();
    }
    // Controller, friend list and error code outlive the input, so they are put back for the next
    // one.
    ctrl->reset();
    player->mFriends.releaseArray();
    CslTown::ActCmdMgr::msLastErr = 0;
    return 0;
}
