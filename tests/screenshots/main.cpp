// Takes the developer screenshots of the screen bases: the sample input
// screen in search mode and in edit mode, the lookup dialog, and a declared
// master/detail list with combo and code search fields, sorted by a column,
// at the frame's smallest size, on a database of its own. Run it under an X server:
//
//   xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/bases_screenshots docs/screenshots
//
// (one command line).
#include "app/fah010_lookup_dialog.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"
#include "app/fzs040_master_detail.h"
#include "platform/grid/grid.h"
#include "tests/app/sample_list_screen.h"
#include "tests/app/sample_row_screen.h"
#include "tests/app/sample_screen.h"
#include "db/connection.h"
#include "schema/schema.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

bool shoot(QWidget *window, const QString &path) {
    QTest::qWait(300);
    window->raise();
    QCoreApplication::processEvents();
    // The whole window as the X server shows it, frame included.
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = window->frameGeometry();
    const QPixmap shot = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const bool ok = shot.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);

    schema::registerAll();
    QTemporaryDir dir;
    db::ConnectionParams params;
    params.driver = db::Driver::Sqlite;
    params.path = dir.path() + QStringLiteral("/shots.db");
    db::Connection connection;
    connection.open(params);
    schema::create(connection);
    app::InstallDb(&connection);
    const char *regions[][2] = {{"01", "서울특별시"}, {"02", "경기도"}, {"03", "강원특별자치도"},
                                {"04", "충청북도"},  {"05", "경상북도"}, {"06", "제주특별자치도"}};
    for (const auto &r : regions) {
        db::Query q(connection, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) "
                                                  "VALUES ('F0002', :d, :n, 'Y')"));
        q.setParam(QStringLiteral("d"), QString::fromUtf8(r[0]));
        q.setParam(QStringLiteral("n"), QString::fromUtf8(r[1]));
        q.exec();
    }
    app::Running().LoginUserName = QStringLiteral("홍길동");

    bool ok = true;
    auto *s = new sample::TfrmFXI999;
    s->setWindowFlag(Qt::FramelessWindowHint);   // as the frame hosts it
    s->move(20, 20);
    s->show();
    QApplication::setActiveWindow(s);
    s->edtSearchNo->setFocus();
    QTest::keyClicks(s->edtSearchNo, QStringLiteral("4126010001"));
    ok = shoot(s, out + QStringLiteral("/sample-screen-search-mode.png")) && ok;

    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    s->nedAmount->setValue(12500000);
    s->medDate->setValue(QStringLiteral("20260115"));
    s->edtPlain->setText(QStringLiteral("김영업"));
    s->edtCode->setText(QStringLiteral("03"));
    s->wlbCodeName->setText(QStringLiteral("강원특별자치도"));
    s->edtName->setFocus();
    ok = shoot(s, out + QStringLiteral("/sample-screen-edit-mode.png")) && ok;

    // The lookup from the screen's code button, shot while it is open.
    QTimer::singleShot(200, [&] {
        auto *d = qobject_cast<app::TfrmFAH010 *>(QApplication::activeModalWidget());
        if (!d) {
            ok = false;
            return;
        }
        d->move(120, 120);
        d->grdR_Help->setCurrentCell(2, 0);
        ok = shoot(d, out + QStringLiteral("/lookup-dialog.png")) && ok;
        d->reject();
    });
    QTest::mouseClick(s->bbtCode, Qt::LeftButton);
    delete s;

    // A declared list: a fixed combo, a combo from SQL, a code field with its
    // name, the result sorted by the amount column (clicked twice: descending).
    sample::createSaleTable(200);
    auto *list = new app::TfrmFZS040(nullptr, sample::saleBands());
    list->setObjectName(QStringLiteral("frmFXS997"));
    list->setWindowFlag(Qt::FramelessWindowHint);
    list->resize(1024, 746 - 120);   // the frame's tab area at its smallest size
    list->move(20, 20);
    list->show();
    QApplication::setActiveWindow(list);
    QCoreApplication::processEvents();
    list->searchFields()->edit(QStringLiteral("aPersons"))->setText(QStringLiteral("7"));
    QTest::mouseClick(list->bbtSearch, Qt::LeftButton);
    QHeaderView *h = list->rgrGrid->view()->horizontalHeader();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2));
    ok = shoot(list, out + QStringLiteral("/declared-master-detail-list.png")) && ok;
    delete list;

    // The row editor: a class's codes in the grid, the current one in the
    // edit panel, a new row being typed, at the frame's smallest tab size.
    sample::prepareRowTable(connection);
    const char *codes[][2] = {{"001", "연회"}, {"002", "세미나"}, {"003", "워크숍"}, {"004", "가족행사"}, {"005", "체육대회"}};
    for (const auto &c : codes) {
        db::Query q(connection, QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', :d, :n)"));
        q.setParam(QStringLiteral("d"), QString::fromUtf8(c[0]));
        q.setParam(QStringLiteral("n"), QString::fromUtf8(c[1]));
        q.exec();
    }
    auto *rows = new sample::TfrmFXI997;
    rows->setWindowFlag(Qt::FramelessWindowHint);
    rows->resize(1024, 746 - 120);
    rows->move(20, 20);
    rows->show();
    QApplication::setActiveWindow(rows);
    QCoreApplication::processEvents();
    rows->edt_Code->setFocus();
    QTest::keyClicks(rows->edt_Code, QStringLiteral("F0001"));
    QTest::keyClick(rows->edt_Code, Qt::Key_F3);
    QTest::keyClick(rows->edt_Detai, Qt::Key_F4);
    QTest::keyClicks(rows->edt_Detai, QStringLiteral("006"));
    QTest::keyClick(rows->edt_Detai, Qt::Key_Tab);
    rows->edt_Detail_Name->setText(QStringLiteral("창립기념식"));
    ok = shoot(rows, out + QStringLiteral("/row-editor-sample.png")) && ok;
    delete rows;
    app::InstallDb(nullptr);
    return ok ? 0 : 1;
}
