/*
 * Gives the consent call an empty body, so it does nothing.
 */
#include "online/admob_ads.h"

void AdmobAds::ShowGDPR() {}
