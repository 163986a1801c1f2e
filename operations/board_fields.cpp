/*
 * Builds small shared pieces for the board screens: date fields with a fixed mask, a blue weekday
 * label placed after a search-panel date field, number and date text for printing, and the column
 * bands of a print form. The functions hold no state of their own; addWeekdayLabel relies on the
 * list screen's search layout and handlers, and layoutPrintColumns fills two named bands of the
 * form's report.
 */
#include "operations/board_fields.h"

#include "app/fzs010_list_screen.h"
#include "app/module_routines.h"
#include "platform/widgets/edit_widgets.h"

#include <QHBoxLayout>
#include <QLabel>

namespace operations {

// Builds a field with the same mask and 90-pixel width as MakeDateEdit; the caller owns it once it
// is placed in a layout.
platform::TwMaskEdit *newDateField(const char *objectName) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(objectName));
    e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    e->setFixedWidth(90);
    return e;
}

// An empty text clears the label instead of asking app::WeekdayNameDb for a name.
void showWeekday(QLabel *label, const QString &ymd) {
    label->setText(ymd.isEmpty() ? QString() : app::WeekdayNameDb(ymd));
}

platform::TwMaskEdit *MakeDateEdit(const char *objectName) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(objectName));
    e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    e->setFixedWidth(90);
    return e;
}

// When the field is missing from the search row, indexOf gives -1 and the label goes to the end of
// the row; otherwise it goes straight after the field.
QLabel *addWeekdayLabel(app::TfrmFZS010 &screen, const QString &param, bool live) {
    auto *label = new platform::TwLabel;
    label->setObjectName(QStringLiteral("wlbl_") + param + QStringLiteral("_Yoil"));
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setMinimumWidth(48);
    QWidget *field = screen.searchWidget(param);
    QHBoxLayout *row = screen.searchLayout();
    const int at = field ? row->indexOf(field) : -1;
    row->insertWidget(at < 0 ? row->count() : at + 1, label);
    if (live)
        if (auto *edit = qobject_cast<platform::TwMaskEdit *>(field))
            QObject::connect(edit, &QLineEdit::textChanged, label, [&screen, edit, label] {
                // Only a TwMaskEdit field gets live updates, and each change goes through the
                // screen's runHandler; the connection ends with the label, since the label is the
                // context object.
                screen.runHandler([edit, label] { showWeekday(label, edit->value()); });
            });
    return label;
}

} // namespace operations

#include "app/zzp010_print_base.h"

namespace operations {

QString ThousandsText(qint64 value) {
    // The negative branch takes the magnitude as -(value + 1) + 1 in unsigned arithmetic, so even
    // the smallest qint64 needs no direct negation: -1500000 becomes 1499999 + 1 = 1500000.
    QString digits = QString::number(value < 0 ? -(value + 1) + 1ULL : quint64(value));
    // Commas go in from the right every three digits: "1500000" has 7, so one goes at index 4 and
    // then at 1, giving "1,500,000"; the sign is added afterwards and never counts as a digit.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString DashedDate(const QString &ymd) {
    // Only an 8-character text is split, so "12345678" becomes "1234-56-78" and anything shorter
    // or longer comes back unchanged.
    if (ymd.size() != 8)
        return ymd;
    return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6);
}

void layoutPrintColumns(app::TfrmZZP010 &form, const QList<PrintColumn> &columns) {
    using namespace platform::print;
    Band *header = form.qrpReport.band(QStringLiteral("qrbColumnHeader"));
    Band *detail = form.qrpReport.band(QStringLiteral("qrbDetail"));
    // x is the running left edge: each column starts where the previous one ended, and each header
    // label and detail field is inset half a unit on each side of its width.
    double x = 0;
    int i = 0;
    for (const PrintColumn &c : columns) {
        const double w = px(c.width);
        const auto align = Qt::Alignment(c.align) | Qt::AlignVCenter;
        header->addLabel(QStringLiteral("qrlHead%1").arg(i), {x + 0.5, 1, w - 1, header->height() - 2},
                         QString::fromUtf8(c.title), Qt::AlignCenter);
        detail->addField(QStringLiteral("qrdField%1").arg(i), {x + 0.5, 0.3, w - 1, detail->height() - 0.6},
                         QString::fromLatin1(c.field), align);
        x += w;
        ++i;
    }
}

} // namespace operations
