#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace backend {

// One name-value pair of a backend event; values always travel as text.
struct Parameter {
    std::optional<std::string> name;
    std::optional<std::string> value;

    Parameter() = default;  // both absent; serializers only
    Parameter(std::string name, std::optional<std::string> text);
    Parameter(std::string name, const char* text);
    Parameter(std::string name, int64_t number);
    Parameter(std::string name, int number) : Parameter(std::move(name), static_cast<int64_t>(number)) {}
    Parameter(std::string name, double number);

    // The general numeric format with at most 15 significant digits and the given decimal separator.
    static std::string FormatDouble(double number, char decimalSeparator);
    // The same with the current device culture's separator ('.' without an engine).
    static std::string FormatDouble(double number);

    bool operator==(const Parameter&) const = default;
};

}  // namespace backend
