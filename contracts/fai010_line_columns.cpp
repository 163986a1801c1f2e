#include "contracts/fai010_line_columns.h"

namespace contracts::fai010 {

using platform::FooterKind;
using platform::GridColumn;
namespace pc = platform::cols;

namespace fai010_columns_detail {
GridColumn use() {
    GridColumn c = pc::Check(QStringLiteral("STATUS_CODE"), QStringLiteral("사용"), 36);
    c.readOnly = true;   // toggled by a click of the line editor, never typed
    return c;
}
GridColumn seq() { return pc::Integer(QStringLiteral("KEY_SEQ"), QStringLiteral("Seq"), 40).withHidden(); }
using namespace column_kind;
} // namespace fai010_columns_detail

namespace column_kind {
GridColumn text(const char *name, const QString &title, int width) {
    return pc::Text(QString::fromLatin1(name), title, width);
}
GridColumn money(const char *name, const QString &title, int width) {
    GridColumn c = pc::Money(QString::fromLatin1(name), title, width);
    c.format = QStringLiteral("0,");
    return c;
}
GridColumn count(const char *name, const QString &title, int width) {
    return pc::Integer(QString::fromLatin1(name), title, width).withAlign(Qt::AlignRight | Qt::AlignVCenter);
}
GridColumn date(const char *name, const QString &title) { return pc::Date(QString::fromLatin1(name), title, 80); }
GridColumn time(const char *name, const QString &title, int width) {
    return pc::Time(QString::fromLatin1(name), title, width);
}
} // namespace column_kind

QList<GridColumn> lineColumns(LineKind kind) {
    using namespace fai010_columns_detail;
    QList<GridColumn> cols;
    switch (kind) {
    case LineKind::Rooms:
        cols = {seq(),
                use(),
                date("CHECKIN_DATE", QStringLiteral("입실일자")),
                count("NIGHTS", QStringLiteral("박수"), 36),
                text("HOTEL_CODE", QStringLiteral("호텔구분코드"), 60).withHidden(),
                text("UPJANG_NAME", QStringLiteral("호텔구분"), 110),
                text("ROOM_TYPE", QStringLiteral("객실타입코드"), 60).withHidden(),
                text("ROOM_TYPE_NAME", QStringLiteral("객실타입"), 90),
                text("GUEST_TYPE_TEXT", QStringLiteral("구분"), 50),
                count("ROOM_CNT", QStringLiteral("객실수"), 46),
                money("UNIT_AMT", QStringLiteral("정상단가")),
                money("SALE_AMT", QStringLiteral("판매(주중)")),
                money("SALE_AMT_WEEKEND", QStringLiteral("판매(주말)")),
                money("SALE_AMT_TOT", QStringLiteral("판매금액"), 90).withFooter(FooterKind::Sum, QStringLiteral("0,")),
                text("RSV_TEXT", QStringLiteral("예약번호"), 80),
                text("REMARKS", QStringLiteral("비고"), 120).withHidden(),
                text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56),
                text("CONFIRMER", QStringLiteral("확인자"), 160),
                text("REVISE", QStringLiteral("REVISE"), 40).withHidden(),
                text("POINT_CHK", QStringLiteral("포인트"), 44)};
        break;
    case LineKind::Golf:
        cols = {seq(),
                use(),
                date("COME_DATE", QStringLiteral("내장일자")),
                time("COME_TIME", QStringLiteral("티업시간")),
                text("RATE_GUBUN", QStringLiteral("할인구분"), 40).withHidden(),
                text("COURSE_CODE", QStringLiteral("코스코드"), 40).withHidden(),
                text("COURSE_NAME", QStringLiteral("코스"), 80),
                text("ROUND_GUBUN", QStringLiteral("RoundCode"), 40).withHidden(),
                text("ROUND_NAME", QStringLiteral("Round"), 70),
                text("CHARGE_GUBUN", QStringLiteral("요금코드"), 40).withHidden(),
                text("CHARGE_NAME", QStringLiteral("요금구분"), 80),
                count("PERSON_CNT", QStringLiteral("인원"), 40),
                money("GREEN_FEE", QStringLiteral("그린피")),
                money("CART_FEE", QStringLiteral("카트료")),
                money("SALE_AMT", QStringLiteral("판매금액"), 90).withFooter(FooterKind::Sum, QStringLiteral("0,")),
                text("RSV_NO", QStringLiteral("예약번호"), 80),
                text("REMARKS", QStringLiteral("비고"), 120).withHidden(),
                text("CONFIRM", QStringLiteral("업장확인"), 56),
                text("CONFIRMER", QStringLiteral("확인자"), 160),
                text("REVISE", QStringLiteral("REVISE"), 40).withHidden()};
        break;
    case LineKind::FoodBeverage:
    case LineKind::Ancillary:
    case LineKind::Sports:
        cols = {seq(),
                use(),
                date("START_DATE", QStringLiteral("사용일자")),
                time("START_TIME", QStringLiteral("시간")),
                text("UPJANG_CODE", QStringLiteral("영업장코드"), 50).withHidden(),
                text("UPJANG_NAME", QStringLiteral("영업장"), 110),
                text("MENU_CODE", QStringLiteral("메뉴코드"), 80).withHidden(),
                text("MENU_NAME", QStringLiteral("메뉴명"), 140),
                money("UNIT_AMT", QStringLiteral("정상단가")),
                money("SALE_AMT", QStringLiteral("판매단가")),
                count("PERSON_CNT", QStringLiteral("인원수"), 50),
                money("LINE_AMT", QStringLiteral("판매금액"), 90).withFooter(FooterKind::Sum, QStringLiteral("0,")),
                text("REMARKS", QStringLiteral("비고"), 120).withHidden(),
                text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56),
                text("CONFIRMER", QStringLiteral("확인자"), 160),
                text("REVISE", QStringLiteral("REVISE"), 40).withHidden()};
        break;
    case LineKind::Seminar:
        cols = {seq(),
                use(),
                date("START_DATE", QStringLiteral("사용일자")),
                time("START_TIME", QStringLiteral("시작")),
                time("END_TIME", QStringLiteral("종료")),
                text("UPJANG_CODE", QStringLiteral("영업장코드"), 50).withHidden(),
                text("UPJANG_NAME", QStringLiteral("영업장"), 110),
                text("MENU_CODE", QStringLiteral("메뉴코드"), 80).withHidden(),
                text("MENU_NAME", QStringLiteral("메뉴명"), 130),
                money("UNIT_AMT", QStringLiteral("정상금액")),
                money("SALE_AMT", QStringLiteral("판매금액"), 90).withFooter(FooterKind::Sum, QStringLiteral("0,")),
                text("TABLE_SET", QStringLiteral("TableSet"), 80),
                count("PERSON_CNT", QStringLiteral("인원수"), 50),
                text("REMARKS", QStringLiteral("비고"), 120).withHidden(),
                text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56),
                text("CONFIRMER", QStringLiteral("확인자"), 160),
                text("REVISE", QStringLiteral("REVISE"), 40).withHidden(),
                text("POINT_CHK", QStringLiteral("포인트"), 44)};
        break;
    }
    for (GridColumn &c : cols)
        c.readOnly = true;   // lines are edited through the panel above the grid
    return cols;
}

int overviewColumnCount(LineKind kind) {
    switch (kind) {
    case LineKind::Rooms: return 17;
    case LineKind::Golf: return 20;
    case LineKind::Seminar: return 15;
    default: return 14;
    }
}

QList<GridColumn> overviewColumns(LineKind kind) { return lineColumns(kind).mid(0, overviewColumnCount(kind)); }

int amountColumn(LineKind kind) {
    switch (kind) {
    case LineKind::Rooms: return col::RoomsAmount;
    case LineKind::Golf: return col::GolfAmount;
    case LineKind::Seminar: return col::SeminarAmount;
    default: return col::OutletAmount;
    }
}

int reviseColumn(LineKind kind) {
    switch (kind) {
    case LineKind::Rooms: return col::RoomsRevise;
    case LineKind::Golf: return col::GolfRevise;
    case LineKind::Seminar: return col::SeminarRevise;
    default: return col::OutletRevise;
    }
}

QString linePageCaption(LineKind kind) {
    switch (kind) {
    case LineKind::Rooms: return QStringLiteral("객   실");
    case LineKind::Golf: return QStringLiteral("골프장");
    case LineKind::FoodBeverage: return QStringLiteral("식음업장");
    case LineKind::Ancillary: return QStringLiteral("부대업장");
    case LineKind::Sports: return QStringLiteral("스포츠");
    case LineKind::Seminar: return QStringLiteral("세미나");
    }
    return QString();
}

QString historyPageCaption(LineKind kind) {
    switch (kind) {
    case LineKind::Rooms: return QStringLiteral("  객실");
    case LineKind::Golf: return QStringLiteral("골프장");
    case LineKind::FoodBeverage: return QStringLiteral("식음료");
    case LineKind::Ancillary: return QStringLiteral("부대업장");
    case LineKind::Sports: return QStringLiteral("스포츠");
    case LineKind::Seminar: return QStringLiteral("  판촉");
    }
    return QString();
}

qint64 sumInUse(const QList<QStringList> &rows, LineKind kind, bool *fits) {
    const int amount = amountColumn(kind);
    qint64 total = 0;
    if (fits)
        *fits = true;
    for (const QStringList &row : rows) {
        if (row.value(col::Use) != QLatin1String("Y"))
            continue;
        bool ok = false;
        const qint64 v = row.value(amount).trimmed().toLongLong(&ok);
        if (ok && !checked::add(total, v, &total)) {
            if (fits)
                *fits = false;
            return 0;
        }
    }
    return total;
}

namespace checked {

bool add(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

bool subtract(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

bool multiply(qint64 a, qint64 b, qint64 *out) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return false;
    *out = r;
    return true;
}

bool golfAmount(qint64 players, qint64 greenFee, qint64 cartFee, qint64 *out) {
    qint64 fees = 0;
    return multiply(players, greenFee, &fees) && add(fees, cartFee, out);
}

bool outletAmount(qint64 persons, qint64 salePrice, qint64 *out) { return multiply(persons, salePrice, out); }

} // namespace checked

} // namespace contracts::fai010
