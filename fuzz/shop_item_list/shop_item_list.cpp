// The shop's line-up answer ("shop/itemList") as the shop controller takes
// it: the input is the answer's JSON. The controller rebuilds the player
// state's list, distributes it over its eight lists and adds the level-up
// offers; then each list page is built from its list and taps on every item
// are tried (the pages of empty lists only for the first inputs).
// Nothing may crash; only categories 1 to 8 are kept, the refills,
// holding increases and club cards in the first list, and no kept model name
// may leave the packaged folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzScratch.h"
#include "../FuzzTownInput.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/UIShopItemList.h"
#include "GUI/InputManager.h"
#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// One answer; `counted` for the inputs' answers, which share out the pages
// of empty lists.
void runShop(const uint8_t* data, size_t size, bool counted) {
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value answer;
    Util::JsonValue::parse(text, text + size, answer);
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Layer* field = engine::Layer::create();
        engine::Layer* gui = engine::Layer::create();
        scene->addChild(field);
        scene->addChild(gui);
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        scene->addChild(town);
        town->init(field, gui);
        CslTown::ShopCtrl* shop = CslTown::ShopCtrl::create(*town);
        check(shop != nullptr);
        gui->addChild(shop);
        shop->getItemListCallback(answer);
        for (int category = 1; category <= CslTown::ShopCtrl::kListCount; ++category) {
            for (const CslTown::ShopItem& item : shop->getItemList(category)) {
                check(item.cat1 >= 1 && item.cat1 <= CslTown::ShopCtrl::kListCount);
                check(category == item.cat1 || (category == 1 && item.cat1 >= 5 && item.cat1 <= 7));
                check(item.mdl.empty() || !Util::FileManager::checkFileName(item.mdl, false));
            }
        }
        // A page of an empty list takes from the input only which pages come
        // before it: for each pattern of empty lists, the first two inputs
        // build those pages, the others not (libFuzzer's first call, an empty
        // input, counts no coverage).
        static int patternInputs[8] = {};
        const int categories[] = {1, 2, 4};
        int pattern = 0;
        for (int i = 0; i < 3; ++i)
            if (shop->getItemList(categories[i]).empty()) pattern |= 1 << i;
        const bool buildEmpty = !counted || patternInputs[pattern] < 2;
        if (counted && buildEmpty) ++patternInputs[pattern];
        for (int category : categories) {
            if (shop->getItemList(category).empty() && !buildEmpty) continue;
            CslTown::UIShopItemList* page = CslTown::UIShopItemList::create(*town, category);
            if (!page) continue;
            gui->addChild(page);
            page->setup(shop->getItemList(category), category, false);
            for (const CslTown::ShopItem& item : page->getList()) {
                InputManager::getInstance()->touchEvent("CsltShopLst.itm" + std::to_string(item.id),
                                                        InputManager::TOUCH_EVENT_ENDED);
                engine::Director::getInstance()->mainLoop(1.f / 30.f);
                check(page->getPushedItemID() == 0 || page->getShopItem(page->getPushedItemID()) != nullptr);
                page->clearPushedItemID();
            }
            page->removeFromParent();
        }
        shop->externalClose();
        town->removeFromParent();
        engine::Director::getInstance()->mainLoop(1.f / 30.f);
    }
    CslTown::GetShopItemList().clear();
    // The nodes went with the pool and the scene; what the answer, the taps
    // and dialogs changed goes now.
    fuzztown::resetInputState();
}

}  // namespace

// The engine is set up once, and the first loads of the shop's layouts,
// sheets and pictures are no input's: a line-up over every list runs before
// fuzzing. Each input then resets only what it may change (FuzzTownInput.h);
// the full reset with every input was a good share of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzztown::setUpEngineOnce(false);
    // Only read by the shop: kept through the inputs' resets.
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    master->mMasterShopArray.initWithJsonText(std::string(
        R"({"ParamArray": [{"id": 101, "cat1": 1, "itemKind": 8, "itemNum": 1, "unitType": 1, "prime": 10},
                           {"id": 501, "cat1": 5}, {"id": 701, "cat1": 7, "itemKind": 13}]})"));
    static const char kWarmUp[] =
        R"([{"id": 101, "cat1": 1, "itemKind": 8, "itemNum": 1, "unitType": 1, "prime": 300, "mdl": "CST_RES"},
            {"id": 201, "cat1": 2, "itemKind": 5, "itemNum": 10010, "unitType": 7, "prime": 30},
            {"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 2, "prime": 200}])";
    runShop(reinterpret_cast<const uint8_t*>(kWarmUp), sizeof kWarmUp - 1, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runShop(data, size, true);
    return 0;
}
