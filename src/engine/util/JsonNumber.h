#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Range-checked conversion of JSON numbers. Include from source files that already use nlohmann's
// JSON: it works with any of its value types (json, ordered_json).
namespace engine {

// A JSON value that is not a number, or a number the target type cannot hold.
class JsonNumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonNumber {
public:
    template <class T>
    static constexpr bool kNumeric = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

    // The number as T; nothing when the value is no number, is not finite, or lies outside T's range.
    // A fraction read into a whole type is cut towards zero.
    template <class T, class Json>
    static std::optional<T> tryGet(const Json& j) {
        static_assert(kNumeric<T>, "JsonNumber reads numbers");
        if (j.is_number_unsigned()) return fromWhole<T>(j.template get<std::uint64_t>());
        if (j.is_number_integer()) return fromWhole<T>(j.template get<std::int64_t>());
        if (j.is_number_float()) return fromDouble<T>(j.template get<double>());
        return std::nullopt;
    }

    // The number as T; throws JsonNumberError naming `what` when it does not fit.
    template <class T, class Json>
    static T get(const Json& j, const std::string& what) {
        if (auto v = tryGet<T>(j)) return *v;
        if (!j.is_number()) throw JsonNumberError(what + " is not a number");
        throw JsonNumberError(what + " is out of range: " + j.dump());
    }

    // The number as T, or `fallback` when it does not fit.
    template <class T, class Json>
    static T getOr(const Json& j, T fallback) {
        return tryGet<T>(j).value_or(fallback);
    }

    // A number brought into T's range (1e300 gives T's maximum); throws JsonNumberError naming `what`
    // when the value is no number or NaN. For values that are clamped to their own bounds after.
    template <class T, class Json>
    static T getSaturated(const Json& j, const std::string& what) {
        if (!j.is_number()) throw JsonNumberError(what + " is not a number");
        if (auto v = tryGet<T>(j)) return *v;
        const double d = j.template get<double>();
        if (std::isnan(d)) throw JsonNumberError(what + " is not a number");
        return d < 0 ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
    }

    // Assigns j to out: numbers (also inside arrays) through get, everything else through get_to,
    // so nlohmann's own type checks still apply.
    template <class Json, class T>
    static void getTo(const Json& j, T& out, const std::string& what) {
        if constexpr (kNumeric<T>) {
            out = get<T>(j, what);
        } else if constexpr (isVector<T>::value) {
            if (!j.is_array()) {
                j.get_to(out);  // throws nlohmann's type error
                return;
            }
            T items;
            items.reserve(j.size());
            for (const auto& element : j) {
                typename T::value_type item{};
                getTo(element, item, what);
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else {
            j.get_to(out);
        }
    }

private:
    template <class T>
    struct isVector : std::false_type {};
    template <class U, class A>
    struct isVector<std::vector<U, A>> : std::true_type {};

    template <class T, class W>
    static std::optional<T> fromWhole(W v) {
        if constexpr (std::is_integral_v<T>) {
            if (!std::in_range<T>(v)) return std::nullopt;
            return static_cast<T>(v);
        } else {
            return static_cast<T>(v);
        }
    }

    template <class T>
    static std::optional<T> fromDouble(double d) {
        if (!std::isfinite(d)) return std::nullopt;
        if constexpr (std::is_integral_v<T>) {
            const double whole = std::trunc(d);
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // max + 1
            const double low = std::is_signed_v<T> ? -limit : 0.0;
            if (whole < low || whole >= limit) return std::nullopt;
            return static_cast<T>(whole);
        } else {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(d);
        }
    }
};

}  // namespace engine
