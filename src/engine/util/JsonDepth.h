#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// True when no array or object in the JSON text `text` lies deeper than `limit` levels; texts in
// quotes are skipped. Checked before a document from outside is parsed, so that a hostile nesting
// never reaches the recursive code that prints or compares it.
bool jsonNestingWithin(std::string_view text, std::size_t limit);

}  // namespace engine
