// Database functions over the tables of the suite's other modules (030):
// SQLite connections get them from here, PostgreSQL from the schema file,
// with the same results.
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

#include <QStringList>

namespace schema::procedures {

namespace {

// A count argument as a whole number; false for NULL or an empty text.
// Text that is no whole number is refused, as PostgreSQL's cast refuses it.
bool countArgument(const QVariant &v, qint64 &out) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        out = v.toLongLong();
        return true;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    out = text.toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("FN_CAI010_04: 객실수가 숫자가 아닙니다: %1").arg(text));
    return true;
}

} // namespace

void registerSuiteFunctions() {
    auto &reg = db::ProcedureRegistry::global();

    // FN_CAI010_04(rsv_no, room_cnt): the sum of the reservation's day rates
    // (CA011DT.USE_AMT) times the rooms given; 0 without days, NULL without
    // a room count.
    db::FunctionDef amount;
    amount.name = QStringLiteral("FN_CAI010_04");
    amount.argumentCount = 2;
    amount.sqliteOnConnection = [](db::Connection &c, const QVariantList &args) -> QVariant {
        qint64 rooms = 0;
        if (!countArgument(args.value(1), rooms))
            return QVariant();
        db::Query q(c, QStringLiteral("SELECT COALESCE(SUM(USE_AMT), 0) AS AMT FROM CA011DT WHERE RSV_NO = :rsv"));
        q.setParam(QStringLiteral("rsv"), args.value(0));
        q.open();
        const qint64 perRoom = q.int64(QStringLiteral("AMT"));
        q.close();
        qint64 total = 0;
        if (__builtin_mul_overflow(perRoom, rooms, &total))
            throw db::DbError(QStringLiteral("FN_CAI010_04: 금액이 너무 큽니다."));
        return total;
    };
    reg.addFunction(amount);

    // FN_CAI010_05(rsv_no): the rooms assigned to the reservation (DA100MS),
    // each once, in order, separated by ","; NULL when none is.
    db::FunctionDef rooms;
    rooms.name = QStringLiteral("FN_CAI010_05");
    rooms.argumentCount = 1;
    rooms.sqliteOnConnection = [](db::Connection &c, const QVariantList &args) -> QVariant {
        db::Query q(c, QStringLiteral("SELECT DISTINCT ROOM_NO FROM DA100MS WHERE RSV_NO = :rsv ORDER BY ROOM_NO"));
        q.setParam(QStringLiteral("rsv"), args.value(0));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("ROOM_NO"));
        q.close();
        if (out.isEmpty())
            return QVariant();
        return out.join(QLatin1Char(','));
    };
    reg.addFunction(rooms);
}

void protectSuiteDemoColumns(db::Connection &c) {
    protectDemoColumns(c, QStringLiteral("tmember"), QStringLiteral("M_SEQ"),
                       {QStringLiteral("M_ID"), QStringLiteral("M_NAME"), QStringLiteral("M_PHONE"),
                        QStringLiteral("M_JUMIN1"), QStringLiteral("M_JUMIN2")});
    protectDemoColumns(c, QStringLiteral("KG220MS"), QStringLiteral("APPLY_NO"), {QStringLiteral("ID_NO")});
    protectDemoColumns(c, QStringLiteral("FC030MS"), QStringLiteral("UPJANG_CODE"), {QStringLiteral("PASSWORD_CODE")});
}

} // namespace schema::procedures
