#pragma once
#include <string>

namespace engine {

class Engine;

// The persistent data folder and the temporary cache folder; made on first use.
class Paths {
public:
    explicit Paths(Engine& engine);
    static Paths& get();
    const std::string& dataDir() const { return dataDir_; }
    const std::string& cacheDir() const { return cacheDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    void setDataDir(std::string dir);
    void setCacheDir(std::string dir);
    std::string dataFile(const std::string& name) const;  // dataDir/name

private:
    std::string dataDir_, cacheDir_, assetsDir_;
};

}  // namespace engine
