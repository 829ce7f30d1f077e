/*
 * Checks a table of owned entries keyed by ID that has to read like an ordered map, whether an
 * entry sits in the dense run or beside it. A std::set serves as the model: expectHolds compares
 * it with every way of reading the table after entries are put, taken and compacted. Further tests
 * cover entries added during a walk and the removals counter.
 */
#include "Battle/Simulation/ChrIDTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Table = ChrIDTable<unsigned>;

// The entry holds its own ID, so an entry found under the wrong ID is noticed wherever the two are
// compared.
void putID(Table& table, unsigned id) { table.put(id, std::make_unique<unsigned>(id)); }

// Collects into a vector and not a set, so a repeated or misplaced ID makes the comparison fail.
std::vector<unsigned> walked(const Table& table) {
    std::vector<unsigned> ids;
    for (const auto& item : table) {
        EXPECT_EQ(*item.second, item.first);
        ids.push_back(item.first);
    }
    return ids;
}

// Every way of reading the table agrees with the set of IDs it should hold.
void expectHolds(const Table& table, const std::set<unsigned>& ids) {
    const std::vector<unsigned> expected(ids.begin(), ids.end());
    EXPECT_EQ(walked(table), expected);
    std::vector<unsigned> each;
    table.forEach([&each](unsigned id, const unsigned& entry) {
        EXPECT_EQ(entry, id);
        each.push_back(id);
    });
    EXPECT_EQ(each, expected);
    std::vector<unsigned> appended;
    table.appendIDs(appended);
    EXPECT_EQ(appended, expected);
    EXPECT_EQ(table.size(), ids.size());
    for (unsigned id : ids) {
        ASSERT_NE(table.find(id), nullptr) << id;
        EXPECT_EQ(*table.find(id), id);
        // Also asks for the next ID, which probes the gaps: with 3, 4, 5, 6 and 9 held, 7 must not
        // be found but 4 must.
        EXPECT_EQ(table.find(id + 1) != nullptr, ids.count(id + 1) == 1) << id + 1;
    }
}

struct Case {
    const char* name;
    std::vector<unsigned> put;
    // Taken in one walk, then the table is compacted.
    std::set<unsigned> taken;
};

TEST(ChrIDTable, WalksFindsAndTakesInIDOrderWhereverTheEntriesLive) {
    std::vector<unsigned> longRun;
    for (unsigned id = 1; id <= 400; ++id) longRun.push_back(id);
    std::set<unsigned> mostOfTheRun;
    // Takes 5 to 380 except 97, 194 and 291. Of 400 entries 27 survive: 1 to 4, those three, and
    // the tail from 381 to 400.
    for (unsigned id = 5; id <= 380; ++id) {
        if (id % 97 != 0) mostOfTheRun.insert(id);
    }
    const Case cases[] = {
        {"one run", {3, 4, 5, 6, 9}, {5}},
        {"far IDs beside the run", {0, 10, 11, 2000000, 12, 9000000, 1}, {11, 9000000}},
        {"only far IDs", {0, 7000000, 3000000}, {0}},
        {"holes everywhere", {1, 3, 64, 65, 127, 128, 129, 191, 192, 255}, {3, 65, 128, 192}},
        // The few survivors before the tail move beside it when compacted.
        {"long run mostly gone", longRun, mostOfTheRun},
        {"everything taken", {1, 2, 3, 0, 5000000}, {0, 1, 2, 3, 5000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        std::set<unsigned> ids(c.put.begin(), c.put.end());
        for (unsigned id : c.put) putID(table, id);
        expectHolds(table, ids);
        std::vector<unsigned> visited;
        // No step in the loop header: take moves the iterator on to the next entry itself, so
        // stepping again would skip one. The ID is noted first because the iterator no longer
        // points at it afterwards.
        for (auto it = table.begin(); it != table.end();) {
            visited.push_back(it->first);
            if (c.taken.count(it->first)) {
                EXPECT_EQ(*table.take(it), visited.back());
            } else {
                ++it;
            }
        }
        // Compares with the IDs held before the walk: removing entries on the way must neither
        // skip nor repeat one.
        EXPECT_EQ(visited, std::vector<unsigned>(ids.begin(), ids.end()));
        for (unsigned id : c.taken) ids.erase(id);
        expectHolds(table, ids);
        table.compact();
        expectHolds(table, ids);
        // New IDs after the run still come in order.
        putID(table, 9999999);
        putID(table, 401);
        ids.insert(9999999);
        ids.insert(401);
        expectHolds(table, ids);
        // A walk can start part way.
        const std::vector<unsigned> all(ids.begin(), ids.end());
        // In the first case 3, 4, 6, 9, 401 and 9999999 remain, so the walk starts at index 3, the
        // ID 9, and must give the last three.
        const unsigned from = all[all.size() / 2];
        std::vector<unsigned> tail;
        for (auto it = table.lowerBound(from); it != table.end(); ++it) tail.push_back(it->first);
        EXPECT_EQ(tail, std::vector<unsigned>(ids.lower_bound(from), ids.end()));
    }
}

// Adding entries must leave a running walk usable. What counts is the ID: those ahead of the walk
// are met in order, those behind it are not.
TEST(ChrIDTable, AWalkMeetsWhatIsRegisteredAheadOfItAsAnOrderedMapWould) {
    Table table;
    for (unsigned id : {0u, 100u, 101u, 102u, 5000000u}) putID(table, id);
    std::vector<unsigned> visited;
    for (auto it = table.begin(); it != table.end(); ++it) {
        visited.push_back(it->first);
        if (it->first == 100) {
            putID(table, 103);      // later in the run: met
            putID(table, 7);        // beside the run, behind the next side entry: not met
            putID(table, 6000000);  // beside the run, after the next side entry: met
            putID(table, 99);       // before the walk: not met
        }
    }
    EXPECT_EQ(visited, (std::vector<unsigned>{0, 100, 101, 102, 103, 5000000, 6000000}));
}

// The counter tells a caller whether an entry may have gone since it last looked. The checks ask
// only that it changed, not by how much.
TEST(ChrIDTable, RemovalsMoveOnlyWhenAnEntryLeavesOrIsReplaced) {
    Table table;
    putID(table, 1);
    putID(table, 2);
    uint64_t at = table.removals();
    putID(table, 3);
    putID(table, 0);
    // Compacting may move entries to other places, but none leaves the table, so the counter must
    // stay the same.
    table.compact();
    EXPECT_EQ(table.removals(), at);
    // ID 2 is already held, so this put drops the old entry and has to count as a removal.
    table.put(2, std::make_unique<unsigned>(2));
    EXPECT_NE(table.removals(), at);
    at = table.removals();
    auto it = table.begin();
    table.take(it);
    EXPECT_NE(table.removals(), at);
    at = table.removals();
    table.clear();
    EXPECT_NE(table.removals(), at);
}

}  // namespace
