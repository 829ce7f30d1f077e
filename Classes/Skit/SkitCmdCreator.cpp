/*
 * Turns a table row into a command object. The row's word picks the branch, and param1 usually
 * names a worker slot, through which SkitManager supplies the actor's tag and its planned
 * position. That position is where the rows made so far will leave the actor, not where its node
 * stands now, so rows have to be passed in the order they are meant to run. Branches that create
 * an actor add it to the field at once and register its tag, which lets the next row address it
 * before any command has started. A null result means either that the row does not apply or that
 * its work is already done.
 */
#include "Skit/SkitCmdCreator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/MasterTownSkit.h"
#include "Skit/SkitCmds.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "Skit/SkitTrnCmds.h"
#include "Util/Rand.h"

namespace CslTown {

namespace {

// Lies outside the 0..11 that getBldgAnchor looks up as building nodes. Its anchor is the centre
// of the runner, so it can only be resolved where a runner is at hand.
constexpr int kBldgLabFriend = 13;
// Serves twice: its walk frames stand in when a unit has none, and it is the unit for eggs and
// hatchlings when the caller passes an id below 1.
constexpr int kDefaultUnitID = 10000;
// Reached only when the master data or the default unit's row is missing.
constexpr float kDefaultWalkFrames = 25.f;

// Positions, offsets and times of a file stay within what the field can
// hold: an infinite or undefined number reads as 0, others are held to this.
constexpr double kNumberLimit = 1.0e6;

// Reads the leading number of a text, so an empty text or a plain word gives 0. "3e9" is finite
// but beyond the limit and comes back as 1000000.
float number(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return 0.f;
    return static_cast<float>(value > kNumberLimit ? kNumberLimit : value < -kNumberLimit ? -kNumberLimit : value);
}

// A whole number of a text, held to the int range (a text that is no number,
// or not a finite one, reads as 0).
int wholeNumber(const std::string& text) {
    // Parsed as a double, which holds every int exactly, so the range can be tested before the
    // cast. Casting a value outside the int range would be undefined. The cast drops the fraction:
    // "2.9" gives 2 and "-2.9" gives -2.
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// The kind is also the number handed to getBldgNode, so for 0..11 it has to agree with the
// controller's numbering.
struct BldgWord {
    const char* word;
    int kind;
};
const BldgWord kBldgWords[] = {
    {"BldgLab", 0},     {"BldgTrn", 1},    {"BldgHQ", 2},     {"BldgVault", 3},     {"BldgSquare", 4},
    {"BldgBar", 5},     {"BldgStorage", 6}, {"BldgFarm", 7},  {"BldgWallU", 8},     {"BldgWallL", 9},
    {"BldgCannon", 10}, {"BldgTown", 11},  {"BldgLabFriend", kBldgLabFriend},
};

// The bought workers: rows naming one wait for the player to hire it.
bool isGatedWorker(int slot) { return SkitManager::getWorkerFlagIndex(slot) >= 0; }

// Ask only for a slot that isGatedWorker accepts, since the flag index of other slots is negative.
// Without player info the worker counts as not hired.
bool hasWorker(int slot) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mCastleInfo.getWorkerFlag(SkitManager::getWorkerFlagIndex(slot));
}

// Only the exact text "right" gives 1; an empty or misspelt one gives -1.
int dirOf(const std::string& text) { return text == "right" ? 1 : -1; }

// The command words. A row's word is looked up once, by halves: a loop makes
// its rows again and again, and comparing the word with each in turn was a
// good share of making a command.
enum class Word {
    // No branch of cmdCreate tests for this value, so such a row falls through to the null at the
    // end.
    none,
    anm,
    anmLoop,
    anmSpecifyDelayAnm,
    changeAvatar,
    cmdLoop,
    deleteSummon,
    dir,
    effect,
    eggHatch,
    eggPut,
    eraseScale,
    freeMove,
    gotoBldg,
    gotoPosAbs,
    gotoPosRel,
    idle,
    playSE,
    putObj,
    runSkit,
    setPosAbs,
    setPosBldg,
    setupCharaState,
    special,
    summon,
    voice,
};

// The search relies on the order of the texts alone; the order of the enum values does not matter
// to it.
struct CommandWord {
    const char* text;
    Word word;
};
// In the order of the texts, for a binary search.
const CommandWord kCommandWords[] = {
    {"anm", Word::anm},
    {"anmLoop", Word::anmLoop},
    {"anmSpecifyDelayAnm", Word::anmSpecifyDelayAnm},
    {"changeAvatar", Word::changeAvatar},
    {"cmdLoop", Word::cmdLoop},
    {"deleteSummon", Word::deleteSummon},
    {"dir", Word::dir},
    {"effect", Word::effect},
    {"eggHatch", Word::eggHatch},
    {"eggPut", Word::eggPut},
    {"eraseScale", Word::eraseScale},
    {"freeMove", Word::freeMove},
    {"gotoBldg", Word::gotoBldg},
    {"gotoPosAbs", Word::gotoPosAbs},
    {"gotoPosRel", Word::gotoPosRel},
    {"idle", Word::idle},
    {"playSE", Word::playSE},
    {"putObj", Word::putObj},
    {"runSkit", Word::runSkit},
    {"setPosAbs", Word::setPosAbs},
    {"setPosBldg", Word::setPosBldg},
    {"setupCharaState", Word::setupCharaState},
    {"special", Word::special},
    {"summon", Word::summon},
    {"voice", Word::voice}};

// The order has to be that of std::string::compare, where capitals sort before small letters:
// "setPosBldg" comes before "setupCharaState". An entry put in the wrong place could make its own
// word or others read as none.
Word wordOf(const std::string& text) {
    const auto* end = std::end(kCommandWords);
    const auto* it = std::lower_bound(std::begin(kCommandWords), end, text,
                                      [](const CommandWord& entry, const std::string& t) { return t.compare(entry.text) > 0; });
    // lower_bound gives the first entry not below the text, which need not be equal: "gotoPos"
    // lands on "gotoPosAbs". Hence the comparison, and the end test before it for texts sorting
    // after the last entry.
    return it != end && text == it->text ? it->word : Word::none;
}

}  // namespace

// The whole word must match, capitals included.
int SkitCmdCreator::getBldgEnum(const std::string& word) {
    for (const BldgWord& entry : kBldgWords)
        if (word == entry.word) return entry.kind;
    return -1;
}

// The out point is written only on success, so callers must test the result before using it.
bool SkitCmdCreator::getBldgAnchor(int building, const SkitCtrl* runner, engine::Point& out) const {
    if (building == kBldgLabFriend) {
        if (!runner) return false;
        out = runner->getCenterPos();
        return true;
    }
    // Also catches the -1 that getBldgEnum gives for an unknown word, so callers may pass its
    // result on unchecked.
    if (building < 0 || building > 11) return false;
    const BuildingNode* node = mController.getBldgNode(building, 0);
    if (!node) return false;
    const engine::Rect& ground = node->getTouchRect();
    out = engine::Point(ground.getMidX(), ground.getMinY());
    return true;
}

// The parsed value is the number the caller already read from the same text. A building word whose
// node is absent therefore ends up as 0, and so does the friend laboratory's, because no runner is
// passed here. Any axis other than 1 yields the y value.
float SkitCmdCreator::getSpecialCoord(const std::string& text, float current, float parsed, int axis) const {
    if (text == "fix") return current;
    if (text == "ROAD_POS_Y") return kRoadPosY;
    const int building = getBldgEnum(text);
    engine::Point anchor;
    if (building >= 0 && building != kBldgLabFriend && getBldgAnchor(building, nullptr, anchor))
        return axis == 1 ? anchor.x : anchor.y;
    return parsed;
}

// The value s works as frames per step, so a larger one means a slower walk. A distance of 360
// with s at 25 takes 360 * 25 / 1800 = 5 seconds.
float SkitCmdCreator::getDuration(const char* speed, const engine::Point& from, const engine::Point& to, int unitID) {
    float s = speed ? number(speed) : 0.f;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    auto walkFrames = [master](int id) -> float {
        const auto* unit = master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(id, false) : nullptr;
        return unit ? static_cast<float>(unit->frmMoveN) : -1.f;
    };
    // With a unit at hand, a speed below 1 counts as not given. With unit id 0 a text such as
    // "0.5" is kept and used as it is.
    if (s < 1.f && unitID != 0) s = walkFrames(unitID);
    // Written as a negation so that the -1 for a missing unit, a 0 and a negative speed text all
    // go on to the default unit.
    if (!(s > 0.f)) {
        s = walkFrames(kDefaultUnitID);
        if (s < 0.f) s = kDefaultWalkFrames;
    }
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    if (distance == 0.f) return 1.f;
    return distance * s / 1800.f;
}

// The two tag pointers may be null. They are written only when a row creates a new actor:
// summonedTag for the caller's unit or a hatchling, actorTag for other models, objects and eggs.
SkitCmdBase* SkitCmdCreator::cmdCreate(const DataBase::MasterTownSkit* row, SkitCtrl* runner, int myUnitID,
                                       int firstTargetTag, int* summonedTag, int* actorTag) {
    if (!row || !runner) return nullptr;
    SkitManager& manager = mController.getSkitManager();
    const Word word = wordOf(row->cmd);
    const std::string& p1 = row->param1;
    const int slot = SkitManager::changeWorkerNameToEnum(p1.c_str());
    // Tested before any branch, so a row for a worker not yet hired neither creates a node nor
    // moves a planned position.
    if (!p1.empty() && isGatedWorker(slot) && !hasWorker(slot)) return nullptr;
    const bool wait = !row->wait.empty();
    // As getNodeType(name), without looking the name up again (a loop makes its rows again and again).
    const int nodeType = std::strcmp(p1.c_str(), "EGG") == 0 ? 0 : SkitManager::getNodeType(slot);
    // A negative tag marks a slot without an actor. Words that act on an existing actor give up on
    // it, while summon and putObj take it as the sign to create one.
    int tag = manager.getWorkerTag(slot);
    // Two gotoPosRel rows of 100 and 50 for an actor planned at x 200 lead to 300 and then 350,
    // although the node still stands at 200 while both commands are made.
    const engine::Point pos = manager.getWorkerCrtPos(slot);
    // Null for any other kind of runner. The friend laboratory's replacement actors are then
    // skipped, and a summoned unit is registered with index -1.
    auto* exe = dynamic_cast<SkitExe*>(runner);
    // Passes the runner along, so rows may use BldgLabFriend as well as the real buildings. The
    // offsets are added to the middle of the ground's lower edge.
    auto anchorPlus = [&](const std::string& building, const std::string& dx, const std::string& dy,
                          engine::Point& out) {
        engine::Point anchor;
        if (!getBldgAnchor(getBldgEnum(building), runner, anchor)) return false;
        out = anchor + engine::Point(number(dx), number(dy));
        return true;
    };
    auto orDefault = [](const std::string& text, const char* fallback) { return text.empty() ? fallback : text; };

    // The friend laboratory's actors may stand for the executor's own.
    if ((word == Word::anm || word == Word::anmLoop || word == Word::anmSpecifyDelayAnm || word == Word::playSE) && exe && tag >= 0) {
        // Only the words that play an animation or sound are redirected; walks and placements keep
        // the slot's own tag. An id of 0 or below leaves the tag as it was.
        if (p1 == "CST_BSM_FRIEND" && exe->getFriendLabBsmID() > 0) tag = exe->getFriendLabBsmID();
        if (p1 == "CST_RES_FRIEND" && exe->getFriendLabResID() > 0) tag = exe->getFriendLabResID();
        if (p1 == "CST_EGG_FRIEND" && exe->getFriendLabEggID() > 0) tag = exe->getFriendLabEggID();
    }

    if (word == Word::gotoPosAbs || word == Word::gotoPosRel || word == Word::gotoBldg) {
        if (tag < 0) return nullptr;
        engine::Point target;
        float duration = 0.f;
        std::string walkAnm = orDefault(row->param5, "walk");
        std::string endAnm = "std";
        if (word == Word::gotoPosAbs) {
            target = engine::Point(getSpecialCoord(row->param2, pos.x, number(row->param2), 1),
                                   getSpecialCoord(row->param3, pos.y, number(row->param3), 2));
            // The distance is measured from the planned position, so the time also fits a walk
            // that starts after earlier ones have moved the actor.
            duration = getDuration(row->param4.c_str(), pos, target, myUnitID);
        } else if (word == Word::gotoPosRel) {
            target = pos + engine::Point(number(row->param2), number(row->param3));
            duration = getDuration(row->param4.c_str(), pos, target, myUnitID);
        } else {
            // Here param3 and param4 hold the offset, so the speed moves to param5 and the
            // animation to param6. If param6 is given, it serves as the end animation too, in
            // place of "std".
            if (getBldgEnum(row->param2) < 0) return nullptr;
            walkAnm = orDefault(row->param6, "walk");
            endAnm = row->param6.empty() ? "std" : row->param6;
            // A summoned unit heading for this building goes to the runner's own centre instead.
            // The row's offsets and speed are ignored, and the empty speed text selects the unit's
            // own walk frames.
            if (slot == SkitManager::kSlotSummoned && row->param2 == "BldgTrn") {
                target = runner->getCenterPos();
                duration = getDuration("", pos, target, myUnitID);
            } else {
                if (!anchorPlus(row->param2, row->param3, row->param4, target)) return nullptr;
                duration = getDuration(row->param5.c_str(), pos, target, myUnitID);
            }
        }
        // Stored only after the target has been settled, so a row rejected above leaves the plan
        // for the following rows unchanged.
        manager.setWorkerCrtPos(slot, target);
        return new SkitCmdWalkTo(runner, wait, nodeType, tag, target, duration, walkAnm, endAnm);
    }
    if (word == Word::setPosBldg || word == Word::setPosAbs) {
        if (tag < 0) return nullptr;
        engine::Point target;
        if (word == Word::setPosBldg) {
            if (!anchorPlus(row->param2, row->param3, row->param4, target)) return nullptr;
        } else {
            target = engine::Point(getSpecialCoord(row->param2, pos.x, number(row->param2), 1),
                                   getSpecialCoord(row->param3, pos.y, number(row->param3), 2));
        }
        // The next walk of this slot is measured from here, although the node moves only when the
        // command starts.
        manager.setWorkerCrtPos(slot, target);
        return new SkitCmdSetPosBldg(runner, wait, nodeType, tag, target);
    }
    // Two forms share this word: the summoned slot creates the caller's unit anew for each row,
    // while the other slots create a model once and reuse it as long as the slot holds a tag.
    if (word == Word::summon) {
        if (slot == SkitManager::kSlotSummoned) {
            if (myUnitID < 1) return nullptr;
            AEAnm::CreateInfo request;
            ObjLocator::initMyUnitCreateInfo(request, myUnitID);
            // Created at the runner's centre; SkitCmdSummon moves it to the target when it starts.
            // The planned position below is already the target.
            ChrNode* chr = mController.createChrNode(runner->getCenterPos(), request, true, ChrNode::BUBBLE_EXP);
            if (!chr) return nullptr;
            if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
                chr->setSpriteScale(master->mMasterUnitParameterArray.getCslUnitScale(myUnitID));
            mController.addNodeToFieldLayer(chr, -1);
            runner->addTargetTag(chr->getTag());
            const engine::Point target = runner->getCenterPos() + engine::Point(number(row->param2), number(row->param3));
            manager.setWorkerTag(slot, chr->getTag());
            manager.setWorkerCrtPos(slot, target);
            manager.addSkitFriendTrnInfo({myUnitID, chr->getTag(), exe ? exe->getFriendTrnCtrlIndex() : -1});
            if (summonedTag) *summonedTag = chr->getTag();
            return new SkitCmdSummon(runner, wait, SkitCmdBase::NODE_CHR, chr->getTag(), myUnitID, target);
        }
        if (slot < 0) return nullptr;
        engine::Point at;
        if (!anchorPlus(row->param2, row->param3, row->param4, at)) return nullptr;
        // These names occupy slots of their own but share one model, so the model name has to be
        // replaced for them.
        const bool doctor = p1 == "CST_DOC_ADV" || p1 == "CST_DOC_TRN" || p1 == "CST_DOC_STG" ||
                            p1 == "CST_DOC_BRD" || p1 == "CST_DOC_LAB";
        AEAnm::CreateInfo request;
        request.setModelName(doctor ? "CST_DOC" : p1);
        request.addEquipItem("Main", 1);
        if (tag < 0) {
            engine::Node* node = nullptr;
            // The class of the node has to match nodeType, because the commands later static_cast
            // the actor according to that value.
            if (nodeType == SkitCmdBase::NODE_CHR) {
                ChrNode* chr = mController.createChrNode(at, request, true, ChrNode::BUBBLE_EXP);
                if (chr) chr->stand();
                node = chr;
            } else if (AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(request)) {
                model->setPosition(at);
                // Commands find their actor by tag alone, so the model must have one before it is
                // registered in the slot.
                model->setTag(mController.getChrNodeTag());
                model->tryAnm("std");
                node = model;
            }
            if (!node) return nullptr;
            // Stays hidden until SkitCmdSummon starts; otherwise the actor would be seen from the
            // moment its row is made, ahead of its turn.
            node->setVisible(false);
            mController.addNodeToFieldLayer(node, ObjNode::calcZOrder(at.y));
            manager.setWorkerTag(slot, node->getTag());
            manager.setWorkerCrtPos(slot, at);
            if (actorTag) *actorTag = node->getTag();
            return new SkitCmdSummon(runner, wait, nodeType, node->getTag(), myUnitID, at);
        }
        // Already on the field: it stands there before the skit's first batch.
        if (ChrNode* chr = mController.getNodeByTag<ChrNode>(tag)) {
            // Actions go first, as a walk still running would overwrite the position set next. The
            // scale and visibility are restored for an actor that an earlier skit shrank or hid.
            chr->stopAllActions();
            chr->setPosition(at);
            if (engine::Node* parent = chr->getParent()) parent->reorderChild(chr, ObjNode::calcZOrder(at.y));
            chr->stand();
            chr->setScale(1.f);
            chr->setVisible(true);
        }
        // Nothing is left to run, so no command is made. The planned position still changes, so
        // later rows start from here.
        manager.setWorkerCrtPos(slot, at);
        return nullptr;
    }
    if (word == Word::deleteSummon) return new SkitCmdDeleteSummon(runner, wait);
    if (word == Word::putObj) {
        // An object already in its slot is left where it is; the row neither moves it nor plays
        // its animation again.
        if (slot < 0 || tag >= 0) return nullptr;
        engine::Point at;
        if (!anchorPlus(row->param2, row->param3, row->param4, at)) return nullptr;
        AEAnm::CreateInfo request;
        request.setModelName(p1);
        request.addEquipItem("Main", 1);
        AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(request);
        if (!model) return nullptr;
        model->setPosition(at);
        model->setTag(mController.getChrNodeTag());
        // Shown by SkitCmdObjPut when its turn comes.
        model->setVisible(false);
        mController.addNodeToFieldLayer(model, ObjNode::calcZOrder(at.y));
        manager.setWorkerTag(slot, model->getTag());
        manager.setWorkerCrtPos(slot, at);
        if (actorTag) *actorTag = model->getTag();
        return new SkitCmdObjPut(runner, wait, SkitCmdBase::NODE_ANM, model->getTag(), at, "put01");
    }
    if (word == Word::eggPut || word == Word::eggHatch) {
        const int unitID = myUnitID < 1 ? kDefaultUnitID : myUnitID;
        // Both egg words first clear away the unit from the previous hatching, so the slot never
        // holds more than one.
        if (ChrNode* hatched = mController.getNodeByTag<ChrNode>(manager.getWorkerTag(SkitManager::kSlotHatchUnit))) {
            hatched->removeFromParent();
            manager.setWorkerTag(SkitManager::kSlotHatchUnit, -1);
        }
        if (word == Word::eggPut) {
            engine::Point at;
            // param1 is the building here, not an actor, which shifts the offsets to param2 and
            // param3. The egg always uses its fixed slot.
            if (!anchorPlus(p1, row->param2, row->param3, at)) return nullptr;
            if (engine::Node* old = mController.getNodeByTag<engine::Node>(manager.getWorkerTag(SkitManager::kSlotHatchEgg)))
                old->removeFromParent();
            AEAnm::CreateInfo request;
            ObjLocator::initEggCreateInfo(request, unitID);
            AEAnm::AnmNode* egg = AEAnm::AnmNode::createUnit(request);
            if (!egg) return nullptr;
            egg->setPosition(at);
            egg->setTag(mController.getChrNodeTag());
            egg->setVisible(false);
            // One below the usual order for its height, so the egg is drawn behind an actor
            // standing at the same y.
            mController.addNodeToFieldLayer(egg, ObjNode::calcZOrder(at.y) - 1);
            manager.setWorkerTag(SkitManager::kSlotHatchEgg, egg->getTag());
            manager.setWorkerCrtPos(SkitManager::kSlotHatchEgg, at);
            if (actorTag) *actorTag = egg->getTag();
            return new SkitCmdObjPut(runner, wait, SkitCmdBase::NODE_ANM, egg->getTag(), at, "put");
        }
        // The unit is placed where the last eggPut row planned the egg, so that row has to come
        // before this one.
        const engine::Point at = manager.getWorkerCrtPos(SkitManager::kSlotHatchEgg);
        AEAnm::CreateInfo request;
        ObjLocator::initMyUnitCreateInfo(request, unitID);
        ChrNode* unit = mController.createChrNode(at, request, true, ChrNode::BUBBLE_NONE);
        if (!unit) return nullptr;
        unit->setVisible(false);
        mController.addNodeToFieldLayer(unit, -1);
        manager.setWorkerTag(SkitManager::kSlotHatchUnit, unit->getTag());
        manager.setWorkerCrtPos(SkitManager::kSlotHatchUnit, at);
        if (summonedTag) *summonedTag = unit->getTag();
        return new SkitCmdEggHatch(runner, wait, unit->getTag(), at);
    }
    if (word == Word::anm || word == Word::anmLoop || word == Word::anmSpecifyDelayAnm) {
        if (tag < 0 || row->param2.empty()) return nullptr;
        // param3 is the base delay and param4 the far end of the random spread: 2 and 5 give 2
        // seconds plus a random draw over 3. A negative param4 switches the random part off. The
        // draw is made with the command, so a loop gets a new delay on each pass.
        float delay = number(row->param3);
        if (delay < 0.f) delay = 0.f;
        const float spread = number(row->param4);
        if (spread >= 0.f) delay += Util::PresentationRandf(std::fabs(spread - delay));
        // Empty for the other two words, which makes SkitCmdAnm leave out the step that plays
        // something during the delay.
        const std::string delayAnm = word == Word::anmSpecifyDelayAnm ? row->param5 : std::string();
        return new SkitCmdAnm(runner, wait, nodeType, tag, row->param2, delayAnm, delay, word == Word::anmLoop);
    }
    if (word == Word::idle) {
        const float seconds = number(row->param2);
        if (tag < 0 || seconds < 0.f) return nullptr;
        return new SkitCmdIdle(runner, wait, nodeType, tag, seconds);
    }
    if (word == Word::dir) {
        if (tag < 0) return nullptr;
        return new SkitCmdDir(runner, wait, nodeType, tag, dirOf(row->param2));
    }
    if (word == Word::freeMove) {
        if (tag < 0) return nullptr;
        float first = number(row->param2);
        float second = number(row->param3);
        // The farther offset has to come first, because SkitCmdFreeMove simply reverses the
        // direction for the second leg. With 50 and 120 the actor walks right to 120 and back left
        // to 50, so facing left is correct even though both points lie to the right. With 50 and
        // -120 it starts to the left.
        if (std::fabs(second) > std::fabs(first)) std::swap(first, second);
        const engine::Point a = pos + engine::Point(first, 0.f);
        const engine::Point b = pos + engine::Point(second, 0.f);
        return new SkitCmdFreeMove(runner, wait, nodeType, tag, a, b, a.x > pos.x ? 1 : -1);
    }
    if (word == Word::eraseScale) {
        if (tag < 0) return nullptr;
        // Any param3 other than "save", an empty one included, lets the command remove the actor
        // when it is stopped.
        return new SkitCmdEraseScale(runner, wait, nodeType, tag, number(row->param2), row->param3 != "save");
    }
    if (word == Word::effect) {
        if (tag < 0) return nullptr;
        return new SkitCmdEffect(runner, wait, nodeType, tag, row->param2,
                                 engine::Point(number(row->param3), number(row->param4)));
    }
    if (word == Word::voice) return new SkitCmdVoice(runner, wait, wholeNumber(p1));
    if (word == Word::playSE) {
        if (tag < 0) return nullptr;
        std::string cue = row->param2;
        // A given param3 is the number of variants of the cue: a random number counted from 1 is
        // appended to the name. A count below 1 is raised to 1 so the draw has something to choose
        // from.
        if (!row->param3.empty()) {
            const int count = wholeNumber(row->param3);
            cue += std::to_string(1 + Util::PresentationRand(count < 1 ? 1 : count));
        }
        return new SkitCmdPlaySE(runner, wait, nodeType, tag, cue);
    }
    if (word == Word::cmdLoop) {
        // The range is only read when the loop starts, and the tag pointers are written then at
        // the earliest, so whatever they point to has to live at least that long.
        return new SkitCmdLoop(runner, wait, wholeNumber(p1), wholeNumber(row->param2),
                               myUnitID, firstTargetTag, summonedTag, actorTag);
    }
    if (word == Word::changeAvatar) {
        // param1 names both the actor to replace and the new model. The replacement works on a
        // ChrNode only.
        if (tag < 0 || nodeType != SkitCmdBase::NODE_CHR) return nullptr;
        return new SkitCmdChangeAvatar(runner, wait, nodeType, tag, p1);
    }
    if (word == Word::runSkit) return new SkitCmdRunSkitByJson(runner, p1);
    if (word == Word::setupCharaState) {
        if (tag < 0) return nullptr;
        // The row is dropped only while both skits are running; one of them alone does not stop
        // it. The next line does the same for the other worker.
        if (p1 == "CST_BSM" && manager.getIsRunningSkit(21) && manager.getIsRunningSkit(1)) return nullptr;
        if (p1 == "CST_RES" && manager.getIsRunningSkit(21) && manager.getIsRunningSkit(22)) return nullptr;
        engine::Point target;
        if (!anchorPlus(row->param2, row->param3, row->param4, target)) return nullptr;
        return new SkitCmdSetupCharaState(runner, wait, nodeType, tag, target, dirOf(row->param5), row->param6);
    }
    // "special": a step of the friend training scene, by its class name.
    if (word == Word::special) return createTrnSpecialCmd(p1, runner, wait);
    return nullptr;
}

}  // namespace CslTown
