/*
 * Turns parameter values into the text they are stored as. The constructors here always set a
 * value: null or absent text becomes empty text, and numbers are printed.
 */
#include "backend/analytics/Parameter.h"

#include <cmath>
#include <cstdio>

#include "engine/device/Device.h"
#include "engine/Engine.h"

namespace backend {

Parameter::Parameter(std::string n, std::optional<std::string> text)
    : name(std::move(n)), value(text ? std::move(*text) : std::string()) {}

Parameter::Parameter(std::string n, const char* text) : name(std::move(n)), value(text ? std::string(text) : std::string()) {}

Parameter::Parameter(std::string n, int64_t number) : name(std::move(n)), value(std::to_string(number)) {}

Parameter::Parameter(std::string n, double number) : name(std::move(n)), value(FormatDouble(number)) {}

// The separator is swapped in after printing: 1234.5 with ',' gives "1234,5". Large magnitudes
// switch to exponent form, so 1e20 gives "1E+20". NaN and the infinities return early with fixed
// words.
std::string Parameter::FormatDouble(double number, char decimalSeparator) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", number);
    std::string text(buf);
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

std::string Parameter::FormatDouble(double number) {
    char separator = '.';
    // The device is asked only when there is a current engine.
    if (engine::Engine::tryCurrent()) separator = engine::Device::get().info().decimalSeparator;
    return FormatDouble(number, separator);
}

}  // namespace backend
