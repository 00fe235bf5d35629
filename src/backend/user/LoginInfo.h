#pragma once
#include <cstdint>
#include <string>

namespace backend {

// The login record: sent as the login body (a MessagePack array of 18 fields in this order).
struct LoginInfo {
    std::string appId;
    std::string deviceId;
    std::string version;
    int32_t os = 1;  // 1 Android and every other platform, 2 iPhone, 3 web browser
    std::string pkName;
    std::string sdkVersion;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceType;
    std::string operatingSystemFamily;
    std::string processorType;
    int32_t processorCount = 0;
    int32_t systemMemorySize = 0;  // megabytes
    std::string userClassify;
    int64_t loginDate = 0;  // UTC ticks
    std::string countryCode;
    std::string installChannel;
    std::string utcOffset;

    static constexpr int kFieldCount = 18;

    // Empty texts and counts; the SDK version, the creation time and the UTC offset set.
    LoginInfo();
    // Also fills the application and device fields from the platform.
    explicit LoginInfo(const std::string& appId);
    LoginInfo(const std::string& appId, int32_t os);

    bool IsValid() const { return !appId.empty() && !deviceId.empty() && !version.empty(); }

    static std::string GetDeviceId();
    static std::string GetDeviceName();
    static std::string GetDeviceModel();
    static std::string GetDeviceType();
    static std::string GetOperatingSystemFamily();
    static std::string GetProcessorType();
    static int32_t GetProcessorCount();
    static int32_t GetSystemMemorySize();
    static int32_t GetOS();

    std::string ToMsgPack() const;
    // Reads by position: extra elements are skipped, missing ones keep their defaults. Throws on
    // a body that is not such an array.
    static LoginInfo FromMsgPack(const std::string& bytes);
    std::string ToJson() const;
    static LoginInfo FromJsonText(const std::string& text);
};

}  // namespace backend
