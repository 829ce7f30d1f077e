#pragma once
// The log report that the start-up scene sends when the player's state asks
// for it ("common/saveClashReport"); it goes out through the blocking request.

#include <string>
#include <utility>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdSaveClashReport : public ActCmdBase {
public:
    static constexpr int kCmdID = 202;

    explicit ActCmdSaveClashReport(std::string message = std::string()) : mMessage(std::move(message)) {}
    ~ActCmdSaveClashReport() override = default;

    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    std::string mMessage;
};

}  // namespace CslTown
