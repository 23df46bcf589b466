#include "IDataFiller.h"

namespace Zelvan::Tracking {

IDataFiller::~IDataFiller() = default;

} // namespace Zelvan::Tracking
