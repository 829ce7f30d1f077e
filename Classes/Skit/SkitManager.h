#pragma once
// Scripted town scenes. The player state starts kind 19 when a unit levels
// up; until skit files are read, a start is only logged.
//
// The town's skit manager (one per town controller) knows the actors that
// skits move: the workers the population put on the field, by model name or
// by actor index, with their tags and places, and the tags of the storage's
// carrying skit and box-placing controller. A friend's laboratory runs its
// own small skit (kinds 74 to 78), remembered by the live town's manager
// until skit files are read.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace CslTown {

enum CharaDirectionType : int {
    CHARA_DIRECTION_UNIT_LEVEL_UP = 19,
};

class SkitManager {
public:
    static constexpr int kWorkerIndexCount = 40;
    static constexpr int kFriendLabSkitFirst = 74;
    static constexpr int kFriendLabSkitLast = 78;

    static void runSkit(CharaDirectionType kind);

    // A worker actor by model name or by index (0 to 39; others ignored).
    void setWorkerTag(const std::string& name, int tag);
    void setWorkerTag(int index, int tag);
    void setWorkerCrtPos(const std::string& name, const engine::Point& point);
    void setWorkerCrtPos(int index, const engine::Point& point);
    // 0 for an actor never registered.
    int getWorkerTag(const std::string& name) const;
    int getWorkerTag(int index) const;
    engine::Point getWorkerCrtPos(const std::string& name) const;
    engine::Point getWorkerCrtPos(int index) const;

    void setStgSkitTag(int tag) { mStgSkitTag = tag; }
    int getStgSkitTag() const { return mStgSkitTag; }
    void setStgPutBoxTag(int tag) { mStgPutBoxTag = tag; }
    int getStgPutBoxTag() const { return mStgPutBoxTag; }

    // A friend-laboratory skit of kind 74 to 78 at the point, on the actor of
    // that tag (-1 for none), in the live town; false for another kind or
    // without a town.
    static bool runSkitByArgsForFriendLab(int kind, const engine::Point& point, int tag);
    struct FriendLabSkit {
        int kind;
        engine::Point point;
        int tag;
    };
    const std::vector<FriendLabSkit>& getFriendLabSkits() const { return mFriendLabSkits; }

private:
    struct Actor {
        int tag = 0;
        engine::Point point;
    };
    std::map<std::string, Actor> mNamedWorkers;
    Actor mIndexedWorkers[kWorkerIndexCount];
    int mStgSkitTag = 0;
    int mStgPutBoxTag = 0;
    // One per friend's laboratory of the town.
    std::vector<FriendLabSkit> mFriendLabSkits;
};

}  // namespace CslTown
