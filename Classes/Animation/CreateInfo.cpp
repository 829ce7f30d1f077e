/*
 * Keeps a model request's equipment as a short list with one item per location, and trims or
 * prints the map from anm names to compositions. Lookups walk the list, and adding removes the old
 * item first, so the first hit is also the sole one.
 */
#include "Animation/CreateInfo.h"

#include <algorithm>

namespace AEAnm {

void CreateInfo::addEquipItem(const std::string& location, int index) {
    removeEquipItem(location);
    equipItems_.push_back({location, index});
}

void CreateInfo::removeEquipItem(const std::string& location) {
    auto it = std::find_if(equipItems_.begin(), equipItems_.end(),
                           [&](const EquipItem& item) { return item.location == location; });
    if (it != equipItems_.end()) equipItems_.erase(it);
}

bool CreateInfo::isMatch(const std::string& location, int index) const {
    return std::any_of(equipItems_.begin(), equipItems_.end(),
                       [&](const EquipItem& item) { return item.location == location && item.index == index; });
}

bool CreateInfo::isExistLoc(const std::string& location) const {
    return std::any_of(equipItems_.begin(), equipItems_.end(),
                       [&](const EquipItem& item) { return item.location == location; });
}

int CreateInfo::getEquipItemIndexWithLocName(const std::string& location) const {
    for (const EquipItem& item : equipItems_) {
        if (item.location == location) return item.index;
    }
    return 0;
}

bool CreateInfo::isEquipItemOnlyMain1() const {
    return equipItems_.size() == 1 && equipItems_[0].location == "Main" && equipItems_[0].index == 1;
}

// Assigning a fresh object takes the defaults from the class, so a field added later is reset as
// well.
void CreateInfo::clear() { *this = CreateInfo(); }

void UseAnmMap::confine(const std::vector<std::string>& names) {
    if (names.empty()) return;
    UseAnmMap kept;
    for (const auto& entry : *this) {
        if (std::find(names.begin(), names.end(), entry.first) != names.end()) kept.insert(entry);
    }
    // An empty map would mean baking every composition, so when no name matches the full map
    // stays.
    if (!kept.empty()) swap(kept);
}

std::string UseAnmMap::getInitialCode() const {
    std::size_t most = 0;
    // The 2 covers a comma and an equals sign, an upper bound: {a:a, b:c} reserves 8 and yields
    // "a,b=c", 5 characters.
    for (const auto& entry : *this) most += entry.first.size() + entry.second.size() + 2;
    std::string code;
    code.reserve(most);
    for (const auto& entry : *this) {
        if (!code.empty()) code += ',';
        code += entry.first;
        if (entry.second != entry.first) {
            code += '=';
            code += entry.second;
        }
    }
    return code;
}

}  // namespace AEAnm
