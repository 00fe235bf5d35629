#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The engine service that knows the length of every sound clip and records every play.
class AudioClips {
public:
    struct Play {
        std::string clip;
        std::string source;  // the object the source is on
        bool oneShot = false;
        bool loop = false;
        float volume = 1;
        double realTime = 0;
    };

    explicit AudioClips(Engine& engine) : engine_(engine) {}
    static AudioClips& get();

    void setLength(const std::string& clip, double seconds);
    std::optional<double> length(const std::string& clip) const;
    // A JSON text asset {"click": 0.2, "music": 95.5}; on failure logs an error and keeps the table.
    bool loadTable(const std::string& assetPath);

    void record(Play play);
    const std::vector<Play>& plays() const { return plays_; }
    size_t playCount(const std::string& clip) const;
    void clearPlays() { plays_.clear(); }

private:
    Engine& engine_;
    std::map<std::string, double> lengths_;
    std::vector<Play> plays_;
};

}  // namespace engine
