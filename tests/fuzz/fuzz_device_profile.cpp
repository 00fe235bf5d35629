#include <string>

#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTarget.h"
#include "platform/device/DeviceProfile.h"

// A device profile: how the stand-in services answer.
HOTEL_FUZZ_TARGET(device_profile) {
    auto engine = fuzz::MakeEngine();
    std::string error;
    fuzz::Guarded([&] { (void)platform::applyDeviceProfile(*engine, std::string(input), error); });
}
