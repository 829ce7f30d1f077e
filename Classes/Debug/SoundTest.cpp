/*
 * Turns one list of labels into a menu and maps each tapped row back to a sound action by its tag.
 * Fixed controls come first, then the stage banks, then the cue names reported by the sound
 * manager, whose tags are moved up to kCueTagBase. initMainMenu fills mLabels and menuMainMenu
 * reads cue names from it, so labels and menu have to be rebuilt together, as happens after a bank
 * is loaded or released.
 */
#include "Debug/SoundTest.h"

#include <cctype>

#include "Util/MenuMyAdvanced.h"
#include "Util/Singleton.h"
#include "Util/Sound/Adx2.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {

// A label's index is the tag menuMainMenu tests: 0 stops, 1 to 8 play interface sounds, 9 to 13
// set the pitch and 14 releases the stage bank. Moving a label means changing kPlay, kPitches and
// the row constants with it.
const char* const kControlLabels[SoundTest::kControlRows] = {
    "< _STOP_ >", "< _TAP_ >", "<DECIDE>", "<CANCEL>", "<ERROR(NG)>", "< OPEN >",  "< CLOSE >", "<FOOD CAW>",
    "<FOOD PIG>", "<P0100>",   "<P0200>",  "<P0600>",  "<P1200>",     "<P2400>",   "<REL ACB>"};
const float kPitches[] = {100.f, 200.f, 600.f, 1200.f, 2400.f};
constexpr int kFirstPitchRow = 9;
constexpr int kReleaseRow = 14;

// May be null before the manager exists, so member calls are guarded; the static ones need no
// instance.
Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

// Rows 1-8: the variant of kind row - 1 is stepped, then the sound plays.
void playInterfaceSound(int row) {
    using SM = Sound::SoundManager;
    // Same order as labels 1 to 8: row 3, "<CANCEL>", steps variant counter 2 and calls kPlay[2].
    static unsigned int (*const kPlay[])() = {SM::playSE4UI_Tap,   SM::playSE4UI_Ok,   SM::playSE4UI_Cancel,
                                              SM::playSE4UI_Ng,    SM::playSE4UI_Open, SM::playSE4UI_Close,
                                              SM::playSE4UI_Caw,   SM::playSE4UI_Pig};
    SM::incUIBaseSEIndex(row - 1);
    kPlay[row - 1]();
}

}  // namespace

const char* const SoundTest::kStageBanks[kStageBankCount] = {"desert", "forest", "ruin",    "neve",   "dracula",
                                                             "beach",  "ice",    "AOTeve", "stadium"};

engine::Scene* SoundTest::scene() {
    engine::Scene* scene = engine::Scene::create();
    SoundTest* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

SoundTest* SoundTest::create() {
    auto* layer = new SoundTest();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool SoundTest::init() {
    if (!initScreen(engine::Color4B(0, 40, 80, 255))) return false;
    initTestScale9Sprite();
    initBackButton();
    initMainMenu();
    appearMenu_Main();
    // The fixed banks again; a stage bank loaded before is dropped.
    adx_loadACB();
    return true;
}

std::vector<std::string> SoundTest::MakeControlLabels() {
    std::vector<std::string> labels(kControlLabels, kControlLabels + kControlRows);
    for (const char* bank : kStageBanks) {
        std::string upper(bank);
        // toupper is undefined for negative values, hence the detour through unsigned char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        labels.push_back("<LOAD ACB_" + upper + ">");
    }
    return labels;
}

Util::MenuMyAdvanced* SoundTest::createStringMenu(const std::vector<std::string>& labels, int count,
                                                  engine::Ref* target, engine::SEL_MenuHandler handler,
                                                  const engine::Rect& rect) {
    Util::MenuMyAdvanced* menu = DevListScreen::createStringMenu(labels, target, handler, rect);
    if (!menu) return nullptr;
    // The base list tags its rows by index. With 24 controls, row 23 keeps its tag and row 24
    // becomes 1024, so a cue can never be taken for a control.
    for (engine::Node* child : menu->getChildren())
        if (child->getTag() >= count) child->setTag(kCueTagBase + child->getTag());
    return menu;
}

void SoundTest::initMainMenu() {
    std::vector<const char*> cues;
    if (Sound::SoundManager* manager = sound()) manager->getResourceInfo(cues);
    mLabels = MakeControlLabels();
    // Counted before the cues are appended, because this number is the border between control rows
    // and cue rows.
    const int controls = static_cast<int>(mLabels.size());
    // The names are copied into strings, so later taps do not depend on the pointers the manager
    // returned.
    for (const char* cue : cues)
        if (cue) mLabels.emplace_back(cue);
    if (mpListMenu) {
        mpListMenu->removeFromParent();
        mpListMenu = nullptr;
    }
    // The font is pushed for this list only and popped right after, which leaves the shared item
    // font as it was.
    pushAndSetItemFont("Helvetica-Bold", 45.f);
    mpListMenu = createStringMenu(mLabels, controls, this, menu_selector(SoundTest::menuMainMenu),
                                  engine::Rect(mWinSize.width - 550.f, 0.f, 550.f, mWinSize.height - 80.f));
    popItemFont();
    if (mpListMenu) addChild(mpListMenu);
}

void SoundTest::menuMainMenu(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // Read into a local first: the load and release rows rebuild the list, which removes the menu
    // the sender belongs to, so the node must not be used after that.
    const int tag = node->getTag();
    engine::log("sound test: row tag %d", tag);
    Sound::SoundManager* manager = sound();
    if (tag == 0) {
        Sound::SoundManager::stopAll();
    } else if (tag >= 1 && tag < kFirstPitchRow) {
        playInterfaceSound(tag);
    } else if (tag >= kFirstPitchRow && tag < kReleaseRow) {
        if (manager) manager->setBGMPitch(kPitches[tag - kFirstPitchRow]);
    } else if (tag == kReleaseRow) {
        if (manager) manager->releaseStageSoundData();
        // The set of loaded cues has changed, so the list is made again to match it.
        initMainMenu();
    } else if (tag >= kControlRows && tag < kControlRows + kStageBankCount) {
        // Bank rows follow the fixed controls: tag 17 is index 2 and gives "ruin.acb".
        const std::string file = std::string(kStageBanks[tag - kControlRows]) + ".acb";
        if (manager) manager->loadStageSoundData(file.c_str());
        initMainMenu();
    } else if (tag >= kCueTagBase) {
        // Undoes the shift made in createStringMenu: tag 1030 is mLabels[30].
        const int row = tag - kCueTagBase;
        if (row < static_cast<int>(mLabels.size()) && manager) manager->playSE(mLabels[row].c_str(), 1.f, 0.f);
    }
}
