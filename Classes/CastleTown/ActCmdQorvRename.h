#pragma once
// The rename of the player ("user/rename"): the name the player chose in the
// name entry.

#include <string>
#include <utility>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdQorvRename : public ActCmdBase {
public:
    static constexpr int kCmdID = 16;

    explicit ActCmdQorvRename(std::string name = std::string()) : mName(std::move(name)) {}
    ~ActCmdQorvRename() override = default;

    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    std::string mName;
};

}  // namespace CslTown
