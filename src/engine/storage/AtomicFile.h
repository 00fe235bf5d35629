#pragma once
#include <optional>
#include <string>

namespace engine {

// Whole-file reads and crash-safe writes.
class AtomicFile {
public:
    // Writes to a temporary file of its own beside path ("<path>.<pid>-<n>.tmp"), flushes it to disk,
    // renames it over path and flushes the folder. On failure the old file is untouched, the
    // temporary file removed and error filled.
    static bool write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    // The whole file; nullopt when it cannot be opened or read (error filled with the file and the
    // reason: permission, a folder in its place, an I/O error).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr);
    // True only when nothing at all is at path (a dangling or looping link is something).
    static bool missing(const std::string& path);
    // Removes the temporary files that writes of ended processes left behind ("<name>.<pid>-<n>.tmp"
    // whose process runs no more): in the folder and, with subfolders, in the folders under it; with
    // `of`, only those of that file name. Returns how many went.
    static int removeStaleTemporaries(const std::string& folder, bool subfolders, const std::string& of = {});
    // Renames path to the first free "<path>.bad", "<path>.bad.1", ...; the new name, or empty on failure.
    static std::string moveAside(const std::string& path);
};

}  // namespace engine
