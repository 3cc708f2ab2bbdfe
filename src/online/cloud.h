#pragma once

// Receiver of the cloud storage's answers; the popup that installs one owns it.
class CloudListener
{
public:
    virtual void ChangePending() = 0;
    virtual void NoChangePending() = 0;
    virtual void LoginSuccessful() = 0;
    virtual void LoginUnsuccessful() = 0;
    virtual void SaveSuccessful() = 0;
    virtual void SaveUnsuccessful(const char* message) = 0;
    // data is a new[] buffer of length bytes that the receiver owns.
    virtual void LoadSuccessful(char* data, int length) = 0;
    virtual void LoadUnsuccessful(const char* message) = 0;

protected:
    ~CloudListener() = default;
};

// A receiver of the restore side, which only signs in and loads: the change
// polls and the saves it never asks for are ignored.
class LoadingCloudListener : public CloudListener
{
public:
    void ChangePending() override {}
    void NoChangePending() override {}
    void SaveSuccessful() override {}
    void SaveUnsuccessful(const char*) override {}

protected:
    ~LoadingCloudListener() = default;
};

// The core's side of the Java cloud storage: registers the answers on the Java
// class and hands each to the one current receiver (none: dropped).
class c_Cloud
{
public:
    // Calls the Java side's "jnicall_Init", then registers the eight answers;
    // nothing at all when that method is missing.
    static void Init();

    // Requests; their answers come later through the natives below. A Java
    // method the app lacks makes the request a no-op (no answer comes).
    // Stores length bytes under the slot's name.
    static void Save(const char* slot, const char* bytes, int length);
    static void Load(const char* slot);
    static void HasChangePending(const char* slot);
    static void Signin();

    // Answered at once. False when the method is missing.
    static bool IsSignedIn();
    // Seconds since 1970 (UTC) of the account's last backup; below 1 for none.
    static long long GetLastBackupTime();
    // The signed-in account's texts as new[] copies the caller deletes with
    // delete[], or null when the method is missing or answers null.
    static char* GetDisplayName();
    static char* GetPlayerID();
    static char* GetPlayerEmail();

    static void jniCloudLoginSuccessful();
    static void jniCloudLoginUnsuccessful();
    static void jniCloudSaveSuccessful();
    static void jniCloudSaveUnsuccessful(const char* message);
    // Copies at most what the Java array holds.
    static void jniCloudLoadSuccessful(const unsigned char* bytes, int available, int length);
    static void jniCloudLoadUnsuccessful(const char* message);
    static void jniCloudChangePending();
    static void jniCloudNoChangePending();

    static CloudListener* m_pListener;
};
