#pragma once
#include <string>

namespace engine {

// Every `what` in `text` replaced by `with`, left to right; the inserted text is not searched again.
void replaceAll(std::string& text, const std::string& what, const std::string& with);

}  // namespace engine
