#pragma once
// The small icons of titles, tabs, menu buttons and dialog headers. Code
// names them by a CslTown::EBasisIcon value, master data by a short code
// ("#ISHP"; the dialog records' "titleIcon"). One fixed table maps both to
// the icon's sprite-frame name. Lookups scan the table from its first row
// and take the first match, so the order decides between repeated ids and
// codes. Constant data.

#include <cstddef>

namespace CslTown {

// An icon id of the table (an int; 0 means no icon to the screens).
enum EBasisIcon : int {
    BASIS_ICON_NONE = 0,
    BASIS_ICON_INVALID = -1,
};

struct BasisIconRow {
    int id;
    const char* code;
    const char* texture;
};

// The rows in table order.
const BasisIconRow* getBasisIconTable(std::size_t& count);

}  // namespace CslTown

// The texture (sprite-frame name) of the first row with that id; null when
// no row has it.
const char* getIconTextureName(CslTown::EBasisIcon id);
const char* getIconTextureName(int id);
// The texture of the first row whose code equals the whole of `code`,
// ignoring letter case; null when none does (or for a null code).
const char* getIconTextureName(const char* code);
// The id of the first row whose code equals `code` ignoring case; -1 when
// none does.
int getIconIdFromCode(const char* code);
