#pragma once
#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include "backend/user/LoginResponse.h"

namespace backend {

// The decoder of one answer type. Records read from JSON provide `static T FromJsonText(text)`;
// other formats specialise this template.
template <class T>
struct ResponseFormatter {
    static std::optional<T> Deserialize(const std::string& bytes) {
        if (bytes.empty()) return std::nullopt;
        return T::FromJsonText(bytes);
    }
    static std::string TypeName() { return typeid(T).name(); }
};

// Text answers never fail: the body's UTF-8 text, empty when there is none.
template <>
struct ResponseFormatter<std::string> {
    static std::optional<std::string> Deserialize(const std::string& bytes) { return bytes; }
    static std::string TypeName() { return "System.String"; }
};

template <>
struct ResponseFormatter<LoginResponse> {
    static std::optional<LoginResponse> Deserialize(const std::string& bytes) { return LoginResponse::FromMsgPack(bytes); }
    static std::string TypeName() { return "backend::LoginResponse"; }
};

// Decodes an answer; a failure logs its error line and gives nothing.
class TavriSerializer {
public:
    template <class T>
    static std::optional<T> Deserialize(const std::string& bytes) {
        try {
            return ResponseFormatter<T>::Deserialize(bytes);
        } catch (const std::exception& e) {
            LogFailure(ResponseFormatter<T>::TypeName(), e.what());
        } catch (...) {
            LogFailure(ResponseFormatter<T>::TypeName(), "unknown error");
        }
        return std::nullopt;
    }

private:
    static void LogFailure(const std::string& typeName, const std::string& message);
};

}  // namespace backend
