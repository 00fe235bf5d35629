#include "backend/config/Constants.h"

namespace backend {

void Constants::SetLogBatchSize(int value) { logBatchSize_ = value > 0 ? value : kDefaultLogBatchSize; }

}  // namespace backend
