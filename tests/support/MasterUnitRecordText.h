#pragma once
// Every field of a unit kind record, and what its load derived, as one text:
// two loads of the same master text compare record by record.
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace mastertest {

inline std::string unitRecordText(const DataBase::MasterUnitParameter& u) {
    std::ostringstream out;
#define MASTERTEST_PUT(name) out << #name "=" << u.name << ';';
    DATABASE_MASTER_UNIT_PARAMETER_FIELDS(MASTERTEST_PUT, MASTERTEST_PUT)
#undef MASTERTEST_PUT
    out << "ofs=" << u.getDrawOfsX() << ',' << u.getDrawOfsY() << ',' << u.getDrawOfsH() << ';';
    const int8_t* sizes = u.refSizeArray4();
    out << "sizes=" << int(sizes[0]) << ',' << int(sizes[1]) << ',' << int(sizes[2]) << ',' << int(sizes[3]) << ';';
    out << "spot=" << u.getSpotOfsX() << ',' << u.getSpotOfsY() << ',' << u.getSpotSclX() << ',' << u.getSpotSclY()
        << ';';
    for (int a = 0; a < DataBase::MasterUnitParameter::kSearchAreaCount; ++a) {
        out << "area" << a << '=' << u.getSearchAreaStr(DataBase::MasterUnitParameter::SearchArea(a)) << '|'
            << u.getSearchAreaStrForAbility(DataBase::MasterUnitParameter::SearchAreaForAbility(a)) << ';';
    }
    return out.str();
}

template <class Map>
std::string unitTableText(const Map& records) {
    std::string out;
    for (const auto& entry : records) out += std::to_string(entry.first) + ":" + unitRecordText(*entry.second) + "\n";
    return out;
}

}  // namespace mastertest
