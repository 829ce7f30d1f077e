#include "Skit/SkitManager.h"

#include "CastleTown/MainController.h"
#include "engine/base/Log.h"

namespace CslTown {
namespace {

bool validIndex(int index) { return index >= 0 && index < SkitManager::kWorkerIndexCount; }

}  // namespace

void SkitManager::runSkit(CharaDirectionType kind) {
    engine::log("SkitManager: skit %d asked for; no skit files are read yet", static_cast<int>(kind));
}

void SkitManager::setWorkerTag(const std::string& name, int tag) { mNamedWorkers[name].tag = tag; }

void SkitManager::setWorkerTag(int index, int tag) {
    if (validIndex(index)) mIndexedWorkers[index].tag = tag;
}

void SkitManager::setWorkerCrtPos(const std::string& name, const engine::Point& point) {
    mNamedWorkers[name].point = point;
}

void SkitManager::setWorkerCrtPos(int index, const engine::Point& point) {
    if (validIndex(index)) mIndexedWorkers[index].point = point;
}

int SkitManager::getWorkerTag(const std::string& name) const {
    auto it = mNamedWorkers.find(name);
    return it != mNamedWorkers.end() ? it->second.tag : 0;
}

int SkitManager::getWorkerTag(int index) const { return validIndex(index) ? mIndexedWorkers[index].tag : 0; }

engine::Point SkitManager::getWorkerCrtPos(const std::string& name) const {
    auto it = mNamedWorkers.find(name);
    return it != mNamedWorkers.end() ? it->second.point : engine::Point();
}

engine::Point SkitManager::getWorkerCrtPos(int index) const {
    return validIndex(index) ? mIndexedWorkers[index].point : engine::Point();
}

bool SkitManager::runSkitByArgsForFriendLab(int kind, const engine::Point& point, int tag) {
    MainController* town = MainController::mpInstance;
    if (!town || kind < kFriendLabSkitFirst || kind > kFriendLabSkitLast) return false;
    town->getSkitManager().mFriendLabSkits.push_back({kind, point, tag});
    return true;
}

}  // namespace CslTown
