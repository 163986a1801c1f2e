/*
 * Lays out the banquet sales prints' list columns into a form's column header and detail bands,
 * puts a weekday label beside a search date, builds bound code lists for SQL, and rewrites dates
 * and amounts as the prints show them. layoutColumns is the only routine that writes into a form:
 * one pass adds each column's heading labels, data field and optional rules, and returns the
 * column starts. inCodes and bindCodes work as a pair: the same param name, and a count equal to
 * the number of codes, give every placeholder a value. The date helpers take "yyyymmdd" text and
 * hand back any other text unchanged.
 */
#include "reports/sales_report_support.h"

#include "app/fzs010_list_screen.h"
#include "app/module_routines.h"
#include "app/zzp010_print_base.h"
#include "app/zzs020_list_screen.h"
#include "platform/widgets/edit_widgets.h"
#include "db/query.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace reports::sales_support {

using namespace platform::print;

QList<int> layoutColumns(app::TfrmZZP010 &form, const QList<PrintColumn> &columns, bool rules) {
    Band *header = form.qrpReport.band(QStringLiteral("qrbColumnHeader"));
    Band *detail = form.qrpReport.band(QStringLiteral("qrbDetail"));
    // half splits the heading row: a band heading takes the upper half, and the titles of that
    // band's columns take the lower half.
    const double height = header->height(), half = height / 2;
    QList<int> starts;
    int x = 0, bandStart = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const PrintColumn &c = columns[i];
        starts << x;
        const double left = px(x), w = px(c.width);
        // The part of the heading row the column's own title has.
        double top = 1, bottom = height - 1;
        if (!c.band.isEmpty()) {
            // A band starts again at each run of neighbouring columns that share the same band
            // text, so the same text further along gets a second band heading.
            if (i == 0 || columns[i - 1].band != c.band)
                bandStart = x;
            // The band heading is drawn once, at the run's last column, where its full width is
            // known. Example: columns starting at 100 (width 60) and 160 (width 40) give a width
            // from 100 to 200.
            if (i + 1 == columns.size() || columns[i + 1].band != c.band) {
                // starts already holds the run's first x, so indexOf returns that column's index,
                // which names both the band label and its rule.
                const int first = static_cast<int>(starts.indexOf(bandStart));
                const double bandWidth = px(x + c.width - bandStart);
                header->addLabel(QStringLiteral("qrlBand%1").arg(first), {px(bandStart) + 0.5, top, bandWidth - 1, half - top},
                                 c.band, Qt::AlignCenter);
                header->addLine(QStringLiteral("qrsBandRule%1").arg(first), {px(bandStart) + 1, half, bandWidth - 2, 0});
            }
            top = half;
        }
        const QStringList lines = c.title.split(QLatin1Char('\n'));
        // The title's lines share the free height equally. Of two lines, the first aligns to the
        // bottom and the second to the top, so they meet in the middle.
        const double lineHeight = (bottom - top) / double(lines.size());
        for (int l = 0; l < lines.size(); ++l)
            header->addLabel(lines.size() == 1 ? QStringLiteral("qrlHead%1").arg(i)
                                               : QStringLiteral("qrlHead%1_%2").arg(i).arg(l),
                             {left + 0.5, top + l * lineHeight, w - 1, lineHeight}, lines[l],
                             Qt::AlignHCenter | (lines.size() == 1 ? Qt::AlignVCenter
                                                 : l == 0           ? Qt::AlignBottom
                                                                    : Qt::AlignTop));
        detail->addField(QStringLiteral("qrdField%1").arg(i), {left + 0.5, 0.3, w - 1, detail->height() - 0.6},
                         c.field, c.align | Qt::AlignVCenter);
        // Rules go on the left edge of every column but the first, so they only fall between
        // neighbours.
        if (rules && i > 0) {
            header->addLine(QStringLiteral("qrsHeadRule%1").arg(i), {left, 0, 0, height});
            detail->addLine(QStringLiteral("qrsRule%1").arg(i), {left, 0, 0, detail->height()});
        }
        x += c.width;
    }
    // The last entry is the right edge of the last column. An empty column list returns just {0}.
    starts << x;
    return starts;
}

QLabel *addWeekdayLabel(app::TfrmFZS010 &screen, const QString &param, const QString &objectName) {
    auto *label = new platform::TwLabel;
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setMinimumWidth(48);
    QWidget *field = screen.searchWidget(param);
    QHBoxLayout *row = screen.searchLayout();
    // With no widget for param, or a widget that is not in the search row, the label goes at the
    // end of the row.
    const int at = field ? row->indexOf(field) : -1;
    row->insertWidget(at < 0 ? row->count() : at + 1, label);
    return label;
}

void showWeekdayOf(QLabel *label, const QString &ymd) {
    label->setText(ymd.isEmpty() ? QString() : app::WeekdayNameDb(ymd));
}

QString inCodes(const QString &expr, const QString &param, qsizetype count) {
    // An empty list gives a condition that matches nothing, which avoids an invalid "IN ()".
    if (count == 0)
        return QStringLiteral("1 = 0");
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral(":%1_%2").arg(param).arg(i);
    return QStringLiteral("%1 IN (%2)").arg(expr, marks.join(QStringLiteral(", ")));
}

void bindCodes(db::Query &q, const QString &param, const QStringList &codes) {
    for (qsizetype i = 0; i < codes.size(); ++i)
        q.setParam(QStringLiteral("%1_%2").arg(param).arg(i), codes[i]);
}

QString lastDayOfMonth(const QString &ymd) {
    // Only the first eight characters are read. Text that is empty or not a valid date gives
    // empty.
    const QDate d = QDate::fromString(ymd.left(8), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return QString();
    return QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
}

QString dashedDate(const QString &ymd) {
    // Only the length is checked, so any eight characters are split, whether or not they are
    // digits.
    if (ymd.size() != 8)
        return ymd;
    return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2);
}

QString koreanDate(const QString &ymd) {
    if (ymd.size() != 8)
        return ymd;
    return ymd.left(4) + QStringLiteral("년") + ymd.mid(4, 2) + QStringLiteral("월") + ymd.mid(6, 2) +
           QStringLiteral("일");
}

QString thousands(const QVariant &number) {
    const QString text = app::ClientDataset::text(number);
    bool ok = false;
    // The trimmed text must parse as a 64-bit whole number. Decimals, empty text or too-large text
    // fail and come back as they are.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    QLocale c = QLocale::c();
    // The C locale omits group separators by default, and resetting the options turns commas on:
    // 1234567 gives "1,234,567", and -5000 gives "-5,000".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v);
}

} // namespace reports::sales_support
