/*
 * Supplies the fixed GridEditVariant of TfrmZZI080 and builds the screen by passing it, with the
 * declaration, to GridEditTemplate.
 */
#include "app/zzi080_grid_edit.h"

namespace app {

GridEditVariant TfrmZZI080::settings() {
    GridEditVariant v;
    v.deleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");
    v.noChangesText = QStringLiteral("변경된 데이타가 존재하지 않습니다.");
    v.cancelQuestion = QString();   // Cancel never asks
    v.cancelEmptiesPanel = false;
    v.footerKeepLast = 3;
    v.gridBorder = true;
    v.clientHeight = 0;
    v.marksDeclinedSave = true;
    return v;
}

// settings() is static, so it can run in the initializer before the base exists.
TfrmZZI080::TfrmZZI080(const GridEditDecl &decl, QWidget *parent) : GridEditTemplate(settings(), decl, parent) {}

} // namespace app
