/*
 * Fills the database with months of generated banquet business on top of the demo's outlets and
 * menus, inside one transaction. loadScale checks its arguments and the masters, refuses a second
 * run, then walks every day from the first of the earliest month to the end of lastDay's month.
 * For each day it writes contracts with their room, outlet, seminar and golf lines, deposits,
 * bills, payments, settlements, quotations, agency sales and reports. Every row goes through a
 * Batch, which buffers value tuples, sends multi-row INSERTs and counts rows into the ScaleCounts
 * field it was given. Two mt19937 generators seeded from seed make every choice.
 */
#include "schema/scale_data.h"

#include "db/db_error.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <map>
#include <random>
#include <tuple>

namespace schema {

namespace {

// Rows of one table gathered into multi-row INSERTs of kBatch rows each.
class Batch {
public:
    // The INSERT head is built once. The counter refers to a ScaleCounts field that several
    // batches share, so it has to outlive the batch.
    Batch(db::Connection &c, const char *table, const char *columns, qint64 &counter)
        : m_c(c), m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(QLatin1String(table), QLatin1String(columns))),
          m_counter(counter) {}
    // The destructor does not flush: rows added after the last flush are dropped unless flush() is
    // called, which is why loadScale flushes every batch before committing.
    ~Batch() = default;
    // With two copies, the same buffered rows could be sent twice.
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // values is the inside of one tuple, already quoted. The counter counts rows as they are
    // added, not as they are written; the 400th add sends the statement.
    void add(const QString &values) {
        m_rows.append(QLatin1Char('(') + values + QLatin1Char(')'));
        ++m_counter;
        if (m_rows.size() >= kBatch)
            flush();
    }
    // An empty buffer sends nothing, so flushing a batch that never received a row is harmless.
    // The rows are joined by commas, as in "INSERT INTO T (A, B) VALUES (1, 'x'),(2, 'y')".
    void flush() {
        if (m_rows.isEmpty())
            return;
        m_c.execute(m_head + m_rows.join(QLatin1Char(',')));
        m_rows.clear();
    }

private:
    static constexpr int kBatch = 400;
    db::Connection &m_c;
    QString m_head;
    QStringList m_rows;
    qint64 &m_counter;
};

// Makes an SQL text literal by doubling single quotes: O'Neil becomes 'O''Neil'. Every text value
// of the generated statements passes through it.
QString q(const QString &text) {
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
QString q(const char *text) { return q(QString::fromUtf8(text)); }
// Numbers go into the statements unquoted.
QString n(qint64 v) { return QString::number(v); }
// 5 March 2024 gives "20240305".
QString ymd(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }

struct Menu {
    QString upjang;
    QString code;
    qint64 price = 0;
    QString gubun;  // the menu master's class, as the settlement groups the sales
};

// A whole-won amount rounded down to a thousand.
qint64 thousands(qint64 v) { return v / 1000 * 1000; }

// The name pools: kCompanies has 20 entries and kKinds 10, the bounds the group names pick with.
const char *const kCompanies[] = {"한빛", "푸른", "대한", "서울", "미래", "동해", "태백", "새봄", "나래", "하늘",
                                  "가온", "누리", "다온", "라온", "마루", "바른", "소망", "은빛", "청솔", "백두"};
const char *const kKinds[] = {"상사", "전자", "제약", "건설", "교육청", "학교", "협회", "산업", "물산", "은행"};
const char *const kEvents[] = {"워크숍", "세미나", "송년회", "연수", "수련회", "스키캠프"};
// Contracts pick only the first two employees (pick(2)); the daily reports use all three.
const char *const kStaff[] = {"1010001000", "1010002000", "2024008000"};

} // namespace

// Months outside 1 to 360 or an invalid lastDay throw before the transaction is opened.
ScaleCounts loadScale(db::Connection &c, int months, quint32 seed, const QDate &lastDay) {
    if (months < 1 || months > 360)
        throw db::DbError(QStringLiteral("개월 수는 1에서 360 사이여야 합니다."));
    if (!lastDay.isValid())
        throw db::DbError(QStringLiteral("기준일이 올바르지 않습니다."));
    db::Transaction tx(c, true);

    // Masters of the demo: outlets by type and their menus.
    QHash<QString, QList<Menu>> menusByType;
    {
        // Only menus in use with a positive price are read, ordered by outlet and menu code, so
        // each list comes in a fixed order and an index drawn from the generator always names the
        // same menu.
        db::Query m(c, QStringLiteral("SELECT J.UPJANG_TYPE, M.UPJANG_CODE, M.MENU_CODE, M.UNIT_AMT, "
                                      "COALESCE(M.MENU_GUBUN_CODE, '') AS GUBUN FROM JB010MS M "
                                      "JOIN JA010MS J ON J.UPJANG_CODE = M.UPJANG_CODE "
                                      "WHERE M.USE_YN = 'Y' AND M.UNIT_AMT > 0 ORDER BY M.UPJANG_CODE, M.MENU_CODE"));
        for (m.open(); !m.eof(); m.next())
            menusByType[m.str(QStringLiteral("UPJANG_TYPE"))].append(
                {m.str(QStringLiteral("UPJANG_CODE")), m.str(QStringLiteral("MENU_CODE")),
                 m.str(QStringLiteral("UNIT_AMT")).toLongLong(), m.str(QStringLiteral("GUBUN"))});
    }
    // Every outlet's menus (in code order, as read), for the bills' other lines.
    QHash<QString, QList<Menu>> menusByOutlet;
    // Each outlet's list keeps the order its menus had in their type's list.
    for (const QList<Menu> &list : std::as_const(menusByType))
        for (const Menu &mm : list)
            menusByOutlet[mm.upjang].append(mm);
    // Seminar rooms are the type-60 menus sold by the room ("R...").
    QList<Menu> seminarRooms;
    for (const Menu &mm : menusByType.value(QStringLiteral("60")))
        if (mm.code.startsWith(QLatin1Char('R')))
            seminarRooms.append(mm);
    // The golf course's green fee, sold at the fee of the contract.
    const Menu *golfMenu = nullptr;
    // golfMenu points into menusByOutlet, which is not changed after this. When outlet "2001" has
    // no menus, golf lines are still written to FA014MS but no golf bill is.
    if (const auto course = menusByOutlet.constFind(QStringLiteral("2001")); course != menusByOutlet.cend() && !course->isEmpty())
        golfMenu = &course->first();
    const QList<Menu> food = menusByType.value(QStringLiteral("30"));
    const QList<Menu> extras = menusByType.value(QStringLiteral("40"));
    const QList<Menu> leisure = menusByType.value(QStringLiteral("50"));
    // pick() takes a modulo of its bound, so drawing from an empty list would divide by zero; golf
    // alone may be absent.
    if (food.isEmpty() || extras.isEmpty() || leisure.isEmpty() || seminarRooms.isEmpty())
        throw db::DbError(QStringLiteral("데모 자료(업장과 메뉴)를 먼저 넣으십시오."));
    {
        // Any group number starting with "409" means generated data is already there, and a second
        // run would repeat its group numbers.
        db::Query s(c, QStringLiteral("SELECT COUNT(*) AS N FROM BA040MS WHERE MEMBER_NO LIKE '409%'"));
        s.open();
        if (s.str(QStringLiteral("N")).toLongLong() > 0)
            throw db::DbError(QStringLiteral("규모 자료가 이미 있습니다."));
    }

    ScaleCounts counts;
    std::mt19937 rng(seed);
    auto pick = [&rng](quint32 bound) { return quint32(rng() % bound); };
    // The banquets' own bills, payments and settlements draw from a stream of
    // their own, so that the contracts are the same rows as without them.
    std::mt19937 billRng(seed ^ 0x5bd1e995u);
    auto pickBill = [&billRng](quint32 bound) { return quint32(billRng() % bound); };

    // lastDay 15 March 2024 with months 3 gives 1 January to 31 March 2024; days after lastDay
    // become future contracts that are never held.
    const QDate first = QDate(lastDay.year(), lastDay.month(), 1).addMonths(-(months - 1));
    const QDate last = QDate(lastDay.year(), lastDay.month(), 1).addMonths(1).addDays(-1);
    // lastDay at 09:00:00, such as "20240315090000", stamps the rows' U_DATE.
    const QString now = lastDay.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("090000");

    // Two batches fill BA040MS with different column lists; heads count contracts, the line
    // batches contract lines, the bill and deposit batches sales lines and the rest other rows.
    Batch groups(c, "BA040MS", "MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, JOB_CODE, GUEST_TYPE",
                 counts.otherRows);
    Batch accounts(c, "BA040MS", "MEMBER_NO, MEMBER_NAME, GUEST_TYPE", counts.otherRows);
    Batch heads(c, "FA010MS",
                "EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, EVENT_CODE, AREA_CODE, SPHERE_CODE, MARKET_CODE1, "
                "MARKET_CODE, CUST_EMP_NAME, ADULT_CNT, CHILD_CNT, ADMIT_AMT, TOT_ADMIT_AMT, ADMIT_PAY_CODE, CHARGE_CODE, "
                "CONTRACT_TOT_AMT, PRE_ACCEPT_AMT, ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE, FINISH_DATE, CHANGE_DATE, "
                "EMP_CONTRACT_NO, EMP_FACING_NO, EMP_OPERATING_NO, LEVEL_APPROVE, CONFIRM_EMP_NO, SAVE_CNT, TICKET_CHK, "
                "TAX_YN, ROW_VERSION, U_EMP_NO, U_DATE",
                counts.contracts);
    Batch rooms(c, "FA011MS",
                "EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, MENU_GUEST_TYPE, ROOM_CNT, "
                "UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, CONFIRM, REVISE, POINT_CHK, U_EMP_NO, U_DATE",
                counts.contractLines);
    Batch seminars(c, "FA012MS",
                   "EVENT_NO, KEY_SEQ, EVENT_NAME, STATUS_CODE, START_DATE, START_TIME, END_TIME, UPJANG_CODE, MENU_CODE, "
                   "PERSON_CNT, UNIT_AMT, SALE_AMT, YAEYAK_STATUS, TABLE_SET, CONFIRM, REVISE, POINT_CHK, U_EMP_NO, U_DATE",
                   counts.contractLines);
    Batch outlets(c, "FA013MS",
                  "EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, MENU_CODE, UNIT_AMT, "
                  "SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE, U_EMP_NO, U_DATE",
                  counts.contractLines);
    Batch golf(c, "FA014MS",
               "EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, COURSE_CODE, ROUND_GUBUN, "
               "CHARGE_GUBUN, RATE_GUBUN, GREEN_FEE, CART_FEE, UNIT_AMT, SALE_AMT, PERSON_CNT, CONFIRM, REVISE, "
               "U_EMP_NO, U_DATE",
               counts.contractLines);
    Batch approvals(c, "FA015MS", "EVENT_NO, UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, U_DATE", counts.otherRows);
    Batch board(c, "FA012HH",
                "START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, END_TIME, STATUS, FACING_EMP_NO, REMARKS, "
                "BLOCKDATE, THE_DATE",
                counts.otherRows);
    Batch deposits(c, "FD020MS", "SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, PAY_SEQ, AMT, U_EMP_NO, U_DATE",
                   counts.salesLines);
    Batch sales(c, "IA010MS",
                "SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, EVENT_NO, MEMBER_NO, SALE_YN, MENU_CODE, "
                "TAX_YN, UNIT_AMT, SALE_QTY, DC_AMT, SALE_AMT, NET_AMT, VAT_AMT, U_EMP_NO, U_DATE",
                counts.salesLines);
    Batch payments(c, "IA030MS", "SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, EVENT_NO, SALE_YN, SALE_AMT, U_EMP_NO, U_DATE",
                   counts.salesLines);
    Batch banquetSales(c, "FA040MS",
                       "SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, MEMBER_NO, SALE_YN, MENU_GUBUN_CODE, "
                       "MENU_CODE, UNIT_AMT, SALE_QTY, DC_RATE, DC_AMT, SALE_AMT, TAX_YN, NET_AMT, VAT_AMT, STATUS, U_EMP_NO, "
                       "U_DATE",
                       counts.salesLines);
    Batch banquetPayments(c, "FA050MS",
                          "SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, "
                          "PAY_GUBUN, U_EMP_NO, U_DATE",
                          counts.salesLines);
    Batch depositUses(c, "FD020MS",
                      "SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, PAY_SEQ, AMT, REF_UPJANG_CODE, REF_POS_NO, "
                      "REF_BILL_NO, U_EMP_NO, U_DATE",
                      counts.salesLines);
    Batch settled(c, "FA060MS",
                  "EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, SALE_QTY, SALE_AMT, U_EMP_NO, U_DATE",
                  counts.otherRows);
    Batch results(c, "FA010DS", "EVENT_NO, RESULT_REMARKS, U_EMP_NO, U_DATE", counts.otherRows);
    Batch agencies(c, "FE010MS", "AGENT_NO, AGENT_NAME, OWNER, PHONE_NO, REASON, TOUR_CNT_DAY, TOUR_TERM, DATE_FROM, U_EMP_NO, U_DATE",
                   counts.otherRows);
    Batch agencySales(c, "FE030MS", "AGENT_NO, SALE_DATE, UPJANG_CODE, SALE_AMT, U_EMP_NO, U_DATE", counts.otherRows);
    Batch quotations(c, "FB040MS",
                     "QUOTATION_NO, EMP_NO, COMPANY_NAME, EVENT_NAME, SALE_DATE_FROM, SALE_DATE_TO, SALE_INWON, GUEST_NAME, "
                     "DETAIL_CONTENTS, CONFIRM_YN, STANDARD_DATE, U_EMP_NO, U_DATE",
                     counts.otherRows);
    Batch quotationLines(c, "FB040DT",
                         "QUOTATION_NO, SEQ_NO, UPJANG_GUBUN, SALE_DATE, MENU_GUBUN, SALE_INWON, NIGHTS, BASIC_AMT, "
                         "DANGA_AMT, TOT_AMT, DETAIL_CONTENTS, U_EMP_NO, U_DATE",
                         counts.otherRows);
    Batch reports(c, "FB050MS", "SALE_DATE, EMP_NO, DEPT_NAME, EMP_NAME, ORDER_0, U_EMP_NO, U_DATE", counts.otherRows);

    // Groups (the contracts' customers) and travel agencies. The groups are
    // numbered in the "40" range, where the screens and reports look for a
    // banquet's group ("409" and seven digits, apart from the demo's groups).
    const int groupCount = 12 * months + 50;
    // groupCount is 86 for 3 months; group 5 becomes "4090000005". The number g inside each name
    // keeps the names apart.
    QStringList groupNames;
    for (int g = 1; g <= groupCount; ++g) {
        const QString name = QString::fromUtf8(kCompanies[pick(20)]) + QString::fromUtf8(kKinds[pick(10)]) + n(g);
        groupNames.append(name);
        groups.add(QStringLiteral("'409%1', '40', %2, '20000101', '99991231', 'G', '310'")
                       .arg(g, 7, 10, QLatin1Char('0'))
                       .arg(q(name)));
    }
    // Agency 7 becomes "4300000007" with telephone "02-500-0007".
    const int agencyCount = 40;
    for (int a = 1; a <= agencyCount; ++a)
        agencies.add(QStringLiteral("'43%1', %2, '대표%3', '02-500-%4', '01', '1', '30', %5, '2024001', %6")
                         .arg(a, 8, 10, QLatin1Char('0'))
                         .arg(q(QString::fromUtf8(kCompanies[a % 20]) + QStringLiteral("여행") + n(a)))
                         .arg(a)
                         .arg(a, 4, 10, QLatin1Char('0'))
                         .arg(q(ymd(first)), q(now)));

    // operator[] starts a new key at 0, so each map's first ++ gives 1. The bill numbers are
    // shared by walk-in bills, banquet bills, counter receipts and settlements, so none repeats
    // within one date, outlet and POS.
    std::map<std::tuple<QString, QString, QString>, int> boardKeys;  // (date, outlet, room) -> last KEY_SEQ
    std::map<std::tuple<QString, QString, QString>, int> billNos;    // (date, outlet, POS) -> last bill
    std::map<std::pair<QString, QString>, int> depositSerials;       // (date, group) -> last serial
    auto nextBill = [&billNos](const QString &date, const QString &upjang, const QString &pos) {
        return ++billNos[std::make_tuple(date, upjang, pos)];
    };
    // Contracts that start on or before this day are held; those ending before it are finished.
    const QDate today = lastDay;
    const QString todayText = ymd(today);

    // One outlet bill: head line, sale lines, one payment; returns its total.
    auto writeBill = [&](const QString &date, const Menu &menu, int lineCount, qint64 qty, const QString &eventNo,
                         const QString &member, const QString &pos) {
        // lineCount lines of the same menu, each for qty. VAT is taken as a tax-included eleventh:
        // 55000 gives VAT 5000 and net 50000. eventNo and member arrive as SQL text, such as
        // "NULL". The head line has BILL_SEQ 0 and the bill's total, and one payment covers it
        // all, stamped at 20:00.
        const int bill = nextBill(date, menu.upjang, pos);
        qint64 total = 0;
        for (int l = 1; l <= lineCount; ++l) {
            const qint64 amount = menu.price * qty;
            const qint64 vat = amount / 11;
            total += amount;
            sales.add(QStringLiteral("%1, %2, %3, %4, %5, 'P', %6, %7, 'Y', %8, 'Y', %9, %10, 0, %11, %12, %13, '2024001', %14")
                          .arg(q(date), q(menu.upjang), q(pos), n(bill), n(l), eventNo, member, q(menu.code))
                          .arg(n(menu.price), n(qty), n(amount), n(amount - vat), n(vat), q(date + QStringLiteral("200000"))));
        }
        sales.add(QStringLiteral("%1, %2, %3, %4, 0, 'H', %5, %6, 'Y', '00000000', NULL, NULL, 1, 0, %7, NULL, NULL, "
                                 "'2024001', %8")
                      .arg(q(date), q(menu.upjang), q(pos), n(bill), eventNo, member, n(total),
                           q(date + QStringLiteral("200000"))));
        payments.add(QStringLiteral("%1, %2, %3, %4, 1, %5, 'Y', %6, '2024001', %7")
                         .arg(q(date), q(menu.upjang), q(pos), n(bill), eventNo, n(total),
                              q(date + QStringLiteral("200000"))));
        return total;
    };

    // One banquet bill at an outlet (point of sale 21): its sale lines, the
    // head with their sum, and one payment of the whole: charged to the
    // banquet ("150") three bills in four, else paid at the outlet in cash
    // ("110") or by card ("120", with its approval). The settlement's sums
    // of the bill go to `sold` (date, outlet, menu class -> quantity, amount)
    // and `paid` (date, outlet, pay code -> amount).
    struct SoldLine {
        const Menu *menu;
        qint64 unit;
        qint64 qty;
    };
    using SoldKey = std::tuple<QString, QString, QString>;
    auto writeBanquetBill = [&](const QString &date, const QList<SoldLine> &lines, const QString &eventNo,
                                const QString &member, std::map<SoldKey, std::pair<qint64, qint64>> &sold,
                                std::map<SoldKey, qint64> &paid) {
        // lines must not be empty; every line is billed at the first line's outlet, which holds
        // because withExtras adds only menus of the same outlet. Sale lines go to FA040MS, the
        // head to IA010MS.
        const QString upjang = lines.first().menu->upjang;
        const QString pos = QStringLiteral("21");
        const int bill = nextBill(date, upjang, pos);
        const QString stamp = q(date + QStringLiteral("200000"));
        qint64 total = 0;
        int seq = 0;
        for (const SoldLine &l : lines) {
            const qint64 amount = l.unit * l.qty;
            const qint64 vat = amount / 11;
            total += amount;
            banquetSales.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, 'Y', '00', %8, %9, %10, 0, 0, %11, 'Y', %12, %13, 'I', "
                                            "'2024001', %14")
                                 .arg(q(date), q(upjang), q(pos), n(bill), n(++seq), eventNo, member, q(l.menu->code))
                                 .arg(n(l.unit), n(l.qty), n(amount), n(amount - vat), n(vat), stamp));
            auto &s = sold[std::make_tuple(date, upjang, l.menu->gubun)];
            s.first += l.qty;
            s.second += amount;
        }
        sales.add(QStringLiteral("%1, %2, %3, %4, 0, 'H', %5, %6, 'Y', '00000000', NULL, NULL, 1, 0, %7, NULL, NULL, "
                                 "'2024001', %8")
                      .arg(q(date), q(upjang), q(pos), n(bill), eventNo, member, n(total), stamp));
        // how 0 to 74 gives "150", 75 to 89 "110" and 90 to 99 "120"; card bills also get an
        // IA030MS payment. Only "150" totals are returned, the part the settlement collects later.
        const quint32 how = pickBill(100);
        const QString payCode = how < 75 ? QStringLiteral("150") : how < 90 ? QStringLiteral("110") : QStringLiteral("120");
        banquetPayments.add(QStringLiteral("%1, %2, %3, %4, %5, 1, %6, %7, %8, 'Y', '0', '2024001', %9")
                                .arg(q(date), q(upjang), q(pos), n(bill), q(payCode), eventNo, member, n(total), stamp));
        if (payCode == QLatin1String("120"))
            payments.add(QStringLiteral("%1, %2, %3, %4, 1, %5, 'Y', %6, '2024001', %7")
                             .arg(q(date), q(upjang), q(pos), n(bill), eventNo, n(total), stamp));
        paid[std::make_tuple(date, upjang, payCode)] += total;
        return payCode == QLatin1String("150") ? total : qint64(0);
    };
    // A few more or fewer than contracted.
    auto served = [&pickBill](qint64 persons) { return qMax<qint64>(1, persons * (90 + pickBill(21)) / 100); };
    // A line or two of the outlet's other menus beside the contracted one.
    auto withExtras = [&](const Menu &main, qint64 unit, qint64 qty, qint64 persons) {
        QList<SoldLine> lines = {{&main, unit, qty}};
        const auto found = menusByOutlet.constFind(main.upjang);
        if (found == menusByOutlet.cend())
            return lines;
        const QList<Menu> &others = *found;
        const int extraLines = int(pickBill(3));
        for (int e = 0; e < extraLines; ++e) {
            const Menu &m = others.at(int(pickBill(quint32(others.size()))));
            lines.append({&m, m.price, 1 + qint64(pickBill(quint32(persons / 5 + 1)))});
        }
        return lines;
    };

    // Counters restart each month: event numbers from 1001 and quotations from 5001. The first
    // March 2024 event is "4124031001"; at most 34 banquets × 31 days reach 2054, still four
    // digits.
    int quotationSeq = 0;
    int monthSeq = 0;
    QDate month;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (QDate(d.year(), d.month(), 1) != month) {
            month = QDate(d.year(), d.month(), 1);
            monthSeq = 1000;
            quotationSeq = 5000;
        }
        const QString day = ymd(d);
        // 20 to 34 banquets a day.
        const int banquets = 20 + int(pick(15));
        for (int b = 0; b < banquets; ++b) {
            const QString eventNo = QStringLiteral("41%1%2").arg(d.toString(QStringLiteral("yyMM"))).arg(++monthSeq, 4, 10, QLatin1Char('0'));
            const QString qe = q(eventNo);
            const int g = 1 + int(pick(quint32(groupCount)));
            const QString member = QStringLiteral("409%1").arg(g, 7, 10, QLatin1Char('0'));
            const QString qm = q(member);
            const QString kind = QString::fromUtf8(kEvents[pick(6)]);
            const QString name = groupNames.at(g - 1) + QLatin1Char(' ') + kind;
            // nights is 0 to 2; stay counts a day event as one night.
            const int nights = int(pick(3));
            const QDate to = d.addDays(nights);
            const qint64 persons = 20 + pick(180);
            // The && and || stop early, so the 60 % draw for confirmed is made only for future,
            // uncancelled contracts; moving it would change every later draw.
            const bool cancelled = pick(100) < 5;
            const bool held = !cancelled && d <= today;
            const bool confirmed = held || (!cancelled && pick(100) < 60);
            const bool finished = held && to < today;
            // Accepted 30 to 89 days before the start.
            const QDate accept = d.addDays(-30 - int(pick(60)));
            const QString staff = QString::fromLatin1(kStaff[pick(2)]);

            qint64 total = 0;
            // Rooms: 3 to 5 lines, the line total is rooms x nights x rate.
            const int roomLines = 3 + int(pick(3));
            const qint64 stay = qMax(nights, 1);
            // 2 to 31 rooms at 100000 to 290000 per night: 10 rooms × 2 nights × 150000 give
            // 3000000. UNIT_AMT and the weekend rate are rate + 20000, SALE_AMT the rate itself,
            // and odd keys go to hotel "1001", even keys to "1002".
            for (int k = 1; k <= roomLines; ++k) {
                const qint64 cnt = 2 + pick(30);
                const qint64 rate = 100000 + qint64(pick(20)) * 10000;
                const qint64 lineTotal = cnt * stay * rate;
                total += lineTotal;
                rooms.add(QStringLiteral("%1, %2, 'Y', %3, %4, %5, %6, '310', %7, %8, %9, %10, %11, '1', '0', 'N', '2024001', %12")
                              .arg(qe, n(k), q(day), n(stay), q(k % 2 ? "1001" : "1002"),
                                   q(QStringLiteral("0%1").arg(1 + pick(4))), n(cnt), n(rate + 20000))
                              .arg(n(rate), n(rate + 20000), n(lineTotal), q(now)));
            }
            // Outlet lines: food twice, an extra and a leisure line; unit price x persons.
            const Menu f1 = food.at(int(pick(quint32(food.size()))));
            const Menu f2 = food.at(int(pick(quint32(food.size()))));
            const Menu ex = extras.at(int(pick(quint32(extras.size()))));
            const Menu le = leisure.at(int(pick(quint32(leisure.size()))));
            // Lines with seq 2 fall on the second day when there is a night, else on the first;
            // the line date is d plus seq − 1 when that is below nights, else d.
            const struct {
                const char *func;
                int seq;
                const Menu *menu;
                const char *time;
            } outletLines[] = {{"1", 1, &f1, "1830"}, {"1", 2, &f2, "1200"}, {"2", 1, &ex, "1500"}, {"3", 1, &le, "1400"}};
            qint64 contractedPrice[std::size(outletLines)] = {};
            for (std::size_t i = 0; i < std::size(outletLines); ++i) {
                const auto &ol = outletLines[i];
                // 80 to 100 % of the list price, rounded down: 35000 × 87 / 100 = 30450 gives
                // 30000. contractedPrice keeps it for the bills.
                const qint64 price = thousands(ol.menu->price * (80 + pick(21)) / 100);
                contractedPrice[i] = price;
                total += price * persons;
                outlets.add(QStringLiteral("%1, '%2', %3, 'Y', %4, '%5', %6, %7, %8, %9, %10, 0, '1', '0', '2024001', %11")
                                .arg(qe, QLatin1String(ol.func), n(ol.seq), q(ymd(d.addDays(ol.seq - 1 < nights ? ol.seq - 1 : 0))),
                                     QLatin1String(ol.time), q(ol.menu->upjang), q(ol.menu->code), n(ol.menu->price))
                                .arg(n(price), n(persons), q(now)));
            }
            // A seminar room, booked on the seminar board.
            const Menu *seminarRoom = nullptr;
            qint64 seminarAmount = 0;
            {
                const Menu &room = seminarRooms.at(int(pick(quint32(seminarRooms.size()))));
                // 70 to 100 % of the room's list price, rounded down to a thousand.
                const qint64 amount = thousands(room.price * (70 + pick(31)) / 100);
                seminarRoom = &room;
                seminarAmount = amount;
                total += amount;
                seminars.add(QStringLiteral("%1, 1, %2, 'Y', %3, '0900', '1800', %4, %5, %6, %7, %8, 'Y', '교실형', '1', '0', 'N', "
                                            "'2024001', %9")
                                 .arg(qe, q(name), q(day), q(room.upjang), q(room.code), n(persons), n(room.price), n(amount),
                                      q(now)));
                // The first booking of a room on a date gets key 900, the next 901. Status "2"
                // marks a confirmed contract, "1" an open one; BLOCKDATE is seven days before.
                const int key = 899 + ++boardKeys[std::make_tuple(day, room.upjang, room.code)];
                board.add(QStringLiteral("%1, %2, %3, %4, '0900', '1800', %5, '10100020', %6, %7, %8")
                              .arg(q(day), q(room.upjang), q(room.code), n(key), q(confirmed ? "2" : "1"), q(name),
                                   q(ymd(d.addDays(-7))), q(ymd(accept) + QStringLiteral("100000"))));
            }
            // Golf for three banquets in five.
            qint64 golfPlayers = 0;
            qint64 golfFee = 0;
            // 4 to 24 players in fours at 150000 to 200000: 8 × 170000 give 1360000. The round is
            // on the second day when the stay has a night.
            if (pick(5) < 3) {
                const qint64 players = 4 * (1 + pick(6));
                const qint64 fee = 150000 + qint64(pick(6)) * 10000;
                const qint64 amount = fee * players;
                golfPlayers = players;
                golfFee = fee;
                total += amount;
                golf.add(QStringLiteral("%1, 1, 'Y', %2, '0730', '2001', '001', '001', '003', '00', %3, 100000, 0, %4, %5, '1', '0', "
                                        "'2024001', %6")
                             .arg(qe, q(ymd(d.addDays(nights > 0 ? 1 : 0))), n(fee), n(amount), n(players), q(now)));
            }
            // A fifth of the total, rounded down to 10000: 7654321 gives 1530000. Unconfirmed and
            // cancelled contracts have no deposit.
            const qint64 deposit = confirmed ? total / 5 / 10000 * 10000 : 0;
            const QString confirmDate = confirmed ? q(ymd(accept.addDays(5))) : QStringLiteral("NULL");
            // Confirmed five days after acceptance, cancelled after ten, finished the day after
            // the end.
            heads.add(QStringLiteral("%1, %2, %3, %4, %5, '%6', '00%7', 'G', '001', '001', '담당%8', %9, %10, 0, 0, '002', "
                                     "'002', %11, %12, %13, %14, %15, %16, %17, %18, '1010002000', %19, '001', %20, 1, 'N', "
                                     "'N', 1, '2024001', %21")
                          .arg(qe, q(name), qm, q(day), q(ymd(to)),
                               QStringLiteral("00%1").arg(1 + pick(6)), n(1 + pick(4)), n(g), n(persons))
                          .arg(n(pick(10)), n(total), n(deposit), q(ymd(accept)), confirmDate,
                               cancelled ? q(ymd(accept.addDays(10))) : QStringLiteral("NULL"),
                               finished ? q(ymd(to.addDays(1))) : QStringLiteral("NULL"), q(ymd(accept.addDays(5))))
                          .arg(q(staff), q(staff.left(8)), confirmed ? q("10100030") : QStringLiteral("NULL"), q(now)));
            // Each contract also gets its own BA040MS row keyed by its event number.
            accounts.add(QStringLiteral("%1, %2, '310'").arg(qe, q(name)));
            if (confirmed) {
                approvals.add(QStringLiteral("%1, '1001', 1, '10100040', '1', %2").arg(qe, q(ymd(accept.addDays(5)) + QStringLiteral("100000"))));
                approvals.add(QStringLiteral("%1, %2, 1, '10100040', '1', %3")
                                  .arg(qe, q(f1.upjang), q(ymd(accept.addDays(5)) + QStringLiteral("110000"))));
                // The deposit is paid seven days after acceptance, numbered per date and group.
                const QString paid = ymd(accept.addDays(7));
                const int serial = ++depositSerials[std::make_pair(paid, member)];
                deposits.add(QStringLiteral("%1, %2, %3, %4, '001', '110', 1, %5, '2024001', %6")
                                 .arg(q(paid), qm, n(serial), qe, n(deposit), q(paid + QStringLiteral("100000"))));
                // Its receipt at the counter, a deposit line ("1") that no sum of payments counts.
                banquetPayments.add(QStringLiteral("%1, '6001', '21', %2, '110', 1, %3, %4, %5, 'Y', '1', '2024001', %6")
                                        .arg(q(paid), n(nextBill(paid, QStringLiteral("6001"), QStringLiteral("21"))), qe, qm,
                                             n(deposit), q(paid + QStringLiteral("100000"))));
            }
            if (held) {
                // The banquet's own bills at the outlets of its contract (each
                // outlet line's menu at its contracted price for about the
                // persons contracted, the seminar room, the golf round), then
                // walk-in bills of the day.
                std::map<SoldKey, std::pair<qint64, qint64>> sold;
                std::map<SoldKey, qint64> paid;
                qint64 charged = 0;
                // One bill per outlet line, on that line's date, with served persons.
                for (std::size_t i = 0; i < std::size(outletLines); ++i) {
                    const auto &ol = outletLines[i];
                    charged += writeBanquetBill(ymd(d.addDays(ol.seq - 1 < nights ? ol.seq - 1 : 0)),
                                                withExtras(*ol.menu, contractedPrice[i], served(persons), persons), qe, qm,
                                                sold, paid);
                }
                // The seminar room is billed once at its contracted amount.
                charged += writeBanquetBill(day, {{seminarRoom, seminarAmount, 1}}, qe, qm, sold, paid);
                if (golfPlayers > 0 && golfMenu)
                    charged += writeBanquetBill(ymd(d.addDays(nights > 0 ? 1 : 0)), {{golfMenu, golfFee, golfPlayers}}, qe,
                                                qm, sold, paid);
                // Walk-in bills at POS 22 have no event or member and draw from the main stream
                // through pick.
                for (int w = 0; w < 2; ++w)
                    writeBill(day, food.at(int(pick(quint32(food.size())))), 1, 1 + pick(6), QStringLiteral("NULL"),
                              QStringLiteral("NULL"), QStringLiteral("22"));
                if (finished) {
                    // Settled at the counter the day after: the deposit applied
                    // first ("420", its ledger's "002" row naming the line), the
                    // rest in cash or by card.
                    const QString settleDay = ymd(to.addDays(1));
                    const QString stamp = q(settleDay + QStringLiteral("110000"));
                    const QString counter = QStringLiteral("6001");
                    // One counter bill the day after the end collects the charged bills. applied
                    // is the smaller of deposit and charges: deposit 1530000 and charges 1200000
                    // apply 1200000 and leave nothing to pay.
                    const int bill = nextBill(settleDay, counter, QStringLiteral("21"));
                    const qint64 applied = qMin(deposit, charged);
                    if (applied > 0) {
                        banquetPayments.add(QStringLiteral("%1, '6001', '21', %2, '420', 1, %3, %4, %5, 'Y', '0', '2024001', %6")
                                                .arg(q(settleDay), n(bill), qe, qm, n(applied), stamp));
                        const int serial = ++depositSerials[std::make_pair(settleDay, member)];
                        depositUses.add(QStringLiteral("%1, %2, %3, %4, '002', '420', 1, %5, '6001', '21', %6, '2024001', %7")
                                            .arg(q(settleDay), qm, n(serial), qe, n(applied), n(bill), stamp));
                        paid[std::make_tuple(settleDay, counter, QStringLiteral("420"))] += applied;
                    }
                    if (charged > applied) {
                        // One in three by card, which also goes to IA030MS, else cash.
                        const QString payCode = pickBill(3) == 0 ? QStringLiteral("120") : QStringLiteral("110");
                        banquetPayments.add(QStringLiteral("%1, '6001', '21', %2, %3, 1, %4, %5, %6, 'Y', '0', '2024001', %7")
                                                .arg(q(settleDay), n(bill), q(payCode), qe, qm, n(charged - applied), stamp));
                        if (payCode == QLatin1String("120"))
                            payments.add(QStringLiteral("%1, '6001', '21', %2, 1, %3, 'Y', %4, '2024001', %5")
                                             .arg(q(settleDay), n(bill), qe, n(charged - applied), stamp));
                        paid[std::make_tuple(settleDay, counter, payCode)] += charged - applied;
                    }
                    // The settlement's data as its own rebuild makes it: sales per
                    // date, outlet and menu class, payments per date, outlet and code.
                    for (const auto &[key, sum] : sold)
                        settled.add(QStringLiteral("%1, %2, %3, 'S', '', %4, %5, %6, '2024001', %7")
                                        .arg(qe, q(std::get<0>(key)), q(std::get<1>(key)), q(std::get<2>(key)), n(sum.first),
                                             n(sum.second), q(now)));
                    for (const auto &[key, sum] : paid)
                        settled.add(QStringLiteral("%1, %2, %3, 'R', %4, '', 0, %5, '2024001', %6")
                                        .arg(qe, q(std::get<0>(key)), q(std::get<1>(key)), q(std::get<2>(key)), n(sum), q(now)));
                    results.add(QStringLiteral("%1, '정산 완료', '2024001', %2").arg(qe, q(now)));
                }
            }
            // A quotation for one banquet in four.
            if (b % 4 == 0) {
                // Numbered in the banquet's month, after the numbers the demo and the screens use.
                const QString qno = QStringLiteral("%1%2").arg(d.toString(QStringLiteral("yyyyMM"))).arg(++quotationSeq, 4, 10, QLatin1Char('0'));
                quotations.add(QStringLiteral("%1, %2, %3, %4, %5, %6, %7, '담당%8', '객실과 연회', %9, %10, %11, %12")
                                   .arg(q(qno), q(staff), q(groupNames.at(g - 1)), q(kind), q(day), q(ymd(to)), n(persons))
                                   .arg(n(g))
                                   .arg(q(confirmed ? "Y" : "N"), q(ymd(accept)), q(staff.left(8)), q(now)));
                // Rooms are priced for half the persons: 41 persons × 1 night give 20 × 150000 =
                // 3000000.
                quotationLines.add(QStringLiteral("%1, 1, '1', %2, 'RM DLX', %3, %4, 180000, 150000, %5, '객실', '2024001', %6")
                                       .arg(q(qno), q(day), n(persons / 2), n(stay), n(persons / 2 * stay * 150000), q(now)));
                quotationLines.add(QStringLiteral("%1, 2, '3', %2, 'FB BUF', %3, NULL, 65000, 55000, %4, '연회 뷔페', '2024001', %5")
                                       .arg(q(qno), q(day), n(persons), n(persons * 55000), q(now)));
            }
        }
        // Agencies' sales at the ski resort and the sales staff's daily reports
        // (today's reports belong to the demo).
        for (int a = 0; a < 3; ++a)
            agencySales.add(QStringLiteral("'43%1', %2, '5001', %3, '2024001', %4")
                                .arg(1 + (d.dayOfYear() * 3 + a) % agencyCount, 8, 10, QLatin1Char('0'))
                                .arg(q(day), n(45000 * (1 + pick(40))), q(now)));
        // Weekdays only, for each of the three employees.
        if (d != today && d.dayOfWeek() <= 5)
            for (const char *emp : kStaff)
                reports.add(QStringLiteral("%1, '%2', '판촉A파트', '판촉사원', '단체 상담 %3건', '2024001', %4")
                                .arg(q(day), QLatin1String(emp), n(1 + pick(5)), q(now)));
    }

    // Every batch is flushed here, since a batch flushes during the walk only at 400 rows and not
    // at all when destroyed.
    for (Batch *b : {&groups, &accounts, &heads, &rooms, &seminars, &outlets, &golf, &approvals, &board, &deposits, &sales,
                     &payments, &banquetSales, &banquetPayments, &depositUses, &settled, &results, &agencies, &agencySales, &quotations, &quotationLines, &reports})
        b->flush();
    // The commit comes only after every buffered row has been sent.
    tx.commit();
    return counts;
}

} // namespace schema
