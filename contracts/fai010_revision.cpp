#include "contracts/fai010_revision.h"

#include "contracts/fai010_line_columns.h"
#include "db/query.h"
#include "db/stored_proc.h"

#include <algorithm>
#include <optional>

namespace contracts::fai010 {

namespace revision_detail {

enum class CellKind { Text, Number, GuestType };

// One compared column of a history table and the grid cell it is read from.
struct Compared {
    const char *column;
    int gridColumn;
    CellKind kind;
};

QString historyTable(LineKind kind) { return QString::fromLatin1(lineKindSpec(kind).historyTable); }

QString lineTable(LineKind kind) { return lineKindSpec(kind).tableName(); }

QList<Compared> comparedColumns(LineKind kind) {
    switch (lineKindSpec(kind).shape) {
    case app::LineShape::Rooms:
        return {{"CHECKIN_DATE", 2, CellKind::Text}, {"NIGHTS", 3, CellKind::Number},
                {"HOTEL_CODE", 4, CellKind::Text},   {"ROOM_TYPE", 6, CellKind::Text},
                {"MENU_GUEST_TYPE", 8, CellKind::GuestType}, {"UNIT_AMT", 10, CellKind::Number},
                {"SALE_AMT", 11, CellKind::Number}};
    case app::LineShape::Golf:
        return {{"COME_DATE", 2, CellKind::Text},    {"COME_TIME", 3, CellKind::Text},
                {"COURSE_CODE", 5, CellKind::Text},  {"ROUND_GUBUN", 7, CellKind::Text},
                {"CHARGE_GUBUN", 9, CellKind::Text}, {"GREEN_FEE", 12, CellKind::Number},
                {"CART_FEE", 13, CellKind::Number},  {"SALE_AMT", 14, CellKind::Number},
                {"PERSON_CNT", 11, CellKind::Number}};
    case app::LineShape::Seminar:
        return {{"START_DATE", 2, CellKind::Text},  {"START_TIME", 3, CellKind::Text},
                {"END_TIME", 4, CellKind::Text},    {"UPJANG_CODE", 5, CellKind::Text},
                {"MENU_CODE", 7, CellKind::Text},   {"UNIT_AMT", 9, CellKind::Number},
                {"SALE_AMT", 10, CellKind::Number}, {"PERSON_CNT", 12, CellKind::Number}};
    case app::LineShape::Outlet:
        return {{"START_DATE", 2, CellKind::Text}, {"START_TIME", 3, CellKind::Text},
                {"UPJANG_CODE", 4, CellKind::Text}, {"MENU_CODE", 6, CellKind::Text},
                {"UNIT_AMT", 8, CellKind::Number}, {"SALE_AMT", 9, CellKind::Number},
                {"PERSON_CNT", 10, CellKind::Number}};
    }
    return {};
}

// The number columns of a line grid (amounts and prices), compared as numbers.
QList<int> numberColumns(LineKind kind) {
    QList<int> numbers;
    const QList<app::LineColumnSpec> &columns = lineKindSpec(kind).columns;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].type == app::CellType::Money)
            numbers << i;
    return numbers;
}

QString cellOf(const QStringList &row, int column) {
    return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
}

// A whole number from a cell ("1,500,000" reads 1500000); nothing when the
// text is no number.
std::optional<qint64> numberOf(const QString &text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace revision_detail


QString roomGuestTypeCode(const QString &guestTypeText) {
    const QString t = guestTypeText.trimmed();
    if (t == QStringLiteral("패키지"))
        return QStringLiteral("703");
    if (t == QStringLiteral("가이드"))
        return QStringLiteral("900");
    return QStringLiteral("310");
}

QString lineReviseCode(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row) {
    QString sql = QStringLiteral("SELECT EVENT_NO FROM %1 WHERE EVENT_NO = :event_no").arg(revision_detail::historyTable(kind));
    QList<QPair<QString, QVariant>> params;
    const QString func = funcCode(kind);
    if (!func.isEmpty()) {
        sql += QStringLiteral(" AND FUNC_CODE = :func_code");
        params.append({QStringLiteral("func_code"), func});
    }
    int n = 0;
    for (const revision_detail::Compared &cmp : revision_detail::comparedColumns(kind)) {
        const QString column = QString::fromLatin1(cmp.column);
        QVariant value;
        switch (cmp.kind) {
        case revision_detail::CellKind::GuestType:
            value = roomGuestTypeCode(revision_detail::cellOf(row, cmp.gridColumn));
            break;
        case revision_detail::CellKind::Number: {
            const QString text = revision_detail::cellOf(row, cmp.gridColumn);
            if (!text.isEmpty()) {
                const std::optional<qint64> v = revision_detail::numberOf(text);
                if (!v)
                    return kReviseNew;   // no stored snapshot holds a non-number here
                value = *v;
            }
            break;
        }
        case revision_detail::CellKind::Text:
            value = revision_detail::cellOf(row, cmp.gridColumn);
            break;
        }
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
    return q.eof() ? kReviseNew : kReviseChanged;
}

bool lineValuesDiffer(LineKind kind, const QStringList &row, const QStringList &loaded) {
    const int revise = reviseColumn(kind);
    const QList<int> numbers = revision_detail::numberColumns(kind);
    const int count = std::max(row.size(), loaded.size());
    for (int i = 0; i < count; ++i) {
        if (i == revise)
            continue;
        const QString a = revision_detail::cellOf(row, i);
        const QString b = revision_detail::cellOf(loaded, i);
        if (numbers.contains(i)) {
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

const QStringList *loadedLine(const QList<QStringList> &loaded, const QStringList &row) {
    const QString seq = revision_detail::cellOf(row, col::Seq);
    if (seq.isEmpty())
        return nullptr;
    for (const QStringList &l : loaded) {
        if (revision_detail::cellOf(l, col::Seq) == seq)
            return &l;
    }
    return nullptr;
}

QString reviseAfterEdit(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row,
                        const QStringList *loaded) {
    if (loaded && !lineValuesDiffer(kind, row, *loaded))
        return revision_detail::cellOf(*loaded, reviseColumn(kind));
    return lineReviseCode(c, kind, eventNo, row);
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
    return q.eof() ? 0 : static_cast<int>(q.int64(QStringLiteral("MAX_SEQ")));
}

int nextLineSeq(const QList<QStringList> &rows, int storedMax) {
    qint64 highest = std::max(storedMax, 0);
    for (const QStringList &r : rows) {
        const std::optional<qint64> v = revision_detail::numberOf(revision_detail::cellOf(r, col::Seq));
        if (v && *v > highest)
            highest = *v;
    }
    return static_cast<int>(highest + 1);
}

int nextLineSeq(db::Connection &c, LineKind kind, const QString &eventNo, const QList<QStringList> &rows) {
    return nextLineSeq(rows, storedMaxLineSeq(c, kind, eventNo));
}

QString reviseInEffect(LineKind kind, const QStringList &row) {
    const QString code = revision_detail::cellOf(row, reviseColumn(kind));
    const bool inUse = revision_detail::cellOf(row, col::Use) != QLatin1String("N");
    return inUse && code == kReviseCancelled ? kReviseChanged : code;
}

QString sentLineRevise(LineKind kind, const QStringList &row) {
    if (revision_detail::cellOf(row, col::Use) == QLatin1String("N"))
        return kReviseCancelled;
    return reviseInEffect(kind, row);
}

QString sectionReviseCode(LineKind kind, const QList<QStringList> &rows, const SectionReviseState &state) {
    const bool wasApproved = !state.loadedConfirmDate.trimmed().isEmpty();
    const bool approved = !state.confirmDate.trimmed().isEmpty();
    const bool wasCancelled = !state.loadedCancelDate.trimmed().isEmpty();
    const bool cancelled = !state.cancelDate.trimmed().isEmpty();
    if (!wasApproved && approved && state.saveCount.trimmed() == QStringLiteral("1"))
        return rows.isEmpty() ? QString() : kReviseNew;
    if (!wasCancelled && cancelled)
        return kReviseCancelled;
    if (!approved)
        return QString();
    if (wasCancelled)
        return QString();
    for (const QStringList &r : rows) {
        const QString code = reviseInEffect(kind, r);
        if (code == kReviseNew || code == kReviseChanged)
            return kReviseChanged;
    }
    return QString();
}

bool needsSectionNotice(const QStringList &sectionCodes) {
    return std::any_of(sectionCodes.cbegin(), sectionCodes.cend(), [](const QString &code) {
        return code == kReviseChanged || code == kReviseCancelled;
    });
}

void notifySectionChange(db::Connection &c, const QString &eventNo) {
    db::StoredProc p(c, QStringLiteral("PR_FDS040_02"));
    p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
    p.exec();
}

} // namespace contracts::fai010
