#include "Skit/SkitManager.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {
namespace {

std::vector<int>& started() {
    static std::vector<int>* kinds = nullptr;
    if (!kinds) {
        kinds = new std::vector<int>();
        engine::registerStateReset("CslTown::SkitManager", [] { kinds->clear(); });
    }
    return *kinds;
}

}  // namespace

void SkitManager::runSkit(CharaDirectionType kind) { started().push_back(kind); }

const std::vector<int>& SkitManager::getStartedSkits() { return started(); }

}  // namespace CslTown
