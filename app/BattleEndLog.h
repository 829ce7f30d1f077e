#pragma once
// The host's line at a battle's end: once the running battle scene shows its
// result, one line with the result, each castle's hit points and how many
// server commands of each kind the battle sent, e.g.
//   battle end: victory; castle A 1000000/1000000, castle B 996520/1000000;
//   12 units fell; 3057 server commands: atk 210, dmg 260, ...
// (one line; kinds in alphabetical order; a unit fell when a "dmg" took its
// last hit points).

#include <map>
#include <string>

namespace host {

class BattleEndLog {
public:
    BattleEndLog() = default;
    ~BattleEndLog();
    BattleEndLog(const BattleEndLog&) = delete;
    BattleEndLog& operator=(const BattleEndLog&) = delete;

    // The line once per battle scene, when its result shows; "" otherwise.
    // Counts the battle host's commands from the first frame it runs.
    std::string onFrame();

    // The line's text; castle hit points per team (1 = A, 2 = B) as {hp, max},
    // winLose 0 draw, 1 victory, 2 defeat (the player's view).
    static std::string describe(int winLose, const std::map<int, std::pair<int, int>>& castles, int fallen,
                                const std::map<std::string, int>& commands);

private:
    const void* logged_ = nullptr;
    // The host whose commands are counted; counts by command name, kept from
    // the battle's waiting scene to its result and cleared outside battles.
    void* observed_ = nullptr;
    std::map<std::string, int> counts_;
    int fallen_ = 0;
};

}  // namespace host
