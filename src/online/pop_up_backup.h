#pragma once
#include "ui/menu.h"

// The cloud backup popup (scene "popupbackup"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with cloud backup.
class c_PopUpBackup : public c_Menu
{
public:
    explicit c_PopUpBackup(const char* name);
    static c_PopUpBackup* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Backup();
};

// Uploads a copy of the save database to the game's web server for support.
// For now it sends nothing: the copy's packing and fields come with the cloud
// backup's own work.
void SendSaveCopy();
