#pragma once
// What the battle host needs of a battle scene: somewhere to hand the server
// commands it receives, and how many of those the scene still holds
// unexecuted (a replay's forced disconnect waits for that to reach 0).
// A battle scene registers itself with the host when it starts and clears
// the registration when it disconnects.

#include <memory>

namespace BattleServerCmd {
class CmdBase;
}

class BattleClientSceneInterface {
public:
    virtual ~BattleClientSceneInterface();

    // Takes ownership of the command.
    virtual void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) = 0;
    // Commands pushed and not yet executed.
    virtual int getPushedServerCmdCount() const = 0;
};
