#include "IApplicationTracker.h"

namespace Zelvan::Tracking {

IApplicationTracker::~IApplicationTracker() = default;

} // namespace Zelvan::Tracking
