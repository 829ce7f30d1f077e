#pragma once
// Which unit class a unit kind (the kind number of the unit's skill) is built
// as. The table names the class of every special kind; kinds that share a
// class share a row. A row builds the plain unit until its kind class is
// written: swapping a class in means changing that row's maker only.

#include <cstddef>

namespace BtlServer {

class ChrParam;

class ChrParamFactory {
public:
    using Maker = ChrParam* (*)();

    struct KindEntry {
        int kind;
        const char* className;
        Maker make;
    };

    // The name of the plain unit class, for kinds outside the table.
    static constexpr const char* kPlainClassName = "ChrParam";

    // A new unit of the kind's class; the caller owns it. Never null.
    static ChrParam* create(int kind);
    // The class the kind is built as: its row's name, else kPlainClassName.
    static const char* getKindClassName(int kind);
    // The row of the kind; null for kinds without a special class.
    static const KindEntry* findKind(int kind);
    static const KindEntry* getKindTable(size_t& count);
};

}  // namespace BtlServer
