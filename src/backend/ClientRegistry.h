#pragma once

namespace backend {

class TavriClient;
class TavriCore;

// The current engine's backend client: the client object the SDK's static calls reach and the
// concrete client (or its decoy) the set-up made. One per engine, gone with it, so a new engine
// starts with no client and nothing needs clearing by hand.
struct ClientRegistry {
    TavriClient* client = nullptr;
    TavriCore* core = nullptr;
    bool serializersRegistered = false;

    // The current engine's registry, made on first use; throws when no engine runs.
    static ClientRegistry& Current();
    // The same, or null when no engine runs (a client going after its engine).
    static ClientRegistry* TryCurrent();
};

}  // namespace backend
