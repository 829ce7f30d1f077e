#pragma once
// A building on the town field, as far as the town controller finds it: its
// kind (0 laboratory ... 12 signboard; 14 not set up), its index, and whether
// it stands in a friend's town. The buildings' pictures come with the field.

#include <vector>

#include "CastleTown/BuildingType.h"
#include "engine/scene/Node.h"

namespace CslTown {

class BuildingNode : public engine::Node {
public:
    static BuildingNode* create(EBuildingType kind, int index, bool friendTown);

    EBuildingType getBldgType() const { return mKind; }
    int getIndex() const { return mIndex; }
    bool isFriend() const { return mbFriend; }

protected:
    BuildingNode() = default;

private:
    EBuildingType mKind = BUILDING_TYPE_NONE;
    int mIndex = 0;
    bool mbFriend = false;
};

// The field's buildings, not owned (the field layer owns the nodes).
class BuildingNodeArr : public std::vector<BuildingNode*> {
public:
    BuildingNode* find(EBuildingType kind, int index, bool friendTown) const {
        for (BuildingNode* node : *this)
            if (node && node->getBldgType() == kind && node->getIndex() == index && node->isFriend() == friendTown)
                return node;
        return nullptr;
    }
};

}  // namespace CslTown
