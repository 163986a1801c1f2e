/*
 * Produces the contract summary as text lines from a fixed table of seven sections. Each section
 * has a SQL source, an optional counted source, a remark column and ten columns. buildSummary runs
 * countSql for each section and keeps those that included() accepts. It then runs one UNION ALL
 * statement from summarySql over the kept sections, sorted by section, row kind and sequence.
 * Values are formatted by their Kind, padded and grouped per section, and each section's caption
 * row goes before its rows in table order. summaryStatements builds the same SQL texts without
 * running them.
 */
#include "contracts/fai012_summary.h"

#include "app/common_routines.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"

#include <QMap>
#include <QVector>

#include <array>

namespace contracts::fai012 {
namespace summary_detail {

// How a value of the statement is written into the line.
enum class Kind {
    Text,      // as stored
    Date,      // "YYYYMMDD" as "YYYY-MM-DD"
    Amount,    // whole number with thousands separators
    Number,    // plain whole number
    TeeTime,   // "HHMM" as "HH:MM"
    PayCode,   // the admission pay code as its name
    Blank,     // eight spaces
};

struct Column {
    const char *caption;
    Kind kind;
    const char *expr;   // the SQL expression of the value
};

struct Section {
    const char *title;
    // FROM ... WHERE of the lines the section lists (the event bound as :aEventNo).
    const char *lines;
    // FROM ... WHERE of the lines the section counts; null: the listed ones.
    const char *counted;
    // The FA010HH column of the remark row; null: no remark row.
    const char *remark;
    std::array<Column, 10> columns;
};

// Shared FROM/WHERE of the three outlet sections. It ends at the function-code comparison so
// linesFrom can append the quoted code.
const char *const kOutletFrom =
    " FROM FA013MS a"
    " JOIN JA010MS b ON b.UPJANG_CODE = a.UPJANG_CODE"
    " JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE"
    " WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y' AND a.FUNC_CODE = ";

// The same ten columns serve all three outlet sections; the macro is undefined right after the
// table.
#define PILO_OUTLET_COLUMNS                                                                            \
    {{{"순번", Kind::Number, "a.KEY_SEQ"},                                                              \
      {"사용일자", Kind::Date, "a.START_DATE"},                                                         \
      {"시간", Kind::Text, "a.START_TIME"},                                                             \
      {"영업장", Kind::Text, "b.UPJANG_NAME"},                                                          \
      {"메뉴", Kind::Text, "m.MENU_NAME"},                                                              \
      {"정상단가", Kind::Amount, "a.UNIT_AMT"},                                                         \
      {"판매단가", Kind::Amount, "a.SALE_AMT"},                                                         \
      {"판매금액", Kind::Amount, "a.SALE_AMT * a.PERSON_CNT"},                                          \
      {"인원", Kind::Number, "a.PERSON_CNT"},                                                           \
      {" ", Kind::Text, "' '"}}}

// A function-local static, built on the first call and shared by every later one. An index into
// this array is SECTION_NO in the SQL and the key of the row map in buildSummary.
const std::array<Section, 7> &sections() {
    static const std::array<Section, 7> all = {{
        {"객실",
         " FROM FA011MS a"
         " JOIN JA010MS b ON b.UPJANG_CODE = a.HOTEL_CODE"
         " JOIN ZX010MS c ON c.HEAD = 'DA009' AND c.DETAIL = a.ROOM_TYPE"
         " WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y'",
         nullptr, "HOTEL_REMARKS",
         {{{"순번", Kind::Number, "a.KEY_SEQ"},
           {"입실일자", Kind::Date, "a.CHECKIN_DATE"},
           {"박수", Kind::Number, "a.NIGHTS"},
           {"호텔구분", Kind::Text, "b.UPJANG_NAME"},
           {"객실타입", Kind::Text, "c.DETAIL_NAME"},
           {"객실수", Kind::Number, "a.ROOM_CNT"},
           {"판매(주중)", Kind::Amount, "a.SALE_AMT"},
           {"판매(주말)", Kind::Amount, "a.SALE_AMT_WEEKEND"},
           {"판매금액", Kind::Amount, "a.SALE_AMT_TOT"},
           {"예약번호", Kind::Text, "a.RSV_NO"}}}},
        {"골프",
         " FROM FA014MS a"
         " JOIN ZX010MS c ON c.HEAD = 'C0101' AND c.DETAIL = a.COURSE_CODE AND TRIM(c.DETAIL) <> ''"
         " JOIN ZX010MS r ON r.HEAD = 'H0002' AND r.DETAIL = a.ROUND_GUBUN AND TRIM(r.DETAIL) <> ''"
         " JOIN ZX010MS g ON g.HEAD = 'B0003' AND g.DETAIL = a.CHARGE_GUBUN AND TRIM(g.DETAIL) <> ''"
         " WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y'",
         " FROM FA014MS a WHERE a.EVENT_NO = :aEventNo", "GOLF_REMARKS",
         {{{"순번", Kind::Number, "a.KEY_SEQ"},
           {"내장일자", Kind::Date, "a.COME_DATE"},
           {"티업시간", Kind::TeeTime, "a.COME_TIME"},
           {"코스", Kind::Text, "c.DETAIL_NAME"},
           {"라운드", Kind::Text, "r.DETAIL_NAME"},
           {"인원", Kind::Number, "a.PERSON_CNT"},
           {"그린피", Kind::Amount, "a.GREEN_FEE"},
           {"카트료", Kind::Amount, "a.CART_FEE"},
           {"판매금액", Kind::Amount, "a.SALE_AMT"},
           {"Rsv_No", Kind::Text, "a.RSV_NO"}}}},
        {"식음료", "1", nullptr, "FB_REMARKS", PILO_OUTLET_COLUMNS},
        {"부대업장", "2", nullptr, "ADDUPJANG_REMARKS", PILO_OUTLET_COLUMNS},
        {"스포츠", "3", nullptr, "SPORTS_REMARKS", PILO_OUTLET_COLUMNS},
        {"세미나",
         " FROM FA012MS a"
         " JOIN JA010MS b ON b.UPJANG_CODE = a.UPJANG_CODE"
         " JOIN JB010MS m ON m.UPJANG_CODE = a.UPJANG_CODE AND m.MENU_CODE = a.MENU_CODE"
         " WHERE a.EVENT_NO = :aEventNo AND a.STATUS_CODE = 'Y'",
         nullptr, "MARKETING_REMARKS",
         {{{"순번", Kind::Number, "a.KEY_SEQ"},
           {"사용일자", Kind::Date, "a.START_DATE"},
           {"시작", Kind::Text, "a.START_TIME"},
           {"종료", Kind::Text, "a.END_TIME"},
           {"영업장", Kind::Text, "b.UPJANG_NAME"},
           {"강의장", Kind::Text, "m.MENU_NAME"},
           {"인원", Kind::Number, "a.PERSON_CNT"},
           {"정상단가", Kind::Amount, "a.UNIT_AMT"},
           {"판매단가", Kind::Amount, "a.SALE_AMT"},
           {"TABLE SET", Kind::Text, "a.TABLE_SET"}}}},
        {"라엘관", " FROM FA010MS a WHERE a.EVENT_NO = :aEventNo", nullptr, nullptr,
         {{{"순번", Kind::Text, "'1'"},
           {"입장일자", Kind::Date, "a.DATE_FROM"},
           {"어른", Kind::Amount, "a.ADULT_CNT"},
           {"어린이", Kind::Amount, "a.CHILD_CNT"},
           {"입장단가", Kind::Amount, "a.ADMIT_AMT"},
           {"입장총액", Kind::Amount, "a.TOT_ADMIT_AMT"},
           {"지불방법", Kind::PayCode, "a.ADMIT_PAY_CODE"},
           {"        ", Kind::Blank, "' '"},
           {"        ", Kind::Blank, "' '"},
           {"        ", Kind::Blank, "' '"}}}},
    }};
    return all;
}

#undef PILO_OUTLET_COLUMNS

// Index of the last section, the admission one. It has a constant sequence, no counted source and
// no remark, so countSql, lineSelect, countSection and included treat it apart.
constexpr int kAdmission = 6;

// The outlet sections name only their function code; the rest is shared.
QString linesFrom(const Section &s) {
    // A one-character lines value is an outlet function code. For example "2" becomes kOutletFrom
    // followed by '2' in quotes, ending the WHERE with FUNC_CODE = '2'.
    const QString from = QString::fromUtf8(s.lines);
    if (from.size() == 1)
        return QString::fromUtf8(kOutletFrom) + QLatin1Char('\'') + from + QLatin1Char('\'');
    return from;
}

enum RowKind { kLine = 1, kRemark = 2 };

// Line rows carry SECTION_NO, ROW_KIND, SEQ and a blank TITLE, then V0..V9. buildSummary reads the
// values at position 4+i, so these four columns must stay first.
QString lineSelect(int index, const Section &s) {
    QString sql = QStringLiteral("SELECT %1 AS SECTION_NO, %2 AS ROW_KIND, %3 AS SEQ, ' ' AS TITLE")
                      .arg(index)
                      .arg(int(kLine))
                      .arg(index == kAdmission ? QStringLiteral("1") : QStringLiteral("a.KEY_SEQ"));
    // Each value is cast to VARCHAR(400) so every UNION ALL branch gives the same column types,
    // whatever the expression.
    for (int i = 0; i < 10; ++i)
        sql += QStringLiteral(", CAST(%1 AS VARCHAR(400)) AS V%2").arg(QString::fromUtf8(s.columns[i].expr)).arg(i);
    return sql + linesFrom(s);
}

// A remark row has SEQ 0, the remark text in TITLE and blank values. It comes from FA010HH, so an
// event without that row gets no remark line.
QString remarkSelect(int index, const Section &s) {
    QString sql = QStringLiteral("SELECT %1 AS SECTION_NO, %2 AS ROW_KIND, 0 AS SEQ, h.%3 AS TITLE")
                      .arg(index)
                      .arg(int(kRemark))
                      .arg(QString::fromUtf8(s.remark));
    for (int i = 0; i < 10; ++i)
        sql += QStringLiteral(", ' ' AS V%1").arg(i);
    return sql + QStringLiteral(" FROM FA010HH h WHERE h.EVENT_NO = :aEventNo");
}

struct Count {
    qint64 listed = 0;
    qint64 counted = 0;
    qint64 sectionTexts = 0;   // 1 when the event has its FA010HH row
};

// One row of subqueries. LISTED counts what the section lists, and the admission section stops
// there. Other sections add COUNTED (the counted source, or the listed one when it is null) and
// TEXTS (the event's FA010HH rows). The one named parameter appears in several subqueries and is
// bound once.
QString countSql(int index, const Section &s) {
    QString sql = QStringLiteral("SELECT (SELECT COUNT(*)%1) AS LISTED").arg(linesFrom(s));
    if (index == kAdmission)
        return sql + QStringLiteral(" FROM DUAL");
    sql += QStringLiteral(", (SELECT COUNT(*)%1) AS COUNTED").arg(s.counted ? QString::fromUtf8(s.counted) : linesFrom(s));
    return sql + QStringLiteral(", (SELECT COUNT(*) FROM FA010HH WHERE EVENT_NO = :aEventNo) AS TEXTS FROM DUAL");
}

// The rows of the sections chosen: lines by KEY_SEQ, then the remark.
QString summarySql(const QVector<int> &chosen) {
    QString sql;
    for (int i : chosen) {
        const Section &s = sections()[size_t(i)];
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ALL ");
        sql += lineSelect(i, s);
        if (s.remark)
            sql += QStringLiteral(" UNION ALL ") + remarkSelect(i, s);
    }
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") s ORDER BY SECTION_NO, ROW_KIND, SEQ");
}

Count countSection(db::Connection &db, const QString &eventNo, int index, const Section &s) {
    db::Query q(db, countSql(index, s));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.open();
    Count c;
    c.listed = q.int64(QStringLiteral("LISTED"));
    if (index != kAdmission) {
        c.counted = q.int64(QStringLiteral("COUNTED"));
        c.sectionTexts = q.int64(QStringLiteral("TEXTS"));
    } else {
        c.counted = c.listed;
    }
    return c;
}

// Take golf with one stored line that is not listed, plus an FA010HH row: counted 1 plus texts 1
// makes 2, which is above one. The section then shows its caption and remark but no lines. Without
// the FA010HH row the sum is 1 and the section is left out.
bool included(int index, const Count &c) {
    if (index == kAdmission)
        return c.counted >= 1;
    // A section that lists a line is never left out, even when the event has
    // no FA010HH row to bring its count above one.
    return c.counted + c.sectionTexts > 1 || c.listed >= 1;
}

QString formatted(Kind kind, const QVariant &v) {
    // A null value becomes empty text before the Kind is applied.
    const QString text = v.isNull() ? QString() : v.toString();
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Date:
        return app::FormatYmd(text);
    case Kind::Amount:
        // Blank amounts and numbers stay empty rather than showing 0.
        return text.trimmed().isEmpty() ? QString() : platform::formatThousands(db::toInt64(v));
    case Kind::Number:
        return text.trimmed().isEmpty() ? QString() : QString::number(db::toInt64(v));
    case Kind::TeeTime:
        // Takes two characters, a colon, then the next two: "0730" gives "07:30".
        return text.isEmpty() ? QString() : text.left(2) + QLatin1Char(':') + text.mid(2, 2);
    case Kind::PayCode:
        if (text == QLatin1String("001"))
            return QStringLiteral("현장직불");
        if (text == QLatin1String("002"))
            return QStringLiteral("단체후불");
        // Any other code, including an empty one, shows the third name.
        return QStringLiteral("기타");
    case Kind::Blank:
        // Ignores the value; it fills the three unused admission columns.
        return QStringLiteral("        ");
    }
    return text;
}

QString pad(const QString &v) { return app::PadRight(v, 10); }

// lead, AA, BB, CC .. JJ
QString rowLine(const QString &lead, const QStringList &values) {
    QString line = lead;
    for (const QString &v : values)
        line += v;
    return line;
}

} // namespace summary_detail

using namespace summary_detail;

QString separatorLine() { return QString(68, QLatin1Char('-')); }

// Builds every count statement and the summary statement over all seven sections in order, without
// touching a connection.
SummaryStatements summaryStatements() {
    SummaryStatements out;
    QVector<int> all;
    for (int i = 0; i < int(sections().size()); ++i) {
        out.counts << countSql(i, sections()[size_t(i)]);
        all << i;
    }
    out.summary = summarySql(all);
    return out;
}

QStringList buildSummary(db::Connection &db, const QString &eventNo) {
    const auto &all = sections();
    QVector<int> chosen;
    // A section is kept only when included() accepts its counts; kept sections stay in table
    // order.
    for (int i = 0; i < int(all.size()); ++i)
        if (included(i, countSection(db, eventNo, i, all[i])))
            chosen << i;
    QStringList out;
    // When no section is kept, the empty list leaves the dialog body unchanged.
    if (chosen.isEmpty())
        return out;

    // Rows collect per section index in query order, which already puts the lines by SEQ and then
    // the remark.
    QMap<int, QStringList> rows;
    db::Query q(db, summarySql(chosen));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    const QString separator = separatorLine();
    for (q.open(); !q.eof(); q.next()) {
        const int index = int(q.int64(QStringLiteral("SECTION_NO")));
        const Section &s = all[size_t(index)];
        const bool line = q.int64(QStringLiteral("ROW_KIND")) == kLine;
        QStringList values;
        for (int i = 0; i < 10; ++i) {
            // Line values are formatted from result position 4+i; remark rows take their blank V
            // columns as they were read.
            QString v = line ? formatted(s.columns[size_t(i)].kind, q.value(4 + i)) : q.str(QStringLiteral("V%1").arg(i));
            // Every section's second column is a Date formatted as "YYYY-MM-DD", so characters 5
            // to 9 give "MM-DD".
            if (line && i == 1)
                v = v.mid(5, 5);   // "MM-DD" of the date
            values << pad(v);
        }
        // Lines start with eleven spaces; remark rows start with the padded "[" + remark + "]".
        const QString lead = line ? QString(11, QLatin1Char(' '))
                                  : pad(QLatin1Char('[') + q.str(QStringLiteral("TITLE")) + QLatin1Char(']'));
        rows[index] << rowLine(lead, values) << separator;
    }
    // Walks the kept sections in table order, writing each caption row and separator and then that
    // section's rows. A kept section with no rows gets its caption alone.
    for (int index : chosen) {
        const Section &s = all[size_t(index)];
        QStringList captions;
        for (const Column &c : s.columns)
            captions << pad(QString::fromUtf8(c.caption));
        out << rowLine(pad(QLatin1Char('[') + QString::fromUtf8(s.title) + QLatin1Char(']')), captions) << separator;
        out << rows.value(index);
    }
    return out;
}

} // namespace contracts::fai012
