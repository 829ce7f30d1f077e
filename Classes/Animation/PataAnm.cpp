/*
 * Builds looping lists of texture indices with display times, and steps counters through them. The
 * append calls fill the tables: the root of a base index and its list come first, then that list's
 * blocks one by one. Setup gives each base with a non-empty starting list a counter at block 0,
 * and every later update moves the due counters on. Running changes the controller alone, so one
 * set of tables can drive several controllers.
 */
#include "Animation/PataAnm.h"

#include <algorithm>
#include <cstdlib>

#include "Animation/ErrorLog.h"
#include "Util/Rand.h"

namespace AEAnm {

namespace {

// Out-of-range values stick at the nearest end instead of wrapping: 40000 becomes 32767, not a
// negative number.
int16_t clamp16(long v) { return static_cast<int16_t>(std::max(-32768L, std::min(32767L, v))); }

// Text without leading digits counts as 0, which the duration parser relies on for a missing end
// of a range.
long parseCount(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

// --- roots ------------------------------------------------------------------------------------

const PataAnmData::Blocks* PataAnmData::LayerRoot::getBlocksPtrWithConditionValue(int value) const {
    if (lists.empty()) return nullptr;
    // The initial lookup passes 0, so a root with a condition has a starting list only if one was
    // added for value 0.
    if (conditionIndex == 0) return &lists.begin()->second;
    auto it = lists.find(value);
    return it == lists.end() ? nullptr : &it->second;
}

PataAnmData::Blocks* PataAnmData::LayerRoot::getBlocksPtrWithConditionValue(int value) {
    return const_cast<Blocks*>(static_cast<const LayerRoot*>(this)->getBlocksPtrWithConditionValue(value));
}

// 0 is also the index of a root without a condition, so the result does not tell whether the root
// exists.
int PataAnmData::MapBlocksOf::getConditionIndex(int base) const {
    auto it = find(base);
    return it == end() ? 0 : it->second.conditionIndex;
}

const PataAnmData::Blocks* PataAnmData::MapBlocksOf::getBlocksWithLayerAndConditionValue(int base, int value) const {
    auto it = find(base);
    return it == end() ? nullptr : it->second.getBlocksPtrWithConditionValue(value);
}

// --- building --------------------------------------------------------------------------------

bool PataAnmData::appendPataAnmWithCondition(int base, int blockCount, int conditionIndex, int conditionValue) {
    // All lists of one base must share a condition index and differ in value. After (5, 3, 1, 0),
    // the call (5, 3, 1, 2) adds a second list, while (5, 3, 2, 0) is refused and logged. A
    // repeated list with index 0 and value 0 is refused without a log entry.
    auto it = roots_.find(base);
    if (it != roots_.end()) {
        LayerRoot& root = it->second;
        if (root.conditionIndex != conditionIndex) {
            ErrorLog::sharedErrorLog()->pushLogf("同じレイヤーのPataAnmで異なるPataCIdx(%d)", conditionIndex);
            return false;
        }
        if (root.lists.count(conditionValue)) {
            if (conditionIndex != 0 || conditionValue != 0) {
                ErrorLog::sharedErrorLog()->pushLogf("同じレイヤーのPataAnmで条件が重複(PataCIdx=%d, PataCVal=%d)",
                                                     conditionIndex, conditionValue);
            }
            return false;
        }
    }
    // The root is created after the checks, so a refused call leaves the tables as they were. The
    // block count merely reserves space, capped at 1024; the list may end up longer or shorter.
    LayerRoot& root = roots_[base];
    root.conditionIndex = conditionIndex;
    Blocks& list = root.lists[conditionValue];
    list.reserve(static_cast<std::size_t>(std::max(0, std::min(blockCount, 1024))));
    return true;
}

bool PataAnmData::appendBlockOfPataAnmWithConditionValue(int base, int texIndex, const std::string& durationText,
                                                         int conditionValue) {
    auto it = roots_.find(base);
    if (it == roots_.end() || texIndex < 0 || texIndex > 32767) return false;
    Blocks* list = it->second.getBlocksPtrWithConditionValue(conditionValue);
    // The size limit keeps every block position within the 16-bit index of a counter.
    if (!list || list->size() >= 32767) return false;
    Block block;
    block.texIndex = static_cast<int16_t>(texIndex);
    if (!durationText.empty()) {
        const std::size_t dash = durationText.find('-');
        if (dash == std::string::npos) {
            block.shortest = block.longest = clamp16(parseCount(durationText));
        } else {
            // The ends may come in either order: "8-3" gives 3 to 8. An end without digits is 0,
            // so "-5" gives 0 to 5.
            const long a = parseCount(durationText.substr(0, dash));
            const long b = parseCount(durationText.substr(dash + 1));
            block.shortest = clamp16(std::min(a, b));
            block.longest = clamp16(std::max(a, b));
        }
    }
    list->push_back(block);
    return true;
}

int PataAnmData::durationOf(const Block& block) {
    // Equal ends take no draw, so fixed durations leave the random sequence alone. For 3 to 5 the
    // draw is made with 3, the number of possible durations.
    if (block.shortest >= block.longest) return block.shortest;
    return block.shortest + Util::PresentationRand(block.longest - block.shortest + 1);
}

// --- running ---------------------------------------------------------------------------------

void PataAnmData::setupPataAnmController(PataAnmController& controller) const {
    // Old counters go first, or a base that gets no counter now would keep showing its earlier
    // block. The starting list is the one for value 0, whatever conditions are set.
    controller.releaseMapCounter();
    for (const auto& entry : roots_) {
        const Blocks* list = entry.second.getInitialBlocksPtr();
        if (!list || list->empty()) continue;
        const Block& first = list->front();
        controller.initCounter(entry.first, first.texIndex, 0, durationOf(first));
    }
}

void PataAnmData::updateOfPataAnmController(PataAnmController& controller) const {
    for (auto& entry : controller.getCounters()) {
        PataAnmController::Counter& counter = entry.second;
        // With duration 3, shown goes 1, 2, 3 and the third update switches; durations 0 and 1
        // both last one update. The count stops at 32767, the longest duration, so a waiting
        // counter stays due without overflowing.
        if (counter.shown < 32767) ++counter.shown;
        if (counter.shown < counter.duration) continue;
        auto root = roots_.find(entry.first);
        if (root == roots_.end()) continue;
        // The condition is read when a block runs out, so a changed value takes effect at the next
        // switch, not at once.
        const int value = controller.getConditions().getValue(root->second.conditionIndex);
        const Blocks* list = root->second.getBlocksPtrWithConditionValue(value);
        // Without a list the counter stays due and tries again next tick.
        if (!list || list->empty()) continue;
        // The position carries over between lists: leaving block 2 for a list of two blocks gives
        // 3, past its end, so play restarts at 0.
        std::size_t next = static_cast<std::size_t>(counter.blockIndex) + 1;
        if (next >= list->size()) next = 0;
        const Block& block = (*list)[next];
        counter.texIndex = block.texIndex;
        counter.blockIndex = static_cast<int16_t>(next);
        counter.shown = 0;
        counter.duration = clamp16(durationOf(block));
    }
}

// --- controller ------------------------------------------------------------------------------

int PataAnmController::MapCondition::getValue(int index) const {
    if (index < 1) return 0;
    auto it = find(index);
    return it == end() ? 0 : it->second;
}

// The result is not looked up again: if base 4 currently shows 7, the answer is 7 even when 7 is
// animated itself.
int PataAnmController::getCurrentTexCoordsIndex(int index) const {
    auto it = counters_.find(index);
    return it == counters_.end() ? index : it->second.texIndex;
}

void PataAnmController::initCounter(int base, int texIndex, int blockIndex, int duration) {
    Counter& c = counters_[base];
    c.texIndex = clamp16(texIndex);
    c.blockIndex = clamp16(blockIndex);
    c.shown = 0;
    c.duration = clamp16(duration);
}

}  // namespace AEAnm
