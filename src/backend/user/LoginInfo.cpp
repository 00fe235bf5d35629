/*
 * Fills a login record from the platform and converts it to and from MessagePack and JSON. One
 * visitor, eachField, drives all four conversions, so the array positions and the JSON keys come
 * from a single list. The constructors build on each other: the default one stamps SDK version,
 * time and offset, the next adds application and device fields, and the last replaces the OS code.
 * A platform read wrapped in guarded costs its own field when it throws, not the whole record.
 */
#include "backend/user/LoginInfo.h"

#include <unistd.h>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend/config/Constants.h"
#include "backend/net/MsgPackReader.h"
#include "backend/Utils.h"
#include "engine/device/Device.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"

namespace backend {

namespace {
constexpr std::size_t kNesting = 1;  // one array of plain values

// Runs f and returns its result, or the fallback if it throws anything. The fallback has f's own
// return type, so a lambda yielding std::string needs a std::string here.
template <class F>
auto guarded(F f, decltype(f()) fallback) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        engine::logWarning(std::string("Tavri: login field left at its default: ") + e.what());
        return fallback;
    } catch (...) {
        engine::logWarning("Tavri: login field left at its default: an unknown error");
        return fallback;
    }
}

// The order of these calls is the wire order of the MessagePack array, so moving or inserting a
// line shifts every later position. The number of calls must equal kFieldCount. Record is a
// template parameter so that the same list serves const records when writing and mutable ones when
// reading.
template <class Record, class F>
void eachField(Record& r, F&& f) {
    f("appId", r.appId);
    f("deviceId", r.deviceId);
    f("version", r.version);
    f("os", r.os);
    f("pkName", r.pkName);
    f("sdkVersion", r.sdkVersion);
    f("deviceName", r.deviceName);
    f("deviceModel", r.deviceModel);
    f("deviceType", r.deviceType);
    f("operatingSystemFamily", r.operatingSystemFamily);
    f("processorType", r.processorType);
    f("processorCount", r.processorCount);
    f("systemMemorySize", r.systemMemorySize);
    f("userClassify", r.userClassify);
    f("loginDate", r.loginDate);
    f("countryCode", r.countryCode);
    f("installChannel", r.installChannel);
    f("utcOffset", r.utcOffset);
}

const engine::DeviceInfo& device() { return engine::Device::get().info(); }
}  // namespace

LoginInfo::LoginInfo() : sdkVersion(Constants::SdkVersion) {
    loginDate = guarded([] { return Utils::UtcNowTicks(); }, int64_t{0});
    utcOffset = guarded([] { return Utils::GetUtcOffsetString(); }, std::string("0"));
}

LoginInfo::LoginInfo(const std::string& id) : LoginInfo() {
    appId = id;
    deviceId = GetDeviceId();
    version = guarded([] { return device().version; }, std::string());
    os = GetOS();
    // The package name is left empty on the web platform. The test uses the detected OS, since the
    // two-argument constructor replaces os only after this body has run.
    if (os != 3) pkName = Utils::GetPackageName();
    deviceName = GetDeviceName();
    deviceModel = GetDeviceModel();
    deviceType = GetDeviceType();
    operatingSystemFamily = GetOperatingSystemFamily();
    processorType = GetProcessorType();
    processorCount = GetProcessorCount();
    systemMemorySize = GetSystemMemorySize();
}

LoginInfo::LoginInfo(const std::string& id, int32_t givenOs) : LoginInfo(id) { os = givenOs; }

std::string LoginInfo::GetDeviceId() { return guarded([] { return device().uniqueId; }, std::string()); }
std::string LoginInfo::GetDeviceName() { return guarded([] { return device().model; }, std::string()); }
std::string LoginInfo::GetDeviceModel() { return guarded([] { return device().model; }, std::string()); }
std::string LoginInfo::GetDeviceType() { return "Handheld"; }
std::string LoginInfo::GetOperatingSystemFamily() {
    // Both mobile platforms report "Other"; a different platform name passes through unchanged.
    return guarded([] { return device().platform == "Android" || device().platform == "iOS" ? std::string("Other") : device().platform; },
                   std::string());
}
std::string LoginInfo::GetProcessorType() { return {}; }
int32_t LoginInfo::GetProcessorCount() {
    return guarded([] { return static_cast<int32_t>(std::thread::hardware_concurrency()); }, 0);
}
int32_t LoginInfo::GetSystemMemorySize() {
    return guarded([] {
        long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
        // sysconf gives -1 on failure, and the size is then reported as 0.
        if (pages <= 0 || size <= 0) return int32_t{0};
        // Widened before multiplying, because the byte count can exceed a 32-bit long: 1000000
        // pages of 4096 bytes are 4096000000 bytes, which gives 3906 megabytes, rounded down.
        return static_cast<int32_t>(static_cast<long long>(pages) * size / (1024 * 1024));
    }, 0);
}
int32_t LoginInfo::GetOS() {
    return guarded([] {
        const auto& p = device().platform;
        if (p == "iOS" || p == "iPhone") return int32_t{2};
        if (p == "WebGL") return int32_t{3};
        return int32_t{1};
    }, 1);
}

std::string LoginInfo::ToMsgPack() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    // The header announces the element count before any element is packed, so it has to match what
    // eachField then writes.
    pk.pack_array(kFieldCount);
    eachField(*this, [&](const char*, const auto& v) { pk.pack(v); });
    return std::string(buffer.data(), buffer.size());
}

LoginInfo LoginInfo::FromMsgPack(const std::string& bytes) {
    auto handle = MsgPackReader::Unpack(bytes, kNesting);
    const msgpack::object& obj = handle.get();
    if (obj.type != msgpack::type::ARRAY) throw std::invalid_argument("LoginInfo is not a MessagePack array");
    // The defaults are not all empty: a field missing from the input keeps this client's SDK
    // version, the current time or the current UTC offset.
    LoginInfo r;
    uint32_t i = 0;
    eachField(r, [&](const char*, auto& v) {
        if (i < obj.via.array.size) {
            const auto& e = obj.via.array.ptr[i];
            // A nil element keeps the default, just as a missing one does; an element of the wrong
            // type makes convert throw.
            if (e.type != msgpack::type::NIL) e.convert(v);
        }
        // Counts past the end of a short array too, so each field stays tied to its own position.
        ++i;
    });
    return r;
}

std::string LoginInfo::ToJson() const {
    nlohmann::ordered_json j;
    eachField(*this, [&](const char* key, const auto& v) { j[key] = v; });
    return j.dump();
}

LoginInfo LoginInfo::FromJsonText(const std::string& text) {
    // Malformed text throws here, and valid JSON that is not an object throws on the next line.
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    LoginInfo r;
    eachField(r, [&](const char* key, auto& v) {
        // Fields are found by name, so their order in the text does not matter. An absent or null
        // key keeps its default.
        if (auto it = j.find(key); it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, v, key);
    });
    return r;
}

}  // namespace backend
