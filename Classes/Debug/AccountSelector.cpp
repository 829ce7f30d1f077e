/*
 * Lists the account slots and, when another one is tapped, swaps the account the game runs under.
 * The static getters read the slots from the save record, MakeLabels turns them into list rows,
 * and menuMainMenu does the swap. A swap first stores the running account, then overwrites the
 * device's ID, flushes the save data, clears what is held in memory and replaces the scene. That
 * order matters, because the later steps destroy what the earlier ones read.
 */
#include "Debug/AccountSelector.h"

#include <cstdio>

#include "Battle/Scene/RestartData.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/SaveData.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Slot 3 with "DEBUG_AC%02d" gives "DEBUG_AC03". The two digits are part of the stored key, so
// changing the format would lose the slots already saved.
std::string slotKey(const char* format, int slot) {
    char key[32];
    std::snprintf(key, sizeof key, format, slot);
    return key;
}

// The slots keep auth IDs: the record is stored enciphered, as the account's own records are.
void prepareRecord() {
    // Each getter calls this before it touches the record, so whichever runs first registers the
    // type; the check keeps it from being added twice.
    if (!Util::SaveData::isEncryptDataType(AccountSelector::kRecord))
        Util::SaveData::addEncryptDataType(AccountSelector::kRecord);
}

}  // namespace

engine::Scene* AccountSelector::scene() {
    engine::Scene* scene = engine::Scene::create();
    AccountSelector* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

AccountSelector* AccountSelector::create() {
    auto* layer = new AccountSelector();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool AccountSelector::init() {
    if (!initScreen(engine::Color4B(0, 40, 80, 255))) return false;
    initTestScale9Sprite();
    initBackButton();
    initMainMenu();
    appearMenu_Main();
    return true;
}

int AccountSelector::GetSlotInUse() {
    prepareRecord();
    const int slot = Util::SaveData::getInt(kRecord, kKeyIndex, 0);
    return slot >= 0 && slot < kSlotCount ? slot : 0;
}

std::string AccountSelector::GetSlotAuthID(int slot) {
    prepareRecord();
    return Util::SaveData::getString(kRecord, slotKey("DEBUG_AC%02d", slot).c_str(), "");
}

std::string AccountSelector::GetSlotUserName(int slot) {
    prepareRecord();
    return Util::SaveData::getString(kRecord, slotKey("DEBUG_USERNAME%02d", slot).c_str(), "");
}

std::vector<std::string> AccountSelector::MakeLabels() {
    const int inUse = GetSlotInUse();
    std::vector<std::string> labels;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        char text[256];
        if (slot == inUse) {
            // The slot in use shows the live name, since its stored name is written only when the
            // player switches away from it and may be out of date or empty.
            std::snprintf(text, sizeof text, "%02d:%s ★", slot, CslTown::GetCurrentUserName().c_str());
        } else {
            const std::string name = GetSlotUserName(slot);
            std::snprintf(text, sizeof text, "  %02d:%s", slot, name.empty() ? "empty" : name.c_str());
        }
        labels.push_back(text);
    }
    return labels;
}

void AccountSelector::initMainMenu() {
    pushAndSetItemFont("Helvetica-Bold", 45.f);
    setListMenu(MakeLabels(), menu_selector(AccountSelector::menuMainMenu),
                engine::Rect(mWinSize.width - 600.f, 0.f, 600.f, mWinSize.height - 80.f));
    popItemFont();
}

void AccountSelector::menuMainMenu(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The item's tag is taken as the slot number.
    const int chosen = node->getTag();
    if (chosen < 0 || chosen >= kSlotCount) return;
    const int inUse = GetSlotInUse();
    if (chosen == inUse) {
        Sound::SoundManager::playSE4UI_Cancel();
        return;
    }
    // The account in use into its own slot.
    Util::SaveData::setString(kRecord, slotKey("DEBUG_AC%02d", inUse).c_str(), Util::SaveData::getString(1, "AUI", ""));
    // Both values have to be stored before the steps below: "AUI" is about to be overwritten, and
    // the player info that goes with the name is cleared further down.
    Util::SaveData::setString(kRecord, slotKey("DEBUG_USERNAME%02d", inUse).c_str(), CslTown::GetCurrentUserName());
    // The chosen one as the device's account.
    const std::string authID = GetSlotAuthID(chosen);
    // Records 1 and 12 both hold the device's ID and have to stay equal.
    Util::SaveData::setString(1, "AUI", authID);
    Util::SaveData::setString(12, "AUI", authID);
    // No interrupted battle of the previous account is offered.
    BtlClient::RestartData::eraseRestartFlag();
    Util::SaveData::setInt(kRecord, kKeyIndex, chosen);
    // Written out once, after the slots, the device's ID and the slot index have all been set, so
    // they are saved together.
    Util::SaveData::save();
    // The mediator has its own copy of the ID, which would otherwise still be the previous
    // account's.
    HTTPDataMediator::mAuthID = authID;
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->quit();
    CslTown::ClearCurrentPlayerInfo();
    // A kept account only signs in again; an empty slot starts as a device
    // without an account, which registers one.
    Entry::SkipRegist = !authID.empty();
    if (engine::Scene* entry = Entry::scene()) {
        engine::Director::getInstance()->replaceScene(entry);
        AddChildSystemLayer(entry);
    }
}
