#pragma once
#include "ui/menu.h"

// The help and confirmation popups (scenes "helplocatetreasuremap", "pausedinterstitial",
// "popupconfirmteleport", "popupdeleteitem", "popupdeletelootchest", "popupdiewatchmovie",
// "popuphelpbackup", "popuphelpbook", "popuphelpcreateonlinegame", "popuphelpforce",
// "popuphelphardcore", "popuplowdiskspace", "popuprategame", "popupwarningdatacorrupted",
// "popupwarningunabletosave", "smarttransferexplanation"). So far a menu built from its scene file
// with what c_Menu gives; its own behaviour comes with the menus.
class c_ConfirmReset : public c_Menu
{
public:
    explicit c_ConfirmReset(const char* name);
    static c_ConfirmReset* create(const char* name, long value, bool flag);
};
