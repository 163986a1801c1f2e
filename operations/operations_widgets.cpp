/*
 * Builds two shared pieces: a 90-pixel date edit with the module's mask, and a copy of a column
 * that is forced read-only with the chosen visibility.
 */
#include "operations/operations_widgets.h"

#include "platform/widgets/edit_widgets.h"

namespace operations {

platform::TwMaskEdit *DateEdit(const char *objectName) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QLatin1String(objectName));
    e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    e->setFixedWidth(90);
    return e;
}

platform::GridColumn ReadOnly(platform::GridColumn column, bool visible) {
    column.readOnly = true;
    column.visible = visible;
    return column;
}

} // namespace operations
