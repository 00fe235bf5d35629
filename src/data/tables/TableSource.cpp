/*
 * Chooses between a table's remote text and its built-in asset. Controllers pass what Fetch
 * returns to ParseWithFallback, which tries a differing remote text first and the built-in one
 * second, and turns parse exceptions into log lines and a bool.
 */
#include "data/tables/TableSource.h"

#include <exception>

#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

TableSource::Text TableSource::Fetch(const std::function<Text()>& remote, const std::string& builtinAsset) {
    // With the service present its answer is final here, even when it holds no text;
    // ParseWithFallback covers that case.
    if (FirebaseServiceController::HasInstance() && remote) return remote();
    return Builtin(builtinAsset);
}

TableSource::Text TableSource::Builtin(const std::string& asset) {
    return engine::Resources::get().loadText(asset);
}

namespace {

// Nothing is rolled back after a throw, so parse should assign its result last.
bool tryParse(const std::string& what, const std::string& text, const std::function<void(const std::string&)>& parse,
              const char* origin) {
    if (text.empty()) {
        engine::logError(what + ": the " + origin + " text is empty");
        return false;
    }
    try {
        parse(text);
        return true;
    } catch (const std::exception& e) {
        engine::logError(what + ": the " + origin + " text does not parse: " + e.what());
        return false;
    }
}

}  // namespace

bool TableSource::ParseWithFallback(const std::string& what, const Text& text, const std::string& builtinAsset,
                                    const std::function<void(const std::string&)>& parse) {
    Text builtin = Builtin(builtinAsset);
    // Fetch may have returned the built-in text itself; comparing contents avoids parsing it twice
    // and logging it as "remote".
    if (text && (!builtin || *text != *builtin)) {
        if (tryParse(what, *text, parse, "remote")) return true;
    }
    if (!builtin) {
        engine::logError(what + ": no text (built-in asset \"" + builtinAsset + "\" is missing)");
        return false;
    }
    return tryParse(what, *builtin, parse, "built-in");
}

double TableNow() { return Utils::Now(); }

int TableDayOfYear() { return Utils::LocalNow().dayOfYear; }

}  // namespace game
