// The price procedures of the contract line editor. Each answers with one
// text: a value of at most 10 characters, or a longer message that the
// screen shows instead of a price.
//
// PR_FA010MS_11: the list rate of a room (DZ023MS) for hotel, room type and
//   guest type on the check-in date.
// PR_FA010MS_17: a room line's amount: rooms times the sum over the nights of
//   the weekday price, or the weekend price for the nights of Friday and
//   Saturday.
// PR_FA010MS_12: the list price of a menu (JB010MS) of an outlet.
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_procedures.h"

#include <QDate>
#include <QRegularExpression>

namespace schema::procedures {

namespace {

const qint64 kPriceLimit = 9999999999LL;   // ten digits

QDate priceDate(const QString &text) {
    if (text.size() != 8)
        return QDate();
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

bool priceWhole(const QString &text, qint64 &out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    // A number field may write "120000.0"; anything else must be whole.
    static const QRegularExpression whole(QStringLiteral("^(-?\\d{1,15})(\\.0*)?$"));
    const auto m = whole.match(t);
    if (!m.hasMatch())
        return false;
    out = m.captured(1).toLongLong();
    return true;
}

void roomUnitPrice(db::ProcedureCall &call) {
    const QString out = QStringLiteral("aUNIT_AMT");
    const QDate day = priceDate(call.text(QStringLiteral("aUSE_DATE")));
    if (!day.isValid())
        return call.setOut(out, QStringLiteral("입실일자가 잘못되어 객실 요금을 찾을 수 없습니다."));
    db::Query q(call.db(), QStringLiteral("SELECT UNIT_AMT FROM DZ023MS WHERE UPJANG_CODE = :h AND ROOM_TYPE = :t "
                                          "AND GUEST_TYPE = :g AND :d BETWEEN DATE_FROM AND DATE_TO "
                                          "ORDER BY DATE_FROM DESC"));
    q.setParam(QStringLiteral("h"), call.text(QStringLiteral("aUPJANG_CODE")));
    q.setParam(QStringLiteral("t"), call.text(QStringLiteral("aTYPE_CODE")));
    q.setParam(QStringLiteral("g"), call.text(QStringLiteral("aUSER_TYPE")));
    q.setParam(QStringLiteral("d"), day.toString(QStringLiteral("yyyyMMdd")));
    q.open();
    if (q.eof())
        return call.setOut(out, QStringLiteral("해당 일자의 객실 요금이 등록되어 있지 않습니다."));
    call.setOut(out, QString::number(q.int64(QStringLiteral("UNIT_AMT"))));
}

void roomLineAmount(db::ProcedureCall &call) {
    const QString out = QStringLiteral("aAmt_Tot");
    const QDate first = priceDate(call.text(QStringLiteral("aDate")));
    qint64 nights = 0, rooms = 0, weekday = 0, weekend = 0;
    if (!priceWhole(call.text(QStringLiteral("aNights")), nights) ||
        !priceWhole(call.text(QStringLiteral("aRoom_Cnt")), rooms) ||
        !priceWhole(call.text(QStringLiteral("aNormal_Amt")), weekday) ||
        !priceWhole(call.text(QStringLiteral("aSpecial_Amt")), weekend))
        return call.setOut(out, QStringLiteral("박수, 객실수 또는 단가가 숫자가 아닙니다."));
    if (nights <= 0 || rooms <= 0)
        return call.setOut(out, QStringLiteral("0"));
    if (!first.isValid())
        return call.setOut(out, QStringLiteral("입실일자가 잘못되어 객실 금액을 계산할 수 없습니다."));
    if (nights > 366 || rooms > 100000)
        return call.setOut(out, QStringLiteral("박수 또는 객실수가 너무 큽니다."));
    // The rule the room line procedure checks its line total against.
    qint64 total = 0;
    if (!contract_detail::roomLineAmount(first, nights, rooms, weekday, weekend, &total) || total > kPriceLimit ||
        total < -999999999LL)
        return call.setOut(out, QStringLiteral("객실 금액이 너무 커서 계산할 수 없습니다."));
    call.setOut(out, QString::number(total));
}

void menuUnitPrice(db::ProcedureCall &call) {
    const QString out = QStringLiteral("aUNIT_AMT");
    db::Query q(call.db(), QStringLiteral("SELECT UNIT_AMT FROM JB010MS WHERE UPJANG_CODE = :u AND MENU_CODE = :m "
                                          "AND COALESCE(USE_YN, 'Y') = 'Y'"));
    q.setParam(QStringLiteral("u"), call.text(QStringLiteral("aUPJANG_CODE")));
    q.setParam(QStringLiteral("m"), call.text(QStringLiteral("aMENU_CODE")));
    q.open();
    if (q.eof() || q.isNull(QStringLiteral("UNIT_AMT")))
        return call.setOut(out, QStringLiteral("해당 메뉴의 단가가 등록되어 있지 않습니다."));
    call.setOut(out, QString::number(q.int64(QStringLiteral("UNIT_AMT"))));
}

QList<db::ParamDecl> priceDecls(std::initializer_list<const char *> inputs, const char *output) {
    QList<db::ParamDecl> out;
    for (const char *n : inputs)
        out << db::ParamDecl{QString::fromLatin1(n)};
    out << db::ParamDecl{QString::fromLatin1(output), db::ParamDir::Out};
    return out;
}

} // namespace

void registerContractPriceProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FA010MS_11"),
                      priceDecls({"aUPJANG_CODE", "aUSE_DATE", "aUSER_TYPE", "aTYPE_CODE"}, "aUNIT_AMT"),
                      roomUnitPrice});
    reg.addProcedure({QStringLiteral("PR_FA010MS_17"),
                      priceDecls({"aUPJANG_CODE", "aDate", "aNights", "aRoom_Cnt", "aNormal_Amt", "aSpecial_Amt"},
                                 "aAmt_Tot"),
                      roomLineAmount});
    reg.addProcedure({QStringLiteral("PR_FA010MS_12"),
                      priceDecls({"aUPJANG_CODE", "aCALN_DATE", "aMENU_CODE"}, "aUNIT_AMT"), menuUnitPrice});
}

} // namespace schema::procedures
