#include "ILoggerFactory.h"

namespace Zelvan::App {

ILoggerFactory::~ILoggerFactory() = default;

} // namespace Zelvan::App
