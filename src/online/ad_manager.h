#pragma once

// The rewarded-video manager (g_GlobalAdManager). No ad network is linked into
// this build, so no video is ever available and showing one does nothing; the
// operations are virtual so that a test can stand in for a network.
class CAdManager
{
public:
    CAdManager() = default;
    virtual ~CAdManager() = default;
    CAdManager(const CAdManager&) = delete;
    CAdManager& operator=(const CAdManager&) = delete;

    virtual void Init() {}
    // The ad timers and reloads, every running frame after the sound.
    virtual void Update(float) {}
    virtual void Destroy() {}
    // A rewarded video is ready on one of the networks.
    virtual bool AdAvailable() { return false; }
    virtual void Show() {}
};

extern CAdManager* g_GlobalAdManager;
