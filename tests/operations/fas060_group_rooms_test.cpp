// The group room reservations inquiry and its room assignment dialog, driven
// as a user: each filter alone and none, the outlets' answers, the highest
// assigned room, repeated banquets blank, the double click into the dialog or
// its message, the dialog's blanked dates and buildings, the prints.
#include "operations/fas060_group_rooms.h"
#include "operations/fas061_room_assignments.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"
#include "tests/support/pdf_tools.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fas060_test {

using namespace boards_test;
using operations::TfrmFAS060;
using operations::TfrmFAS061;

class Fas060Test : public BoardsTest {
protected:
    void open() {
        s = std::make_unique<TfrmFAS060>();
        s->ensureCreated();
        ASSERT_TRUE(showActive(s.get()));
    }
    void fill(const QString &param, const QString &value) {
        QLineEdit *e = s->searchField(param);
        e->setFocus();
        if (auto *m = qobject_cast<platform::TwMaskEdit *>(e))
            m->setValue(value);
        else
            e->setText(value);
        QTest::keyClick(e, Qt::Key_Return);   // Enter moves on
    }
    // The rows as "event/sequence" from the hidden key column and 순번.
    QStringList keys() const { return rows(s->RealGrid10, {16, 4}); }
    std::unique_ptr<TfrmFAS060> s;
};

TEST_P(Fas060Test, EachFilterAloneAndNoneAtAll) {
    const struct Case {
        const char *param, *value;
        QStringList keys;
    } cases[] = {
        // No filter: every line, also a contract without acceptance date and a line
        // without check-in date.
        {nullptr, nullptr,
         {"4126120001|1", "4126120001|2", "4126120001|3", "4126120002|1", "4126120004|1", "4126120005|1"}},
        {"aEvent_No", "4126120002", {"4126120002|1"}},
        {"aCheckin_From", "20261215", {"4126120001|2", "4126120001|3", "4126120002|1", "4126120004|1"}},
        {"aCheckin_To", "20261214", {"4126120001|1"}},
        {"aMember_No", "4000000002", {"4126120002|1", "4126120004|1"}},
        {"aAccept_From", "20261210", {"4126120002|1", "4126120004|1"}},
        // Accepted on the last day of the range.
        {"aAccept_To", "20261210", {"4126120001|1", "4126120001|2", "4126120001|3", "4126120002|1"}},
    };
    for (const Case &c : cases) {
        open();
        if (c.param)
            fill(QString::fromLatin1(c.param), QString::fromLatin1(c.value));
        QTest::keyClick(s.get(), Qt::Key_F3);
        EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
        EXPECT_EQ(keys(), c.keys) << (c.param ? c.param : "none");
        EXPECT_TRUE(s->lblHint->isVisibleTo(s.get()));
    }
    EXPECT_EQ(s->weekdayLabels[1]->text(), QStringLiteral("목요일"));   // 2026-12-10
}

TEST_P(Fas060Test, AnswersRoomsAndRepeatedBanquetsAsShownAndPrinted) {
    open();
    fill(QStringLiteral("aEvent_No"), QStringLiteral("4126120001"));
    EXPECT_EQ(s->searchFields().nameLabel(QStringLiteral("aEvent_No"))->text(), QStringLiteral("송년회"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // 연회번호, 연회명, 단체번호, 단체명, 순번, 입실일자, 승인여부, 객실번호
    EXPECT_EQ(rows(s->RealGrid10, {0, 1, 2, 3, 4, 5, 12, 15}),
              (QStringList{"4126120001|송년회|4000000001|가나상사|1|20261214|승인|05102",
                           "||||2|20261215||12202", "||||3|20261215|보류|"}));
    EXPECT_EQ(s->RealGrid10->frozenColumns(), 4);

    // F11 and Shift+F11 print nothing; the buttons print the same lines and texts.
    PdfPrints pdf;
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(pdf.written.isEmpty());
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    ASSERT_EQ(pdf.kinds, (QStringList{"preview", "print"}));
    const QString text = pdf.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("객실현황조회")) || text.contains(QStringLiteral("객실현황 조회")))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("승인")));
    EXPECT_TRUE(text.contains(QStringLiteral("보류")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-14")));
    EXPECT_TRUE(text.contains(QStringLiteral("150,000")));
    EXPECT_FALSE(text.contains(QStringLiteral("05102"))) << "the assigned room is not printed";
    EXPECT_EQ(text.count(QStringLiteral("4126120001")), 4) << "the condition and the three lines";

    // Cancel hides the hint and empties the list.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_FALSE(s->lblHint->isVisibleTo(s.get()));
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
}

TEST_P(Fas060Test, ADoubleClickOpensTheRoomAssignmentsOrSaysThereAreNone) {
    open();
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    QStringList shown;
    QStringList heads;
    s->showModal = [&](QDialog &d) {
        auto &dialog = static_cast<TfrmFAS061 &>(d);
        dialog.show();
        shown = rows(dialog.rgr_Room);
        heads = {dialog.lbl_Event_No->text(), dialog.lbl_Event_Name->text(), dialog.lbl_Member_No->text(),
                 dialog.lbl_Member_Name->text()};
        dialog.close();
    };
    // The quotation's line has no reservation: the message, nothing opens.
    emit s->RealGrid10->cellDoubleClicked(4, 5);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("룸지정 정보가 업습니다.")});
    EXPECT_TRUE(shown.isEmpty());
    prompts.clear();
    // The third line of the first banquet (names blank on its row) opens its rooms:
    // the date on a date's first row, the building on a building's first row,
    // three characters of the room number.
    emit s->RealGrid10->cellDoubleClicked(2, 5);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(heads, (QStringList{"4126120001", "송년회", "4000000001", "가나상사"}));
    EXPECT_EQ(shown, (QStringList{"20261214|별관|101|벨타호텔|스탠다드|R000000001",
                                  "||102|벨타호텔|스탠다드|R000000001",
                                  "20261215|별관|101|벨타호텔|스탠다드|R000000001",
                                  "|본관|201|가족호텔|디럭스|R000000002",
                                  "||202|가족호텔|디럭스|R000000002"}));
}

TEST_P(Fas060Test, TheRoomPrintShowsBuildingFiveInFullAndTwoWorkstationsPrintTheirOwnEvents) {
    // Two workstations print two banquets at the same moment.
    auto other = database().openAnother();
    operations::TfrmFAP061 first, second;
    first.load(db(), QStringLiteral("4126120001"), QStringLiteral("송년회"), QStringLiteral("4000000001"),
               QStringLiteral("가나상사"));
    second.load(*other, QStringLiteral("4126120002"), QStringLiteral("워크숍"), QStringLiteral("4000000002"),
                QStringLiteral("다라학교"));
    PdfPrints pdf;
    second.preview();
    first.preview();
    ASSERT_EQ(pdf.written.size(), 2);
    const QString two = test_support::pdfText(pdf.written[0]);
    const QString one = test_support::pdfText(pdf.written[1]);
    EXPECT_TRUE(one.contains(QStringLiteral("05101")));
    EXPECT_TRUE(one.contains(QStringLiteral("05102")));
    EXPECT_FALSE(one.contains(QStringLiteral("12201")));
    EXPECT_TRUE(one.contains(QStringLiteral("201")));
    EXPECT_TRUE(one.contains(QStringLiteral("2026-12-14")));
    EXPECT_EQ(one.count(QStringLiteral("2026-12-15")), 2) << "the date on its first row and the print date";
    EXPECT_TRUE(one.contains(QStringLiteral("송년회")));
    EXPECT_TRUE(one.contains(QStringLiteral("TAMSAN"))) << one.right(300).toStdString();
    EXPECT_TRUE(two.contains(QStringLiteral("워크숍")));
    EXPECT_TRUE(two.contains(QStringLiteral("R000000003")));
    EXPECT_FALSE(two.contains(QStringLiteral("R000000001")));

    // The dialog's print button previews the same list.
    TfrmFAS061 d;
    d.EventNo = QStringLiteral("4126120001");
    d.show();
    QTest::mouseClick(d.bbtPrint, Qt::LeftButton);
    ASSERT_EQ(pdf.written.size(), 3);
    EXPECT_TRUE(pdf.lastText().contains(QStringLiteral("05102")));
    d.close();
}

// At the frame's 1024 x 746 the search panel fits: every control inside it,
// none over another, the Search button's caption whole, a banquet's and a
// group's names beside their numbers; Tab goes from field to field as they
// are laid out, then to the Search button.
TEST_P(Fas060Test, TheSearchPanelFitsTheFrameAndTabFollowsItsRows) {
    s = std::make_unique<TfrmFAS060>();
    s->ensureCreated();
    s->resize(1024, 746);
    ASSERT_TRUE(showActive(s.get()));
    QTest::qWait(50);
    EXPECT_EQ(s->width(), 1024);
    s->wedt_Event_No->setText(QStringLiteral("4126120001"));
    s->edt_Member_No->setText(QStringLiteral("4000000002"));
    QApplication::processEvents();
    QList<QWidget *> shown;
    for (QWidget *w : s->panSearch->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown << w;
    ASSERT_GE(shown.size(), 20);
    for (QWidget *w : shown) {
        EXPECT_TRUE(s->panSearch->rect().contains(w->geometry())) << w->objectName().toStdString();
        for (QWidget *o : shown) {
            if (o != w) {
                EXPECT_FALSE(w->geometry().intersects(o->geometry()))
                    << w->objectName().toStdString() << " over " << o->objectName().toStdString();
            }
        }
    }
    auto *search = s->bbtSearch;
    EXPECT_GE(search->width(), search->fontMetrics().horizontalAdvance(search->text()) + 8);
    for (QLabel *name : {s->findChild<QLabel *>(QStringLiteral("lblaEvent_No")),
                         s->findChild<QLabel *>(QStringLiteral("lblaMember_No"))}) {
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->text().isEmpty());
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << name->text().toStdString();
    }
    // Tab from the first field to the Search button.
    QWidget *f = s->searchField(QStringLiteral("aAccept_From"));
    f->setFocus();
    QStringList order{f->objectName()};
    for (int i = 0; i < 12 && QApplication::focusWidget() != search; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"edtaAccept_From", "edtaAccept_To", "edtaCheckin_From", "edtaCheckin_To",
                                  "edtaEvent_No", "edtaMember_No", "bbtSearch"}));
}

PILO_DB_TEST_SUITE(Fas060Test);

} // namespace fas060_test
