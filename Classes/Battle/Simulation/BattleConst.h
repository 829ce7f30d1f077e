#pragma once
// Battle-wide constants: the battle versions that clients and rooms compare,
// the update counts, and the number of units in one unit set of a deck.

namespace Battle {

// Declared by a client when it joins a battle and stored with a resumable battle.
constexpr int BATTLE_VERSION = 20150220;
// The lowest version the battle room treats as current.
constexpr int BATTLE_VERSION_1 = 20150220;
// The old version the battle room tells apart in its version notices.
constexpr int BATTLE_VERSION_0 = 20140612;
constexpr int CLIENT_UPDATE_COUNT = 300;
constexpr int SERVER_UPDATE_COUNT_OFFLINE = 300;
constexpr int SERVER_UPDATE_COUNT_ONLINE = 346;

}  // namespace Battle

// Units per user in one unit set of a battle deck, besides the leader.
constexpr int MAX_BATTLE_UNIT_COUNT_PER_USER = 7;

// A process-wide object without data, made on the first call and never
// destroyed; having nothing to lose, it needs no reset between tests.
class BattleConst {
public:
    static BattleConst* sharedBattleConst();
    void dummyInit() {}

private:
    BattleConst() = default;
};
