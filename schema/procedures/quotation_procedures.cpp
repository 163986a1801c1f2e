// Quotations of the sales staff: headers FB040MS and their priced lines
// FB040DT.
//
// PR_FBI040MS_01, by AEDITSTATUS:
//   "2" adds a header under a new number: "yyyymm" of the database's date at
//       the save and the month's next four-digit serial, drawn under the
//       allocation lock; a month past 9999 is refused;
//   "1" changes the header AQUOTATION_NO (its staff member stays);
//   "3" removes the header with its lines;
//   "4" copies the header AQUOTATION_NO and its lines under a new number,
//       for the original's staff member, filed under ASTANDARD_DATE (which
//       must be given).
// The new number is handed back in VQUOTATION_NO. The period must be real
// dates, from not after to, and every stored line must stay inside it.
// HANDPHONE, GUEST_TEL and GUEST_EMAIL are stored protected; the screens
// send them plain.
//
// PR_FBI040DT_01 writes one line of a stored quotation: a new line gets the
// quotation's next SEQ_NO under the lock; TOT_AMT is computed here, quantity
// x nights (1 when none) x unit price, whatever the caller sent; the outlet
// kind must be a code of ZX010MS head "F0025" and the date inside the
// quotation's period.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

namespace schema::procedures {

namespace quotation_detail {

using contract_detail::Col;
using contract_detail::ColKind;
using contract_detail::Values;

// The month's serial is four digits, so nextQuotationNo refuses the draw that would go past this.
constexpr qint64 kMaxSerial = 9999;
// Caps the head count (SALE_INWON) of a header and of a line alike.
constexpr qint64 kMaxQuantity = 9999;
constexpr qint64 kMaxUnitPrice = 99'999'999;

// Builds a column whose parameter is the column name prefixed with "A", so col("GUEST_NAME",
// ColKind::Text, 20) reads AGUEST_NAME and allows 20 characters. The empty fourth field is where
// the CONFIRM_YN entry below puts its Y and N.
Col col(const char *column, ColKind kind = ColKind::Text, int maxChars = 0, qint64 maxValue = 0) {
    const QString c = QString::fromLatin1(column);
    return {c, QStringLiteral("A") + c, kind, {}, maxValue, maxChars};
}

// Read by passedValues in this order. copyQuotation takes headerCols().last() as the STANDARD_DATE
// column, so that entry must stay last.
const QList<Col> &headerCols() {
    static const QList<Col> cols = {
        col("COMPANY_NAME", ColKind::Text, 30),
        col("EVENT_NAME", ColKind::Text, 30),
        col("SALE_DATE_FROM", ColKind::Date),
        col("SALE_DATE_TO", ColKind::Date),
        col("SALE_INWON", ColKind::Integer, 0, kMaxQuantity),
        col("GUEST_NAME", ColKind::Text, 20),
        col("HANDPHONE", ColKind::Protected),
        col("GUEST_TEL", ColKind::Protected),
        col("GUEST_FAX", ColKind::Text, 15),
        col("GUEST_EMAIL", ColKind::Protected),
        col("DETAIL_CONTENTS", ColKind::Text, 200),
        Col{QStringLiteral("CONFIRM_YN"), QStringLiteral("ACONFIRM_YN"), ColKind::Text,
            {QStringLiteral("Y"), QStringLiteral("N")}},
        col("STANDARD_DATE", ColKind::Date),
    };
    return cols;
}

// TOT_AMT is not listed, so the caller's ATOT_AMT is never read. writeLine computes the total and
// appends it itself.
const QList<Col> &lineCols() {
    static const QList<Col> cols = {
        col("UPJANG_GUBUN", ColKind::Text, 1),
        col("SALE_DATE", ColKind::Date),
        col("MENU_GUBUN", ColKind::Text, 20),
        col("SALE_INWON", ColKind::Integer, 0, kMaxQuantity),
        col("NIGHTS", ColKind::Integer, 0, contract_detail::kMaxNights),
        col("BASIC_AMT", ColKind::Integer),
        col("DANGA_AMT", ColKind::Integer, 0, kMaxUnitPrice),
        col("DETAIL_CONTENTS", ColKind::Text, 100),
    };
    return cols;
}

// The copied columns of a header and of a line, besides their keys.
const QStringList &headerCopyColumns() {
    // QUOTATION_NO, EMP_NO, STANDARD_DATE and the audit columns are left out because
    // copyQuotation's INSERT supplies them. The protected columns are copied as stored.
    static const QStringList c = {"COMPANY_NAME", "EVENT_NAME",  "SALE_DATE_FROM", "SALE_DATE_TO",
                                  "SALE_INWON",   "GUEST_NAME",  "HANDPHONE",      "GUEST_TEL",
                                  "GUEST_FAX",    "GUEST_EMAIL", "DETAIL_CONTENTS", "CONFIRM_YN"};
    return c;
}
const QStringList &lineCopyColumns() {
    // SEQ_NO and TOT_AMT are included, so a copy keeps the source's line numbers and totals
    // unchanged.
    static const QStringList c = {"SEQ_NO",    "UPJANG_GUBUN", "SALE_DATE", "MENU_GUBUN", "SALE_INWON",
                                  "NIGHTS",    "BASIC_AMT",    "DANGA_AMT", "TOT_AMT",    "DETAIL_CONTENTS"};
    return c;
}

// Marked noreturn: callers go on after a failed check as if the check had passed, relying on the
// throw.
[[noreturn]] void refuse(const QString &text) { throw db::ProcedureError(text); }

// Returns the first value passed for the column, or the fallback. writeHeader uses this to fall
// back on the stored period, and writeLine to read merged values.
QVariant valueOf(const Values &values, const QString &column, const QVariant &otherwise) {
    for (const auto &v : values)
        if (v.first == column)
            return v.second;
    return otherwise;
}

bool hasColumn(const Values &values, const QString &column) {
    for (const auto &v : values)
        if (v.first == column)
            return true;
    return false;
}

// A quotation number as sent: ten digits, or refused.
QString quotationNoOf(db::ProcedureCall &call) {
    // Trimmed before the checks. QChar::isDigit also accepts non-ASCII digits, so the code point
    // is also limited to below 0x80.
    const QString no = call.text(QStringLiteral("AQUOTATION_NO")).trimmed();
    if (no.isEmpty())
        refuse(QStringLiteral("AQUOTATION_NO 의 값이 없습니다."));
    // Starts true only for exactly ten characters. Each character then ANDs in, so a single bad
    // one makes it false.
    bool digits = no.size() == 10;
    for (const QChar ch : no)
        digits = digits && ch.isDigit() && ch.unicode() < 0x80;
    if (!digits)
        refuse(QStringLiteral("AQUOTATION_NO 의 견적번호가 잘못되었습니다: %1").arg(no));
    return no;
}

// The default value has found false, so returning {} means no header holds that number.
struct Period {
    bool found = false;
    QString from, to;
};

// Serves both as the existence check of a quotation and as the source of the period that lines
// must fall inside.
Period storedPeriod(db::Connection &c, const QString &no) {
    db::Query q(c, QStringLiteral("SELECT SALE_DATE_FROM, SALE_DATE_TO FROM FB040MS WHERE QUOTATION_NO = :no"));
    q.setParam(QStringLiteral("no"), no);
    q.open();
    if (q.eof())
        return {};
    return {true, q.value(0).toString(), q.value(1).toString()};
}

// An empty end leaves the period open on that side, so only two given dates are compared.
void refuseReversedPeriod(const QString &from, const QString &to) {
    if (!from.isEmpty() && !to.isEmpty() && from > to)
        refuse(QStringLiteral("시작일자가 종료일자보다 늦습니다."));
}

// The next number of the database's month, drawn under the lock.
QString nextQuotationNo(db::Connection &c) {
    // Taken before the maximum is read, so two saves in the same month cannot draw the same
    // serial.
    db::dialect::lockForAllocation(c, QStringLiteral("FB040MS.QUOTATION_NO"));
    // The month comes from the database's date, not the workstation's clock.
    const QString month = contract_detail::todayYmd(c).left(6);
    db::Query q(c, QStringLiteral("SELECT MAX(QUOTATION_NO) AS NO FROM FB040MS WHERE QUOTATION_NO LIKE :m"));
    // The month followed by four single-character wildcards matches only ten-character numbers of
    // that month.
    q.setParam(QStringLiteral("m"), month + QStringLiteral("____"));
    q.open();
    const QString last = q.value(0).toString();
    // With month M and last number M0041, mid(6) gives "0041", so the serial is 42 and the result
    // is M0042. With no number yet, the result is M0001.
    const qint64 serial = last.isEmpty() ? 1 : last.mid(6).toLongLong() + 1;
    if (serial > kMaxSerial)
        refuse(QStringLiteral("이번 달의 견적번호를 모두 사용했습니다(9999번)."));
    return month + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

void deleteQuotation(db::Connection &c, const QString &no) {
    // Lines are removed before their header.
    for (const char *table : {"FB040DT", "FB040MS"}) {
        db::Query q(c, QStringLiteral("DELETE FROM %1 WHERE QUOTATION_NO = :no").arg(QLatin1String(table)));
        q.setParam(QStringLiteral("no"), no);
        q.exec();
    }
}

// Every stored line of the quotation lies inside the period.
void refuseLinesOutside(db::Connection &c, const QString &no, const QString &from, const QString &to) {
    // Each bound end only counts when it is not null, which leaves an open side unchecked. Lines
    // without a SALE_DATE are never counted.
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM FB040DT WHERE QUOTATION_NO = :no AND SALE_DATE IS NOT NULL "
                                  "AND ((CAST(:f AS VARCHAR) IS NOT NULL AND SALE_DATE < :f) "
                                  "OR (CAST(:t AS VARCHAR) IS NOT NULL AND SALE_DATE > :t))"));
    q.setParam(QStringLiteral("no"), no);
    q.setParam(QStringLiteral("f"), from);
    q.setParam(QStringLiteral("t"), to);
    q.open();
    if (q.int64(QStringLiteral("N")) > 0)
        refuse(QStringLiteral("행사기간을 벗어나는 견적 세부내용이 있습니다.\r\n세부내용의 일자를 먼저 고치세요."));
}

void copyQuotation(db::ProcedureCall &call, const QString &source) {
    db::Connection &c = call.db();
    // The source is checked before a number is drawn, so a missing source uses up no serial.
    if (!storedPeriod(c, source).found)
        refuse(QStringLiteral("복사할 견적서가 없습니다: %1").arg(source));
    const QString standard = call.text(QStringLiteral("ASTANDARD_DATE")).trimmed();
    if (standard.isEmpty())
        refuse(QStringLiteral("ASTANDARD_DATE 의 값이 없습니다."));
    QVariant checked;
    // The given date goes through the STANDARD_DATE column's checks. The insert below then binds
    // the trimmed text, not the converted value.
    const QString err = contract_detail::convert(c, headerCols().last(), standard, checked);
    if (!err.isEmpty())
        refuse(err);

    // Drawn only after every check has passed.
    const QString no = nextQuotationNo(c);
    const QString audit = QStringLiteral("U_EMP_NO, U_IP, U_DATE");
    const QString headerList = headerCopyColumns().join(QStringLiteral(", "));
    // INSERT ... SELECT keeps the source's EMP_NO and takes the new number, standard date and
    // caller's audit values. Nothing passes through the application.
    db::Query h(c, QStringLiteral("INSERT INTO FB040MS (QUOTATION_NO, EMP_NO, STANDARD_DATE, %1, %2) "
                                  "SELECT :no, EMP_NO, :std, %1, :uemp, :uip, :udate FROM FB040MS WHERE QUOTATION_NO = :src")
                       .arg(headerList, audit));
    const QString lineList = lineCopyColumns().join(QStringLiteral(", "));
    db::Query l(c, QStringLiteral("INSERT INTO FB040DT (QUOTATION_NO, %1, %2) "
                                  "SELECT :no, %1, :uemp, :uip, :udate FROM FB040DT WHERE QUOTATION_NO = :src")
                       .arg(lineList, audit));
    const QString stamp = contract_detail::nowStamp(c);
    // Both inserts share the number, source and audit parameters. Only the header also binds :std.
    for (db::Query *q : {&h, &l}) {
        q->setParam(QStringLiteral("no"), no);
        q->setParam(QStringLiteral("src"), source);
        q->setParam(QStringLiteral("uemp"), call.value(QStringLiteral("AU_EMP_NO")));
        q->setParam(QStringLiteral("uip"), call.value(QStringLiteral("AU_IP")));
        q->setParam(QStringLiteral("udate"), stamp);
    }
    h.setParam(QStringLiteral("std"), standard);
    // The header goes in before its lines.
    h.exec();
    l.exec();
    call.setOut(QStringLiteral("VQUOTATION_NO"), no);
}

void writeHeader(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    // Copy and delete are handled before any column parameter is validated, so the header's other
    // parameters are ignored for them.
    if (status == QLatin1String("4")) {
        copyQuotation(call, quotationNoOf(call));
        return;
    }
    if (status == QLatin1String("3")) {
        const QString no = quotationNoOf(call);
        if (!storedPeriod(c, no).found)
            refuse(QStringLiteral("삭제할 견적서가 없습니다: %1").arg(no));
        deleteQuotation(c, no);
        return;
    }
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        refuse(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));

    // Every column error is gathered first, then refused together in one message.
    QStringList errors;
    const Values values = contract_detail::passedValues(call, headerCols(), errors);
    contract_detail::refuseOnErrors(errors);

    if (status == QLatin1String("1")) {
        const QString no = quotationNoOf(call);
        const Period stored = storedPeriod(c, no);
        if (!stored.found)
            refuse(QStringLiteral("수정할 견적서가 없습니다: %1").arg(no));
        // A missing end falls back to the stored one, so a change of only SALE_DATE_TO is still
        // checked against the stored start.
        const QString from = valueOf(values, QStringLiteral("SALE_DATE_FROM"), stored.from).toString();
        const QString to = valueOf(values, QStringLiteral("SALE_DATE_TO"), stored.to).toString();
        refuseReversedPeriod(from, to);
        // Checked against the new period before the row changes, so no stored line is left outside
        // it.
        refuseLinesOutside(c, no, from, to);
        // Only the passed columns and the audit values are written. EMP_NO is not among
        // headerCols, so the staff member stays.
        contract_detail::updateRow(c, QStringLiteral("FB040MS"), {{QStringLiteral("QUOTATION_NO"), no}},
                                   values + contract_detail::auditValues(call));
        return;
    }

    // An add needs the staff member and the standard date. A change does not.
    const QString empNo = call.text(QStringLiteral("AEMP_NO")).trimmed();
    if (empNo.isEmpty())
        refuse(QStringLiteral("AEMP_NO 의 값이 없습니다."));
    if (empNo.size() > 10)
        refuse(QStringLiteral("AEMP_NO 의 길이가 10자를 넘습니다: %1").arg(empNo));
    if (valueOf(values, QStringLiteral("STANDARD_DATE"), QVariant()).toString().isEmpty())
        refuse(QStringLiteral("ASTANDARD_DATE 의 값이 없습니다."));
    refuseReversedPeriod(valueOf(values, QStringLiteral("SALE_DATE_FROM"), QVariant()).toString(),
                         valueOf(values, QStringLiteral("SALE_DATE_TO"), QVariant()).toString());
    // The number is drawn only after all checks, so a refused add uses up no serial.
    const QString no = nextQuotationNo(c);
    contract_detail::insertRow(c, QStringLiteral("FB040MS"),
                               Values{{QStringLiteral("QUOTATION_NO"), no}, {QStringLiteral("EMP_NO"), empNo}} + values +
                                   contract_detail::auditValues(call));
    call.setOut(QStringLiteral("VQUOTATION_NO"), no);
}

// The stored line's values, for what a change does not pass.
Values storedLine(db::Connection &c, const QString &no, qint64 seq) {
    // Reads just the columns needed for the kind and date checks and for the total. Field names
    // are upper-cased so they match the Col names whatever case the driver reports.
    db::Query q(c, QStringLiteral("SELECT UPJANG_GUBUN, SALE_DATE, SALE_INWON, NIGHTS, DANGA_AMT FROM FB040DT "
                                  "WHERE QUOTATION_NO = :no AND SEQ_NO = :seq"));
    q.setParam(QStringLiteral("no"), no);
    q.setParam(QStringLiteral("seq"), seq);
    q.open();
    if (q.eof())
        return {};
    Values out;
    for (int i = 0; i < q.fieldCount(); ++i)
        out.append({q.fieldName(i).toUpper(), q.value(i)});
    return out;
}

// Quantity times nights times unit price, with a missing value counted as 0 and no nights counted
// as 1. For example, 20 guests at 50000 give 1000000, and with 2 nights 2000000.
qint64 lineTotal(const Values &values) {
    const auto number = [&](const char *column) {
        const QVariant v = valueOf(values, QString::fromLatin1(column), QVariant());
        return v.isNull() ? qint64(0) : v.toLongLong();
    };
    const qint64 nights = number("NIGHTS");
    qint64 total = 0;
    // The builtin returns true when a product overflows qint64. That case, like a total above
    // kMaxAmount, is refused.
    if (__builtin_mul_overflow(number("SALE_INWON"), nights > 0 ? nights : 1, &total) ||
        __builtin_mul_overflow(total, number("DANGA_AMT"), &total) || total > contract_detail::kMaxAmount)
        refuse(QStringLiteral("합계 금액이 범위를 벗어났습니다."));
    return total;
}

void writeLine(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    const QString no = quotationNoOf(call);
    // A missing quotation is refused before AEDITSTATUS is even checked.
    const Period period = storedPeriod(c, no);
    if (!period.found)
        refuse(QStringLiteral("견적서가 없습니다: %1\r\n견적서를 먼저 저장하세요.").arg(no));
    if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
        refuse(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));

    // ASEQ_NO may be empty, which gives 0. A number that does not parse, or a negative one, is
    // refused.
    const QString seqText = call.text(QStringLiteral("ASEQ_NO")).trimmed();
    qint64 seq = 0;
    if (!seqText.isEmpty()) {
        bool ok = false;
        seq = seqText.toLongLong(&ok);
        if (!ok || seq < 0)
            refuse(QStringLiteral("ASEQ_NO 의 순번이 잘못되었습니다: %1").arg(seqText));
    }
    // Built with the parsed number. For an add that draws its number, the insert builds its own
    // key from the new seq.
    const Values key = [&] {
        return Values{{QStringLiteral("QUOTATION_NO"), no}, {QStringLiteral("SEQ_NO"), seq}};
    }();

    if (status == QLatin1String("3")) {
        db::Query q(c, QStringLiteral("DELETE FROM FB040DT WHERE QUOTATION_NO = :no AND SEQ_NO = :seq"));
        q.setParam(QStringLiteral("no"), no);
        q.setParam(QStringLiteral("seq"), seq);
        q.exec();
        // A delete that matches no row is refused, including the case of an empty ASEQ_NO.
        if (q.rowsAffected() == 0)
            refuse(QStringLiteral("삭제할 견적 세부내용이 없습니다: %1 %2").arg(no).arg(seq));
        return;
    }

    QStringList errors;
    Values values = contract_detail::passedValues(call, lineCols(), errors);
    contract_detail::refuseOnErrors(errors);

    // Stored values fill only what the change does not pass. merged serves the checks and the
    // total, but only the passed values and TOT_AMT are written.
    Values merged = values;
    if (status == QLatin1String("1")) {
        if (seq <= 0)
            refuse(QStringLiteral("ASEQ_NO 의 값이 없습니다."));
        const Values stored = storedLine(c, no, seq);
        if (stored.isEmpty())
            refuse(QStringLiteral("수정할 견적 세부내용이 없습니다: %1 %2").arg(no).arg(seq));
        for (const auto &s : stored)
            if (!hasColumn(values, s.first))
                merged.append(s);
    }

    // On an add nothing is stored, so AUPJANG_GUBUN must be passed and be a DETAIL under head
    // F0025.
    const QString kind = valueOf(merged, QStringLiteral("UPJANG_GUBUN"), QVariant()).toString();
    {
        db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = 'F0025' AND DETAIL = :k"));
        q.setParam(QStringLiteral("k"), kind);
        q.open();
        if (kind.isEmpty() || q.int64(QStringLiteral("N")) == 0)
            refuse(QStringLiteral("업장구분을 확인하세요: %1").arg(kind));
    }
    const QString day = valueOf(merged, QStringLiteral("SALE_DATE"), QVariant()).toString();
    // An empty date, or an open end of the stored period, is not checked.
    if (!day.isEmpty() && ((!period.from.isEmpty() && day < period.from) || (!period.to.isEmpty() && day > period.to)))
        refuse(QStringLiteral("행사예정일자를 벗어나는 일자입니다.\r\n확인하시고 다시입력하세요"));
    // Appended to the written values, so both a change and an add store the computed total.
    values.append({QStringLiteral("TOT_AMT"), lineTotal(merged)});

    if (status == QLatin1String("1")) {
        contract_detail::updateRow(c, QStringLiteral("FB040DT"), key, values + contract_detail::auditValues(call));
        return;
    }
    // Locked per quotation before the maximum is read, so two new lines of one quotation get
    // distinct numbers.
    db::dialect::lockForAllocation(c, QStringLiteral("FB040DT.SEQ_NO ") + no);
    // No number given means the next after the highest stored. A number given must not already be
    // stored.
    if (seq <= 0) {
        db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 AS N FROM FB040DT WHERE QUOTATION_NO = :no"));
        q.setParam(QStringLiteral("no"), no);
        q.open();
        seq = q.int64(QStringLiteral("N"));
    } else if (contract_detail::rowExists(c, QStringLiteral("FB040DT"), key)) {
        refuse(QStringLiteral("이미 등록된 견적 세부내용 순번입니다: %1 %2").arg(no).arg(seq));
    }
    contract_detail::insertRow(c, QStringLiteral("FB040DT"),
                               Values{{QStringLiteral("QUOTATION_NO"), no}, {QStringLiteral("SEQ_NO"), seq}} + values +
                                   contract_detail::auditValues(call));
    // Hands back the stored number, including one drawn here.
    call.setOut(QStringLiteral("VSEQ_NO"), seq);
}

} // namespace quotation_detail

void protectQuotationDemoColumns(db::Connection &c) {
    // The three columns that headerCols marks Protected, addressed by QUOTATION_NO.
    protectDemoColumns(c, QStringLiteral("FB040MS"), QStringLiteral("QUOTATION_NO"),
                       {QStringLiteral("HANDPHONE"), QStringLiteral("GUEST_TEL"), QStringLiteral("GUEST_EMAIL")});
}

void registerQuotationProcedures() {
    using namespace quotation_detail;
    QList<db::ParamDecl> header =
        db::inParams({"AQUOTATION_NO", "ACOMPANY_NAME", "AEVENT_NAME", "ASALE_DATE_FROM", "ASALE_DATE_TO",
                      "ASALE_INWON", "AGUEST_NAME", "AHANDPHONE", "AGUEST_TEL", "AGUEST_FAX", "AGUEST_EMAIL",
                      "ADETAIL_CONTENTS", "ACONFIRM_YN", "ASTANDARD_DATE", "aEMP_NO", "AU_EMP_NO", "AU_IP",
                      "AEDITSTATUS"});
    // Out parameter filled by an add or a copy only.
    header << db::ParamDecl{QStringLiteral("VQUOTATION_NO"), db::ParamDir::Out};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FBI040MS_01"), header, writeHeader});

    // ATOT_AMT is declared but never read, since lineCols has no TOT_AMT. VSEQ_NO is filled by an
    // add only.
    QList<db::ParamDecl> lines =
        db::inParams({"aQUOTATION_NO", "AUPJANG_GUBUN", "ASEQ_NO", "ASALE_DATE", "AMENU_GUBUN", "ASALE_INWON",
                      "ANIGHTS", "ABASIC_AMT", "ADANGA_AMT", "ATOT_AMT", "ADETAIL_CONTENTS", "AU_EMP_NO", "AU_IP",
                      "AEDITSTATUS"});
    lines << db::ParamDecl{QStringLiteral("VSEQ_NO"), db::ParamDir::Out};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FBI040DT_01"), lines, writeLine});
}

} // namespace schema::procedures
