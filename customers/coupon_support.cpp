/*
 * Helpers shared by the coupon screens: the SQL of the banquet lookup, the banquet name and the
 * banquet line grid, the line grid's columns, widget factories, and a grid filler. It also holds
 * the send checks, each of which returns an empty string when the input passes and otherwise the
 * message to show.
 */
#include "customers/coupon_support.h"

#include "app/lookup_routines.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>

namespace customers::coupons {

QString EventLookupSql() {
    return app::EventNoLookupSql();
}

// :param is the banquet number; the caller shows the result's "name".
QString EventNameSql() { return QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param"); }

bool LookupEvent(platform::TwEdit *field) {
    QString code, name;
    // The lookup opens searched by the field's current text; when no code comes back, the field is
    // left unchanged.
    app::OpenLookup(QStringLiteral("연회번호"), EventLookupSql(), code, name, field->text().trimmed());
    if (code.isEmpty())
        return false;
    field->setText(code);
    return true;
}

// There is no FROM or WHERE here; LineFrom follows it and the caller adds its own conditions.
// DAESO is '소인' only when the menu's highest DAESO_CODE is '2', and '대인' otherwise, also when no
// menu row matches.
QString LineSelect() {
    return QStringLiteral(
        "SELECT A.EVENT_NO, A.EVENT_NAME, A.DATE_FROM, A.DATE_TO, B.KEY_SEQ, B.START_DATE, B.PERSON_CNT, "
        "(SELECT CASE WHEN MAX(M.DAESO_CODE) = '2' THEN '소인' ELSE '대인' END FROM JB010MS M "
        "WHERE M.MENU_CODE = B.MENU_CODE) AS DAESO, B.STATUS_CODE, U.UPJANG_NAME, "
        "(SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = B.UPJANG_CODE "
        "AND M.MENU_CODE = B.MENU_CODE) AS MENU_NAME");
}

QString LineFrom() {
    // The leading and trailing spaces let the pieces be joined directly; the LEFT JOIN keeps lines
    // whose UPJANG_CODE has no JA010MS row, with an empty name.
    return QStringLiteral(" FROM FA010MS A JOIN FA013MS B ON B.EVENT_NO = A.EVENT_NO "
                          "LEFT JOIN JA010MS U ON U.UPJANG_CODE = B.UPJANG_CODE ");
}

QList<platform::GridColumn> LineColumns() {
    namespace cols = platform::cols;
    // FillGrid fills the grid by position, so these eleven columns must stay in LineSelect's
    // order.
    return {cols::Text("EVENT_NO", QStringLiteral("연회번호"), 85),
            cols::Text("EVENT_NAME", QStringLiteral("연회명"), 150),
            cols::Date("DATE_FROM", QStringLiteral("기간(From)"), 80),
            cols::Date("DATE_TO", QStringLiteral("기간(To)"), 80),
            cols::Integer("KEY_SEQ", QStringLiteral("순번"), 40),
            cols::Date("START_DATE", QStringLiteral("이용일자"), 80),
            cols::Integer("PERSON_CNT", QStringLiteral("인원"), 50),
            cols::Text("DAESO", QStringLiteral("대소구분"), 60),
            cols::Text("STATUS_CODE", QStringLiteral("상태"), 40),
            cols::Text("UPJANG_NAME", QStringLiteral("영업장"), 100),
            cols::Text("MENU_NAME", QStringLiteral("메 뉴"), 130)};
}

platform::TwEdit *Edit(const char *objectName, int maxBytes, int width) {
    auto *e = new platform::TwEdit;
    e->setObjectName(QLatin1String(objectName));
    // A zero or negative value leaves the byte limit, or the width, unset.
    if (maxBytes > 0)
        e->setMaxBytes(maxBytes);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

platform::TwMaskEdit *PeriodEdit(const char *objectName, const QString &mask) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QLatin1String(objectName));
    e->setEditMask(mask);
    e->setFixedWidth(90);
    return e;
}

QLabel *Caption(const QString &text) {
    auto *l = new QLabel(text);
    l->setMinimumWidth(60);
    return l;
}

platform::Grid *ReadOnlyGrid(QWidget *parent, const char *objectName, const QList<platform::GridColumn> &columns) {
    auto *g = new platform::Grid(parent);
    g->setObjectName(QLatin1String(objectName));
    platform::GridOptions o;
    o.rowSelect = true;
    g->setOptions(o);
    // The caller's columns are copied and each copy is made read-only.
    QList<platform::GridColumn> cols = columns;
    for (platform::GridColumn &c : cols)
        c.readOnly = true;
    g->setColumns(cols);
    g->setRowHeight(22);
    return g;
}

void FillGrid(platform::Grid *grid, db::Query &q) {
    grid->clearRows();
    grid->beginLoad();
    try {
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            // Cells are filled by position, up to the smaller of the query's field count and the
            // grid's column count; a NULL value becomes an empty cell.
            for (int i = 0; i < q.fieldCount() && i < grid->columnCount(); ++i) {
                const QVariant v = q.value(i);
                cells << (v.isNull() ? QString() : v.toString());
            }
            grid->addRow(std::move(cells));
        }
    } catch (...) {
        // On failure the load is ended and the query closed as well, then the exception goes on.
        grid->endLoad();
        q.close();
        throw;
    }
    grid->endLoad();
    q.close();
    if (grid->rowCount() > 0)
        grid->setCurrentRow(0);
}

QString UserNameRefusal(const QString &name) {
    // The name must be longer than 3 bytes in CP949, where a Hangul syllable takes 2 bytes: one
    // syllable (2 bytes) is refused, two (4 bytes) pass, and an empty name is refused.
    return platform::cp949::byteLength(name.trimmed()) > 3 ? QString() : QStringLiteral("사용자명이 등록되지 않았습니다.");
}

namespace {
// True only for a non-empty string of ASCII digits.
bool supportDigits(const QString &s) {
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

QString HeadCountRefusal(const QString &count) {
    const QString t = count.trimmed();
    // Accepts one to four digits with a value above zero: "12" passes, while "0000" and "12345"
    // are refused.
    const bool ok = supportDigits(t) && t.size() <= 4 && t.toLongLong() > 0;
    return ok ? QString() : QStringLiteral("이용인원이 등록되지 않았습니다.");
}

QString MobileRefusal(const QString &mobile) {
    QString digits;
    // Hyphens and spaces are dropped first, so "010-1234-5678" becomes 11 digits starting with
    // "01" and passes; any other character leads to a refusal.
    for (const QChar ch : mobile) {
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' '))
            continue;
        digits += ch;
    }
    const bool ok = supportDigits(digits) && digits.startsWith(QLatin1String("01")) && digits.size() >= 10 &&
                    digits.size() <= 11;
    return ok ? QString() : QStringLiteral("핸드폰번호가 등록되지 않았습니다.");
}

bool IsWholeAmount(const QString &amount) {
    const QString t = amount.trimmed();
    // Up to 15 digits with no zero check, so "0" passes and an empty amount does not.
    return supportDigits(t) && t.size() <= 15;
}

} // namespace customers::coupons
