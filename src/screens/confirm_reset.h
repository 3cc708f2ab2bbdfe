#pragma once
#include "ui/menu.h"

// The help and confirmation popups (scenes "helplocatetreasuremap", "pausedinterstitial",
// "popupconfirmteleport", "popupdeleteitem", "popupdeletelootchest", "popupdiewatchmovie",
// "popuphelpbackup", "popuphelpbook", "popuphelpcreateonlinegame", "popuphelpforce",
// "popuphelphardcore", "popuplowdiskspace", "popuprategame", "popupwarningdatacorrupted",
// "popupwarningunabletosave", "smarttransferexplanation"): each is its scene file, whose
// buttons' words do the work. Opening adapts the few that show the game's state: the revive
// offer (its price and question), the item deletion (the item's picture) and the teleport
// confirmation (its destination). Closing ends every touch in progress.
class c_ConfirmReset : public c_Menu
{
public:
    // The diamonds a revive costs.
    static constexpr int k_RevivePrice = 5;

    explicit c_ConfirmReset(const char* name);
    ~c_ConfirmReset() override;
    static c_ConfirmReset* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

private:
    void ShowReviveOffer();
    // False when the popup closed at once (no item picked).
    bool ShowItemToDelete();
    void ShowTeleportDestination();
};
