/*
 * Feeds the same bytes to three readers in turn, each under its own Guarded, so one's rejection
 * does not stop the next.
 */
#include "backend/analytics/EventItemFormatter.h"
#include "fuzz/FuzzTarget.h"

// MessagePack event batches, single events and parameters.
HOTEL_FUZZ_TARGET(batch_msgpack) {
    fuzz::Guarded([&] { (void)backend::EventItemFormatter::DeserializeBatch(input); });
    fuzz::Guarded([&] { (void)backend::EventItemFormatter::DeserializeEvent(input); });
    fuzz::Guarded([&] { (void)backend::EventItemFormatter::DeserializeParameter(input); });
}
