#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// The persistent data folder and the temporary cache folder; made on first use.
class Paths {
public:
    explicit Paths(Engine& engine);
    static Paths& get();
    // The assets folder of the source tree this program was built from.
    static std::string sourceAssetsDir();
    const std::string& dataDir() const { return dataDir_; }
    const std::string& cacheDir() const { return cacheDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    void setDataDir(std::string dir);
    void setCacheDir(std::string dir);
    std::string dataFile(const std::string& name) const;  // dataDir/name
    // Removes the named files directly in the data folder (a name with a folder part is refused
    // and logged); other files and folders stay. Returns how many were removed.
    int removeDataFiles(const std::vector<std::string>& names) const;

private:
    std::string dataDir_, cacheDir_, assetsDir_;
};

}  // namespace engine
