// Takes the screenshot of the settlement payment dialog ("결재") paying an
// event's remainder with cash and two cards approved by a loopback card
// server, the card tab open. Run it under an X server at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fdh011_screenshot docs/screenshots
//
// (one command line).
#include "app/running_values.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "schema/schema.h"
#include "tests/support/card_server.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Every question answered No; boxes printed.
class NoPrompts : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &text) override { std::printf("box: %s\n", qPrintable(text)); }
    bool confirmYesNo(const QString &) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

// The card slips go nowhere.
class NoPrinter : public platform::print::PrintService {
public:
    void preview(platform::print::Report &, QWidget *) override {}
    void print(platform::print::Report &) override {}
};

void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }

void tab(settlement::TfrmFDH011 *d, int index) {
    QTabBar *bar = d->pgc_Pay->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void swipe(settlement::TfrmFDH011 *d, qint64 amount, const QString &track, int halbu) {
    tab(d, 1);
    d->edt_Card_Amt->selectAll();
    QTest::keyClicks(d->edt_Card_Amt, QString::number(amount));
    key(d->edt_Card_Amt, Qt::Key_Return);
    QTest::keyClicks(d->edt_Card_No, track);
    key(d->edt_Card_No, Qt::Key_Return);
    d->edt_Card_Halbu->selectAll();
    QTest::keyClicks(d->edt_Card_Halbu, QString::number(halbu));
    key(d->edt_Card_Halbu, Qt::Key_Return);
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);

    schema::registerAll();
    QTemporaryDir dir;
    db::ConnectionParams params;
    params.path = dir.filePath(QStringLiteral("shot.sqlite"));
    db::Connection conn;
    conn.open(params);
    schema::create(conn);
    app::InstallDb(&conn);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    conn.execute(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                                    "PRE_ACCEPT_AMT, ROW_VERSION) VALUES ('4126120001', '한빛전자 창립기념 연회', "
                                    "'4000100100', '20261216', '20261217', 0, 1)"));
    conn.execute(
        QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    test_support::CardServer server;
    settlement::TfrmFDH010::setCardClientFactory([&server] {
        auto card = std::make_unique<settlement::TKVCard>();
        card->setHost(QStringLiteral("127.0.0.1"));
        card->setPort(server.port());
        return card;
    });
    NoPrompts prompts;
    platform::Prompts::install(&prompts);
    NoPrinter printer;
    platform::print::PrintService::install(&printer);

    auto *d = new settlement::TfrmFDH011;
    d->EventNo = QStringLiteral("4126120001");
    d->MemberNo = QStringLiteral("4000100100");
    d->UpjangCode = QStringLiteral("6001");
    d->SaleDate = QStringLiteral("20261216");
    d->edt_Use_Amt->setValue(650000);
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    tab(d, 0);
    QTest::keyClicks(d->edt_Cash, QStringLiteral("100000"));
    swipe(d, 300000, QStringLiteral("9410123456781234=28121010000000000"), 3);
    swipe(d, 150000, QStringLiteral("5522333344445555=27011010000000000"), 0);
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = d->frameGeometry();
    const QString path = out + QStringLiteral("/fdh011-settlement-payment-dialog.png");
    const bool ok = d->rgr_Card->rowCount() == 2 && d->edt_Pay_Amt->value() == 550000 && d->edt_Remain_Amt->value() == 100000 &&
                    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s (dialog %dx%d on a %dx%d screen)\n", ok ? "wrote" : "FAILED", qPrintable(path), r.width(),
                r.height(), screen->size().width(), screen->size().height());
    delete d;
    settlement::TfrmFDH010::setCardClientFactory(nullptr);
    platform::print::PrintService::install(nullptr);
    platform::Prompts::install(nullptr);
    app::InstallDb(nullptr);
    return ok ? 0 : 1;
}
