/*
 * Loads training-ground levels from JSON text, one record per level, with the reset and the read
 * both generated from the field macro.
 */
#include "CastleTown/MasterData/MasterTraining.h"

namespace DataBase {

MasterTraining::MasterTraining() { clear(); }

MasterTraining::~MasterTraining() = default;

void MasterTraining::clear() {
    DATABASE_MASTER_TRAINING_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTraining::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TRAINING_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTraining& MasterTraining::empty() {
    static const MasterTraining record;
    return record;
}

MasterTrainingArray::MasterTrainingArray() = default;

MasterTrainingArray::~MasterTrainingArray() { releaseAll(); }

bool MasterTrainingArray::initWithJsonText(const char* begin, const char* end) {
    // The level itself is the key, so two records with the same lv compete for one place in the
    // table.
    return loadRecords<MasterTraining>(begin, end, [](const MasterTraining& r) { return r.lv; }, nullptr);
}

}  // namespace DataBase
