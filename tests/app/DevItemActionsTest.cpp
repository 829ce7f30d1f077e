// The development server's item use: the treasure hunt's reset items held
// with --treasure-cool are used one at a time and kept from then on; items
// the player does not hold, or that cannot be used, are refused.
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/SendUseItem.h"
#include "DevTownFixture.h"

namespace apitest {
namespace {

class DevItemActionsTest : public DevTownFixture {
protected:
    int use(int itemID) { return send(CslTown::ActCmdUseItem(itemID, 1, 0, -1)); }
    // What the answer's "playerinfo" left in the player state.
    int held(int itemID) { return CslTown::GetCurrentPlayerInfo()->getItemCount(itemID); }
};

TEST_F(DevItemActionsTest, TheResetItemsAreUsedOneAtATimeAndTheRestRefused) {
    EXPECT_EQ(use(46), 11004) << "none held without --treasure-cool";
    devserver::StartupSettings settings = dev.startup();
    settings.treasureCool = true;
    dev.setStartup(settings);
    for (int left = 2; left >= 0; --left) {
        ASSERT_EQ(use(46), 0);
        EXPECT_EQ(held(46), left);
    }
    EXPECT_EQ(use(46), 11004) << "all used";
    EXPECT_EQ(use(5), 11000) << "not an item to use";
    EXPECT_EQ(use(12), 11004) << "a cool-time reset the player does not hold";
}

}  // namespace
}  // namespace apitest
