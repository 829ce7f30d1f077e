#pragma once
// The notices over the buildings: a small animation on the field layer
// telling that something can be started there (the next level-up, a worker
// to hire, at the vault also the walls', the cannon's and a treasure hunt).
// "BT_noticeB" when the player can do it now, "BT_noticeA" when it is
// possible but the player holds too little; hidden when nothing can start,
// when it would cost more than the player can ever hold, or while the
// building is busy. Each kind decides in refresh(), which the town calls
// whenever what the player holds or runs changes. The castle's notice needs
// no record; the others are made with theirs (`create<Icon>(record)`), and
// none without it. An icon whose animation could not be made does nothing.

#include "CastleTown/BldgInfoBase.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}

namespace CslTown {

class ResBatch;

class CanSomethingIcon : public engine::Node {
public:
    static constexpr const char* kModel = "UI_CST";
    static constexpr const char* kShort = "BT_noticeA";
    static constexpr const char* kCanDo = "BT_noticeB";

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

    // The node with its notice animation (hidden until a refresh shows it).
    bool init() override;
    virtual void refresh() = 0;

    AEAnm::AnmNode* getAnm() const { return mpAnm; }
    // Whether the notice shows, and with which look.
    bool isNoticeShown() const;
    bool isNoticeLook(const char* anm) const;

protected:
    CanSomethingIcon() = default;
    // The look started from its first frame, shown.
    void show(const char* anm);
    void hide();
    // The look of one cost: null (no notice) for an overage, else short or can do.
    static const char* costLook(ResBatch& cost);
    // The notice of a worker kind to hire; false when it cannot be bought at all.
    bool showWorkerOffer(int workerKind);
    // A building priced in keen: hidden while busy; with its worker the next
    // level's keen, else the worker's offer.
    void refreshBuilding(bool busy, int workerFlag, int workerKind, int keen);

private:
    AEAnm::AnmNode* mpAnm = nullptr;  // a child
};

// An icon of a building record of type Record.
template <class Record>
class RecordCanSomethingIcon : public CanSomethingIcon {
public:
    using CanSomethingIcon::init;
    virtual bool init(Record* record) {
        mpRecord = record;
        return record != nullptr && CanSomethingIcon::init();
    }
    Record* getRecord() const { return mpRecord; }

private:
    Record* mpRecord = nullptr;  // the player state's record
};

class LabCanSomethingIcon : public RecordCanSomethingIcon<LabInfo> {
public:
    void refresh() override;

private:
    friend class CanSomethingIcon;
    LabCanSomethingIcon() = default;
};
class TrainingCanSomethingIcon : public RecordCanSomethingIcon<TrainingInfo> {
public:
    void refresh() override;

private:
    friend class CanSomethingIcon;
    TrainingCanSomethingIcon() = default;
};
class StorageCanSomethingIcon : public RecordCanSomethingIcon<FoodStorageInfo> {
public:
    void refresh() override;

private:
    friend class CanSomethingIcon;
    StorageCanSomethingIcon() = default;
};
class FarmCanSomethingIcon : public RecordCanSomethingIcon<FarmInfo> {
public:
    void refresh() override;

private:
    friend class CanSomethingIcon;
    FarmCanSomethingIcon() = default;
};
// The vault's notice also shows between refreshes when a treasure hunt can start.
class VaultCanSomethingIcon : public RecordCanSomethingIcon<VaultInfo> {
public:
    bool init(VaultInfo* vault) override;
    void refresh() override;
    void update(float dt) override;

private:
    friend class CanSomethingIcon;
    VaultCanSomethingIcon() = default;
};

// The castle's notice: the next step of the defence cost.
class HQCanSomethingIcon : public CanSomethingIcon {
public:
    static HQCanSomethingIcon* create();
    void refresh() override;

private:
    HQCanSomethingIcon() = default;
};

}  // namespace CslTown
