// Line records against the grids they are made from: each named field reads
// the cell under its caption in every kind, a short row reads its missing
// fields empty, and a record turns back into a row of the grid's width.
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_line_record.h"

#include <gtest/gtest.h>

using namespace contracts::fai010;

namespace line_record_test {

// A row of the kind's grid whose every cell holds its column's caption.
QStringList captionRow(LineKind kind) {
    QStringList row;
    for (const platform::GridColumn &c : lineColumns(kind))
        row << c.title;
    return row;
}

TEST(LineRecord, NamedFieldsReadTheCellsUnderTheirCaptions) {
    const struct {
        LineKind kind;
        QString date, amount;
    } cases[] = {
        {LineKind::Rooms, QStringLiteral("입실일자"), QStringLiteral("판매금액")},
        {LineKind::Golf, QStringLiteral("내장일자"), QStringLiteral("판매금액")},
        {LineKind::FoodBeverage, QStringLiteral("사용일자"), QStringLiteral("판매금액")},
        {LineKind::Ancillary, QStringLiteral("사용일자"), QStringLiteral("판매금액")},
        {LineKind::Sports, QStringLiteral("사용일자"), QStringLiteral("판매금액")},
        {LineKind::Seminar, QStringLiteral("사용일자"), QStringLiteral("판매금액")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const LineRecord line = LineRecord::fromRow(c.kind, captionRow(c.kind));
        EXPECT_EQ(line.seq(), QStringLiteral("Seq"));
        EXPECT_EQ(line.use(), QStringLiteral("사용"));
        EXPECT_EQ(line.revise(), QStringLiteral("REVISE"));
        EXPECT_EQ(line.answer(), QStringLiteral("업장확인"));
        EXPECT_EQ(line.answeredBy(), QStringLiteral("확인자"));
        EXPECT_EQ(line.date(), c.date);
        EXPECT_EQ(line.amountText(), c.amount);
        EXPECT_EQ(line.toRow(), captionRow(c.kind));
    }
    const LineRecord rooms = LineRecord::fromRow(LineKind::Rooms, captionRow(LineKind::Rooms));
    EXPECT_EQ(rooms.field("GUEST_TYPE_TEXT"), QStringLiteral("구분"));
    EXPECT_EQ(rooms.field("RSV_TEXT"), QStringLiteral("예약번호"));
    EXPECT_EQ(rooms.field("MENU_CODE"), QString());   // no field of a room line
    EXPECT_FALSE(rooms.hasField("MENU_CODE"));
    const LineRecord golf = LineRecord::fromRow(LineKind::Golf, captionRow(LineKind::Golf));
    EXPECT_EQ(golf.field("PERSON_CNT"), QStringLiteral("인원"));
    EXPECT_EQ(golf.field("CART_FEE"), QStringLiteral("카트료"));
}

TEST(LineRecord, AShortRowReadsEmptyAndTurnsBackIntoAFullRow) {
    const LineRecord line = LineRecord::fromRow(LineKind::Seminar, {QStringLiteral("7"), QStringLiteral("N")});
    EXPECT_EQ(line.seq(), QStringLiteral("7"));
    EXPECT_FALSE(line.inUse());
    EXPECT_EQ(line.field("PERSON_CNT"), QString());
    const QStringList row = line.toRow();
    ASSERT_EQ(row.size(), lineColumns(LineKind::Seminar).size());
    EXPECT_EQ(row.mid(0, 2), (QStringList{QStringLiteral("7"), QStringLiteral("N")}));

    LineRecord copy(LineKind::Seminar);
    EXPECT_TRUE(copy.inUse());   // an empty 사용 counts as in use
    copy.setField("PERSON_CNT", QStringLiteral("30"));
    copy.setRevise(QStringLiteral("1"));
    EXPECT_EQ(copy.toRow().at(lineKindSpec(LineKind::Seminar).columnOf("PERSON_CNT")), QStringLiteral("30"));
    EXPECT_EQ(copy.toRow().at(reviseColumn(LineKind::Seminar)), QStringLiteral("1"));
}

// A row of more cells than the kind's fields keeps only its fields; a record
// made from a grid's row and then changed leaves that row as it was.
TEST(LineRecord, ALongRowIsCutToItsFieldsAndAChangedRecordLeavesItsRowAlone) {
    QStringList row = captionRow(LineKind::Golf);
    const QStringList asShown = row;
    row << QStringLiteral("extra");
    const LineRecord cut = LineRecord::fromRow(LineKind::Golf, row);
    EXPECT_EQ(cut.toRow(), asShown);

    LineRecord line = LineRecord::fromRow(LineKind::Golf, asShown);
    line.setField("PERSON_CNT", QStringLiteral("4"));
    line.setUse(QStringLiteral("N"));
    EXPECT_EQ(line.field("PERSON_CNT"), QStringLiteral("4"));
    EXPECT_EQ(asShown, captionRow(LineKind::Golf));
    EXPECT_EQ(LineRecord::fromRow(LineKind::Golf, asShown).field("PERSON_CNT"), QStringLiteral("인원"));
}

} // namespace line_record_test
