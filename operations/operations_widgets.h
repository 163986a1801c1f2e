#pragma once
// Small builders the banquet-operations screens share.
#include "platform/grid/grid_column.h"

namespace platform {
class TwMaskEdit;
}

namespace operations {

// A date field with the module's mask "!9999-!99-99;0; " (its value is YYYYMMDD).
platform::TwMaskEdit *DateEdit(const char *objectName);

// The column, read-only (and hidden when not visible).
platform::GridColumn ReadOnly(platform::GridColumn column, bool visible = true);

} // namespace operations
