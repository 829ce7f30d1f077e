/*
 * Declares the training-ground level record and its table. The record's members come from the
 * field macro, and the table's lookup casts the shared base lookup to this record type.
 */
#pragma once
// Training-ground levels ("MasterTraining.json"), keyed by "lv".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TRAINING_FIELDS(I, S) I(lv) S(shape) S(plist) I(money) I(endTime) I(maxLv) I(boostRuby) I(effScale) I(effTime)

namespace DataBase {

class MasterTraining : public MasterBase {
public:
    MasterTraining();
    ~MasterTraining() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTraining& empty();

    DATABASE_MASTER_TRAINING_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterTrainingArray : public MasterBaseArray {
public:
    MasterTrainingArray();
    ~MasterTrainingArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // The id passed here is a level, because the loader keys records by lv; dummy is handed on to
    // decide the answer for a missing level.
    const MasterTraining* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTraining>(id, dummy); }
};

}  // namespace DataBase
