#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace backend {

// Reads and writes bare JSON arrays through an object wrapper {"Items": [...]}.
// Include only from source files: it pulls in the full JSON header.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // Elements are read with nlohmann's from_json for T; nothing read gives an empty array.
    template <class T>
    static std::vector<T> ArrayFromJson(const std::string& json) {
        try {
            auto wrapped = nlohmann::ordered_json::parse("{ \"Items\": " + json + "}");
            auto it = wrapped.find("Items");
            if (it == wrapped.end() || !it->is_array()) return {};
            return it->template get<std::vector<T>>();
        } catch (const std::exception&) {
            return {};
        }
    }

    template <class T>
    static std::string ArrayToJsonString(const std::vector<T>& array) {
        nlohmann::ordered_json j;
        j["Items"] = array;
        return j.dump();
    }
};

}  // namespace backend
