// The screens of the road's last stumbles, as the frame hosts them at its
// smallest size (1024 x 746, the window's frame included), on the demo
// database. Run it under an X server with a window manager:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" bash -c 'openbox & sleep 1;
//       QT_QPA_PLATFORM=xcb build/tests/screenshots/road_stumbles_screenshots docs/screenshots'
//
// writes road-36 (FAI010's seminar page with its codes typed), road-37 (F7 on
// a line that lacks a cell), road-38 (FAS010's print of the cancelled
// contracts, through pdftoppm), road-39 (FDI010 after 입금처리 on a closed
// event: no 입금취소), road-40 (FCI010's 결재 column of stored lines) and
// road-41 (FDS010 with a long banquet: the settlement block in view).
#include "app/running_values.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_screen.h"
#include "db/query.h"
#include "operations/fas010_status_list.h"
#include "app/zzp010_print_base.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci010_sales_store.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds010_result_notice.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void fitTheScreen(QMainWindow &w) {
    QTest::qWait(300);
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    w.resize(1024 - frame.width(), 746 - frame.height());
    w.move(0, 0);
    QTest::qWait(300);
}

template <class Screen>
Screen *host(QMainWindow &w, const QString &caption) {
    auto *s = new Screen;
    screenshots::hostLikeTheFrame(w, s, caption, QSize(1024, 746));
    fitTheScreen(w);
    return s;
}

// Types the text key by key into the field and leaves it with Tab.
void typeAndTab(QLineEdit *e, const QString &text) {
    e->setFocus();
    QTest::qWait(30);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    QTest::qWait(50);
}

// The message box a key opens, shot over the window while it stands, then
// closed.
bool shootTheBox(QMainWindow &w, const QString &path, const std::function<void()> &open) {
    bool ok = false;
    QTimer::singleShot(400, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        QTest::qWait(200);
        ok = screenshots::grabToFile(&w, path);
        box->close();
    });
    open();
    QTest::qWait(200);
    return ok;
}

void exec(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");
    bool ok = true;
    const QString yymm = QDate::currentDate().toString(QStringLiteral("yyMM"));

    {
        // The awaiting contract's seminar page: a new line, the room and its
        // menu typed as codes; then F7 on the line that still lacks its
        // seating.
        QMainWindow w;
        auto *s = host<contracts::TfrmFAI010>(w, QStringLiteral("연회계약등록"));
        s->wedt_Event_No->setText(QStringLiteral("41%1%2").arg(yymm, QStringLiteral("0003")));
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(300);
        std::printf("contract %s: %s\n", qPrintable(s->wedt_Event_No->text()), qPrintable(s->wedt_Event_Name->text()));
        s->pgc_Main->setCurrentIndex(int(contracts::fai010::LineKind::Seminar) + 1);
        QTest::qWait(100);
        QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7);
        QTest::qWait(100);
        QTest::keyClick(s->edt_Marketing_Use_Date, Qt::Key_Tab);
        typeAndTab(s->edt_Marketing_Start_Time, QStringLiteral("1400"));
        typeAndTab(s->edt_Marketing_Use_Time, QStringLiteral("1700"));
        typeAndTab(s->edt_Marketing_Upjang, QStringLiteral("6002"));
        typeAndTab(s->edt_Marketing_Menu, QStringLiteral("R0102"));
        QTest::qWait(300);
        ok &= s->wlbl_Marketing_Menu->text() == QStringLiteral("벨타 2세미나실") &&
              s->edt_Marketing_Normal_Amt->value() == 900000;
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-36-fai010-seminar-typed-codes.png"));
        ok &= shootTheBox(w, out + QStringLiteral("/road-37-fai010-f7-names-the-missing-cell.png"),
                          [&] { QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7); });
    }
    {
        // The status list of the cancelled contracts, every team, and its print.
        QMainWindow w;
        auto *s = host<operations::TfrmFAS010>(w, QStringLiteral("연회별 예약 현황 조회"));
        s->med_Event_From_Date->setValue(QString());
        s->med_Event_To_Date->setValue(QString());
        for (QCheckBox *team : s->chk_Team)
            team->setChecked(true);
        s->rdo_Condition[0]->setChecked(true);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(300);
        const QString pdf = out + QStringLiteral("/road-38-fap010-print.pdf");
        auto form = s->makePrintForm();
        ok &= form->printToPdf(pdf);
        ok &= QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                 pdf, out + QStringLiteral("/road-38-fap010-print-cancelled")}) == 0;
        QFile::remove(pdf);
        std::printf("wrote %s\n", qPrintable(out + QStringLiteral("/road-38-fap010-print-cancelled.png")));
    }
    {
        // The settled banquet: "입금처리" finds nothing to pay, and offers
        // no "입금취소" for a closed event.
        QMainWindow w;
        auto *s = host<settlement::TfrmFDI010>(w, QStringLiteral("연회정산"));
        s->wedt_Event_No->setFocus();
        QTest::keyClicks(s->wedt_Event_No, QStringLiteral("4126110701"));
        QTest::keyClick(s->wedt_Event_No, Qt::Key_Return);
        QTest::qWait(400);
        shootTheBox(w, out + QStringLiteral("/road-39-fdi010-closed-nothing-to-pay.png"),
                    [&] { QTest::mouseClick(s->bbt_Pay, Qt::LeftButton); });
        QTest::qWait(200);
        ok &= !s->bbt_Retry->isVisible();
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-39-fdi010-closed-no-cancel.png"));
        QFile::remove(out + QStringLiteral("/road-39-fdi010-closed-nothing-to-pay.png"));
    }
    {
        // The leased outlet's lines of the settled banquet: 결재 as stored.
        QMainWindow w;
        auto *s = host<outlet_sales::TfrmFCI010>(w, QStringLiteral("기타업장(임대업장포함) 매출등록"));
        QTest::mouseClick(s->rdo_Leased, Qt::LeftButton, {}, QPoint(8, s->rdo_Leased->height() / 2));
        if (s->chk_DirectYN->isChecked())
            QTest::mouseClick(s->chk_DirectYN, Qt::LeftButton, {}, QPoint(8, s->chk_DirectYN->height() / 2));
        for (auto [field, text] : {std::pair<QLineEdit *, QString>{s->msk_Sale_Date, QStringLiteral("20261120")},
                                   std::pair<QLineEdit *, QString>{s->edt_Upjang_Code, QStringLiteral("4001")},
                                   std::pair<QLineEdit *, QString>{s->edt_Event, QStringLiteral("4126110701")}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(400);
        ok &= s->RealGrid1->rowCount() > 0 && s->RealGrid1->cell(0, outlet_sales::cPayCode).trimmed().size() == 3;
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-40-fci010-stored-pay-codes.png"));
    }
    {
        // A long banquet: twelve more food lines; the columns scroll, the
        // settlement block stands under them.
        for (int i = 0; i < 12; ++i)
            exec(database.connection(),
                 QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                                "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES ('4126110701', '1', %1, 'Y', "
                                "'20261121', '1200', '3001', 'F1002', 30000, 10)")
                     .arg(20 + i));
        QMainWindow w;
        auto *s = host<reports::TfrmFDS010>(w, QStringLiteral("단체 결과 통보서 조회/출력"));
        s->edt_Event_No->setFocus();
        QTest::keyClicks(s->edt_Event_No, QStringLiteral("4126110701"));
        QTest::keyClick(s->edt_Event_No, Qt::Key_F3);
        QTest::qWait(400);
        ok &= s->detailContent()->height() > s->pan_Detail->viewport()->height();
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-41-fds010-long-banquet.png"));
    }
    return ok ? 0 : 1;
}
