#pragma once
#include <string>
#include <vector>

namespace game {

// The game's side of wiping the local progress once the cloud copy is deleted. The composition
// root implements it over the save, the level tables and the scenes; without one only the
// preferences and the sign-in go.
class LocalGameWipe {
public:
    virtual ~LocalGameWipe() = default;
    virtual void ResetLevelToFirst() = 0;  // level 1 of hotel 1 current
    // The game's own files of the data folder, which the wipe removes (the save, the ad quotas).
    virtual std::vector<std::string> GameFiles() const = 0;
    virtual void FreshRecord() = 0;  // the record replaced by a fresh one
    virtual void SaveRecord() = 0;   // the save file written
    virtual void LoadScene(const std::string& name) = 0;  // saving first
};

}  // namespace game
