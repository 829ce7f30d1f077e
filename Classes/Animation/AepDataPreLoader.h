#pragma once
// A node that loads the composition files of one model group a few models
// per frame, attaching each model's frame-swap sources after a successful
// load, so a screen keeps updating while it loads.

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace AEAnm {

class AepDataPreLoader : public engine::Node {
public:
    static constexpr int kDefaultModelCountPerFrame = 8;

    // Null when nothing of the group needs loading.
    static AepDataPreLoader* create(int group);
    bool initWithGroup(int group);

    // Below 1 becomes 1.
    void setPerformModelCountPerFrame(int n) { perFrame_ = n < 1 ? 1 : n; }
    int getMaxCount() const { return static_cast<int>(names_.size()); }
    int getNowIndex() const { return index_; }
    bool isEnd() const { return index_ >= getMaxCount(); }
    int getErrorCount() const { return static_cast<int>(errors_.size()); }
    void getErrorList(std::vector<std::string>& out) const { out = errors_; }

    void update(float dt) override;

    // One model's file through the cache with its "PataLoopAnm" attached;
    // false when the file cannot be loaded.
    static bool loadModel(const std::string& modelName);

private:
    AepDataPreLoader() = default;

    std::vector<std::string> names_;
    int index_ = 0;
    int perFrame_ = kDefaultModelCountPerFrame;
    std::vector<std::string> errors_;
};

}  // namespace AEAnm
