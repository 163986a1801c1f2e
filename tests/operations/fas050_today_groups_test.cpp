// The today's groups board on both engines, driven as a user: the banquets of
// the day with their lines side by side, the room counts, the day's remark
// saved or refused, the print with its lines and summary, the range export
// read back by a spreadsheet reader that is not ours.
#include "operations/fas050_today_groups.h"
#include "app/running_values.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fas050_test {

using namespace boards_test;
using operations::TfrmFAS050;

// Every text cell of the first sheet, row by row, cells joined by "|".
QStringList readSheet(const QString &path) {
    const QString script = QStringLiteral(
        "import json,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1])\n"
        "s=b.sheet_by_index(0)\n"
        "print(json.dumps(['|'.join(str(s.cell(r,c).value) for c in range(s.ncols)) for r in range(s.nrows)]))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd: " << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList out;
    for (const auto &v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << v.toString();
    return out;
}

class Fas050Test : public BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        if (IsSkipped())
            return;
        app::Running().LoginEmpNo = QStringLiteral("10123456");
        app::Running().LocalIp = QStringLiteral("127.0.0.1");
        const QStringList more = {
            // An excluded banquet and one that starts the day after, both confirmed.
            "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, CONFIRM_DATE, MARKET_CODE, "
            "EMP_CONTRACT_NO, EMP_FACING_NO, ADULT_CNT) VALUES "
            "('4103121001', '제외행사', '4000000001', '20261215', '20261215', '20261201', '011', '1012345600', "
            "'1065432100', 5), ('4126120006', '내일행사', '4000000001', '20261216', '20261216', '20261201', '011', "
            "'1012345600', '1065432100', 5)",
            // A room line of the cancelled contract, and a second line identical to another.
            "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
            "ROOM_CNT, SALE_AMT) VALUES ('4126120003', 1, 'Y', '20261215', 1, '1003', '01', 9, 10000)",
            "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
            "MENU_CODE, SALE_AMT, PERSON_CNT) VALUES ('4126120001', '1', 4, 'Y', '20261215', '0900', '3001', 'M1', "
            "45000, 40)",
        };
        for (const QString &s : more)
            exec(db(), s);
        s = std::make_unique<TfrmFAS050>();
        s->ensureCreated();
        ASSERT_TRUE(showActive(s.get()));   // searches today
    }
    std::unique_ptr<TfrmFAS050> s;
};

TEST_P(Fas050Test, TheDaysBanquetsTheirLinesSideBySideAndTheRoomCounts) {
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_EQ(s->boardDate(), kToday);
    EXPECT_EQ(s->wlbl_Yoil->text(), QStringLiteral("화요일"));
    EXPECT_TRUE(s->resultMode());
    // Confirmed and in progress; the one without a facing employee too; not the
    // cancelled, the quotation, the excluded or tomorrow's.
    EXPECT_EQ(rows(s->RealGrid1),
              (QStringList{"1|4126120001|송년회(가나상사)|기업행사(CORP)|45|2026-12-14~2026-12-16|단체후불|12500000|김계약/이현장",
                           "2|4126120002|워크숍(다라학교)|기업교육(EDU)|20|2026-12-15~2026-12-15|현장직불|3000000|김계약/"}));
    EXPECT_EQ(s->RealGrid1->footerText(0), QStringLiteral("2"));
    EXPECT_EQ(s->RealGrid1->footerText(4), QStringLiteral("65"));
    // Lines in use only, numbered per kind by text: the identical line twice,
    // the cancelled room line not at all, the seminar text on the first row.
    EXPECT_EQ(rows(s->RealGrid2, {1, 2, 3, 4, 5}),
              (QStringList{"12/14 2박 벨타호텔(스탠다드)-10실|12/15(09:00)한식당-한정식|12/15(14:00)스파-스파이용||"
                           "12/15(13:00~17:00)벨타세미나(대회의실)",
                           "12/15 1박 가족호텔(디럭스)-5실|12/15(09:00)한식당-한정식|12/15(20:00)커피숍-커피||",
                           "|12/15(09:30)한식당-한정식|||", "|12/15(18:00)연회장-뷔페|||"}));
    // B/H, F/H, H/H: the quotation counts, the cancelled contract does not.
    EXPECT_EQ(s->roomCounts(), (QStringList{"13", "9", "0"}));
    // The second banquet's lines when its row is chosen.
    s->RealGrid1->setCurrentRow(1);
    EXPECT_EQ(rows(s->RealGrid2, {0, 1, 2, 4}),
              (QStringList{"4126120002|12/15 1박 벨타호텔(디럭스)-3실|12/15(09:45)한식당-한정식|12/15(10:00)스키장-리프트"}));

    // Cancel empties the board; a day without banquets or room lines gives
    // empty lists and empty counts.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    EXPECT_EQ(s->RealGrid2->rowCount(), 0);
    EXPECT_TRUE(s->remark().isEmpty());
    static_cast<platform::TwMaskEdit *>(s->med_From_Date)->setValue(QStringLiteral("20261225"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    EXPECT_EQ(s->RealGrid2->rowCount(), 0);
    EXPECT_EQ(s->roomCounts(), (QStringList{"", "", ""}));
    EXPECT_EQ(s->wlbl_Yoil->text(), QStringLiteral("금요일"));
}

TEST_P(Fas050Test, TheRemarkIsSavedAndARefusedSaveKeepsBothTexts) {
    const auto answer = [this](const QString &text, bool ok, QString *preset = nullptr) {
        s->runRemarks = [=](operations::TfrmFAS051 &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Remarks"));
            if (preset)
                *preset = d.mem_Remarks->toPlainText();
            d.mem_Remarks->setPlainText(text);
            return ok;
        };
        QTest::mouseClick(s->bbtRemarks, Qt::LeftButton);
    };
    const auto stored = [this] {
        return scalar(db(), QStringLiteral("SELECT REMARKS || '|' || U_EMP_NO FROM FA920MS WHERE REMARK_DATE = '20261215'"));
    };
    answer(QStringLiteral("VIP 도착 10시\n주차 안내"), true);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(stored(), QStringLiteral("VIP 도착 10시\n주차 안내|10123456"));
    EXPECT_EQ(s->remark(), QStringLiteral("VIP 도착 10시\n주차 안내"));
    prompts.clear();
    // Cancelled: nothing changes.
    answer(QStringLiteral("버려질 글"), false);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(s->remark(), QStringLiteral("VIP 도착 10시\n주차 안내"));
    // Replaced.
    answer(QStringLiteral("변경된 비고"), true);
    EXPECT_EQ(stored(), QStringLiteral("변경된 비고|10123456"));
    prompts.clear();
    // Refused (too long): the stored remark stays on the board and in the
    // database, and the typed text is offered at the next opening.
    const QString tooLong(4001, QLatin1Char('x'));
    answer(tooLong, true);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 저장하지 못했습니다")});
    EXPECT_EQ(stored(), QStringLiteral("변경된 비고|10123456"));
    EXPECT_EQ(s->remark(), QStringLiteral("변경된 비고"));
    QString preset;
    answer(QStringLiteral("짧게 다시"), true, &preset);
    EXPECT_EQ(preset, tooLong);
    EXPECT_EQ(stored(), QStringLiteral("짧게 다시|10123456"));
    // A new search reads the stored remark.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(s->remark(), QStringLiteral("짧게 다시"));
}

// The day's remark through every fault a COMMIT can meet on the engine:
// stored and told so, or told it cannot be known with the text offered
// again at the next opening; that save, the server back, stores it once.
TEST_P(Fas050Test, ARemarkWhoseCommitFailsIsToldWhatWasStored) {
    using test_support::CommitFault;
    auto checker = database().openAnother();
    const auto stored = [&] {
        return scalar(*checker, QStringLiteral("SELECT REMARKS || '|' || U_EMP_NO FROM FA920MS WHERE REMARK_DATE = '20261215'"));
    };
    const auto answer = [this](const QString &text, QString *preset = nullptr) {
        s->runRemarks = [=](operations::TfrmFAS051 &d) {
            if (preset)
                *preset = d.mem_Remarks->toPlainText();
            d.mem_Remarks->setPlainText(text);
            return true;
        };
        QTest::mouseClick(s->bbtRemarks, Qt::LeftButton);
    };
    int n = 0;
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        SCOPED_TRACE(test_support::commitFaultName(fault));
        test_support::CommitFaultRig rig(db(), database().params(), fault);
        ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
        const QString text = QStringLiteral("비고 %1").arg(++n);
        prompts.clear();
        rig.arm();
        answer(text);
        rig.disarm();
        EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
        EXPECT_EQ(stored(), text + QStringLiteral("|10123456")) << "stored, whatever the clerk was told";
        if (!rig.toldUnknown()) {
            EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
            EXPECT_EQ(s->remark(), text);
            continue;
        }
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.lastText().startsWith(test_support::kCommitUnknown)) << prompts.lastText().toStdString();
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("2026-12-15 일자의 비고"))) << prompts.lastText().toStdString();
        // The server back: the text typed is offered again and saved once.
        rig.serverBack();
        prompts.clear();
        QString preset;
        answer(text, &preset);
        EXPECT_EQ(preset, text);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        EXPECT_EQ(stored(), text + QStringLiteral("|10123456"));
        EXPECT_EQ(scalar(*checker, QStringLiteral("SELECT COUNT(*) FROM FA920MS WHERE REMARK_DATE = '20261215'")),
                  QStringLiteral("1"));
    }
}

TEST_P(Fas050Test, ThePrintHasTheLinesUnderEachBanquetAndTheSummary) {
    exec(db(), QStringLiteral("INSERT INTO FA920MS (REMARK_DATE, REMARKS) VALUES ('20261215', '오늘의메모')"));
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    PdfPrints pdf;
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(pdf.written.isEmpty()) << "the hot keys print nothing here";
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    ASSERT_EQ(pdf.written.size(), 1);
    const QString text = pdf.lastText();
    // The PDF's text comes without blanks.
    const auto at = [&text](const char *piece) {
        return text.indexOf(QString::fromUtf8(piece).remove(QLatin1Char(' ')));
    };
    EXPECT_GE(at("TODAY'S GROUP LIST"), 0) << text.left(400).toStdString();
    EXPECT_GE(at("2026년12월15일"), 0);
    // The first banquet, its lines (seminar with the short name), then the second.
    EXPECT_LT(at("송년회(가나상사)"), at("벨타호텔(스탠다드)-10실"));
    EXPECT_LT(at("벨타호텔(스탠다드)-10실"), at("가족호텔(디럭스)-5실"));
    EXPECT_LT(at("가족호텔(디럭스)-5실"), at("워크숍(다라학교)"));
    EXPECT_LT(at("워크숍(다라학교)"), at("벨타호텔(디럭스)-3실"));
    EXPECT_GE(at("12/15(18:00)연회장-뷔페"), 0);
    EXPECT_GE(at("스키장-리프트"), 0);
    EXPECT_GE(at("벨세(대회의실)"), 0);
    EXPECT_EQ(at("한울호텔"), -1) << "the cancelled line is not printed";
    EXPECT_GE(at("후불(Deferred)"), 0);
    EXPECT_GE(at("12,500,000"), 0);
    // The summary.
    EXPECT_GE(at("총인원 : 65"), 0);
    EXPECT_GE(at("오늘의메모"), 0);
    EXPECT_GE(at("B/H : 13"), 0);
    EXPECT_GE(at("F/H : 9"), 0);
    EXPECT_GE(at("H/H : 0"), 0);
}

TEST_P(Fas050Test, TheRangeExportListsWholePeriodsInsideTheRangeWithPrices) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/today");
    s->runRange = [](operations::TfrmFAS052 &d) {
        EXPECT_TRUE(showActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("금일단체 일자 범위"));
        EXPECT_FALSE(d.bbtOK->isDefault());
        d.med_From_Date->setFocus();
        static_cast<platform::TwMaskEdit *>(d.med_From_Date)->setValue(QStringLiteral("20261214"));
        QTest::keyClick(d.med_From_Date, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.med_To_Date);
        static_cast<platform::TwMaskEdit *>(d.med_To_Date)->setValue(QStringLiteral("20261216"));
        d.hide();
        return true;
    };
    prompts.answerSaveFile(file);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), QStringLiteral("FAS050"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    const QStringList sheet = readSheet(file + QStringLiteral(".xls"));
    ASSERT_GE(sheet.size(), 3);
    EXPECT_TRUE(sheet[0].startsWith(QStringLiteral("금일 단체 현황")));
    EXPECT_EQ(sheet[2], QStringLiteral("연회번호|연회명/호텔|분류/F&B_1|인원/F&B_2|행사기간/스포츠|입장료/세미나실|계약총액|계약/담당자"));
    // Tomorrow's banquet (16th) lies inside too; the excluded one never.
    EXPECT_EQ(sheet.mid(3),
              (QStringList{"4126120001|송년회(가나상사)|기업행사(CORP)|45|2026-12-14~2026-12-16|후불(Deferred)|12,500,000|김계약/이현장",
                           "4126120001|12/14 2박 벨타호텔(스탠다드)-10실@150000/180000|12/15(09:00)한식당-한정식@45000|"
                           "12/15(14:00)스파-스파이용@25000||12/15(13:00~17:00)벨타세미나(대회의실@700000)|0|",
                           "4126120001|12/15 1박 가족호텔(디럭스)-5실@250000/280000|12/15(09:00)한식당-한정식@45000|"
                           "12/15(20:00)커피숍-커피@4500|||0|",
                           "4126120001||12/15(09:30)한식당-한정식@45000||||0|",
                           "4126120001||12/15(18:00)연회장-뷔페@38000||||0|",
                           "4126120002|워크숍(다라학교)|기업교육(EDU)|20|2026-12-15~2026-12-15|직불(Eftpos)|3,000,000|김계약/",
                           "4126120002|12/15 1박 벨타호텔(디럭스)-3실@200000/220000|12/15(09:45)한식당-한정식@40000||"
                           "12/15(10:00)스키장-리프트@50000||0|",
                           "4126120006|내일행사(가나상사)|기업행사(CORP)|5|2026-12-16~2026-12-16|||김계약/이현장"}));
    // A range that holds no whole period lists none.
    prompts.clear();
    s->runRange = [](operations::TfrmFAS052 &d) {
        static_cast<platform::TwMaskEdit *>(d.med_From_Date)->setValue(QStringLiteral("20261215"));
        static_cast<platform::TwMaskEdit *>(d.med_To_Date)->setValue(QStringLiteral("20261215"));
        return true;
    };
    prompts.answerSaveFile(file);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    // The title, an empty row, the column titles, 4126120002 and its one line.
    EXPECT_EQ(readSheet(file + QStringLiteral(".xls")).size(), 5);
}

PILO_DB_TEST_SUITE(Fas050Test);

} // namespace fas050_test
