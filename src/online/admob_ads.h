#pragma once

// The ad network's bridge on the Java side; comes with the advertising work.
class AdmobAds
{
public:
    AdmobAds() = delete;

    // Opens the ad network's privacy-consent screen.
    static void ShowGDPR();
};
