/*
 * Reads the help table from its JSON text and picks the entry for a count of consecutive losses.
 * Load runs on registration, hands the fetched text to Parse, then checks that the counts 0 to 4
 * are covered.
 */
#include "data/PassHelperController.h"

#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

void PassHelperController::Parse(const std::string& text) {
    auto j = tablejson::ParseObject(text, "help table");
    std::vector<HelperData> parsed;
    for (const auto& element : tablejson::Array(j, "passHelpers")) {
        const auto& e = tablejson::Object(element, "passHelpers");
        HelperData h;
        tablejson::Read(e, "id", h.id);
        tablejson::Read(e, "speedMult", h.speedMult);
        tablejson::Read(e, "maxQueue", h.maxQueue);
        tablejson::Read(e, "orderIntervalPlus", h.orderIntervalPlus);
        tablejson::Read(e, "workTimeMult", h.workTimeMult);
        tablejson::Read(e, "greenTimePlus", h.greenTimePlus);
        parsed.push_back(h);
    }
    // The table is replaced only after the whole text has been read, so a throw midway leaves the
    // previous entries in place.
    helpers_ = std::move(parsed);
}

void PassHelperController::Load() {
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetPassHelperData(kKey); }, kKey);
    TableSource::ParseWithFallback("PassHelperController", text, kKey, [this](const std::string& t) { Parse(t); });
    // Gaps are logged, not filled, so callers of GetHelperData must still handle null.
    for (int count = 0; count <= kLastCount; ++count)
        if (!GetHelperData(count))
            engine::logError("PassHelperController: the help table has no entry for " + std::to_string(count) + " losses");
}

const HelperData* PassHelperController::GetHelperData(int lostCount) const {
    for (const auto& h : helpers_)
        if (h.id == lostCount || (lostCount > kLastCount && h.id == kLastCount)) return &h;
    // Seven losses use entry 4; a negative count normally matches nothing and ends here.
    return nullptr;
}

}  // namespace game
