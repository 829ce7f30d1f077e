/*
 * Checks that a list which owns the records pushed into it copes with null slots, both when it
 * looks a record up by ID and when it goes out of scope. The counters are static, so they can
 * still be read after the list and its records are gone.
 */
#include <gtest/gtest.h>

#include "CastleTown/InfoArrayTemplate.h"

namespace {

struct CountedRecord {
    static int released;
    static int destroyed;
    int id = 0;
    int getID() const { return id; }
    void release() { ++released; }
    ~CountedRecord() { ++destroyed; }
};
int CountedRecord::released = 0;
int CountedRecord::destroyed = 0;

TEST(InfoArrayTemplateTest, ReleasingAListWithEmptySlotsDestroysOnlyTheRecords) {
    CountedRecord::released = CountedRecord::destroyed = 0;
    {
        CslTown::InfoArrayTemplate<CountedRecord, int> list;
        list.push_back(new CountedRecord{});
        list.push_back(nullptr);
        list.push_back(new CountedRecord{});
        EXPECT_EQ(list.findByID(7), nullptr);
        list.back()->id = 7;
        EXPECT_EQ(list.findByID(7), list.back());
    }
    EXPECT_EQ(CountedRecord::released, 2);
    EXPECT_EQ(CountedRecord::destroyed, 2);
}

}  // namespace
