#pragma once
#include <optional>
#include <string>

namespace game {

// The local save record as the cloud copy compares, uploads and adopts it. The composition root
// implements it over the save; without one nothing is compared or uploaded.
class CloudRecord {
public:
    virtual ~CloudRecord() = default;
    // The JSON of the local record.
    virtual std::string RecordJson() const = 0;
    // The local record's count of levels done; nullopt while no record is loaded.
    virtual std::optional<int> LocalTotalLevel() const = 0;
    // The count of levels done of a cloud record; nullopt when the text is not a save record.
    virtual std::optional<int> TotalLevelOf(const std::string& json) const = 0;
    // The cloud record replaces the local one (merged with the tables) and is saved; false when it
    // cannot be read.
    virtual bool Adopt(const std::string& json) = 0;
};

}  // namespace game
