#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace backend {

class TavriClient;

// A key-value blob on the storage domain. A write made without a token or network waits; only
// the latest such write is sent when they come back.
class TavriStorage {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;
    using TextCallback = std::function<void(const std::string& text)>;

    static std::string SetDataUrl(const TavriClient& client);
    static std::string GetDataUrl(const TavriClient& client, const std::vector<std::string>& keys);

    static void SetData(const std::string& json);
    static void GetData(const std::optional<std::vector<std::string>>& keys, TextCallback onSuccess, ErrorCallback errorCallBack = {});
    static void GetDataAll(TextCallback onSuccess, ErrorCallback errorCallBack = {});

    static engine::Routine IEDelaySetData(TavriClient* client);
};

}  // namespace backend
