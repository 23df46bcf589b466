#include "IApplicationTrackerWrapper.h"

namespace Zelvan::Tracking {

IApplicationTrackerWrapper::~IApplicationTrackerWrapper() = default;

} // namespace Zelvan::Tracking
