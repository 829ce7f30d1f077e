#pragma once
// The sample player's fighting units and the decks the development game
// server answers: every unit the sample player owns (with its bench place,
// sub-leader place and weapon) for "user/getData", and the offline battle's
// user data ("gameApi/battle", action userInfo) of the player and of the
// computer or offline opponents, each with a deck of the sample decks
// (tools/sample_masters/decks.csv).

#include <json/json.h>

#include <string>

namespace devserver {

struct BattleSample {
    // Users at or above this ID are players (the host's development start signs in 1000001);
    // below it a user the server registered is a player too, any other is an opponent.
    static constexpr unsigned kFirstOutsideUserID = 1000000;
    // Level and skill level of every unit in a sample deck.
    static constexpr int kUnitLevel = 3;
    static constexpr int kSkillLevel = 3;
    // The skill level the town serves for an owned unit: kSkillLevel for a
    // unit of any sample deck (as its battles have it), lower for the units
    // outside them, so the laboratory has skills to raise.
    static int ownedSkillLevel(int unitID);
    // The leader-skill level the town serves for every owned unit.
    static constexpr int kOwnedLeaderSkillLevel = 1;

    static int deckCount();
    // Deck `number` (1-based) wraps into the sample decks' range.
    static int wrapDeck(int number);
    // The deck an opponent of a player with deck `playerDeck` gets: the next one.
    static int opponentDeck(int playerDeck);
    // The leader's leader-skill level in the battle data unless asked otherwise:
    // below 3 the leader's own record (the skill's leader kind) does not act.
    static constexpr int kLeaderSkillLevel = 1;
    static constexpr int kMaxLeaderSkillLevel = 3;
    // The offline battle user data of `userID` with that deck: the castle
    // levels, the deck's units at the sample levels wearing their weapons,
    // the leader at `leaderSkillLevel`.
    static Json::Value userData(unsigned userID, const std::string& name, int deck,
                                int leaderSkillLevel = kLeaderSkillLevel);
    // "playerinfo" members of the sample player: "unit" (every owned unit:
    // the deck's first with three sub-leaders, then the others, the first
    // sample unit among them on the bench) and "bugu" (the weapons, worn,
    // and the hero's two swords, the second not worn).
    static void addOwnedUnits(Json::Value& playerInfo, int deck);
};

}  // namespace devserver
