#pragma once
// The castle town's controller, as far as the town's request traffic needs
// it: it owns the town's request queue and is the façade through which town
// code queues requests, forces them out and reads the virtual server time.
// One live instance while the town runs (absent outside the town).

#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/scene/Layer.h"

namespace CslTown {

class ActCmdBase;
class ActCmdMgr;

class MainController : public engine::Layer, public Singleton<MainController> {
public:
    // A new controller with its own queue; it becomes the live instance.
    static MainController* create();
    bool init() override;
    ~MainController() override;

    // Hands a copy of the request, with its callback, to the town's queue;
    // nothing when there is no queue.
    void addActCmd(const ActCmdBase& cmd);
    // Sends what is queued at once.
    void sendActCmdForce();
    const Util::DateTime& getVServerTime() const;

    ActCmdMgr* getActCmdMgr() const { return mpActCmdMgr; }

protected:
    MainController();

private:
    ActCmdMgr* mpActCmdMgr = nullptr;  // a child, retained
};

}  // namespace CslTown
