// The outlet reservations inquiry driven as a user: an outlet of each type
// typed with its dates, the lines of that outlet in date and time order,
// golf with nothing to list, and the messages for a missing outlet or date.
#include "operations/fas030_outlet_reservations.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fas030_test {

using namespace boards_test;
using operations::TfrmFAS030;

class Fas030Test : public BoardsTest {
protected:
    void open() {
        s = std::make_unique<TfrmFAS030>();
        s->ensureCreated();
        ASSERT_TRUE(showActive(s.get()));
    }
    // Types into a field and leaves it with Tab, as a user does.
    void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        if (auto *m = qobject_cast<platform::TwMaskEdit *>(field))
            m->setValue(text);
        else
            field->setText(text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void search(const QString &outlet, const QString &from, const QString &to) {
        type(s->edt_Upjang_Code, outlet);
        type(s->med_From_Date, from);
        type(s->med_To_Date, to);
        QTest::keyClick(s.get(), Qt::Key_F3);
    }
    std::unique_ptr<TfrmFAS030> s;
};

TEST_P(Fas030Test, EachOutletTypeListsItsOwnLinesInDateAndTimeOrder) {
    // 순번, 연회번호, 단체명, 일자, 시간, 메뉴, 수량, 정상단가, 판매단가, 판매금액
    const QList<int> cols = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11};
    const struct Case {
        const char *outlet, *from, *to;
        QStringList rows;
    } cases[] = {
        // Rooms: a blank time, the cancelled line listed too (no state condition).
        {"1001", "20261214", "20261215",
         {"1|4126120001|가나상사|20261214| |스탠다드|10|200000|150000|1500000",
          "2|4126120002|다라학교|20261215| |디럭스|3|300000|200000|600000"}},
        {"1003", "20261215", "20261215", {"1|4126120001|가나상사|20261215| |스탠다드|7|100000|90000|630000"}},
        // Food and beverage: from and to equal, one day, in time order.
        {"3001", "20261215", "20261215",
         {"1|4126120001|가나상사|20261215|0900|한정식|40|50000|45000|1800000",
          "2|4126120003|가나상사|20261215|0910|한정식|10|50000|40000|400000",
          "3|4126120001|가나상사|20261215|0930|한정식|5|50000|45000|225000",
          "4|4126120002|다라학교|20261215|0945|한정식|20|50000|40000|800000"}},
        {"4110", "20261201", "20261231", {"1|4126120001|가나상사|20261215|1400|스파이용|12|30000|25000|300000"}},
        {"5001", "20261215", "20261215", {"1|4126120002|다라학교|20261215|1000|리프트|20|60000|50000|1000000"}},
        {"6002", "20261215", "20261215", {"1|4126120001|가나상사|20261215|1300|대회의실|45|800000|700000|31500000"}},
        {"3001", "20261216", "20261231", {}},
    };
    for (const Case &c : cases) {
        open();
        search(QString::fromLatin1(c.outlet), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_TRUE(prompts.empty()) << c.outlet << ": " << prompts.lastText().toStdString();
        EXPECT_EQ(rows(s->RealGrid10, cols), c.rows) << c.outlet << " " << c.from;
        EXPECT_EQ(s->resultMode(), !c.rows.isEmpty()) << c.outlet;
        if (c.rows.isEmpty()) {
            EXPECT_EQ(s->statusMessage(), QStringLiteral("조회된 자료가 없습니다."));
        }
        prompts.clear();
    }
    EXPECT_EQ(s->wlbl_From_Yoil->text(), QStringLiteral("수요일"));
}

TEST_P(Fas030Test, GolfHasNothingToListAndCancelReturnsToTheSearch) {
    open();
    search(QStringLiteral("2001"), kToday, kToday);
    EXPECT_EQ(s->wlbl_Upjang_Code->text(), QStringLiteral("골프장"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_FALSE(s->resultMode());
    EXPECT_EQ(s->statusMessage(), QStringLiteral("조회된 자료가 없습니다."));

    search(QStringLiteral("3002"), kToday, kToday);
    ASSERT_EQ(s->RealGrid10->rowCount(), 1);
    EXPECT_FALSE(s->panSearch->isEnabled());
    EXPECT_TRUE(s->bbtExcel->isEnabled());
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_TRUE(s->panSearch->isEnabled());
    EXPECT_FALSE(s->bbtExcel->isEnabled());
}

TEST_P(Fas030Test, AMissingOutletOrDateOrAnImpossibleDateIsRefused) {
    const struct Case {
        const char *outlet, *from, *to;
        QStringList texts;
        const char *focus;   // the field that has the focus afterwards
    } cases[] = {
        {"9999", "20261215", "20261215", {"영업장을 정확히 입력하여 주세요"}, "edtUpjang_Code"},
        {"", "20261215", "20261215", {"영업장을 정확히 입력하여 주세요"}, "edtUpjang_Code"},
        {"3001", "", "20261215", {"일자를 정확히 입력하여 주세요"}, "edtDate_From"},
        {"3001", "20261215", "", {"일자를 정확히 입력하여 주세요"}, "edtDate_To"},
    };
    for (const Case &c : cases) {
        open();
        search(QString::fromLatin1(c.outlet), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(prompts.texts(), c.texts) << c.outlet << " " << c.from << " " << c.to;
        EXPECT_EQ(s->RealGrid10->rowCount(), 0);
        EXPECT_TRUE(s->panSearch->isEnabled());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.from;
        prompts.clear();
    }
    // Leaving a field with an impossible date says so at once and keeps the
    // focus there; the search says it again and lists nothing.
    open();
    type(s->edt_Upjang_Code, QStringLiteral("3001"));
    type(s->med_From_Date, QStringLiteral("20261332"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("일자가 잘못되엇습니다")});
    EXPECT_EQ(QApplication::focusWidget(), s->med_From_Date);
    EXPECT_TRUE(s->wlbl_From_Yoil->text().isEmpty());
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
}

PILO_DB_TEST_SUITE(Fas030Test);

} // namespace fas030_test
