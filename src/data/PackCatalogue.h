#pragma once
#include <string>

#include "data/tables/Pack.h"

namespace game {

// The store catalogue as the data tables read it. The composition root implements it over the
// live features' catalogue.
class PackCatalogue {
public:
    virtual ~PackCatalogue() = default;
    // The pack of a catalogue id; null when the catalogue has none.
    virtual const Pack* PackById(const std::string& id) const = 0;
};

}  // namespace game
