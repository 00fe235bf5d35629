/*
 * Replaces substrings in place; an empty `what` leaves the text alone, and each search resumes
 * past the inserted `with`.
 */
#include "engine/Strings.h"

namespace engine {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace engine
