#pragma once
#include <optional>
#include <string>

namespace engine {

// Whole-file reads and crash-safe writes.
class AtomicFile {
public:
    // Writes to "<path>.tmp", flushes it to disk, then renames it over path.
    // On failure the old file is untouched, the temporary file removed and error filled.
    static bool write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    // The whole file; nullopt when it cannot be opened or read (error filled).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr);
    // Renames path to the first free "<path>.bad", "<path>.bad.1", ...; the new name, or empty on failure.
    static std::string moveAside(const std::string& path);
};

}  // namespace engine
