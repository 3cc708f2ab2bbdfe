#pragma once
#include "ui/menu.h"

// The cloud restore popup (scene "popuprestorebackup"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with cloud backup.
class c_PopUpRestoreBackup : public c_Menu
{
public:
    explicit c_PopUpRestoreBackup(const char* name);
    static c_PopUpRestoreBackup* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void RestoreBackup();
};
