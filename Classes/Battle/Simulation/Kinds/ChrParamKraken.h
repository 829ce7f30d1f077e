#pragma once
// Kind 42: in place of an attack it squirts ink at the enemy players that
// own the units it attacks (a player once, decided by its first unit): their
// screens are splashed a few times a few frames apart, a computer player is
// paused instead. It also strikes the enemies in its reach once.

#include <map>
#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamKraken : public ChrParam {
public:
    static constexpr int kKind = 42;
    static constexpr int kFirstSplashFrame = 48;
    static constexpr int kNoticeInkSplash = 22;
    static constexpr int kNoticeInkStart = 23;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void procKrakenSkillAttack(const DataBase::UnitInfo* info);

    int32_t inkFrames = 0;
    int32_t splashesLeft = 0;
    int32_t cpuPause = 0;
    // User ID -> inked; walked in ascending user ID.
    std::map<unsigned, bool> userTable;
    std::vector<unsigned> avoidList;
    int32_t splashIndex = 0;
    bool started = false;

private:
    void sendNotice(unsigned user, int event, int value) const;
};

}  // namespace BtlServer
