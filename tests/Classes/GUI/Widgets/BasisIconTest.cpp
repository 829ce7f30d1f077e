/*
 * Pins the icon table row by row against a copy kept here, then checks the lookups that read it:
 * id to texture, code to texture and code to id. The copy is both the expected table and the
 * source of the lookup answers, since the test searches it for the first row with a given id or
 * code. Row order is therefore part of the behaviour: where an id or code repeats, moving a row
 * can change what a lookup returns. Unknown input gives a null texture or the id -1.
 */
#include "GUI/BasisIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// One expected row. The row field is written out by hand and compared with the array index, so a
// line dropped or put in the wrong place is noticed. Ids do not follow row order, and neither ids
// nor codes are unique: id 64 stands in rows 63 and 151, and #ICHA in row 53 and several later
// ones. Textures repeat too, so a texture name cannot be turned back into one id.
struct ExpectedRow {
    int row;
    int id;
    const char* code;
    const char* texture;
};

// The icon table as the game's screens and master data know it.
const ExpectedRow kExpected[] = {
    {0, 16, "#ISHP", "ui_icon_mc_shop"},
    {1, 17, "#ICST", "ui_icon_mc_castle"},
    {2, 18, "#IEGG", "ui_icon_mc_egg"},
    {3, 19, "#ISWK", "ui_icon_mc_waitMan"},
    {4, 20, "#ISBT", "ui_icon_mc_bait"},
    {5, 21, "#ISRB", "ui_icon_mc_ruby"},
    {6, 5, "#IUNI", "ui_icon_mc_unitChange"},
    {7, 6, "#IFRE", "ui_icon_mc_party"},
    {8, 7, "#IFRA", "ui_icon_mc_addFriend"},
    {9, 8, "#IFRR", "ui_icon_mc_deleteFriend"},
    {10, 1, "#IBTL", "ui_icon_mc_tower"},
    {11, 2, "#IBT1", "ui_icon_mc_player01"},
    {12, 9, "#ILEA", "ui_icon_mc_league"},
    {13, 10, "#IBMU", "ui_icon_mc_player02"},
    {14, 11, "#IBVS", "ui_icon_mc_free"},
    {15, 12, "#IBV1", "ui_icon_mc_1vs1"},
    {16, 13, "#IBV2", "ui_icon_mc_2vs2"},
    {17, 14, "#IBV3", "ui_icon_mc_3vs3"},
    {18, 15, "#IHEL", "ui_icon_mc_help"},
    {19, 22, "#IMAK", "ui_icon_mc_researchDevelop"},
    {20, 23, "#IRCF", "ui_icon_mc_castle_cannon"},
    {21, 24, "#IRGF", "ui_icon_mc_castle_gate"},
    {22, 25, "#IRWF", "ui_icon_mc_castle_wall"},
    {23, 26, "#ICLV", "ui_icon_mc_lvUP"},
    {24, 27, "#IHLV", "ui_icon_mc_lvUP"},
    {25, 28, "#IWLV", "ui_icon_mc_lvUP"},
    {26, 29, "#IBLV", "ui_icon_mc_lvUP"},
    {27, 32, "#IRMC", "ui_icon_mc_castle"},
    {28, 33, "#RCL", "btn_vault_remodel"},
    {29, 30, "#MNT", "ui_icon_mc_caution"},
    {30, 36, "#IWEP", "tab_dev_weapon"},
    {31, 37, "#IARM", "tab_dev_body"},
    {32, 38, "#IHLM", "tab_dev_head"},
    {33, 39, "#ISLD", "tab_dev_shield"},
    {34, 40, "#IFAC", "tab_dev_face"},
    {35, 41, "#ISKL", "ui_icon_mc_skill"},
    {36, 42, "#IUAL", "tab_unit_all"},
    {37, 43, "#IUKG", "tab_unit_attack"},
    {38, 44, "#IUKD", "tab_unit_defense"},
    {39, 45, "#ISTR", "ui_icon_mc_foodGrage"},
    {40, 46, "#IFRM", "ui_icon_mc_farm"},
    {41, 47, "#ILAB", "ui_icon_mc_laboratory"},
    {42, 48, "#ITRN", "ui_icon_mc_training"},
    {43, 49, "#IHQH", "ui_icon_mc_hq"},
    {44, 50, "#IVAR", "ui_icon_mc_adventure"},
    {45, 51, "#IBAR", "ui_icon_mc_bar"},
    {46, 52, "#IVTR", "ui_icon_mc_treasure"},
    {47, 74, "#IASF", "ui_icon_mc_skill"},
    {48, 75, "#IMBG", "ui_icon_mc_battle"},
    {49, 76, "#ICBG", "ui_icon_mc_battle"},
    {50, 77, "#ICSL", "ui_icon_mc_skill"},
    {51, 78, "#ICEG", "ui_icon_mc_egg02"},
    {52, 53, "#ICLB", "ui_icon_mc_collabo"},
    {53, 54, "#ICHA", "ui_icon_mc_chat"},
    {54, 55, "#ICHA", "ui_icon_mc_member"},
    {55, 57, "#ICHM", "ui_icon_mc_member"},
    {56, 56, "#ICHL", "ui_icon_mc_retier"},
    {57, 58, "#ICHA", "ui_icon_mc_invitation"},
    {58, 59, "#ICHA", "ui_icon_mc_party"},
    {59, 60, "#ICHH", "ui_icon_mc_chat_host"},
    {60, 61, "#ICHK", "ui_icon_mc_chat_kick"},
    {61, 62, "#ICHK", "ui_icon_mc_chat_kick"},
    {62, 63, "#ICHS", "ui_icon_mc_chat_serch"},
    {63, 64, "#ICHA", "ui_icon_mc_caution"},
    {64, 65, "#ICLL", "ui_icon_mc_challenge"},
    {65, 66, "#IRK1", "tab_ranking_single"},
    {66, 67, "#IRK2", "tab_ranking_double"},
    {67, 69, "#IRK3", "tab_ranking_trio"},
    {68, 68, "#IRKC", "tab_ranking_chat"},
    {69, 70, "#IRKF", "tab_ranking_friend"},
    {70, 71, "#IRKD", "tab_ranking_defense"},
    {71, 72, "#ITYO", "tab_ranking_tsuyop"},
    {72, 73, "#ICHR", "tab_ranking_chara"},
    {73, 79, "#IOPT", "ui_icon_mc_opushon"},
    {74, 80, "#IDOC", "ui_icon_mc_document"},
    {75, 81, "#ISND", "ui_icon_mc_sound"},
    {76, 82, "#IRBY", "ui_icon_mc_ruby"},
    {77, 86, "#IPSH", "ui_icon_mc_pusshu"},
    {78, 83, "#IGRA", "ui_icon_mc_graphic"},
    {79, 87, "#IDAT", "ui_icon_mc_deta"},
    {80, 88, "#IDTN", "ui_icon_mc_deta_new"},
    {81, 89, "#IFAQ", "ui_icon_mc_question"},
    {82, 90, "#ICNT", "ui_icon_mc_mail"},
    {83, 84, "#ISHT", "ui_icon_mc_shout"},
    {84, 85, "#IWST", "ui_icon_mc_shout_watch"},
    {85, 91, "#IWBT", "ui_icon_mc_watch"},
    {86, 92, "#IMDL", "ui_icon_mc_medal"},
    {87, 31, "#IWAL", "ui_icon_mc_wall"},
    {88, 93, "#ICRB", "ui_icon_mc_ruby"},
    {89, 94, "#ITPX", "ui_icon_mc_topics"},
    {90, 95, "#ITNW", "tab_topics_news"},
    {91, 96, "#ITUP", "tab_topics_update"},
    {92, 97, "#ITCM", "tab_topics_campaign"},
    {93, 98, "#IBCK", "ui_icon_mc_back"},
    {94, 99, "#IGAV", "ui_icon_mc_face"},
    {95, 100, "#IBTP", "ui_icon_mc_atk"},
    {96, 101, "#ITRP", "ui_icon_mc_trophy"},
    {97, 102, "#IGCT", "ui_icon_mc_tournament"},
    {98, 103, "#ISTD", "ui_icon_mc_stadium"},
    {99, 104, "#ISTE", "ui_icon_mc_stadium"},
    {100, 105, "#ISTP", "ui_icon_mc_stadium"},
    {101, 106, "#ISTO", "ui_icon_mc_stadium"},
    {102, 107, "#ISTA", "ui_icon_mc_player01"},
    {103, 108, "#ISTM", "ui_icon_mc_player02"},
    {104, 109, "#ISTW", "ui_icon_mc_stadium"},
    {105, 110, "#IST1", "ui_icon_mc_stadium"},
    {106, 111, "#IST2", "ui_icon_mc_stadium"},
    {107, 112, "#IST3", "ui_icon_mc_stadium"},
    {108, 113, "#ISTL", "ui_icon_mc_stadium"},
    {109, 114, "#IPRZ", "ui_icon_mc_exchange"},
    {110, 115, "#IBDG", "ui_icon_mc_badge"},
    {111, 116, "#IPPL", "btn_strg_grd"},
    {112, 117, "#ILUP", "btn_strg_lvup"},
    {113, 118, "#IPPL", "btn_farm_bst"},
    {114, 119, "#ILUP", "btn_farm_lvup"},
    {115, 120, "#IMAK", "btn_lab_make"},
    {116, 121, "#IEGG", "btn_lab_egg"},
    {117, 122, "#ILUP", "btn_lab_lvup"},
    {118, 123, "#ITRN", "btn_trn_unit"},
    {119, 150, "#ITOH", "btn_trn_lock"},
    {120, 124, "#IPPL", "btn_trn_bst"},
    {121, 125, "#ILUP", "btn_trn_lvup"},
    {122, 126, "#IWEA", "btn_hq_equip"},
    {123, 127, "#IPLY", "btn_hq_info"},
    {124, 128, "#IDLD", "btn_hq_leader"},
    {125, 129, "#IDEF", "btn_hq_ground"},
    {126, 130, "#IHOP", "btn_hq_option"},
    {127, 131, "#IGRD", "btn_vault_grd"},
    {128, 132, "#ICSL", "btn_vault_wall"},
    {129, 133, "#ICAN", "btn_vault_cannon"},
    {130, 134, "#ILUP", "btn_vault_lvup"},
    {131, 135, "#ITRS", "btn_vault_treasure"},
    {132, 136, "#ICHT", "btn_bar_chat"},
    {133, 137, "#IFRD", "btn_bar_friend"},
    {134, 138, "#IEXC", "btn_bar_exchange"},
    {135, 139, "#IBBS", "ui_icon_mc_bbs"},
    {136, 140, "#IGUI", "btn_bar_guild"},
    {137, 141, "#IRBY", "btn_end_imm"},
    {138, 142, "#IPRS", "ui_icon_mc_present"},
    {139, 144, "#IRNK", "ui_icon_mc_ranking"},
    {140, 143, "#IMAI", "ui_icon_mc_mail"},
    {141, 145, "#IBAI", "ui_icon_mc_bait"},
    {142, 146, "#ISHD", "ui_icon_mc_shield"},
    {143, 147, "#IDEL", "ui_icon_mc_delete"},
    {144, 148, "#ICHE", "ui_icon_mc_wareChange"},
    {145, 149, "#IRBT", "ui_icon_mc_revival"},
    {146, 151, "#ISOH", "ui_icon_mc_lock"},
    {147, 152, "#ISBD", "ui_icon_mc_subdue"},
    {148, 153, "#ICOD", "ui_icon_mc_code"},
    {149, 154, "#ITST", "btn_hq_sub"},
    {150, 155, "#ITSL", "ui_icon_mc_sub"},
    {151, 64, "#IERR", "ui_icon_mc_caution"},
};
// Taken from the array, so the count follows the list when rows are added.
constexpr std::size_t kExpectedCount = sizeof(kExpected) / sizeof(kExpected[0]);

std::string lower(const char* text) {
    std::string out(text);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold. The # and the digits pass through unchanged.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

TEST(BasisIconTest, TableHoldsEveryRowInOrder) {
    // Rows 0 to 151 make 152. A new row in the game's table needs its line in the list above and a
    // higher number here; the fixed number also catches a line lost from the list itself.
    ASSERT_EQ(kExpectedCount, 152u);
    std::size_t count = 0;
    const CslTown::BasisIconRow* rows = CslTown::getBasisIconTable(count);
    // This has to stop the test when it fails, because the loop below indexes both tables with the
    // one count.
    ASSERT_EQ(count, kExpectedCount);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kExpected[i].row, static_cast<int>(i));
        EXPECT_EQ(rows[i].id, kExpected[i].id);
        EXPECT_STREQ(rows[i].code, kExpected[i].code);
        EXPECT_STREQ(rows[i].texture, kExpected[i].texture);
    }
}

// Every row's id and code (in capitals, small letters and mixed) answer
// with the first row that has them.
TEST(BasisIconTest, EveryLookupAnswersWithTheFirstMatchingRow) {
    // Each row is looked up in the whole list, so the expected answer is the first match and often
    // not the row itself. Row 63 shows the difference: its id 64 gives ui_icon_mc_caution, but its
    // code #ICHA belongs first to row 53, so the code gives ui_icon_mc_chat and the id 54.
    for (const ExpectedRow& row : kExpected) {
        SCOPED_TRACE(row.row);
        const ExpectedRow* firstOfId = nullptr;
        const ExpectedRow* firstOfCode = nullptr;
        // Neither pointer can still be null after this loop, since the row finds itself at the
        // latest. The codes in the list are all in capitals, so an exact comparison is enough
        // here.
        for (const ExpectedRow& r : kExpected) {
            if (!firstOfId && r.id == row.id) firstOfId = &r;
            if (!firstOfCode && std::strcmp(r.code, row.code) == 0) firstOfCode = &r;
        }
        // The enum and the plain int are separate overloads, and both have to give the same
        // texture.
        EXPECT_STREQ(getIconTextureName(static_cast<CslTown::EBasisIcon>(row.id)), firstOfId->texture);
        EXPECT_STREQ(getIconTextureName(row.id), firstOfId->texture);
        const std::string small = lower(row.code);
        std::string mixed = small;
        // Every second character from the # on is raised, so #ishp becomes #iShP. Together with
        // the capitals and the small letters this shows that case plays no part in the search.
        for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::toupper(mixed[i]));
        for (const std::string& code : {std::string(row.code), small, mixed}) {
            EXPECT_STREQ(getIconTextureName(code.c_str()), firstOfCode->texture) << code;
            EXPECT_EQ(getIconIdFromCode(code.c_str()), firstOfCode->id) << code;
        }
    }
}

TEST(BasisIconTest, RepeatedIdsAndCodesTakeTheirFirstRow) {
    EXPECT_STREQ(getIconTextureName(64), "ui_icon_mc_caution");
    // Row 151 is the second row with id 64. Searching by its code still reaches it, as #IERR
    // stands in no earlier row.
    EXPECT_EQ(getIconIdFromCode("#ierr"), 64);
    EXPECT_EQ(getIconIdFromCode("#ICHA"), 54);
    EXPECT_STREQ(getIconTextureName("#ICHA"), "ui_icon_mc_chat");
    // #ILUP is shared by several level-up buttons, and the first, in row 112, has the id 117. The
    // others can be told apart by id but never reached by this code.
    EXPECT_EQ(getIconIdFromCode("#ILUP"), 117);
    EXPECT_STREQ(getIconTextureName("#IPPL"), "btn_strg_grd");
    // Row 76 comes before row 137, which has the same code with the id 141 and another texture.
    EXPECT_EQ(getIconIdFromCode("#IRBY"), 82);
    EXPECT_STREQ(getIconTextureName(93), "ui_icon_mc_ruby");
}

TEST(BasisIconTest, UnknownIdsAndCodesFindNothing) {
    // The ids 3, 4, 34 and 35 are gaps inside the table's range, and 156 is one past its highest
    // id, 155. The range alone therefore does not make an id valid, and the result has to be
    // checked for null.
    for (int id : {3, 4, 34, 35, 0, -1, 156, 1000}) {
        EXPECT_EQ(getIconTextureName(id), nullptr) << id;
        EXPECT_EQ(getIconTextureName(static_cast<CslTown::EBasisIcon>(id)), nullptr) << id;
    }
    // A code must be the whole text: no prefixes, no longer texts, no spaces.
    for (const char* code : {"", "#", "#ISH", "#ISHPX", " #ISHP", "#ISHP ", "ISHP", "#XXXX"}) {
        // Comparing only the length of the typed text would let #ISH match, and comparing only the
        // length of the stored code would let #ISHPX match. Spaces are not trimmed, and the # is
        // required.
        EXPECT_EQ(getIconTextureName(code), nullptr) << '"' << code << '"';
        // No row has the id -1, so it cannot be mistaken for a real icon; passed on to
        // getIconTextureName it gives null again.
        EXPECT_EQ(getIconIdFromCode(code), -1) << '"' << code << '"';
    }
    // The cast picks the text overload. A null code is answered like an unknown one, so callers
    // may pass it on unchecked.
    EXPECT_EQ(getIconTextureName(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(getIconIdFromCode(nullptr), -1);
}

}  // namespace
