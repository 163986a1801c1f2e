#include "schema/schema.h"

namespace schema {

void registerAll() {}

} // namespace schema
