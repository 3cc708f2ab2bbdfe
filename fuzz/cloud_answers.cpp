// The cloud storage's answers as the Java side hands them to the core: a
// loaded backup (bytes with the length the Java side claims for them) and the
// failure messages. The input: 4 bytes of claimed length (little-endian, signed),
// then the bytes, which also stand for the message texts.
#include <cstring>
#include <string>

#include "fuzz_target.h"
#include "online/cloud.h"
#include "support/fuzz_shell.h"

namespace
{
// A receiver that reads everything it is handed, as the restore popup does.
class c_Receiver final : public CloudListener
{
public:
    void ChangePending() override {}
    void NoChangePending() override {}
    void LoginSuccessful() override {}
    void LoginUnsuccessful() override {}
    void SaveSuccessful() override {}
    void SaveUnsuccessful(const char* message) override { m_Sum += strlen(message); }
    void LoadSuccessful(char* data, int length) override
    {
        fuzz::Expect(length >= 0 && length <= m_Available && data[length] == '\0', "a loaded backup stays in its bytes");
        for (int i = 0; i < length; ++i)
            m_Sum += static_cast<unsigned char>(data[i]);
        delete[] data;
    }
    void LoadUnsuccessful(const char* message) override { m_Sum += strlen(message); }

    int m_Available = 0;
    size_t m_Sum = 0;
};
}

HM_FUZZ_TARGET(cloud_answers)
{
    if (size < 4)
        return;
    int32_t claimed = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
    std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);
    c_Receiver receiver;
    receiver.m_Available = static_cast<int>(bytes.size());
    c_Cloud::m_pListener = &receiver;
    c_Cloud::jniCloudLoadSuccessful(reinterpret_cast<const unsigned char*>(bytes.data()), receiver.m_Available, claimed);
    c_Cloud::jniCloudLoadUnsuccessful(bytes.c_str());
    c_Cloud::jniCloudSaveUnsuccessful(bytes.c_str());
    c_Cloud::m_pListener = nullptr;
}
