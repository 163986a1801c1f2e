/*
 * Builds the staff variant of the outlet sales entry. Once the staff field holds eight bytes, a
 * key that does not edit it runs the lookup, which fills or clears the staff number, name and
 * outlet together. An edit by the user clears the name and outlet again.
 */
#include "outlet_sales/fci020_staff_sales_entry.h"

#include "app/common_routines.h"
#include "app/zzd000_data_module.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"

#include <QKeyEvent>
#include <QPushButton>

namespace outlet_sales {

TfrmFCI020::TfrmFCI020(QWidget *parent) : TfrmFCI010(Profile{.byStaffNumber = true}, parent) {
    setObjectName(QStringLiteral("frmFCI020"));
    connect(edtGUBUN, &QLineEdit::textEdited, this, [this] {
        if (m_filling)
            return;
        wlbNAME->clear();
        edt_Upjang_Code->clear();
    });
}

bool TfrmFCI020::edtGUBUNKeyDown() {
    const QString typed = edtGUBUN->text().trimmed();
    // The one parameter is matched against both number and name. The last row's values are used
    // only when exactly one row came back.
    QStringList found;
    QString empNo, empName, upjang, upjangName;
    {
        db::Query q(app::Db(), QStringLiteral("SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS "
                                              "WHERE EMP_NO = :EMP_NO OR EMP_NAME = :EMP_NO ORDER BY EMP_NO"));
        q.setParam(QStringLiteral("EMP_NO"), typed);
        for (q.open(); !q.eof(); q.next()) {
            found << q.str(QStringLiteral("EMP_NO"));
            empNo = q.str(QStringLiteral("EMP_NO"));
            empName = q.str(QStringLiteral("EMP_NAME"));
            upjang = q.str(QStringLiteral("UPJANG_CODE"));
            upjangName = q.str(QStringLiteral("UPJANG_NAME"));
        }
    }
    const bool one = found.size() == 1;
    m_filling = true;
    edtGUBUN->setText(one ? empNo : QString());
    wlbNAME->setText(one ? empName : QString());
    edt_Upjang_Code->setText(one ? upjang : QString());
    m_filling = false;
    // The FC020MS outlet name is used only when setting the code left the label empty.
    if (one && wlbl_Upjang_Name->text().isEmpty())
        wlbl_Upjang_Name->setText(upjangName);
    bbtSearch->setFocus();
    return one;
}

namespace {
// Keys that edit or move inside the field: they take effect, so that a full
// but wrong staff number can be corrected; any other key looks it up.
bool editsTheField(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Printable text counts as editing; Enter or Tab carry no printable character and so run the
    // lookup.
    return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

bool TfrmFCI020::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    // F3 passes through to the search; returning true keeps the base handler from seeing the key.
    if (control == edtGUBUN && app::ByteLength(edtGUBUN->text()) == 8 && event->key() != Qt::Key_F3 &&
        !editsTheField(event)) {
        edtGUBUNKeyDown();
        return true;
    }
    return TfrmFCI010::edt_KeyPress(control, event);
}

} // namespace outlet_sales
