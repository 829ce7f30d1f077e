/*
 * Ties each icon's id and its "#" code to a texture name in one constant table and answers lookups
 * by either key. Every lookup walks the table from the top and stops at the first match, so the
 * order of rows decides what a repeated code means. Nothing is allocated or kept between calls:
 * the pointers handed out lead into static data and stay valid for the whole run. A key without a
 * row gives null where a texture is asked for and -1 where an id is.
 */
#include "GUI/BasisIcon.h"

#include <cctype>

namespace CslTown {
namespace {

// Id 64 has two rows (both the caution icon); several codes repeat, and the
// first row of a code is the one lookups answer with. Ids 3, 4, 34 and 35
// have no icon.
const BasisIconRow kRows[] = {
    {16, "#ISHP", "ui_icon_mc_shop"},
    {17, "#ICST", "ui_icon_mc_castle"},
    {18, "#IEGG", "ui_icon_mc_egg"},
    {19, "#ISWK", "ui_icon_mc_waitMan"},
    {20, "#ISBT", "ui_icon_mc_bait"},
    {21, "#ISRB", "ui_icon_mc_ruby"},
    {5, "#IUNI", "ui_icon_mc_unitChange"},
    {6, "#IFRE", "ui_icon_mc_party"},
    {7, "#IFRA", "ui_icon_mc_addFriend"},
    {8, "#IFRR", "ui_icon_mc_deleteFriend"},
    {1, "#IBTL", "ui_icon_mc_tower"},
    {2, "#IBT1", "ui_icon_mc_player01"},
    {9, "#ILEA", "ui_icon_mc_league"},
    {10, "#IBMU", "ui_icon_mc_player02"},
    {11, "#IBVS", "ui_icon_mc_free"},
    {12, "#IBV1", "ui_icon_mc_1vs1"},
    {13, "#IBV2", "ui_icon_mc_2vs2"},
    {14, "#IBV3", "ui_icon_mc_3vs3"},
    {15, "#IHEL", "ui_icon_mc_help"},
    {22, "#IMAK", "ui_icon_mc_researchDevelop"},
    {23, "#IRCF", "ui_icon_mc_castle_cannon"},
    {24, "#IRGF", "ui_icon_mc_castle_gate"},
    {25, "#IRWF", "ui_icon_mc_castle_wall"},
    {26, "#ICLV", "ui_icon_mc_lvUP"},
    {27, "#IHLV", "ui_icon_mc_lvUP"},
    {28, "#IWLV", "ui_icon_mc_lvUP"},
    {29, "#IBLV", "ui_icon_mc_lvUP"},
    {32, "#IRMC", "ui_icon_mc_castle"},
    {33, "#RCL", "btn_vault_remodel"},
    {30, "#MNT", "ui_icon_mc_caution"},
    {36, "#IWEP", "tab_dev_weapon"},
    {37, "#IARM", "tab_dev_body"},
    {38, "#IHLM", "tab_dev_head"},
    {39, "#ISLD", "tab_dev_shield"},
    {40, "#IFAC", "tab_dev_face"},
    {41, "#ISKL", "ui_icon_mc_skill"},
    {42, "#IUAL", "tab_unit_all"},
    {43, "#IUKG", "tab_unit_attack"},
    {44, "#IUKD", "tab_unit_defense"},
    {45, "#ISTR", "ui_icon_mc_foodGrage"},
    {46, "#IFRM", "ui_icon_mc_farm"},
    {47, "#ILAB", "ui_icon_mc_laboratory"},
    {48, "#ITRN", "ui_icon_mc_training"},
    {49, "#IHQH", "ui_icon_mc_hq"},
    {50, "#IVAR", "ui_icon_mc_adventure"},
    {51, "#IBAR", "ui_icon_mc_bar"},
    {52, "#IVTR", "ui_icon_mc_treasure"},
    {74, "#IASF", "ui_icon_mc_skill"},
    {75, "#IMBG", "ui_icon_mc_battle"},
    {76, "#ICBG", "ui_icon_mc_battle"},
    {77, "#ICSL", "ui_icon_mc_skill"},
    {78, "#ICEG", "ui_icon_mc_egg02"},
    {53, "#ICLB", "ui_icon_mc_collabo"},
    {54, "#ICHA", "ui_icon_mc_chat"},
    {55, "#ICHA", "ui_icon_mc_member"},
    {57, "#ICHM", "ui_icon_mc_member"},
    {56, "#ICHL", "ui_icon_mc_retier"},
    {58, "#ICHA", "ui_icon_mc_invitation"},
    {59, "#ICHA", "ui_icon_mc_party"},
    {60, "#ICHH", "ui_icon_mc_chat_host"},
    {61, "#ICHK", "ui_icon_mc_chat_kick"},
    {62, "#ICHK", "ui_icon_mc_chat_kick"},
    {63, "#ICHS", "ui_icon_mc_chat_serch"},
    {64, "#ICHA", "ui_icon_mc_caution"},
    {65, "#ICLL", "ui_icon_mc_challenge"},
    {66, "#IRK1", "tab_ranking_single"},
    {67, "#IRK2", "tab_ranking_double"},
    {69, "#IRK3", "tab_ranking_trio"},
    {68, "#IRKC", "tab_ranking_chat"},
    {70, "#IRKF", "tab_ranking_friend"},
    {71, "#IRKD", "tab_ranking_defense"},
    {72, "#ITYO", "tab_ranking_tsuyop"},
    {73, "#ICHR", "tab_ranking_chara"},
    {79, "#IOPT", "ui_icon_mc_opushon"},
    {80, "#IDOC", "ui_icon_mc_document"},
    {81, "#ISND", "ui_icon_mc_sound"},
    {82, "#IRBY", "ui_icon_mc_ruby"},
    {86, "#IPSH", "ui_icon_mc_pusshu"},
    {83, "#IGRA", "ui_icon_mc_graphic"},
    {87, "#IDAT", "ui_icon_mc_deta"},
    {88, "#IDTN", "ui_icon_mc_deta_new"},
    {89, "#IFAQ", "ui_icon_mc_question"},
    {90, "#ICNT", "ui_icon_mc_mail"},
    {84, "#ISHT", "ui_icon_mc_shout"},
    {85, "#IWST", "ui_icon_mc_shout_watch"},
    {91, "#IWBT", "ui_icon_mc_watch"},
    {92, "#IMDL", "ui_icon_mc_medal"},
    {31, "#IWAL", "ui_icon_mc_wall"},
    {93, "#ICRB", "ui_icon_mc_ruby"},
    {94, "#ITPX", "ui_icon_mc_topics"},
    {95, "#ITNW", "tab_topics_news"},
    {96, "#ITUP", "tab_topics_update"},
    {97, "#ITCM", "tab_topics_campaign"},
    {98, "#IBCK", "ui_icon_mc_back"},
    {99, "#IGAV", "ui_icon_mc_face"},
    {100, "#IBTP", "ui_icon_mc_atk"},
    {101, "#ITRP", "ui_icon_mc_trophy"},
    {102, "#IGCT", "ui_icon_mc_tournament"},
    {103, "#ISTD", "ui_icon_mc_stadium"},
    {104, "#ISTE", "ui_icon_mc_stadium"},
    {105, "#ISTP", "ui_icon_mc_stadium"},
    {106, "#ISTO", "ui_icon_mc_stadium"},
    {107, "#ISTA", "ui_icon_mc_player01"},
    {108, "#ISTM", "ui_icon_mc_player02"},
    {109, "#ISTW", "ui_icon_mc_stadium"},
    {110, "#IST1", "ui_icon_mc_stadium"},
    {111, "#IST2", "ui_icon_mc_stadium"},
    {112, "#IST3", "ui_icon_mc_stadium"},
    {113, "#ISTL", "ui_icon_mc_stadium"},
    {114, "#IPRZ", "ui_icon_mc_exchange"},
    {115, "#IBDG", "ui_icon_mc_badge"},
    {116, "#IPPL", "btn_strg_grd"},
    {117, "#ILUP", "btn_strg_lvup"},
    {118, "#IPPL", "btn_farm_bst"},
    {119, "#ILUP", "btn_farm_lvup"},
    {120, "#IMAK", "btn_lab_make"},
    {121, "#IEGG", "btn_lab_egg"},
    {122, "#ILUP", "btn_lab_lvup"},
    {123, "#ITRN", "btn_trn_unit"},
    {150, "#ITOH", "btn_trn_lock"},
    {124, "#IPPL", "btn_trn_bst"},
    {125, "#ILUP", "btn_trn_lvup"},
    {126, "#IWEA", "btn_hq_equip"},
    {127, "#IPLY", "btn_hq_info"},
    {128, "#IDLD", "btn_hq_leader"},
    {129, "#IDEF", "btn_hq_ground"},
    {130, "#IHOP", "btn_hq_option"},
    {131, "#IGRD", "btn_vault_grd"},
    {132, "#ICSL", "btn_vault_wall"},
    {133, "#ICAN", "btn_vault_cannon"},
    {134, "#ILUP", "btn_vault_lvup"},
    {135, "#ITRS", "btn_vault_treasure"},
    {136, "#ICHT", "btn_bar_chat"},
    {137, "#IFRD", "btn_bar_friend"},
    {138, "#IEXC", "btn_bar_exchange"},
    {139, "#IBBS", "ui_icon_mc_bbs"},
    {140, "#IGUI", "btn_bar_guild"},
    {141, "#IRBY", "btn_end_imm"},
    {142, "#IPRS", "ui_icon_mc_present"},
    {144, "#IRNK", "ui_icon_mc_ranking"},
    {143, "#IMAI", "ui_icon_mc_mail"},
    {145, "#IBAI", "ui_icon_mc_bait"},
    {146, "#ISHD", "ui_icon_mc_shield"},
    {147, "#IDEL", "ui_icon_mc_delete"},
    {148, "#ICHE", "ui_icon_mc_wareChange"},
    {149, "#IRBT", "ui_icon_mc_revival"},
    {151, "#ISOH", "ui_icon_mc_lock"},
    {152, "#ISBD", "ui_icon_mc_subdue"},
    {153, "#ICOD", "ui_icon_mc_code"},
    {154, "#ITST", "btn_hq_sub"},
    {155, "#ITSL", "ui_icon_mc_sub"},
    {64, "#IERR", "ui_icon_mc_caution"},
};

}  // namespace

// The count is worked out from the array itself, so a row can be added without changing anything
// else. A new row that repeats a code must go below the existing one, or it takes over that code's
// lookups.
const BasisIconRow* getBasisIconTable(std::size_t& count) {
    count = sizeof(kRows) / sizeof(kRows[0]);
    return kRows;
}

}  // namespace CslTown

namespace {

// Compares whole codes, not prefixes, and takes upper and lower case as equal: "#iegg" matches
// "#IEGG".
bool sameCodeIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    }
    // At least one string has ended here, so the two are equal only if both have. "#RCL" against
    // "#RCLX" compares the terminator with 'X' and fails.
    return *a == *b;
}

// The common search behind both lookups by code, so they agree on which row a code stands for. The
// "#" belongs to the code: "ISHP" finds nothing, "#ISHP" finds id 16. The row returned is part of
// the table and must not be freed.
const CslTown::BasisIconRow* rowOfCode(const char* code) {
    // The comparison reads through its arguments, so null has to be turned away first.
    if (!code) return nullptr;
    std::size_t count = 0;
    const CslTown::BasisIconRow* rows = CslTown::getBasisIconTable(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (sameCodeIgnoringCase(rows[i].code, code)) return &rows[i];
    }
    return nullptr;
}

}  // namespace

// Goes by id, which tells apart icons that share a code: 54 and 58 both carry "#ICHA", yet give
// "ui_icon_mc_chat" and "ui_icon_mc_invitation". The doubled id 64 does no harm here, as both its
// rows name the same texture.
const char* getIconTextureName(int id) {
    std::size_t count = 0;
    const CslTown::BasisIconRow* rows = CslTown::getBasisIconTable(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].id == id) return rows[i].texture;
    }
    return nullptr;
}

// The enum's values are the table's ids, so an enumerator without a row gives null just as a plain
// number does.
const char* getIconTextureName(CslTown::EBasisIcon id) { return getIconTextureName(static_cast<int>(id)); }

// A repeated code gives the texture of its first row, so "#ICHA" is the chat icon and never the
// invitation. Null comes back for a null or unknown code, and callers must check before using the
// name.
const char* getIconTextureName(const char* code) {
    const CslTown::BasisIconRow* row = rowOfCode(code);
    return row ? row->texture : nullptr;
}

// Does not undo a lookup by id where codes repeat: "#ICHA" gives 54 even if it was taken from row
// 58. "#IERR" gives 64, the id it shares with a row of another code.
int getIconIdFromCode(const char* code) {
    const CslTown::BasisIconRow* row = rowOfCode(code);
    // -1 cannot be mistaken for an icon, since the ids in the table run from 1 to 155.
    return row ? row->id : -1;
}
