#pragma once
// A building touch menu for the town's tests: open or shut as the test says.

#include "CastleTown/BldgTouchBase.h"

namespace apitest {

class TestBldgMenu : public CslTown::BldgTouchBase {
public:
    // Auto-released.
    static TestBldgMenu* create() {
        auto* menu = new TestBldgMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
};

}  // namespace apitest
