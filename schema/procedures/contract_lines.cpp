// The line procedures of a banquet contract: one call writes one line by its
// key (inserted when new, otherwise only the passed columns are changed),
// adds a snapshot of the line as written to the kind's history table and
// raises the contract's version.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_procedures.h"

#include <QHash>
#include <QLocale>

#include <unordered_map>

namespace schema::procedures {

namespace {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

const QStringList kLineStatus = {QStringLiteral("Y"), QStringLiteral("N")};
const QStringList kLineConfirm = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kLineRevise = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

struct LineSpec {
    QString procedure;
    QString table;
    QString historyTable;
    bool byFuncCode = false;          // FA013MS: the key holds FUNC_CODE
    QList<Col> cols;                  // in the procedure's declared order
    QStringList extraParams;          // declared, accepted, not stored
};

Col lineCode(const char *column, const QStringList &allowed) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, allowed};
}
Col lineKind(const char *column, ColKind kind) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, {}};
}
Col lineCount(const char *column, qint64 maxValue) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Integer, {}, maxValue};
}
Col lineTextOf(const char *column, int maxChars) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, ColKind::Text, {}, 0, maxChars};
}
// The line remark: 200 characters, as the screen takes it.
constexpr int kLineRemarkChars = 200;

// The figures of the line as it will stand once written: each passed value
// over the stored one (a parameter not passed keeps what is stored); a
// figure neither passed nor stored counts as 0, as the totals count it.
class LineFigures {
public:
    LineFigures(db::Connection &c, const QString &table, const Values &key, const Values &values,
                const QStringList &columns, bool knownNew)
        : m_values(values), m_columns(columns) {
        if (knownNew)
            return;
        // The read made once per table, columns and key (the columns are
        // the caller's lists that stay), its key bound by position.
        struct ReadKey {
            const QStringList *columns;
            QString table;
            int keys;
            int driver;
            bool operator==(const ReadKey &o) const {
                return columns == o.columns && keys == o.keys && driver == o.driver && table == o.table;
            }
        };
        struct ReadKeyHash {
            size_t operator()(const ReadKey &k) const noexcept {
                return qHashMulti(0, quintptr(k.columns), k.table, k.keys, k.driver);
            }
        };
        thread_local std::unordered_map<ReadKey, db::QueryText, ReadKeyHash> made;
        const ReadKey id{&columns, table, int(key.size()), int(c.driver())};
        auto it = made.find(id);
        if (it == made.end()) {
            QStringList where;
            for (const auto &k : key)
                where << QStringLiteral("%1 = :%1").arg(k.first);
            it = made.emplace(id, db::QueryText(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                    .arg(columns.join(QStringLiteral(", ")), table,
                                                         where.join(QStringLiteral(" AND "))),
                                                c.driver()))
                     .first;
        }
        db::Query q(c, it->second);
        int n = 0;
        for (const auto &k : key)
            q.bind(++n, k.second);
        q.open();
        m_found = !q.eof();
        if (m_found)
            for (int i = 0; i < columns.size(); ++i)
                m_stored.append(q.value(i));
    }
    // True when the line is new or a passed column changes what is stored:
    // a stored line written back as it stands is not checked again (a line
    // stored before the check keeps its amount until one of its figures
    // changes, as the screen keeps it).
    bool changesAny(const QStringList &columns) const {
        for (const auto &v : m_values) {
            if (!columns.contains(v.first))
                continue;
            if (!m_found)
                return true;
            const QVariant stored = storedValue(columns, v.first);
            if (stored.isNull() != v.second.isNull() || stored.toString() != v.second.toString())
                return true;
        }
        return false;
    }
    QVariant value(const QString &column) const {
        for (const auto &v : m_values)
            if (v.first == column)
                return v.second;
        return storedValue(m_columns, column);
    }
    qint64 number(const QString &column) const { return value(column).toLongLong(); }

private:
    QVariant storedValue(const QStringList &columns, const QString &column) const {
        const qsizetype i = columns.indexOf(column);
        return i >= 0 && i < m_stored.size() ? m_stored[i] : QVariant();
    }
    const Values &m_values;
    const QStringList &m_columns;
    bool m_found = false;
    QList<QVariant> m_stored;   // by the position of its column
};

QString won(qint64 v) { return QLocale(QLocale::English).toString(v); }

// A line's amount must be what the contract screen works out of its figures,
// or the contract's total (app/contract_total.h) would disagree with what
// the screen showed:
//   rooms   SALE_AMT_TOT = rooms x the nights' weekday / weekend prices
//           (Friday and Saturday nights at the weekend price);
//   golf    SALE_AMT = players x green fee + cart fee;
//   outlets persons x sale price, which must fit 64 bits.
// Seminar lines carry their amount as typed. Checked for a new line and
// whenever a figure changes, against the line as it will stand.
QString amountRefusal(db::Connection &c, const QString &table, const Values &key, const Values &values, bool knownNew) {
    if (table == QLatin1String("FA011MS")) {
        static const QStringList cols = {QStringLiteral("CHECKIN_DATE"), QStringLiteral("NIGHTS"), QStringLiteral("ROOM_CNT"),
                                  QStringLiteral("SALE_AMT"), QStringLiteral("SALE_AMT_WEEKEND"),
                                  QStringLiteral("SALE_AMT_TOT")};
        const LineFigures f(c, table, key, values, cols, knownNew);
        if (!f.changesAny(cols))
            return QString();
        qint64 expected = 0;
        const QDate checkin = contract_detail::ymdDate(f.value(cols[0]).toString());
        if (!contract_detail::roomLineAmount(checkin, f.number(cols[1]), f.number(cols[2]), f.number(cols[3]),
                                             f.number(cols[4]), &expected))
            return QStringLiteral("AROOM_CNT x ANIGHTS 의 객실 금액을 계산할 수 없습니다.");
        if (f.number(cols[5]) != expected)
            return QStringLiteral("ASALE_AMT_TOT 의 판매금액 %1 이 객실수 x 박수별 판매단가 %2 와 다릅니다.")
                .arg(won(f.number(cols[5])), won(expected));
    } else if (table == QLatin1String("FA014MS")) {
        static const QStringList cols = {QStringLiteral("PERSON_CNT"), QStringLiteral("GREEN_FEE"), QStringLiteral("CART_FEE"),
                                  QStringLiteral("SALE_AMT")};
        const LineFigures f(c, table, key, values, cols, knownNew);
        if (!f.changesAny(cols))
            return QString();
        qint64 expected = 0;
        if (__builtin_mul_overflow(f.number(cols[0]), f.number(cols[1]), &expected) ||
            __builtin_add_overflow(expected, f.number(cols[2]), &expected))
            return QStringLiteral("APERSON_CNT x AGREEN_FEE + ACART_FEE 의 금액이 너무 큽니다.");
        if (f.number(cols[3]) != expected)
            return QStringLiteral("ASALE_AMT 의 판매금액 %1 이 인원 x 그린피 + 카트료 %2 와 다릅니다.")
                .arg(won(f.number(cols[3])), won(expected));
    } else if (table == QLatin1String("FA013MS")) {
        static const QStringList cols = {QStringLiteral("PERSON_CNT"), QStringLiteral("SALE_AMT")};
        const LineFigures f(c, table, key, values, cols, knownNew);
        qint64 r = 0;
        if (f.changesAny(cols) && __builtin_mul_overflow(f.number(cols[0]), f.number(cols[1]), &r))
            return QStringLiteral("APERSON_CNT x ASALE_AMT 의 금액이 너무 큽니다.");
    }
    return QString();
}

// A line is known not to be stored, without reading it, when its contract
// was inserted in this transaction with no line of any kind under its
// number, and the line was not written since in this transaction: a new
// contract's save reads none of its hundreds of lines back.
const QString kNoStoredLines = QStringLiteral("contract-lines-none:");

QString writtenLineNote(const QString &table, const Values &key) {
    QString note;
    note.reserve(64);
    note += QLatin1String("contract-line:");
    note += table;
    for (const auto &k : key) {
        note += QLatin1Char(':');
        note += k.second.toString();
    }
    return note;
}

} // namespace

void noteNewContractWithoutLines(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA011MS WHERE EVENT_NO = :e UNION ALL "
                                  "SELECT 1 FROM FA012MS WHERE EVENT_NO = :e UNION ALL "
                                  "SELECT 1 FROM FA013MS WHERE EVENT_NO = :e UNION ALL "
                                  "SELECT 1 FROM FA014MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (q.eof())
        c.noteOnceInTransaction(kNoStoredLines + eventNo);
}

namespace {

// The statements of a line's write, by the procedure, the columns passed
// (one bit per column of the line, in its order) and the driver.
struct LineWriteKey {
    QString procedure;
    quint64 passed = 0;
    int driver = 0;
    bool operator==(const LineWriteKey &o) const {
        return passed == o.passed && driver == o.driver && procedure == o.procedure;
    }
};
size_t qHash(const LineWriteKey &k, size_t seed = 0) { return qHashMulti(seed, k.procedure, k.passed, k.driver); }

const QStringList kAuditColumns = {QStringLiteral("U_EMP_NO"), QStringLiteral("U_IP"), QStringLiteral("U_DATE")};

// Made once per thread and key: a save writes hundreds of lines of a kind
// with the same columns.
const contract_detail::SnapshotWrite &lineWrite(db::Connection &c, const LineSpec &spec, const Values &key,
                                                const Values &values) {
    LineWriteKey k{spec.procedure, 0, int(c.driver())};
    int at = 0;
    for (int i = 0; i < spec.cols.size() && at < values.size(); ++i)
        if (values[at].first == spec.cols[i].column) {
            k.passed |= quint64(1) << i;
            ++at;
        }
    const bool inOrder = spec.cols.size() <= 64 && at == values.size();
    thread_local QHash<LineWriteKey, contract_detail::SnapshotWrite> made;
    if (inOrder)
        if (const auto it = made.constFind(k); it != made.cend())
            return it.value();
    if (made.size() > 1000)
        made.clear();
    QStringList columns, valueColumns;
    for (const auto &kc : key)
        columns << kc.first;
    for (const Col &col : spec.cols)
        columns << col.column;
    columns << kAuditColumns;
    for (const auto &v : values)
        valueColumns << v.first;
    valueColumns << kAuditColumns;
    // More columns than bits, or values out of the line's order (not
    // kept: the bits would not name them).
    if (!inOrder) {
        thread_local contract_detail::SnapshotWrite once;
        once = contract_detail::snapshotWrite(c, spec.table, spec.historyTable, key, valueColumns, columns);
        return once;
    }
    return made.insert(k, contract_detail::snapshotWrite(c, spec.table, spec.historyTable, key, valueColumns, columns))
        .value();
}

void writeContractLine(const LineSpec &spec, db::ProcedureCall &call) {
    db::Connection &c = call.db();
    QStringList errors;
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO"));
    if (!contract_detail::isEventNo(eventNo))
        errors << QStringLiteral("연회번호가 잘못되었습니다: %1").arg(eventNo);
    QVariant seq;
    const QString seqErr = contract_detail::convert(
        c, {QStringLiteral("KEY_SEQ"), QStringLiteral("AKEY_SEQ"), ColKind::Integer, {}},
        call.value(QStringLiteral("AKEY_SEQ")), seq);
    if (!seqErr.isEmpty())
        errors << seqErr;
    else if (seq.isNull() || seq.toLongLong() <= 0)
        errors << QStringLiteral("AKEY_SEQ 의 순번이 없습니다.");
    Values key = {{QStringLiteral("EVENT_NO"), eventNo}};
    if (spec.byFuncCode) {
        const QString func = call.text(QStringLiteral("AFUNC_CODE"));
        if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(func))
            errors << QStringLiteral("AFUNC_CODE 의 값이 잘못되었습니다: %1").arg(func);
        key.append({QStringLiteral("FUNC_CODE"), func});
    }
    key.append({QStringLiteral("KEY_SEQ"), seq});
    const Values values = contract_detail::passedValues(call, spec.cols, errors);
    // The line's own note only for a contract known to have had none.
    QString written;
    bool knownNew = c.notedInTransaction(kNoStoredLines + eventNo);
    if (knownNew) {
        written = writtenLineNote(spec.table, key);
        knownNew = !c.notedInTransaction(written);
    }
    if (errors.isEmpty()) {
        const QString amount = amountRefusal(c, spec.table, key, values, knownNew);
        if (!amount.isEmpty())
            errors << amount;
    }
    contract_detail::refuseOnErrors(errors);
    // One statement per step: the header's version raised (which refuses a
    // line without a header), the line written, its snapshot taken.
    // (On PostgreSQL the line and its snapshot are one statement.)
    contract_detail::raiseVersionOfStoredHeader(c, eventNo);
    contract_detail::upsertWithSnapshot(c, lineWrite(c, spec, key, values), key, values,
                                        contract_detail::auditValues(call));
    if (knownNew)
        c.noteOnceInTransaction(written);
}

void registerContractLine(const LineSpec &spec) {
    db::ProcedureDef def;
    def.name = spec.procedure;
    def.params << db::ParamDecl{QStringLiteral("AEVENT_NO")};
    if (spec.table == QLatin1String("FA012MS"))
        def.params << db::ParamDecl{QStringLiteral("AEVENT_NAME")};
    def.params << db::ParamDecl{QStringLiteral("AKEY_SEQ")};
    for (const Col &col : spec.cols) {
        if (col.column == QLatin1String("EVENT_NAME"))
            continue;
        def.params << db::ParamDecl{col.param};
        if (spec.byFuncCode && col.column == QLatin1String("START_TIME"))
            def.params << db::ParamDecl{QStringLiteral("AFUNC_CODE")};
    }
    def.params << db::ParamDecl{QStringLiteral("AU_EMP_NO")} << db::ParamDecl{QStringLiteral("AU_IP")};
    for (const QString &p : spec.extraParams)
        def.params << db::ParamDecl{p};
    def.body = [spec](db::ProcedureCall &call) { writeContractLine(spec, call); };
    db::ProcedureRegistry::global().addProcedure(std::move(def));
}

} // namespace

void registerContractLineProcedures() {
    // Rooms. ACONFIRM_DATE (the header's approval date) is accepted; the
    // header keeps it.
    registerContractLine({QStringLiteral("PR_FA011MS_01"),
                  QStringLiteral("FA011MS"),
                  QStringLiteral("FA011MH"),
                  false,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("CHECKIN_DATE", ColKind::Date),
                   lineCount("NIGHTS", contract_detail::kMaxNights), lineTextOf("HOTEL_CODE", 4), lineTextOf("ROOM_TYPE", 2),
                   lineCode("MENU_GUEST_TYPE", {QStringLiteral("310"), QStringLiteral("703"), QStringLiteral("900")}),
                   lineCount("ROOM_CNT", contract_detail::kMaxRooms), lineKind("UNIT_AMT", ColKind::Integer),
                   lineKind("SALE_AMT", ColKind::Integer), lineKind("SALE_AMT_WEEKEND", ColKind::Integer),
                   lineKind("SALE_AMT_TOT", ColKind::Integer), lineTextOf("RSV_NO", 10), lineTextOf("REMARKS", kLineRemarkChars),
                   lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise),
                   lineCode("POINT_CHK", kLineStatus), lineKind("POINT_AMT", ColKind::Integer)},
                  {QStringLiteral("ACONFIRM_DATE")}});

    // Golf.
    registerContractLine({QStringLiteral("PR_FA014MS_01"),
                  QStringLiteral("FA014MS"),
                  QStringLiteral("FA014MH"),
                  false,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("COME_DATE", ColKind::Date),
                   lineKind("COME_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("COURSE_CODE", 3),
                   lineTextOf("ROUND_GUBUN", 3), lineTextOf("CHARGE_GUBUN", 3), lineTextOf("RATE_GUBUN", 3),
                   lineKind("GREEN_FEE", ColKind::Integer), lineKind("CART_FEE", ColKind::Integer),
                   lineKind("UNIT_AMT", ColKind::Integer), lineKind("SALE_AMT", ColKind::Integer),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineTextOf("RSV_NO", 0),
                   lineTextOf("REMARKS", kLineRemarkChars),
                   lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise)},
                  {}});

    // Food and beverage, ancillary outlets and sports, told apart by FUNC_CODE.
    registerContractLine({QStringLiteral("PR_FA013MS_01"),
                  QStringLiteral("FA013MS"),
                  QStringLiteral("FA013MH"),
                  true,
                  {lineCode("STATUS_CODE", kLineStatus), lineKind("START_DATE", ColKind::Date),
                   lineKind("START_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("MENU_CODE", 13),
                   lineKind("UNIT_AMT", ColKind::Integer), lineKind("SALE_AMT", ColKind::Integer),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineKind("PLAN_AMT", ColKind::Integer),
                   lineTextOf("REMARKS", kLineRemarkChars), lineCode("CONFIRM", kLineConfirm), lineCode("REVISE", kLineRevise)},
                  {}});

    // Seminar rooms. ACONFIRM_DATE as for rooms.
    registerContractLine({QStringLiteral("PR_FA012MS_01"),
                  QStringLiteral("FA012MS"),
                  QStringLiteral("FA012MH"),
                  false,
                  {lineTextOf("EVENT_NAME", 30), lineCode("STATUS_CODE", kLineStatus),
                   lineKind("START_DATE", ColKind::Date), lineKind("START_TIME", ColKind::Time),
                   lineKind("END_TIME", ColKind::Time), lineTextOf("UPJANG_CODE", 4), lineTextOf("MENU_CODE", 13),
                   lineCount("PERSON_CNT", contract_detail::kMaxPersons), lineKind("UNIT_AMT", ColKind::Integer),
                   lineKind("SALE_AMT", ColKind::Integer), lineCode("YAEYAK_STATUS", kLineStatus),
                   lineTextOf("TABLE_SET", 20), lineTextOf("REMARKS", kLineRemarkChars), lineCode("CONFIRM", kLineConfirm),
                   lineCode("REVISE", kLineRevise), lineCode("POINT_CHK", kLineStatus),
                   lineKind("POINT_AMT", ColKind::Integer)},
                  {QStringLiteral("ACONFIRM_DATE")}});
}

} // namespace schema::procedures
