#pragma once
#include <string>

namespace engine {

// Every `what` in `text` replaced by `with`, left to right; the inserted text is not searched again.
void replaceAll(std::string& text, const std::string& what, const std::string& with);

// `text` with every byte outside the unreserved letters, digits and "-._~" (and outside `keep`)
// written as %XX, so it can stand as one part of a URL.
std::string percentEncode(const std::string& text, const std::string& keep = "");

}  // namespace engine
