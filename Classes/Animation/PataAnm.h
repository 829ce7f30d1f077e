#pragma once
// Frame-swap ("pata") animations: at draw time every baked quad that shows
// an animated sprite frame takes the texture coordinates of the current
// block of a looping block list instead. Tables are keyed by the base
// index: the texture-coordinate index of the animated frame in the quad
// set's table. A root may depend on a condition the game sets on the node.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace AEAnm {

class PataAnmController;

class PataAnmData {
public:
    struct Block {
        int16_t texIndex = 0;
        int16_t shortest = 0;
        int16_t longest = 0;
    };
    using Blocks = std::vector<Block>;

    class LayerRoot {
    public:
        // No lists: null; condition index 0: the list of the lowest value;
        // otherwise the list of exactly that value, or null.
        const Blocks* getBlocksPtrWithConditionValue(int value) const;
        Blocks* getBlocksPtrWithConditionValue(int value);
        const Blocks* getInitialBlocksPtr() const { return getBlocksPtrWithConditionValue(0); }

        std::map<int, Blocks> lists;
        int conditionIndex = 0;
    };

    class MapBlocksOf : public std::map<int, LayerRoot> {
    public:
        // 0 when there is no root.
        int getConditionIndex(int base) const;
        const Blocks* getBlocksWithLayerAndConditionValue(int base, int value) const;
    };

    bool appendPataAnmWithCondition(int base, int blockCount, int conditionIndex, int conditionValue);
    // Duration text: empty (0, 0), "n" (n, n), "a-b" (min, max).
    bool appendBlockOfPataAnmWithConditionValue(int base, int texIndex, const std::string& durationText,
                                                int conditionValue);
    void setupPataAnmController(PataAnmController& controller) const;
    void updateOfPataAnmController(PataAnmController& controller) const;
    void releaseAll() {}

    const MapBlocksOf& getMapBlocksOf() const { return roots_; }
    // The shortest, or shortest + a draw of the presentation source.
    static int durationOf(const Block& block);

private:
    MapBlocksOf roots_;
};

class PataAnmController {
public:
    struct Counter {
        int16_t texIndex = 0;
        int16_t blockIndex = 0;
        int16_t shown = 0;
        int16_t duration = 0;
    };

    class MapCondition : public std::map<int, int> {
    public:
        // 0 for an index below 1 or without a value.
        int getValue(int index) const;
    };

    // The current index for an animated base, else the index itself.
    int getCurrentTexCoordsIndex(int index) const;
    void setCondition(int index, int value) { conditions_[index] = value; }
    const MapCondition& getConditions() const { return conditions_; }
    void initCounter(int base, int texIndex, int blockIndex, int duration);
    // Deletes the counters, keeps the conditions.
    void releaseMapCounter() { counters_.clear(); }
    std::map<int, Counter>& getCounters() { return counters_; }
    const std::map<int, Counter>& getCounters() const { return counters_; }

private:
    std::map<int, Counter> counters_;
    MapCondition conditions_;
};

}  // namespace AEAnm
