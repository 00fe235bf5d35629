#pragma once
#include <string>

namespace engine {

class Engine;

// Device and application information; settable from a device profile.
struct DeviceInfo {
    std::string uniqueId = "0f4c6d2e9b1a4f7e8c3d5a6b7e8f9012";
    std::string model = "Headless Phone";
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string platform = "Android";
    std::string language = "English";       // system language name
    std::string languageCode = "en";
    std::string countryCode = "US";
    char decimalSeparator = '.';
    std::string applicationId = "com.example.hotel";
    std::string version = "1.0.0";
    std::string installerName = "com.android.vending";
    int screenWidth = 1080, screenHeight = 2340;
};

class Device {
public:
    explicit Device(Engine&) {}
    static Device& get();
    const DeviceInfo& info() const { return info_; }
    DeviceInfo& mutableInfo() { return info_; }

private:
    DeviceInfo info_;
};

}  // namespace engine
