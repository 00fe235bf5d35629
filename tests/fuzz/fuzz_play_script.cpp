#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/PlayScript.h"
#include "fuzz/FuzzTarget.h"

// A play script, whole and a line at a time.
HOTEL_FUZZ_TARGET(play_script) {
    fuzz::Guarded([&] {
        std::istringstream in{std::string(input)};
        std::vector<app::PlayCommand> commands;
        std::string error;
        (void)app::PlayScript::Parse(in, commands, error);
        app::PlayCommand command;
        (void)app::PlayScript::ParseLine(std::string(input), command, error);
    });
}
