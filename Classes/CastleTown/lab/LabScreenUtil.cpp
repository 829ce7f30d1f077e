#include "CastleTown/lab/LabScreenUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"

namespace CslTown {
namespace LabScreenUtil {

const DataBase::MasterUnitParameter& unitRecordOrEmpty(int unitID) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterUnitParameter* record =
        m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    return record ? *record : DataBase::MasterUnitParameter::empty();
}

int parseID(const char* digits) {
    if (!digits || *digits < '0' || *digits > '9') return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    if (errno == ERANGE || value > INT_MAX || end == digits) return 0;
    return static_cast<int>(value);
}

int numberAfter(const char* name, const char* prefix) {
    const char* at = name && prefix ? std::strstr(name, prefix) : nullptr;
    if (!at) return -1;
    at += std::strlen(prefix);
    return *at == '\0' ? -1 : parseID(at);
}

bool isFrameBackPushed() { return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isBackPushed(); }
bool isFrameClosePushed() {
    return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isClosePushed();
}

}  // namespace LabScreenUtil
}  // namespace CslTown
