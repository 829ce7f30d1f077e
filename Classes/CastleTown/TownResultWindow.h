#pragma once
// The least form of a town window that ends with a result the opener polls
// (the equipment, crafting and hatching windows until their screens are
// built): a town window with one button per result it can give, named
// "<screen>.result_<n>" and captioned with the number, in a row across the
// middle of the screen. A button sets the result; the back key gives the
// window's back result. It stays open until its opener closes it.

#include <string>
#include <vector>

#include "CastleTown/TownWindow.h"

namespace CslTown {

class TownResultWindow : public TownWindow {
public:
    static constexpr float kButtonWidth = 96.f;
    static constexpr float kButtonHeight = 64.f;

    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override { mResult = mBackResult; }

    void open() { setVisible(true); }
    // 0 until a button (or the back key) gave one.
    int getResult() const { return mResult; }
    // A result button's name before the screen prefix.
    static constexpr const char* kResultPrefix = "result_";
    static std::string resultButtonName(int result) { return kResultPrefix + std::to_string(result); }

protected:
    TownResultWindow(const char* screenName, std::vector<int> results, int backResult)
        : TownWindow(screenName, true), mResults(std::move(results)), mBackResult(backResult) {}

private:
    std::vector<int> mResults;
    int mBackResult;
    int mResult = 0;
};

}  // namespace CslTown
