#pragma once
// The can-do icons over the buildings: a field-layer node that refreshes
// itself from its building's record and shows a bubble while something can
// be done there. The castle's icon needs no record; the others are made with
// theirs (`CanSomethingIcon::create<Icon>(record)`), and no icon is made
// without it. Until the icons' own logic comes they stay hidden.

#include "CastleTown/BldgInfoBase.h"
#include "engine/scene/Node.h"

namespace CslTown {

class CanSomethingIcon : public engine::Node {
public:
    // An icon of class Icon for the record: auto-released, or null when its
    // initialisation with the record fails.
    template <class Icon, class Record>
    static Icon* create(Record* record) {
        Icon* icon = new Icon();
        if (!icon->init(record)) {
            delete icon;
            return nullptr;
        }
        icon->autorelease();
        return icon;
    }

    // Shows or hides the bubble from the building's state.
    virtual void refresh() {}

protected:
    CanSomethingIcon() = default;
    // The node, hidden until a refresh shows it.
    bool initIcon();
};

// An icon of a building record of type Record.
template <class Record>
class RecordCanSomethingIcon : public CanSomethingIcon {
public:
    using engine::Node::init;
    virtual bool init(Record* record) {
        mpRecord = record;
        return record != nullptr && initIcon();
    }
    Record* getRecord() const { return mpRecord; }

private:
    Record* mpRecord = nullptr;  // the player state's record
};

class LabCanSomethingIcon : public RecordCanSomethingIcon<LabInfo> {
    friend class CanSomethingIcon;
};
class TrainingCanSomethingIcon : public RecordCanSomethingIcon<TrainingInfo> {
    friend class CanSomethingIcon;
};
class StorageCanSomethingIcon : public RecordCanSomethingIcon<FoodStorageInfo> {
    friend class CanSomethingIcon;
};
class FarmCanSomethingIcon : public RecordCanSomethingIcon<FarmInfo> {
    friend class CanSomethingIcon;
};
class VaultCanSomethingIcon : public RecordCanSomethingIcon<VaultInfo> {
    friend class CanSomethingIcon;
};

// The castle's icon.
class HQCanSomethingIcon : public CanSomethingIcon {
public:
    static HQCanSomethingIcon* create();
    bool init() override { return initIcon(); }

private:
    HQCanSomethingIcon() = default;
};

}  // namespace CslTown
