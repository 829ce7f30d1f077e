#pragma once
// What a target search found: the bodies standing at the cells of an offset
// list, in the order of the offsets (the order of preference), each with the
// cell it was found at and the offset's value where the search passes it on.

#include <cstddef>
#include <vector>

#include "Battle/Simulation/GridVector.h"

namespace Battle {

struct FindChrInfo {
    unsigned chrID = 0;
    // The searched cell in the searcher's own coordinates.
    IXYH cell;
    // The offset's value where the search passes it on (a search offset's
    // direction), else 0.
    int value = 0;

    FindChrInfo() = default;
    FindChrInfo(unsigned id, const IXYH& at, int v) : chrID(id), cell(at), value(v) {}
};

class FindChrInfoArray {
public:
    FindChrInfoArray() = default;
    FindChrInfoArray(const FindChrInfoArray&) = default;
    FindChrInfoArray& operator=(const FindChrInfoArray&) = default;
    virtual ~FindChrInfoArray();

    void clear();
    // Room for n entries, made at the first append: a search that finds
    // nothing allocates nothing.
    void reserve(size_t n) { wanted = n; }
    void appendChr(const FindChrInfo& info);
    void appendBuilding(const FindChrInfo& info);

    int size() const { return static_cast<int>(infos.size()); }
    bool empty() const { return infos.empty(); }
    const FindChrInfo& operator[](int i) const { return infos[static_cast<size_t>(i)]; }
    const std::vector<FindChrInfo>& getInfos() const { return infos; }
    int getChrCount() const { return chrCount; }
    int getBuildingCount() const { return buildingCount; }
    // Every entry is a building (and there is at least one).
    bool isTargetBuilding() const { return buildingCount >= 1 && buildingCount == size(); }

    std::vector<FindChrInfo> infos;
    int chrCount = 0;
    int buildingCount = 0;

private:
    size_t wanted = 0;

    void makeRoom() {
        if (infos.capacity() == 0 && wanted != 0) infos.reserve(wanted);
    }
};

}  // namespace Battle
