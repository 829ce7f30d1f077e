#pragma once
// The host's line at a battle's end: once the running battle scene shows its
// result (or the scene goes away without one), one line with the result, how
// the battle ended, each castle's hit points and how many server commands of
// each kind the battle sent, e.g.
//   battle end: victory, castle B fell; castle A 1000000/1000000, castle B 0/1000000;
//   12 units fell; cannon balls A 8, B 0; 3057 server commands: atk 210, dmg 260, ...
// (one line; kinds in alphabetical order; a unit fell when a "dmg" took its
// last hit points; a cannon ball is a "shtC" fired by a castle cannon: a shot
// a player orders leaves each cannon of the side once).

#include <map>
#include <string>

namespace host {

class BattleEndLog {
public:
    // How a battle ended.
    enum class EndKind {
        CastleFell,  // a castle's hit points reached 0 (`fallenTeam` says whose)
        TimeUp,      // the time ran out; decided on damage
        Retreat,     // finished or left with time left and both castles standing
        Disconnect,  // the channel or the room dropped this player
    };
    struct End {
        // 0 draw, 1 victory, 2 defeat (the player's view), -1 none.
        int winLose = -1;
        EndKind kind = EndKind::TimeUp;
        // Team 1 (A) or 2 (B) of the fallen castle; 0 otherwise.
        int fallenTeam = 0;
    };

    BattleEndLog() = default;
    ~BattleEndLog();
    BattleEndLog(const BattleEndLog&) = delete;
    BattleEndLog& operator=(const BattleEndLog&) = delete;

    // The line once per battle scene, when its result shows or the scene
    // leaves without one; "" otherwise. Counts the battle host's commands
    // from the first frame it runs.
    std::string onFrame();

    // The line's text; castle hit points per team (1 = A, 2 = B) as {hp, max}.
    // Cannon balls per team (1 = A, 2 = B).
    static std::string describe(const End& end, const std::map<int, std::pair<int, int>>& castles, int fallen,
                                const std::map<std::string, int>& commands,
                                const std::map<int, int>& cannonBalls = {});
    // How the battle ended from what the client last knew: the castles, the
    // room's finish (its seconds left; -1 when none came) and whether the
    // scene was disconnected.
    static End judge(int winLose, const std::map<int, std::pair<int, int>>& castles, int finishRemainSec,
                     bool disconnected);

private:
    void forget();

    const void* logged_ = nullptr;
    // The battle scene of the last frame, and what it showed then, for a
    // scene that goes away without a result.
    const void* seen_ = nullptr;
    std::map<int, std::pair<int, int>> seenCastles_;
    bool seenDisconnected_ = false;
    // The host whose commands are counted; counts by command name, kept from
    // the battle's waiting scene to its result and cleared outside battles.
    void* observed_ = nullptr;
    std::map<std::string, int> counts_;
    int fallen_ = 0;
    std::map<int, int> cannonBalls_;
    int finishRemainSec_ = -1;
};

}  // namespace host
