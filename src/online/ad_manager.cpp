/*
 * Defines the shared ad manager pointer, which starts out null.
 */
#include "online/ad_manager.h"

CAdManager* g_GlobalAdManager = nullptr;
