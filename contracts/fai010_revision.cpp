/*
 * Derives revise codes for contract lines and sections, and numbers for newly appended lines.
 * lineReviseCode builds one SELECT against the kind's history table from the columns that
 * comparedColumns lists. It binds each non-empty value and tests each empty one with IS NULL, so
 * any matching snapshot makes the line changed. reviseAfterEdit first asks lineValuesDiffer
 * against the loaded copy that loadedLine finds, and queries the history only when a value moved.
 * sectionReviseCode folds the section's dates and each line's reviseInEffect into one code per
 * grid, and nextLineSeqAfter combines the grid's numbers with storedMaxLineSeq from the line
 * table.
 */
#include "contracts/fai010_revision.h"

#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_line_record.h"
#include "db/query.h"
#include "db/stored_proc.h"

#include <algorithm>
#include <optional>

namespace contracts::fai010 {

namespace revision_detail {

// How a compared cell becomes a bound value: Text binds the trimmed text, Number binds a parsed
// whole number, and GuestType binds roomGuestTypeCode of the text.
enum class CellKind { Text, Number, GuestType };

// One compared column of a history table and the line field it is read from.
struct Compared {
    // History-table column name, placed unquoted into the SQL text.
    const char *column;
    // Name passed to LineRecord::field; it differs from the column only for the rooms guest type,
    // whose text is stored as a code.
    const char *field;
    CellKind kind;
};

QString historyTable(LineKind kind) { return QString::fromLatin1(lineKindSpec(kind).historyTable); }

QString lineTable(LineKind kind) { return lineKindSpec(kind).tableName(); }

// The order of each list is the order of the WHERE conditions, and so of the bound names v0, v1
// and so on.
QList<Compared> comparedColumns(LineKind kind) {
    switch (lineKindSpec(kind).shape) {
    case app::LineShape::Rooms:
        return {{"CHECKIN_DATE", "CHECKIN_DATE", CellKind::Text}, {"NIGHTS", "NIGHTS", CellKind::Number},
                {"HOTEL_CODE", "HOTEL_CODE", CellKind::Text},     {"ROOM_TYPE", "ROOM_TYPE", CellKind::Text},
                {"MENU_GUEST_TYPE", "GUEST_TYPE_TEXT", CellKind::GuestType},
                {"UNIT_AMT", "UNIT_AMT", CellKind::Number},       {"SALE_AMT", "SALE_AMT", CellKind::Number}};
    case app::LineShape::Golf:
        return {{"COME_DATE", "COME_DATE", CellKind::Text},       {"COME_TIME", "COME_TIME", CellKind::Text},
                {"COURSE_CODE", "COURSE_CODE", CellKind::Text},   {"ROUND_GUBUN", "ROUND_GUBUN", CellKind::Text},
                {"CHARGE_GUBUN", "CHARGE_GUBUN", CellKind::Text}, {"GREEN_FEE", "GREEN_FEE", CellKind::Number},
                {"CART_FEE", "CART_FEE", CellKind::Number},       {"SALE_AMT", "SALE_AMT", CellKind::Number},
                {"PERSON_CNT", "PERSON_CNT", CellKind::Number}};
    case app::LineShape::Seminar:
        return {{"START_DATE", "START_DATE", CellKind::Text},   {"START_TIME", "START_TIME", CellKind::Text},
                {"END_TIME", "END_TIME", CellKind::Text},       {"UPJANG_CODE", "UPJANG_CODE", CellKind::Text},
                {"MENU_CODE", "MENU_CODE", CellKind::Text},     {"UNIT_AMT", "UNIT_AMT", CellKind::Number},
                {"SALE_AMT", "SALE_AMT", CellKind::Number},     {"PERSON_CNT", "PERSON_CNT", CellKind::Number}};
    case app::LineShape::Outlet:
        return {{"START_DATE", "START_DATE", CellKind::Text},   {"START_TIME", "START_TIME", CellKind::Text},
                {"UPJANG_CODE", "UPJANG_CODE", CellKind::Text}, {"MENU_CODE", "MENU_CODE", CellKind::Text},
                {"UNIT_AMT", "UNIT_AMT", CellKind::Number},     {"SALE_AMT", "SALE_AMT", CellKind::Number},
                {"PERSON_CNT", "PERSON_CNT", CellKind::Number}};
    }
    // Reached only for a shape outside the four cases; with no columns the query matches on event
    // number (and FUNC_CODE) alone.
    return {};
}

// A field as the revision compares it: without surrounding blanks.
QString fieldOf(const LineRecord &line, const char *field) { return line.field(field).trimmed(); }

// A whole number from a cell ("1,500,000" reads 1500000); nothing when the
// text is no number.
std::optional<qint64> numberOf(const QString &text) {
    // Blanks and commas are removed before parsing, so " 1,500,000 " reads 1500000, while "12.5",
    // "abc" and empty text all give nullopt because toLongLong rejects them.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace revision_detail


// The trimmed text must match exactly; any other text, including empty, falls through to the
// default code, so the result is never empty.
QString roomGuestTypeCode(const QString &guestTypeText) {
    const QString t = guestTypeText.trimmed();
    if (t == QStringLiteral("패키지"))
        return QStringLiteral("703");
    if (t == QStringLiteral("가이드"))
        return QStringLiteral("900");
    return QStringLiteral("310");
}

QString lineReviseCode(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row) {
    return lineReviseCode(c, eventNo, LineRecord::fromRow(kind, row));
}

QString lineReviseCode(db::Connection &c, const QString &eventNo, const LineRecord &line) {
    const LineKind kind = line.kind();
    // Only the table name is spliced into the SQL; the event number and every compared value are
    // bound as named parameters.
    QString sql = QStringLiteral("SELECT EVENT_NO FROM %1 WHERE EVENT_NO = :event_no").arg(revision_detail::historyTable(kind));
    QList<QPair<QString, QVariant>> params;
    const QString func = funcCode(kind);
    // Kinds without a FUNC_CODE leave the condition out, so their snapshots are matched on the
    // event number alone.
    if (!func.isEmpty()) {
        sql += QStringLiteral(" AND FUNC_CODE = :func_code");
        params.append({QStringLiteral("func_code"), func});
    }
    // Counter for parameter names; a column tested with IS NULL takes no name, so the bound names
    // stay consecutive.
    int n = 0;
    for (const revision_detail::Compared &cmp : revision_detail::comparedColumns(kind)) {
        const QString column = QString::fromLatin1(cmp.column);
        QVariant value;
        switch (cmp.kind) {
        case revision_detail::CellKind::GuestType:
            value = roomGuestTypeCode(revision_detail::fieldOf(line, cmp.field));
            break;
        case revision_detail::CellKind::Number: {
            const QString text = revision_detail::fieldOf(line, cmp.field);
            // An empty number cell leaves value invalid, and the check below turns that into IS
            // NULL rather than binding 0.
            if (!text.isEmpty()) {
                const std::optional<qint64> v = revision_detail::numberOf(text);
                if (!v)
                    return kReviseNew;   // no stored snapshot holds a non-number here
                value = *v;
            }
            break;
        }
        case revision_detail::CellKind::Text:
            value = revision_detail::fieldOf(line, cmp.field);
            break;
        }
        // Empty cells become IS NULL because "= ''" never matches a NULL column. For example, a
        // rooms line with check-in "X", empty nights and hotel "H" builds "CHECKIN_DATE = :v0 AND
        // NIGHTS IS NULL AND HOTEL_CODE = :v1". A guest-type value is never empty.
        if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            sql += QStringLiteral(" AND %1 IS NULL").arg(column);
        } else {
            const QString name = QStringLiteral("v%1").arg(n++);
            sql += QStringLiteral(" AND %1 = :%2").arg(column, name);
            params.append({name, value});
        }
    }
    db::Query q(c, sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    // Any row, under any KEY_SEQ, means these exact values were stored before, so the line counts
    // as changed; no row means new.
    return q.eof() ? kReviseNew : kReviseChanged;
}

bool lineValuesDiffer(LineKind kind, const QStringList &row, const QStringList &loaded) {
    return lineValuesDiffer(LineRecord::fromRow(kind, row), LineRecord::fromRow(kind, loaded));
}

bool lineValuesDiffer(const LineRecord &line, const LineRecord &loaded) {
    // Both records are read by index through the first record's column list, so both are expected
    // to be of the same kind.
    const QList<app::LineColumnSpec> &columns = line.spec().columns;
    for (int i = 0; i < columns.size(); ++i) {
        // Skipping REVISE keeps a recomputed code alone from counting as an edit.
        if (qstrcmp(columns[i].name, "REVISE") == 0)
            continue;
        const QString a = line.at(i).trimmed();
        const QString b = loaded.at(i).trimmed();
        // An empty amount counts as 0, so "" equals "0". When either side is no number (for
        // example "1.5"), the numeric branch is skipped and the cells fall through to the plain
        // text comparison.
        if (columns[i].type == app::CellType::Money) {
            // A number field shows an empty amount as 0 and writes 0 back.
            const std::optional<qint64> na = a.isEmpty() ? std::optional<qint64>(0) : revision_detail::numberOf(a);
            const std::optional<qint64> nb = b.isEmpty() ? std::optional<qint64>(0) : revision_detail::numberOf(b);
            if (na && nb) {
                if (*na != *nb)
                    return true;
                continue;
            }
        }
        if (a != b)
            return true;
    }
    return false;
}

// Linear search on the trimmed first cell. The first match wins if a KEY_SEQ repeats, and a fresh
// row with an empty first cell never matches. The pointer refers into `loaded` and is valid only
// while that list is unchanged.
const QStringList *loadedLine(const QList<QStringList> &loaded, const QStringList &row) {
    // KEY_SEQ is the first field of every kind.
    const QString seq = row.value(0).trimmed();
    if (seq.isEmpty())
        return nullptr;
    for (const QStringList &l : loaded) {
        if (l.value(0).trimmed() == seq)
            return &l;
    }
    return nullptr;
}

const LineRecord *loadedLine(const QList<LineRecord> &loaded, const LineRecord &line) {
    const QString seq = line.seq().trimmed();
    if (seq.isEmpty())
        return nullptr;
    for (const LineRecord &l : loaded) {
        if (l.seq().trimmed() == seq)
            return &l;
    }
    return nullptr;
}

QString reviseAfterEdit(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row,
                        const QStringList *loaded) {
    const LineRecord line = LineRecord::fromRow(kind, row);
    if (!loaded)
        return reviseAfterEdit(c, eventNo, line, nullptr);
    const LineRecord was = LineRecord::fromRow(kind, *loaded);
    return reviseAfterEdit(c, eventNo, line, &was);
}

QString reviseAfterEdit(db::Connection &c, const QString &eventNo, const LineRecord &line, const LineRecord *loaded) {
    // An unchanged loaded line returns its stored code without any database query; a new line or
    // an edited one always queries the history.
    if (loaded && !lineValuesDiffer(line, *loaded))
        return loaded->revise().trimmed();
    return lineReviseCode(c, eventNo, line);
}

int storedMaxLineSeq(db::Connection &c, LineKind kind, const QString &eventNo) {
    QString sql = QStringLiteral("SELECT MAX(KEY_SEQ) AS MAX_SEQ FROM %1 WHERE EVENT_NO = :event_no")
                      .arg(revision_detail::lineTable(kind));
    const QString func = funcCode(kind);
    if (!func.isEmpty())
        sql += QStringLiteral(" AND FUNC_CODE = :func_code");
    db::Query q(c, sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    if (!func.isEmpty())
        q.setParam(QStringLiteral("func_code"), func);
    q.open();
    // An empty result yields 0; otherwise the 64-bit maximum is narrowed to int.
    return q.eof() ? 0 : static_cast<int>(q.int64(QStringLiteral("MAX_SEQ")));
}

int nextLineSeq(const QList<QStringList> &rows, int storedMax) {
    QList<LineRecord> lines;
    for (const QStringList &r : rows)
        lines << LineRecord::fromRow(LineKind::Rooms, r);   // KEY_SEQ is the first field of every kind
    return nextLineSeqAfter(lines, storedMax);
}

int nextLineSeqAfter(const QList<LineRecord> &lines, int storedMax) {
    // The floor is storedMax clamped to 0. For example, storedMax 5 with grid seqs "3", "7" and ""
    // gives 8 (the empty seq parses to nothing), and no lines with storedMax 0 gives 1.
    qint64 highest = std::max(storedMax, 0);
    for (const LineRecord &l : lines) {
        const std::optional<qint64> v = revision_detail::numberOf(l.seq());
        if (v && *v > highest)
            highest = *v;
    }
    return static_cast<int>(highest + 1);
}

int nextLineSeq(db::Connection &c, LineKind kind, const QString &eventNo, const QList<QStringList> &rows) {
    return nextLineSeq(rows, storedMaxLineSeq(c, kind, eventNo));
}

int nextLineSeqAfter(db::Connection &c, LineKind kind, const QString &eventNo, const QList<LineRecord> &lines) {
    return nextLineSeqAfter(lines, storedMaxLineSeq(c, kind, eventNo));
}

QString reviseInEffect(LineKind kind, const QStringList &row) { return reviseInEffect(LineRecord::fromRow(kind, row)); }

QString reviseInEffect(const LineRecord &line) {
    const QString code = line.revise().trimmed();
    const bool inUse = line.use().trimmed() != QLatin1String("N");
    // Only the pair "in use" plus "3" is rewritten, and every other code passes through unchanged.
    // For example, use "" with revise "3" gives "2", while use "N" with revise "3" keeps "3".
    return inUse && code == kReviseCancelled ? kReviseChanged : code;
}

QString sentLineRevise(LineKind kind, const QStringList &row) { return sentLineRevise(LineRecord::fromRow(kind, row)); }

QString sentLineRevise(const LineRecord &line) {
    // A line not in use sends "3" whatever its REVISE cell holds.
    if (line.use().trimmed() == QLatin1String("N"))
        return kReviseCancelled;
    return reviseInEffect(line);
}

QString sectionReviseCode(LineKind kind, const QList<QStringList> &rows, const SectionReviseState &state) {
    return sectionReviseCode(lineRecords(kind, rows), state);
}

QString sectionReviseCode(const QList<LineRecord> &lines, const SectionReviseState &state) {
    const bool wasApproved = !state.loadedConfirmDate.trimmed().isEmpty();
    const bool approved = !state.confirmDate.trimmed().isEmpty();
    const bool wasCancelled = !state.loadedCancelDate.trimmed().isEmpty();
    const bool cancelled = !state.cancelDate.trimmed().isEmpty();
    // The first save (count exactly "1") of a contract approved only now gives "1" for a grid with
    // rows and empty for an empty grid. This rule is checked before the cancel rule.
    if (!wasApproved && approved && state.saveCount.trimmed() == QStringLiteral("1"))
        return lines.isEmpty() ? QString() : kReviseNew;
    // Only a cancel date that was empty at load and is filled now gives "3".
    if (!wasCancelled && cancelled)
        return kReviseCancelled;
    if (!approved)
        return QString();
    if (wasCancelled)
        return QString();
    // Each line is judged by its effective code. For example, lines "0" and "3" with the "3" line
    // in use: reviseInEffect turns the "3" into "2", so the section becomes "2".
    for (const LineRecord &l : lines) {
        const QString code = reviseInEffect(l);
        if (code == kReviseNew || code == kReviseChanged)
            return kReviseChanged;
    }
    return QString();
}

bool needsSectionNotice(const QStringList &sectionCodes) {
    // A section code of "1" alone never calls for the notice.
    return std::any_of(sectionCodes.cbegin(), sectionCodes.cend(), [](const QString &code) {
        return code == kReviseChanged || code == kReviseCancelled;
    });
}

void notifySectionChange(db::Connection &c, const QString &eventNo) {
    // The event number is the only parameter set before the procedure runs on the caller's
    // connection.
    db::StoredProc p(c, QStringLiteral("PR_FDS040_02"));
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
    p.exec();
}

} // namespace contracts::fai010
