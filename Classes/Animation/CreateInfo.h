#pragma once
// A request to create an animated model: the model name, the team and sex it
// is drawn for and its equipment, plus the anm map that says which
// compositions a node bakes and under which names it plays them.

#include <map>
#include <string>
#include <vector>

namespace AEAnm {

struct EquipItem {
    std::string location;  // "Main", "Body", "Head", "Sub", "Face"
    int index = 0;
};

// A copyable value.
class CreateInfo {
public:
    void setModelName(const std::string& name) { modelName_ = name; }
    const std::string& getModelName() const { return modelName_; }
    // 0 none, 1 or 2 as in the battle records.
    void setTeam(int team) { team_ = team; }
    int getTeam() const { return team_; }
    // 0 none, 1 or 2.
    void setSex(int sex) { sex_ = sex; }
    int getSex() const { return sex_; }

    // Replaces an item at the same location (removed first, then appended).
    void addEquipItem(const std::string& location, int index);
    // The first item at that location.
    void removeEquipItem(const std::string& location);
    bool isMatch(const std::string& location, int index) const;
    bool isExistLoc(const std::string& location) const;
    // 0 when there is no item at that location.
    int getEquipItemIndexWithLocName(const std::string& location) const;
    bool isEquipItemOnlyMain1() const;
    const std::vector<EquipItem>& getEquipItems() const { return equipItems_; }

    // A free text carried with the request; the animation player never reads it.
    void setFreeText(const std::string& text) { freeText_ = text; }
    const std::string& getFreeText() const { return freeText_; }
    // Whether created nodes run frame-swap animations (default on).
    void setPataAnmEnabled(bool on) { pataAnmEnabled_ = on; }
    bool isPataAnmEnabled() const { return pataAnmEnabled_; }

    // Empties everything; frame swaps back on.
    void clear();

private:
    std::string modelName_;
    int team_ = 0;
    int sex_ = 0;
    std::vector<EquipItem> equipItems_;
    std::string freeText_;
    bool pataAnmEnabled_ = true;
};

// Anm name as nodes play it -> composition name in the file, in anm-name
// order. Empty means: bake every composition under its own name.
class UseAnmMap : public std::map<std::string, std::string> {
public:
    void add(const std::string& anm, const std::string& composition) { (*this)[anm] = composition; }
    // Keeps only the anms in `names` (when that leaves something).
    void confine(const std::vector<std::string>& names);
    // "anm" for an anm mapped to itself, else "anm=composition", joined by ",".
    std::string getInitialCode() const;
};

}  // namespace AEAnm
