/*
 * Supplies TfrmZZI090's GridEditVariant, which differs from TfrmZZI080's by a Cancel question,
 * footerKeepLast 0 and clientHeight 520.
 */
#include "app/zzi090_grid_edit.h"

namespace app {

GridEditVariant TfrmZZI090::settings() {
    GridEditVariant v;
    v.deleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");
    v.noChangesText = QStringLiteral("변경된 데이타가 존재하지 않습니다.");
    v.cancelQuestion = QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?");
    v.cancelEmptiesPanel = false;
    v.footerKeepLast = 0;
    v.gridBorder = true;
    v.clientHeight = 520;
    v.marksDeclinedSave = true;
    return v;
}

// settings() is static, so it can run in the initializer before the base exists.
TfrmZZI090::TfrmZZI090(const GridEditDecl &decl, QWidget *parent) : GridEditTemplate(settings(), decl, parent) {}

} // namespace app
