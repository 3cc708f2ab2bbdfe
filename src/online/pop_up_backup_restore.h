#pragma once
#include "ui/menu.h"

// The backup and restore choice (scene "popupbackuprestore"). So far a menu built from its scene file
// with what c_Menu gives; its own behaviour comes with cloud backup.
class c_PopUpBackupRestore : public c_Menu
{
public:
    explicit c_PopUpBackupRestore(const char* name);
    static c_PopUpBackupRestore* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void TryToBackup();
    virtual void TryRestoreBackup();
};
