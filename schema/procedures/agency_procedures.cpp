// The travel agencies of the day-ski business and what hangs on them.
//
// PR_FEI010MS_01 writes one agency of FE010MS by ASTATUS: "I" inserts under
// a number drawn here ("42", the database day as yymmdd, the serial after the
// last one drawn that day in the series "FE_01" of ZX040MS, so a deleted
// number never comes back; VAGENT_NO gives it back), "U" updates AAGENT_NO,
// "D" deletes it, a blank leaves it alone. The agency's member row of
// BA040MS (the same number) follows: its name and validity (the contract
// period, "99991231" without an end); "D" ends the member today.
//
// PR_FE020MS_01 stores the bus count of a day and agency (insert or update;
// none is made for an agency sent without counts, whose sort order alone
// changed) and the agency's sort order into BA040MS.NATION_CODE.
//
// PR_FEI030MS_01 builds the day's agency sales (FE030MS) from the
// point-of-sale lines charged to an agency.
//
// PR_FEI040MS_01 stores the day's lottery base data (FE040MS);
// PR_FEI040MS_02 draws the winners of one prize kind: the entries are
// 1..LOT_QTY, one per ticket sold (the day's lift tickets of the outlet,
// series ticket and points of sale the caller names, in bill order); each
// entry gets a random key, and by ascending key each region first takes its
// minimum, then the rest are filled up to the kind's prize count. The kind's
// earlier winners are replaced; a re-draw needs a reason. Draws wait for
// each other (the allocation lock "FE040DT"); a first draw of a day that
// another workstation drew meanwhile is refused in words.
#include "schema/procedures/agency_procedures.h"

#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <random>
#include <vector>

namespace schema::procedures {

namespace agency_proc_detail {

using contract_detail::Values;

// A fixed seed for the draw's random keys, set by setLotterySeed. While it is unset, each draw
// seeds from std::random_device.
std::optional<std::uint64_t> g_lotterySeed;

// Serials run from 01 to 99, which caps agency numbers at 99 for each database day.
constexpr int kLastAgentSerial = 99;
// The cap for bus counts, people and regional minimums. kMaxLotQty caps the entry count and the
// prize counts.
constexpr qint64 kMaxCount = 9999;
constexpr qint64 kMaxLotQty = 999'999;

// A whole number 0..max from its text; empty gives `empty`. Refuses with the
// message otherwise.
qint64 wholeNumber(const QString &text, qint64 max, const QString &message, qint64 empty = 0) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return empty;
    // The nine-character cap keeps toLongLong within 64 bits before the comparison with max.
    // Example with max 9999: " 42 " gives 42, "10000" is refused, and "" gives empty.
    if (!contract_detail::isDigitText(t) || t.size() > 9 || t.toLongLong() > max)
        throw db::ProcedureError(message);
    return t.toLongLong();
}

QString agencyScalar(db::Connection &c, const QString &sql, const Values &params = {}) {
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    // The first column of the first row as text, or empty when no row comes back.
    return q.eof() ? QString() : q.value(0).toString();
}

// ---- PR_FEI010MS_01 ------------------------------------------------------------

struct AgencyText {
    // The FE010MS column. Prefixed with "A", it is also the name of the call parameter.
    const char *column;
    // The limit in code page 949 bytes, where a Hangul syllable takes two bytes. A 30-byte field
    // holds 15 syllables.
    int maxBytes;
    // The field's name in the refusal message.
    const char *caption;
};

// The agency's texts and their widths in code page 949 bytes.
const QList<AgencyText> &agencyTexts() {
    // The list order is the order of the values appended, so it is also the column order of the
    // insert and the update.
    static const QList<AgencyText> texts = {
        {"AGENT_NAME", 30, "여행사명"}, {"OWNER", 30, "대표자"},    {"POST_NO", 6, "우편번호"},
        {"ADDRESS1", 30, "주소1"},      {"ADDRESS2", 30, "주소2"},  {"PHONE_NO", 16, "연락처"},
        {"REASON", 3, "담당지역"},      {"TOUR_CNT_DAY", 2, "일 운행횟수"}, {"TOUR_TERM", 2, "배차간격"},
        {"DATE_FROM", 8, "시작일자"},   {"DATE_TO", 8, "종료일자"}, {"REMARKS", 400, "비고"},
    };
    return texts;
}

// The agency's columns from the call, checked: widths, the name, the postal
// code's digits, the period's dates.
Values agencyValues(db::ProcedureCall &call) {
    Values values;
    for (const AgencyText &t : agencyTexts()) {
        const QString column = QString::fromLatin1(t.column);
        const QString text = call.text(QStringLiteral("A") + column).trimmed();
        // The width is measured after trimming, so leading and trailing spaces neither count nor
        // get stored.
        const int bytes = platform::cp949::byteLength(text);
        if (bytes > t.maxBytes)
            throw db::ProcedureError(QStringLiteral("%1은(는) %2바이트까지 입력할 수 있습니다. (%3바이트)")
                                         .arg(QString::fromUtf8(t.caption))
                                         .arg(t.maxBytes)
                                         .arg(bytes));
        // Empty text is stored as NULL. valueOf reads NULL as empty for the checks below.
        values.append({column, text.isEmpty() ? QVariant() : QVariant(text)});
    }
    const auto valueOf = [&](const char *column) {
        for (const auto &v : values)
            if (v.first == QLatin1String(column))
                return v.second.toString();
        return QString();
    };
    if (valueOf("AGENT_NAME").isEmpty())
        throw db::ProcedureError(QStringLiteral("여행사명을 입력하세요."));
    // The postal code may be left empty, but when given it must be exactly six digits.
    if (const QString post = valueOf("POST_NO"); !post.isEmpty() && (post.size() != 6 || !contract_detail::isDigitText(post)))
        throw db::ProcedureError(QStringLiteral("우편번호가 잘못되었습니다: %1").arg(post));
    const QString from = valueOf("DATE_FROM");
    const QString to = valueOf("DATE_TO");
    if (!from.isEmpty() && !contract_detail::isYmdText(from))
        throw db::ProcedureError(QStringLiteral("시작일자가 잘못되었습니다: %1").arg(from));
    if (!to.isEmpty() && !contract_detail::isYmdText(to))
        throw db::ProcedureError(QStringLiteral("종료일자가 잘못되었습니다: %1").arg(to));
    // Both dates are "yyyymmdd" text, so text order is date order.
    if (!from.isEmpty() && !to.isEmpty() && to < from)
        throw db::ProcedureError(QStringLiteral("종료일자가 시작일자보다 앞섭니다."));
    return values;
}

// The next agency number of the database day. The series "FE_01" holds the
// last number drawn (yymmdd and the serial); a number some agency or member
// holds already is passed over.
QString drawAgentNo(db::Connection &c, const Values &audit) {
    // Taken before the stored number is read, so two inserts running together each read the number
    // the other left.
    db::dialect::lockForAllocation(c, QStringLiteral("ZX040MS.FE_01"));
    // The database day as "yyyymmdd", cut to "yymmdd".
    const QString day = contract_detail::todayYmd(c).mid(2, 6);
    const QString last =
        agencyScalar(c, QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'FE_01'")).trimmed();
    const bool seriesExists =
        contract_detail::rowExists(c, QStringLiteral("ZX040MS"), {{QStringLiteral("SEQ_GROUP"), QStringLiteral("FE_01")}});
    // The stored number counts only when it is eight digits beginning with today. A number from an
    // earlier day restarts the serial at 0, so the day's first agency gets 01. Example: a stored
    // today-"07" makes 08 the first serial tried.
    int serial = last.size() == 8 && last.startsWith(day) && contract_detail::isDigitText(last) ? last.mid(6).toInt() : 0;
    const auto numberOf = [&](int n) { return QStringLiteral("42") + day + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Passes over each serial whose full number an agency or a member already holds, and stops
    // once the serial passes 99.
    do {
        ++serial;
    } while (serial <= kLastAgentSerial &&
             (contract_detail::rowExists(c, QStringLiteral("FE010MS"), {{QStringLiteral("AGENT_NO"), numberOf(serial)}}) ||
              contract_detail::rowExists(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), numberOf(serial)}})));
    if (serial > kLastAgentSerial)
        throw db::ProcedureError(QStringLiteral("오늘 등록할 수 있는 여행사번호가 없습니다."));
    // The series stores the number without the "42" prefix. The caller gets the full ten
    // characters.
    const QString drawn = day + QStringLiteral("%1").arg(serial, 2, 10, QLatin1Char('0'));
    // The series row is created on the first draw and updated on later ones.
    if (seriesExists)
        contract_detail::updateRow(c, QStringLiteral("ZX040MS"), {{QStringLiteral("SEQ_GROUP"), QStringLiteral("FE_01")}},
                                   Values{{QStringLiteral("SEQ_NO"), drawn}} + audit);
    else
        contract_detail::insertRow(c, QStringLiteral("ZX040MS"),
                                   Values{{QStringLiteral("SEQ_GROUP"), QStringLiteral("FE_01")},
                                          {QStringLiteral("SEQ_NAME"), QStringLiteral("여행사번호")},
                                          {QStringLiteral("SEQ_NO"), drawn}} +
                                       audit);
    return QStringLiteral("42") + drawn;
}

// The agency's member row: its name and validity, inserted when missing.
void keepAgencyMember(db::Connection &c, const QString &agentNo, const Values &values, const Values &audit) {
    QString name, from, to;
    for (const auto &v : values) {
        if (v.first == QLatin1String("AGENT_NAME"))
            name = v.second.toString();
        else if (v.first == QLatin1String("DATE_FROM"))
            from = v.second.toString();
        else if (v.first == QLatin1String("DATE_TO"))
            to = v.second.toString();
    }
    // A missing start means today, and a missing end means "99991231", a validity without end.
    if (from.isEmpty())
        from = contract_detail::todayYmd(c);
    if (to.isEmpty())
        to = QStringLiteral("99991231");
    // Keyed by the agency number, so the member row follows each insert and update with the
    // current name and period.
    contract_detail::upsertRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), agentNo}},
                               Values{{QStringLiteral("MEMBER_NAME"), name},
                                      {QStringLiteral("USE_DATE_FROM"), from},
                                      {QStringLiteral("USE_DATE_TO"), to}} +
                                   audit,
                               {{QStringLiteral("MEMBER_GROUP_CODE"), QStringLiteral("42")}});
}

void saveAgency(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("ASTATUS")).trimmed();
    // A blank status does nothing: no write and no VAGENT_NO.
    if (status.isEmpty())
        return;
    const Values audit = contract_detail::auditValues(call);
    const QString given = call.text(QStringLiteral("AAGENT_NO")).trimmed();
    const Values agentKey = {{QStringLiteral("AGENT_NO"), given}};
    // "D" deletes the agency row but only ends its member row today, and only for a member number
    // starting with "42". A number that matches nothing raises no error here.
    if (status == QLatin1String("D")) {
        if (given.isEmpty())
            throw db::ProcedureError(QStringLiteral("삭제할 여행사번호가 없습니다."));
        db::Query del(c, QStringLiteral("DELETE FROM FE010MS WHERE AGENT_NO = :no"));
        del.setParam(QStringLiteral("no"), given);
        del.exec();
        contract_detail::updateRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), given}},
                                   Values{{QStringLiteral("USE_DATE_TO"), contract_detail::todayYmd(c)}} + audit,
                                   QStringLiteral("MEMBER_NO LIKE :extra"), QStringLiteral("42%"));
        return;
    }
    if (status != QLatin1String("I") && status != QLatin1String("U"))
        throw db::ProcedureError(QStringLiteral("ASTATUS 의 값이 잘못되었습니다: %1").arg(status));
    // Every value is checked before the first write, so a refused field leaves the agency, its
    // number series and its member row as they were.
    const Values values = agencyValues(call);
    QString agentNo = given;
    if (status == QLatin1String("I")) {
        // An insert always draws a new number, and any AAGENT_NO sent with it is not used.
        agentNo = drawAgentNo(c, audit);
        contract_detail::insertRow(c, QStringLiteral("FE010MS"),
                                   Values{{QStringLiteral("AGENT_NO"), agentNo}} + values + audit);
    } else {
        // An update refuses an empty number, and also refuses when updateRow reports that no row
        // had the number.
        if (given.isEmpty() ||
            contract_detail::updateRow(c, QStringLiteral("FE010MS"), agentKey, values + audit) == 0)
            throw db::ProcedureError(QStringLiteral("등록되지 않은 여행사입니다: %1").arg(given));
    }
    // Insert and update both refresh the member row, and the number goes back out in VAGENT_NO.
    keepAgencyMember(c, agentNo, values, audit);
    call.setOut(QStringLiteral("VAGENT_NO"), agentNo);
}

// ---- PR_FE020MS_01 -------------------------------------------------------------

void saveBusCount(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString date = call.text(QStringLiteral("ASALE_DATE")).trimmed();
    const QString member = call.text(QStringLiteral("AMEMBER_NO")).trimmed();
    if (!contract_detail::isYmdText(date))
        throw db::ProcedureError(QStringLiteral("일자가 잘못되었습니다."));
    // The member must carry the "42" prefix and have a BA040MS row, as every agency gets from
    // PR_FEI010MS_01.
    if (!member.startsWith(QLatin1String("42")) ||
        !contract_detail::rowExists(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), member}}))
        throw db::ProcedureError(QStringLiteral("등록되지 않은 여행사입니다: %1").arg(member));
    const QString countMessage = QStringLiteral("수량과 인원은 0에서 9999 사이의 정수로 입력하세요.");
    // Empty counts read as 0. Negative numbers, decimals and numbers over 9999 are refused with
    // one message.
    const qint64 buses = wholeNumber(call.text(QStringLiteral("ABUS_QTY")), kMaxCount, countMessage);
    const qint64 people = wholeNumber(call.text(QStringLiteral("ABUS_INWON")), kMaxCount, countMessage);
    const QString remarks = call.text(QStringLiteral("AREMARKS")).trimmed();
    if (platform::cp949::byteLength(remarks) > 400)
        throw db::ProcedureError(QStringLiteral("Remarks는 400바이트까지 입력할 수 있습니다."));
    const QString order = call.text(QStringLiteral("ANATION_CODE")).trimmed();
    // The sort order is up to four digits. Empty stores NULL.
    if (!order.isEmpty() && (!contract_detail::isDigitText(order) || order.size() > 4))
        throw db::ProcedureError(QStringLiteral("정렬순서는 0에서 9999 사이의 숫자로 입력하세요: %1").arg(order));
    const Values audit = contract_detail::auditValues(call);
    const Values key{{QStringLiteral("SALE_DATE"), date}, {QStringLiteral("MEMBER_NO"), member}};
    // A row without counts of the day (only its sort order edited) records
    // no buses: no count row is made for it.
    const bool noCounts = call.text(QStringLiteral("ABUS_QTY")).trimmed().isEmpty() &&
                          call.text(QStringLiteral("ABUS_INWON")).trimmed().isEmpty() && remarks.isEmpty();
    // The count row is written when a count or the remarks was sent, or when the day's row already
    // exists. In that case, blank fields overwrite it with 0 and NULL remarks.
    if (!noCounts || contract_detail::rowExists(c, QStringLiteral("FE020MS"), key))
        contract_detail::upsertRow(c, QStringLiteral("FE020MS"), key,
                                   Values{{QStringLiteral("BUS_QTY"), buses},
                                          {QStringLiteral("BUS_INWON"), people},
                                          {QStringLiteral("REMARKS"), remarks.isEmpty() ? QVariant() : QVariant(remarks)}} +
                                       audit);
    // The sort order is stored only when the caller passed ANATION_CODE, so a call without it
    // leaves the member's order as it is.
    if (call.passed(QStringLiteral("ANATION_CODE")))
        contract_detail::updateRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), member}},
                                   Values{{QStringLiteral("NATION_CODE"), order.isEmpty() ? QVariant() : QVariant(order)}} +
                                       audit);
}

// ---- PR_FEI040MS_01 / _02 ------------------------------------------------------

const QString kNoBaseData = QStringLiteral("추첨 기초자료가 없습니다.");

// One lottery day's base row: the number of entries and the prize counts of kinds 01, 02 and 03,
// in index order.
struct LotteryBase {
    QString date;
    qint64 entries = 0;
    qint64 prizes[3] = {0, 0, 0};
};

struct LotteryKind {
    QString code;
    int index = -1;                 // 0..2: which of the base row's prize counts
    // The minimum winners of regions 1 to 4, read from ASEOUL_QTY, ADAEJEON_QTY, AJUNJU_QTY and
    // ABUSAN_QTY in that order.
    qint64 minimum[4] = {0, 0, 0, 0};
};

LotteryKind lotteryKind(db::ProcedureCall &call) {
    LotteryKind k;
    k.code = call.text(QStringLiteral("AITEM_CODE")).trimmed();
    // A missing kind code gets the no-base-data message, not the wrong-code message.
    if (k.code.isEmpty())
        throw db::ProcedureError(kNoBaseData);
    // Codes "01", "02" and "03" select prize counts 0, 1 and 2. Any other code is refused.
    k.index = k.code == QLatin1String("01") ? 0 : k.code == QLatin1String("02") ? 1 : k.code == QLatin1String("03") ? 2 : -1;
    if (k.index < 0)
        throw db::ProcedureError(QStringLiteral("경품코드가 잘못되었습니다: %1").arg(k.code));
    const QString message = QStringLiteral("지역 최소당첨수량은 0에서 9999 사이의 정수로 입력하세요.");
    const char *params[] = {"ASEOUL_QTY", "ADAEJEON_QTY", "AJUNJU_QTY", "ABUSAN_QTY"};
    for (int r = 0; r < 4; ++r)
        k.minimum[r] = wholeNumber(call.text(QString::fromLatin1(params[r])), kMaxCount, message);
    return k;
}

void requireMinimumsFit(const LotteryKind &k, qint64 prizes) {
    qint64 sum = 0;
    for (qint64 m : k.minimum)
        sum += m;
    // Example: minimums 3, 2, 2 and 1 add up to 8, which is refused against 5 prizes. Minimums
    // equal to the prizes pass, and the draw then leaves nothing for the fill-up.
    if (sum > prizes)
        throw db::ProcedureError(QStringLiteral("지역 최소당첨수량이 경품수량보다 많습니다."));
}

void storeLotteryBase(db::ProcedureCall &call) {
    const QString date = call.text(QStringLiteral("ALOT_DATE")).trimmed();
    if (date.isEmpty())
        throw db::ProcedureError(kNoBaseData);
    if (!contract_detail::isYmdText(date))
        throw db::ProcedureError(QStringLiteral("추첨일자가 잘못되었습니다: %1").arg(date));
    const QString countMessage = QStringLiteral("추첨대상과 경품수량은 0 이상의 정수로 입력하세요.");
    LotteryBase b;
    b.date = date;
    b.entries = wholeNumber(call.text(QStringLiteral("ALOT_QTY")), kMaxLotQty, countMessage);
    const char *items[] = {"AITEM1_QTY", "AITEM2_QTY", "AITEM3_QTY"};
    for (int i = 0; i < 3; ++i)
        b.prizes[i] = wholeNumber(call.text(QString::fromLatin1(items[i])), kMaxLotQty, countMessage);
    // Saving the base also checks the kind in the call against the prize count being saved, so the
    // call needs a valid AITEM_CODE and minimums that fit.
    const LotteryKind k = lotteryKind(call);
    requireMinimumsFit(k, b.prizes[k.index]);
    const QString remarks = call.text(QStringLiteral("AREMARKS")).trimmed();
    if (platform::cp949::byteLength(remarks) > 30)
        throw db::ProcedureError(QStringLiteral("재추첨 사유는 30바이트까지 입력할 수 있습니다."));
    // Keyed by date: saving again overwrites the day's counts and remarks.
    contract_detail::upsertRow(call.db(), QStringLiteral("FE040MS"), {{QStringLiteral("LOT_DATE"), date}},
                               Values{{QStringLiteral("LOT_QTY"), b.entries},
                                      {QStringLiteral("ITEM1_QTY"), b.prizes[0]},
                                      {QStringLiteral("ITEM2_QTY"), b.prizes[1]},
                                      {QStringLiteral("ITEM3_QTY"), b.prizes[2]},
                                      {QStringLiteral("REMARKS"), remarks.isEmpty() ? QVariant() : QVariant(remarks)}} +
                                   contract_detail::auditValues(call));
}

QStringList codeList(const QString &text) {
    QStringList out;
    // " A, ,B " gives A and B. Empty and blank parts are dropped.
    for (const QString &s : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

struct LotteryEntry {
    // The entry's number: its position in bill order, starting at 1.
    int number = 0;
    // The region comes from the agency's area, and is 0 for a sale with no agency or an area in no
    // list.
    int region = 0;              // 1..4; 0 none
    // The random sort key that decides the draw order.
    std::uint64_t key = 0;
};

// The entries of the day: one per ticket of the lift outlet's series ticket
// sold at the named points of sale, in bill order, at most `count`.
std::vector<LotteryEntry> lotteryEntries(db::ProcedureCall &call, const QString &date, qint64 count) {
    const QString outlet = call.text(QStringLiteral("ALOT_UPJANG")).trimmed();
    const QString ticket = call.text(QStringLiteral("ALOT_TICKET")).trimmed();
    const QStringList posNos = codeList(call.text(QStringLiteral("ALOT_POS_NOS")));
    QList<QStringList> regions;
    for (const char *p : {"AREGION1", "AREGION2", "AREGION3", "AREGION4"})
        regions << codeList(call.text(QString::fromLatin1(p)));
    // The points of sale bound one by one (a list of codes, never SQL text).
    QStringList marks;
    for (int i = 0; i < posNos.size(); ++i)
        marks << QStringLiteral(":pos%1").arg(i);
    std::vector<LotteryEntry> entries;
    // With no points of sale, or with count at 0, there are no entries, and the draw refuses with
    // the no-base-data message.
    if (posNos.isEmpty() || count <= 0)
        return entries;
    // Only lines of kind "P" with a positive quantity count. The agency join is LEFT, so sales
    // without an agency still give entries.
    db::Query q(call.db(),
                QStringLiteral("SELECT I.SALE_QTY, F.REASON FROM IA010MS I LEFT JOIN FE010MS F ON F.AGENT_NO = I.ACCEPT_MEMBER_NO "
                               "WHERE I.SALE_DATE = :date AND I.UPJANG_CODE = :outlet AND I.SERIES_TICKET_CODE = :ticket "
                               "AND I.LINE_KIND = 'P' AND I.SALE_QTY > 0 AND I.POS_NO IN (%1) "
                               "ORDER BY I.BILL_NO, I.POS_NO, I.BILL_SEQ")
                    .arg(marks.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("date"), date).setParam(QStringLiteral("outlet"), outlet).setParam(QStringLiteral("ticket"), ticket);
    for (int i = 0; i < posNos.size(); ++i)
        q.setParam(QStringLiteral("pos%1").arg(i), posNos.at(i));
    // Reading stops once count entries exist, so later sales of the day never enter.
    for (q.open(); !q.eof() && qint64(entries.size()) < count; q.next()) {
        const QString area = q.str(QStringLiteral("REASON")).trimmed();
        int region = 0;
        // An area found in two lists goes to the lower-numbered region.
        for (int r = 0; r < regions.size() && region == 0; ++r)
            if (!area.isEmpty() && regions.at(r).contains(area))
                region = r + 1;
        const qint64 qty = q.int64(QStringLiteral("SALE_QTY"));
        // A line of quantity 3 gives three consecutive entry numbers with the same region.
        for (qint64 n = 0; n < qty && qint64(entries.size()) < count; ++n)
            entries.push_back({int(entries.size()) + 1, region, 0});
    }
    return entries;
}

void drawLottery(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString date = call.text(QStringLiteral("ALOT_DATE")).trimmed();
    if (date.isEmpty())
        throw db::ProcedureError(kNoBaseData);
    if (!contract_detail::isYmdText(date))
        throw db::ProcedureError(QStringLiteral("추첨일자가 잘못되었습니다: %1").arg(date));
    // The kind and the minimums are checked before taking the lock, so a refused call does not
    // wait.
    const LotteryKind k = lotteryKind(call);
    // One draw at a time: a second workstation drawing the same day waits
    // here and then finds the first one's winners.
    db::dialect::lockForAllocation(c, QStringLiteral("FE040DT"));
    db::Query base(c, QStringLiteral("SELECT LOT_QTY, ITEM1_QTY, ITEM2_QTY, ITEM3_QTY FROM FE040MS WHERE LOT_DATE = :d"));
    base.setParam(QStringLiteral("d"), date);
    base.open();
    if (base.eof())
        throw db::ProcedureError(kNoBaseData);
    const qint64 lotQty = base.int64(QStringLiteral("LOT_QTY"));
    const char *items[] = {"ITEM1_QTY", "ITEM2_QTY", "ITEM3_QTY"};
    const qint64 prizes = base.int64(QString::fromLatin1(items[k.index]));
    base.close();
    // Checked again against the stored prize count, since the base row may have been saved again
    // with other counts.
    requireMinimumsFit(k, prizes);

    // The highest draw number of this day and kind, or 0 when the kind was never drawn.
    const qint64 drawnBefore = agencyScalar(
        c, QStringLiteral("SELECT COALESCE(MAX(DRAW_NO), 0) FROM FE040DT WHERE LOT_DATE = :d AND ITEM_CODE = :k"),
        {{QStringLiteral("d"), date}, {QStringLiteral("k"), k.code}}).toLongLong();
    const QString reason = call.text(QStringLiteral("AREMARKS")).trimmed();
    // A first draw (no reason) of a day drawn meanwhile by someone else.
    if (drawnBefore > 0 && reason.isEmpty())
        throw db::ProcedureError(QStringLiteral("이미 추첨된 일자입니다: %1-%2-%3. 다시 조회하여 당첨 결과를 확인하십시오.")
                                     .arg(date.left(4), date.mid(4, 2), date.mid(6, 2)));
    // A re-draw needs a reason of at least 4 bytes. Any reason can be at most 30 bytes.
    if (drawnBefore > 0 && platform::cp949::byteLength(reason) < 4)
        throw db::ProcedureError(QStringLiteral("재추첨사유를 정확히 입력하시기 바랍니다."));
    if (platform::cp949::byteLength(reason) > 30)
        throw db::ProcedureError(QStringLiteral("재추첨 사유는 30바이트까지 입력할 수 있습니다."));

    // At most LOT_QTY entries, however many tickets were sold.
    std::vector<LotteryEntry> entries = lotteryEntries(call, date, lotQty);
    if (entries.empty())
        throw db::ProcedureError(kNoBaseData);
    // Each entry gets a key from one 64-bit generator. Without a seed, the seed is two
    // random_device results, one shifted into the high 32 bits and combined by XOR with the other.
    std::mt19937_64 random(g_lotterySeed ? *g_lotterySeed : std::uint64_t(std::random_device{}()) << 32 ^ std::random_device{}());
    for (LotteryEntry &e : entries)
        e.key = random();
    // The stable sort keeps bill order for equal keys, so a given seed and the same sales repeat
    // the same draw.
    std::stable_sort(entries.begin(), entries.end(), [](const LotteryEntry &a, const LotteryEntry &b) { return a.key < b.key; });

    std::vector<bool> chosen(entries.size(), false);
    qint64 taken = 0;
    // First pass: regions 1 to 4 in turn take their lowest-keyed entries up to their minimum. A
    // region with fewer entries takes all it has, and the pass stops once all prizes are given.
    for (int region = 1; region <= 4; ++region) {
        qint64 regionTaken = 0;
        for (size_t i = 0; i < entries.size() && regionTaken < k.minimum[region - 1] && taken < prizes; ++i)
            if (!chosen[i] && entries[i].region == region) {
                chosen[i] = true;
                ++regionTaken;
                ++taken;
            }
    }
    // Second pass: the remaining prizes go to unchosen entries in key order, whatever their
    // region. Example: 5 prizes and minimums 2, 1, 0, 0 give two region-1 winners, one region-2
    // winner, then the next two lowest keys.
    for (size_t i = 0; i < entries.size() && taken < prizes; ++i)
        if (!chosen[i]) {
            chosen[i] = true;
            ++taken;
        }

    // The kind's earlier winners of the day are removed. The new winners carry the next draw
    // number.
    db::Query del(c, QStringLiteral("DELETE FROM FE040DT WHERE LOT_DATE = :d AND ITEM_CODE = :k"));
    del.setParam(QStringLiteral("d"), date).setParam(QStringLiteral("k"), k.code);
    del.exec();
    const qint64 drawNo = drawnBefore + 1;
    const Values audit = contract_detail::auditValues(call);
    // Ranks follow key order among the winners, so winners taken for a regional minimum do not
    // necessarily get the first ranks.
    int rank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!chosen[i])
            continue;
        // Region 0 is stored as NULL, and regions 1 to 4 as their digit.
        contract_detail::insertRow(c, QStringLiteral("FE040DT"),
                                   Values{{QStringLiteral("LOT_DATE"), date},
                                          {QStringLiteral("ITEM_CODE"), k.code},
                                          {QStringLiteral("RANK_NO"), ++rank},
                                          {QStringLiteral("ENTRY_NO"), entries[i].number},
                                          {QStringLiteral("REGION"), entries[i].region ? QVariant(QString::number(entries[i].region)) : QVariant()},
                                          {QStringLiteral("DRAW_NO"), drawNo},
                                          {QStringLiteral("REMARKS"), reason.isEmpty() ? QVariant() : QVariant(reason)}} +
                                       audit);
    }
}

// ---- PR_FEI030MS_01 ------------------------------------------------------------

// The day's agency sales: the point-of-sale lines of the day charged to an
// agency, summed per agency and outlet, replace the day's rows; a row's
// remarks stay when its agency and outlet sold again.
void buildAgencySales(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString date = call.text(QStringLiteral("ASALE_DATE")).trimmed();
    if (!contract_detail::isYmdText(date))
        throw db::ProcedureError(QStringLiteral("일자가 잘못되었습니다."));
    // The remarks are keyed by agency and outlet joined with "|". They are read before the delete
    // so they can go back on the new rows.
    QHash<QString, QString> remarks;   // agency + outlet -> remarks
    db::Query kept(c, QStringLiteral("SELECT AGENT_NO, UPJANG_CODE, REMARKS FROM FE030MS WHERE SALE_DATE = :d "
                                     "AND REMARKS IS NOT NULL"));
    kept.setParam(QStringLiteral("d"), date);
    for (kept.open(); !kept.eof(); kept.next())
        remarks.insert(kept.str(QStringLiteral("AGENT_NO")) + QLatin1Char('|') + kept.str(QStringLiteral("UPJANG_CODE")),
                       kept.str(QStringLiteral("REMARKS")));
    kept.close();
    // All of the day's rows go. An agency and outlet with no sales this time loses its row and its
    // remarks.
    db::Query del(c, QStringLiteral("DELETE FROM FE030MS WHERE SALE_DATE = :d"));
    del.setParam(QStringLiteral("d"), date);
    del.exec();
    // Only lines of kind "P" charged to a registered agency are summed. The inner join drops lines
    // of members without an FE010MS row.
    db::Query sums(c, QStringLiteral("SELECT I.ACCEPT_MEMBER_NO AS AGENT_NO, I.UPJANG_CODE, SUM(I.SALE_AMT) AS SALE_AMT "
                                     "FROM IA010MS I JOIN FE010MS F ON F.AGENT_NO = I.ACCEPT_MEMBER_NO "
                                     "WHERE I.SALE_DATE = :d AND I.LINE_KIND = 'P' "
                                     "GROUP BY I.ACCEPT_MEMBER_NO, I.UPJANG_CODE ORDER BY 1, 2"));
    sums.setParam(QStringLiteral("d"), date);
    const Values audit = contract_detail::auditValues(call);
    struct Sum {
        QString agent, outlet;
        qint64 amount;
    };
    // All the sums are collected, and the query is closed before the first insert.
    QList<Sum> all;
    for (sums.open(); !sums.eof(); sums.next())
        all.append({sums.str(QStringLiteral("AGENT_NO")), sums.str(QStringLiteral("UPJANG_CODE")),
                    sums.int64(QStringLiteral("SALE_AMT"))});
    sums.close();
    for (const Sum &s : all) {
        const QString remark = remarks.value(s.agent + QLatin1Char('|') + s.outlet);
        contract_detail::insertRow(c, QStringLiteral("FE030MS"),
                                   Values{{QStringLiteral("AGENT_NO"), s.agent},
                                          {QStringLiteral("SALE_DATE"), date},
                                          {QStringLiteral("UPJANG_CODE"), s.outlet},
                                          {QStringLiteral("SALE_AMT"), s.amount},
                                          {QStringLiteral("REMARKS"), remark.isEmpty() ? QVariant() : QVariant(remark)}} +
                                       audit);
    }
}

} // namespace agency_proc_detail

// Sets the seed for the draws that follow, or clears it with an empty optional.
void setLotterySeed(std::optional<std::uint64_t> seed) { agency_proc_detail::g_lotterySeed = seed; }

// Registers the four procedures by name with their declared parameters. Only PR_FEI010MS_01
// declares an out parameter, VAGENT_NO.
void registerAgencyProcedures() {
    using namespace agency_proc_detail;
    db::ProcedureRegistry &reg = db::ProcedureRegistry::global();
    QList<db::ParamDecl> fei010 =
        db::inParams({"AAGENT_NO", "AAGENT_NAME", "AOWNER", "APOST_NO", "AADDRESS1", "AADDRESS2", "APHONE_NO", "ATOUR_TERM",
                     "ATOUR_CNT_DAY", "AREASON", "ADATE_FROM", "ADATE_TO", "AREMARKS", "AU_EMP_NO", "AU_IP", "ASTATUS"});
    fei010 << db::ParamDecl{QStringLiteral("VAGENT_NO"), db::ParamDir::Out};
    reg.addProcedure({QStringLiteral("PR_FEI010MS_01"), fei010, saveAgency});
    reg.addProcedure({QStringLiteral("PR_FE020MS_01"),
                      db::inParams({"ASALE_DATE", "ASEASON", "AMEMBER_NO", "AMEMBER_NAME", "ABUS_QTY", "AREMARKS",
                                   "AUSE_DATE_FROM", "AUSE_DATE_TO", "ANATION_CODE", "AU_EMP_NO", "AU_IP", "ABUS_INWON",
                                   "AEDITSTATUS"}),
                      saveBusCount});
    // The lottery base and the draw share one parameter list, so both accept the same call.
    const QList<db::ParamDecl> fei040 =
        db::inParams({"ALOT_DATE", "ALOT_QTY", "AITEM1_QTY", "AITEM2_QTY", "AITEM3_QTY", "AREMARKS", "AU_EMP_NO", "AU_IP",
                     "AITEM_CODE", "AITEM_NAME", "AWEEK_QTY", "AWEEKEND_QTY", "ASEOUL_QTY", "ADAEJEON_QTY", "AJUNJU_QTY",
                     "ABUSAN_QTY", "ALOT_UPJANG", "ALOT_TICKET", "ALOT_POS_NOS", "AREGION1", "AREGION2", "AREGION3",
                     "AREGION4"});
    reg.addProcedure({QStringLiteral("PR_FEI030MS_01"), db::inParams({"ASALE_DATE", "AU_EMP_NO", "AU_IP"}), buildAgencySales});
    reg.addProcedure({QStringLiteral("PR_FEI040MS_01"), fei040, storeLotteryBase});
    reg.addProcedure({QStringLiteral("PR_FEI040MS_02"), fei040, drawLottery});
}

} // namespace schema::procedures
