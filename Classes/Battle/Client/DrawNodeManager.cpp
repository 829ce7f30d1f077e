/*
 * Maps object IDs to draw nodes for the battle client, and also keeps lists of IDs by type, a
 * queue of fire effects and the preview model on a cannon. The map is a vector sorted by ID:
 * lookups are binary searches, so append and both remove methods have to keep the order. Nodes are
 * borrowed and not deleted here, so an entry must be removed before its node dies. update, run
 * once per frame, moves the fire queue and the cannon preview on.
 */
#include "Battle/Client/DrawNodeManager.h"

#include <algorithm>

#include "Animation/BattleCreateInfo.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Node.h"

namespace BtlClient {

namespace {
DrawNodeManager* gManager = nullptr;

// Guards the castleWallIDs index: teams 0, 1 and 2 pass.
bool validTeam(int team) { return team >= 0 && team < 3; }

// The deck's unit that the current user may still summon at least once more.
bool canStillSummon(const DataBase::UserInfo* user, int unitID) {
    // No user, or a unit that is not in the deck, counts as not summonable.
    if (!user) return false;
    const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(unitID);
    if (!unit) return false;
    // With a maximum of 3, a count of 2 still passes and a count of 3 does not.
    return user->getSummonCount(unitID) < unit->getMaxSummonCount();
}

// An online battle scene (or one of its kinds) is what the host feeds.
bool isOnlineSceneRunning() {
    const BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    return host && dynamic_cast<const BattleSceneOnline*>(host->getClientScene()) != nullptr;
}
}  // namespace

// Builds the manager on first use and registers a reset that deletes it. The reset also clears the
// pointer, so the next call builds a fresh one; a pointer kept by a caller across a reset is
// dangling.
DrawNodeManager* DrawNodeManager::sharedManager() {
    if (!gManager) {
        gManager = new DrawNodeManager();
        engine::registerStateReset("BtlClient::DrawNodeManager", [] {
            delete gManager;
            gManager = nullptr;
        });
    }
    return gManager;
}

DrawNodeManager::~DrawNodeManager() {
    clear();
    std::vector<AnnouncedDrawRingInfo>().swap(announcedRings);
    std::vector<FireReq>().swap(fireRequests);
}

void DrawNodeManager::clear() {
    // Swapping with an empty vector gives the memory back at once, where clear() on the others
    // keeps their capacity. The nodes themselves are not touched.
    std::vector<DrawNodeEntry>().swap(drawNodes);
    announcedRings.clear();
    // Of the ID lists, this empties just the beam one.
    chrIDArrays[kChrIDArrayBeam].clear();
    fireRequests.clear();
}

// --- lookup ------------------------------------------------------------------------------------

namespace {

// Compares an entry with a bare ID, which lets std::lower_bound search without building a dummy
// entry.
bool idBelow(const std::pair<uint32_t, DrawNodeBase*>& entry, uint32_t chrID) { return entry.first < chrID; }

}  // namespace

// lower_bound stops at the first ID not below the one wanted, so equality must be checked: with 3
// and 7 stored, a search for 5 stops at 7 and has to report the end.
std::vector<DrawNodeManager::DrawNodeEntry>::iterator DrawNodeManager::findDrawNode(uint32_t chrID) {
    auto it = std::lower_bound(drawNodes.begin(), drawNodes.end(), chrID, idBelow);
    return it != drawNodes.end() && it->first == chrID ? it : drawNodes.end();
}

std::vector<DrawNodeManager::DrawNodeEntry>::const_iterator DrawNodeManager::findDrawNode(uint32_t chrID) const {
    auto it = std::lower_bound(drawNodes.begin(), drawNodes.end(), chrID, idBelow);
    return it != drawNodes.end() && it->first == chrID ? it : drawNodes.end();
}

// Keeps the IDs sorted and unique. A new highest ID is added at the back without a search; any
// other is placed by binary search.
void DrawNodeManager::append(uint32_t chrID, DrawNodeBase* node) {
    // IDs grow as the battle goes: the new one lands at the end nearly always.
    if (drawNodes.empty() || drawNodes.back().first < chrID) {
        drawNodes.emplace_back(chrID, node);
        return;
    }
    auto it = std::lower_bound(drawNodes.begin(), drawNodes.end(), chrID, idBelow);
    if (it != drawNodes.end() && it->first == chrID) {
        // A known ID has its node replaced, so one ID never has two entries. The former node is
        // merely forgotten.
        it->second = node;
    } else {
        // Inserting at the lower bound keeps the order: 5 goes between 3 and 9.
        drawNodes.emplace(it, chrID, node);
    }
}

void DrawNodeManager::remove(uint32_t chrID) {
    auto it = findDrawNode(chrID);
    if (it != drawNodes.end()) drawNodes.erase(it);
}

// Removes the entry only if it still points to this node. A node that signs off late, after
// another took over its ID, therefore leaves its successor in the table.
void DrawNodeManager::remove(uint32_t chrID, const DrawNodeBase* node) {
    auto it = findDrawNode(chrID);
    if (it != drawNodes.end() && it->second == node) drawNodes.erase(it);
}

// ID 0 stands for no object and is refused before the search.
DrawNodeBase* DrawNodeManager::get(uint32_t chrID) const {
    if (chrID == 0) return nullptr;
    auto it = findDrawNode(chrID);
    return it == drawNodes.end() ? nullptr : it->second;
}

// Null means either an unknown ID or a node of another class; the getters below work the same way.
DrawNodeChr* DrawNodeManager::getChr(uint32_t chrID) const { return dynamic_cast<DrawNodeChr*>(get(chrID)); }

DrawNodeBuilding* DrawNodeManager::getBuilding(uint32_t chrID) const {
    return dynamic_cast<DrawNodeBuilding*>(get(chrID));
}

DrawNodeDamageFloor* DrawNodeManager::getDamageFloor(uint32_t chrID) const {
    return dynamic_cast<DrawNodeDamageFloor*>(get(chrID));
}

DrawNodeBullet* DrawNodeManager::getBullet(uint32_t chrID) const { return dynamic_cast<DrawNodeBullet*>(get(chrID)); }

void DrawNodeManager::setCastleWallID(int team, uint32_t chrID) {
    if (validTeam(team)) castleWallIDs[team] = chrID;
}

// A team out of range gives 0, which get() turns into null, so getCastleWall needs no range check.
uint32_t DrawNodeManager::getCastleWallID(int team) const { return validTeam(team) ? castleWallIDs[team] : 0; }

DrawNodeBuilding* DrawNodeManager::getCastleWall(int team) const { return getBuilding(getCastleWallID(team)); }

// Hands out a copy in ID order, so the caller can go through it while entries are added or
// removed. The copy does not keep the nodes alive.
void DrawNodeManager::getAllDrawNode(std::vector<DrawNodeBase*>& out) const {
    out.clear();
    out.reserve(drawNodes.size());
    for (const auto& entry : drawNodes) out.push_back(entry.second);
}

int DrawNodeManager::debugEnumerateChrID(std::vector<unsigned>& out) const {
    out.clear();
    out.reserve(drawNodes.size());
    for (const auto& entry : drawNodes) out.push_back(entry.first);
    return static_cast<int>(out.size());
}

// --- chr-ID lists ------------------------------------------------------------------------------

void DrawNodeManager::addChrIDArray(int type, unsigned id) {
    if (type < 0 || type >= kChrIDArrayTypeCount) return;
    std::vector<unsigned>& list = chrIDArrays[type];
    // Each ID is stored once, so a single removeChrIDArray undoes any number of adds.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void DrawNodeManager::removeChrIDArray(int type, unsigned id) {
    if (type < 0 || type >= kChrIDArrayTypeCount) return;
    std::vector<unsigned>& list = chrIDArrays[type];
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

bool DrawNodeManager::findChrIDArray(int type, unsigned id) const {
    if (type < 0 || type >= kChrIDArrayTypeCount) return false;
    const std::vector<unsigned>& list = chrIDArrays[type];
    return std::find(list.begin(), list.end(), id) != list.end();
}

int DrawNodeManager::getChrIDArrayCount(int type) const {
    if (type < 0 || type >= kChrIDArrayTypeCount) return 0;
    return static_cast<int>(chrIDArrays[type].size());
}

// --- fires -------------------------------------------------------------------------------------

bool DrawNodeManager::requestDRBWaterEffect(int column, int row, int type) {
    // Type 1 is half size, type 3 one and a half, and every other value normal size.
    const float k = type == 1 ? 0.5f : type == 3 ? 1.5f : 1.f;
    return createDRBWaterEffect(FXYH(static_cast<float>(column), static_cast<float>(row), 0.f), k, k);
}

bool DrawNodeManager::requestFireEffect(int column, int row, int type) {
    const float k = type == 1 ? 0.5f : type == 3 ? 1.5f : 1.f;
    // 2 to 9 frames.
    const float delay = static_cast<float>(2 + Util::PresentationRand(8)) / 30.f;
    // The random delay keeps fires requested in the same frame from all starting together.
    return requestFireEffect(static_cast<float>(column), static_cast<float>(row), k, delay, kFireLifeSec);
}

// Queues the fire without drawing it; updateFireRequests does that later. False means the queue is
// full or the place is taken.
bool DrawNodeManager::requestFireEffect(float column, float row, float scale, float delay, float life) {
    if (!isFireReqOK(column, row)) return false;
    fireRequests.push_back(FireReq{column, row, scale, delay, life});
    return true;
}

bool DrawNodeManager::isFireReqOK(float column, float row) const {
    if (fireRequests.size() >= fireReqLimit) return false;
    for (const FireReq& req : fireRequests) {
        // Positions are compared exactly, so 3.0 and 3.2 count as different places. A request
        // stays queued through its delay and its life, and blocks its place for that long.
        if (req.x == column && req.y == row) return false;
    }
    return true;
}

// Counts each request's delay down, creates the effect in the frame that uses it up, and counts
// life from the following frame. With a delay of 0.25 and steps of 0.125, the second call creates
// the fire and the third begins on its life.
void DrawNodeManager::updateFireRequests(float dt) {
    for (FireReq& req : fireRequests) {
        if (req.delay > 0.f) {
            req.delay -= dt;
            if (req.delay <= 0.f) createFireEffect(FXYH(req.x, req.y, 0.f), req.scale, req.scale);
        } else {
            req.life -= dt;
        }
    }
    // Expired requests go after the loop, so the loop's references stay valid. This frees both the
    // place and a slot under the limit.
    fireRequests.erase(std::remove_if(fireRequests.begin(), fireRequests.end(),
                                      [](const FireReq& req) { return req.life <= 0.f; }),
                       fireRequests.end());
}

// --- the Korpokkur cannon's preview ------------------------------------------------------------

void DrawNodeManager::setKorCannonChrVisible(uint32_t chrID, bool show) {
    DrawNodeChr* cannon = getChr(chrID);
    if (!cannon) return;
    // The preview is found by its tag on the cannon. It is built on the first show and afterwards
    // just hidden and shown again.
    engine::Node* preview = cannon->getChildByTag(kKorCannonTag);
    if (!show) {
        if (preview) preview->setVisible(false);
        return;
    }
    if (!preview) {
        AEAnm::CreateInfo info;
        // The preview wears the current user's own equipment when the unit's data is found;
        // otherwise a plain default set is put together.
        const DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), kKorUnitID);
        if (unit) {
            Battle::MakeAEAnmCreateInfo(info, unit, true, false);
        } else {
            info.setModelName("KOR");
            info.addEquipItem("Main", 1);
            info.addEquipItem("Body", 1);
            info.addEquipItem("Head", 1);
            info.setTeam(1);
        }
        AEAnm::ChrNode* model = AEAnm::ChrNode::createUnit(info, std::vector<std::string>{"sk_cannon01"});
        // Nothing has been attached yet, so a later show tries again.
        if (!model) return;
        model->tryAnm("sk_cannon01");
        cannon->addChild(model, kKorCannonZOrder, kKorCannonTag);
        preview = model;
    }
    // Stops a growth still running from an earlier show, which would otherwise compete with the
    // new one over the scale.
    preview->stopAllActions();
    preview->setScale(0.f);
    engine::Point point;
    // Read on each show, as the cannon's point may have moved. If the lookup fails, the preview
    // stays where it was.
    if (cannon->getNodePoint(point, "bullet", false)) preview->setPosition(point);
    preview->setVisible(true);
    preview->runAction(engine::ScaleTo::create(1.f / 3.f, 1.f));
}

// Moves the preview from one cannon to another. The old one is hidden before its ID is
// overwritten, since the ID is the way to find it.
void DrawNodeManager::setKorCannonChrID(uint32_t chrID) {
    if (chrID == korCannonChrID) return;
    setKorCannonChrVisible(korCannonChrID, false);
    korCannonChrID = chrID;
    // The new ID is already stored here, so it is remembered even when no preview is shown.
    if (chrID == 0 || !isOnlineSceneRunning()) return;
    if (canStillSummon(CLDB::GetUserInfo(CLDB::GetCurrentUserID()), kKorUnitID)) setKorCannonChrVisible(chrID, true);
}

// Hides the preview on the cannon that fired and starts the cooldown. Clearing the ID lets
// updateKorCannon pick a cannon again once the cooldown is over.
void DrawNodeManager::playAnmShotCannon(uint32_t chrID) {
    setKorCannonChrVisible(chrID, false);
    if (chrID == korCannonChrID) korCannonChrID = 0;
    korCannonCooldown = kKorCannonCooldown;
}

void DrawNodeManager::updateKorCannon() {
    if (selectedUnitID == kKorUnitID) {
        // The cooldown counts calls, not seconds, and only while the unit is selected: a value of
        // 3 uses up three calls, and the fourth may look for a cannon.
        if (korCannonCooldown >= 1) {
            --korCannonCooldown;
        } else if (korCannonChrID == 0) {
            if (const DataBase::UserInfo* user = CLDB::GetUserInfo(CLDB::GetCurrentUserID())) {
                // If the user has no cannon the ID is 0, which equals the stored one and changes
                // nothing, so the question is asked again next frame.
                setKorCannonChrID(static_cast<uint32_t>(user->korCannonChrID));
            }
        }
    } else if (korCannonChrID != 0) {
        // Selecting another unit takes the preview away at once; a cooldown in progress stays
        // where it is.
        setKorCannonChrID(0);
    }
}

// --- broadcasts --------------------------------------------------------------------------------

void DrawNodeManager::setVisibleBuildingBaseEnabled(bool show) {
    for (const auto& entry : drawNodes) {
        auto* building = dynamic_cast<DrawNodeBuilding*>(entry.second);
        // Other building types keep their visibility, as do nodes that are not buildings.
        if (building && building->getBuildingType() == DrawNodeBuilding::kTypeBase) building->setVisible(show);
    }
}

// Silences looping sounds while leaving the floors and their entries in place.
void DrawNodeManager::stopSkillSeForBattleEnd() {
    for (const auto& entry : drawNodes) {
        if (auto* floor = dynamic_cast<DrawNodeDamageFloor*>(entry.second)) floor->stopLoopSE();
    }
}

// --- per frame ---------------------------------------------------------------------------------

void DrawNodeManager::update(float dt) {
    updateFireRequests(dt);
    updateKorCannon();
}

}  // namespace BtlClient
