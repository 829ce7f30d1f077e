#pragma once
// The type-advantage table of all units (whom each unit is strong and weak
// against), built once from the unit records and filtered by sale start; and
// the equipment id lists of the equipment and crafting screens.

#include <map>
#include <vector>

namespace CslTown {

class UnitDiagram {
public:
    struct DiagramParam {
        std::vector<int> strong;
        std::vector<int> weak;
    };

    // Builds the table once; later calls do nothing.
    void createTable();
    // Replaces out's lists with the unit's, keeping only units already on sale.
    void getDiagram(int unitID, DiagramParam& out) const;
    bool isBuilt() const { return mBuilt; }

    bool mBuilt = false;
    std::map<int, DiagramParam> mTable;
};

// Equipment of the unit (position 0: any) that costs something and the player does not own; appended.
void getNotHaveBuguIDList(int unitID, int position, std::vector<int>& out);
// The player's unit-bound equipment, appended in the player's order.
void getBuguKibiIDList(std::vector<int>& out);
// The player's equipment matching the unit and position (0: any), appended.
void getBuguIDList(int unitID, int position, std::vector<int>& out);
// Some of the ids is the player's own character's equipment at position 5.
bool isBringBugus(const std::vector<int>& ids);

}  // namespace CslTown
