/*
 * Gives a test a throwaway assets folder, where writeLevel and writeHotel build small JSON records
 * for write to store and str() returns the root.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace tables_test {

// A temporary assets folder that tests fill with table texts.
class TableAssets {
public:
    void write(const std::string& relative, const std::string& text) const {
        auto path = dir_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given. The unnamed stream closes at the end of this
        // statement, so the text can be read back at once.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A minimal level record of hotel h, level l.
    void writeLevel(int hotel, int level) const {
        write("LevelsData/level_" + std::to_string(hotel) + "_" + std::to_string(level) + ".json",
              R"({"chapter":)" + std::to_string(hotel) + R"(,"id":)" + std::to_string(level) + "}");
    }
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
    void writeHotel(int hotel, int requirement, const std::string& name) const {
        write("HotelsData/hotel_" + std::to_string(hotel) + ".json",
              R"({"id":)" + std::to_string(hotel) + R"(,"requirement":)" + std::to_string(requirement) +
                  R"(,"hotelName":")" + name + R"("})");
    }
    std::string str() const { return dir_.str(); }

private:
    testing_support::TempDir dir_;
};

}  // namespace tables_test
