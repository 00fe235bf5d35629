#pragma once
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"

namespace app {

// Records every message on the bus as one line: the frame, the type and its plain values.
class BusTrace : public engine::Component, public game::IMessageHandle {
    game::BusSubscriptions messages_;

public:
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines joined, each ending in a newline.
    std::string Text() const;

    void onEnable() override;
    void onDisable() override;
    void Handle(const game::Message& message) override;

private:
    std::vector<std::string> lines_;
};

}  // namespace app
