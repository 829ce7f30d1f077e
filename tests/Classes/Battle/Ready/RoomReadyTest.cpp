// The ready sequence as the room's state 9 runs it: one step a room frame
// on the sample master data, numbered and framed by the local server, and
// the room's notice that it is done once the field has been relocated.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Room/RoomFixture.h"
#include "Battle/Simulation/DeckInfo.h"

namespace {

using Room = BtlServer::BattleServerFacilitator;
using Notice = BattleServerCmd::CmdSystemNotice;

class RoomReadyTest : public roomtest::RoomFixture {
protected:
    // A room whose join has just closed on a player and a CPU user.
    void readyRoom(Battle::BattleMode mode) {
        frame();  // the first frame empties the user table
        room().setBattleMode(mode);
        room().setTeamMemberCounts(1, 1);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        addUser(kUserB, DataBase::TEAM_INDEX_B, DataBase::USER_STATE_CPU);
        room().changeState(Room::kStateReady);
        clearSent();
    }
};

TEST_F(RoomReadyTest, StateNineRunsTheSequenceFrameByFrameAndAnnouncesItsEnd) {
    readyRoom(Battle::BattleMode::Offline);
    int frames = 0;
    while (room().getState() == Room::kStateReady && frames < 400) {
        frame();
        ++frames;
    }
    ASSERT_EQ(room().getState(), Room::kStateWaitAllReady);

    // 21 steps; the unit statuses take one call per unit and per user more.
    int perUser = 0;
    for (unsigned id : {kUserA, kUserB}) perUser += users().GetUserInfo(id)->deck.getUnitCount() + 1;
    EXPECT_EQ(frames, 21 + perUser);

    // Numbered in sending order, at non-decreasing frames.
    int lastNumber = 0;
    int lastFrame = 0;
    for (const auto& cmd : host->getSentServerCmds()) {
        const int cn = Util::JsonValue::getInt(cmd.json, "cn");
        if (cn == 0) continue;
        EXPECT_GT(cn, lastNumber) << cmd.name;
        EXPECT_GE(Util::JsonValue::getInt(cmd.json, "exf"), lastFrame) << cmd.name;
        lastNumber = cn;
        lastFrame = Util::JsonValue::getInt(cmd.json, "exf");
    }

    // The done notice follows the end marker, the team info and the relocation.
    const std::vector<std::string> names = sentNames();
    auto at = [&](const std::string& name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    int endMarker = -1;
    int readyDone = -1;
    const auto& all = host->getSentServerCmds();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == "unitStatus" && Util::JsonValue::getInt(all[i].json, "id") == 0) {
            endMarker = static_cast<int>(i);
        }
        if (all[i].name == "sys" && Util::JsonValue::getInt(all[i].json, "ev") == Notice::FinishReadyBattle) {
            readyDone = static_cast<int>(i);
        }
    }
    ASSERT_GE(endMarker, 0);
    ASSERT_GE(readyDone, 0);
    EXPECT_LT(endMarker, at("relocAll"));
    EXPECT_LT(at("relocAll"), readyDone);
    EXPECT_EQ(notices(Notice::FinishReadyBattle).size(), 1u);

    // Each user's drawn sets went out as decks, every one with unit 10000.
    for (unsigned id : {kUserA, kUserB}) {
        int decks = 0;
        for (const Json::Value& deck : sent("buildDeck")) {
            if (Util::JsonValue::getUInt(deck, "userID") != id) continue;
            ++decks;
            bool basic = false;
            for (const Json::Value& unit : deck["units"]) basic = basic || unit.asInt() == 10000;
            EXPECT_TRUE(basic) << id;
        }
        EXPECT_EQ(decks, users().GetUserInfo(id)->deck.getSetOfDeckCount()) << id;
        EXPECT_GT(decks, 0) << id;
    }
    // The CPU user was given its think record with its presentation data.
    EXPECT_EQ(room().getCpuThinks().count(kUserB), 1u);
    EXPECT_EQ(room().getCpuThinks().count(kUserA), 0u);
    EXPECT_EQ(countSent("playCInfo"), 2);
    // Both castles stand.
    EXPECT_NE(world().getCastleChrID(DataBase::TEAM_INDEX_A), 0u);
    EXPECT_NE(world().getCastleChrID(DataBase::TEAM_INDEX_B), 0u);
}

// An offline siege keeps each user's drawn set in the start parameters; a
// kept set comes back as the user's own choice in a later start.
TEST_F(RoomReadyTest, OfflineSiegeKeepsTheDrawnSets) {
    readyRoom(Battle::BattleMode::SiegeOffline);
    BtlServer::ReadyStartParams& params = room().refReadyStartParams();
    params.selectedUnitIDs[kUserA] = {10000, 10020};
    ASSERT_GT(runToState(Room::kStateWaitAllReady, 400), 0);
    const DataBase::DeckInfo& deck = users().GetUserInfo(kUserA)->deck;
    std::vector<int> drawn;
    deck.enumerateUnitIDOfSetOfDeck(deck.getSelectedSetIndex(), drawn, false);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 10020), drawn.end());
    EXPECT_EQ(params.selectedUnitIDs[kUserA], drawn);
    // The CPU defender's set is kept too.
    EXPECT_EQ(params.selectedUnitIDs.count(kUserB), 1u);

    // At the start each user's badge list is kept; a list kept earlier stays.
    params.badgeIDs[kUserB] = {7};
    for (unsigned id : {kUserA, kUserB}) users().GetUserInfo(id)->notified = true;
    ASSERT_GT(runToState(Room::kStateCountDown, 10), 0);
    ASSERT_EQ(params.badgeIDs[kUserA].size(), 1u);
    EXPECT_EQ(params.badgeIDs[kUserA][0], deck.getBadgeIDByDeckIndex(deck.getSelectedSetIndex()));
    EXPECT_EQ(params.badgeIDs[kUserB], std::vector<int>{7});
}

}  // namespace
