// Takes the screenshots of the travel-agency screens on the demo database:
// the register with its agencies, the day's bus counts, the lottery of
// today after a draw, the day-ski daily report tab, the dealers' room
// results and the three-season ski-camp list. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/customers_screenshots docs/screenshots
//
// (one command line). The lottery's list needs a report server; without one
// the viewer shows that none is set.
#include "app/common_routines.h"
#include "customers/fei010_agency_register.h"
#include "customers/fei020_bus_counts.h"
#include "customers/fei040_ski_lottery.h"
#include "customers/fes043_dealer_rooms.h"
#include "customers/fes050_ski_camp_seasons.h"
#include "customers/fes_report_viewers.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace customers_shots {

bool grab(QWidget *w, const QString &path) {
    const QRect r = w->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Boxes are answered and left out of the picture.
class QuietPrompts : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &text) override { std::printf("box: %s\n", qPrintable(text)); }
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

template <class S>
S *showScreen() {
    auto *s = new S;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    return s;
}

} // namespace customers_shots

int main(int argc, char **argv) {
    using namespace customers_shots;
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    QuietPrompts quiet;
    platform::Prompts::install(&quiet);
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    auto *reg = showScreen<customers::TfrmFEI010>();
    QTest::keyClick(reg, Qt::Key_F3);
    QTest::qWait(200);
    bool ok = reg->RealGrid1->rowCount() >= 4 && grab(reg, out + QStringLiteral("/fei010-agency-register.png"));
    delete reg;

    auto *bus = showScreen<customers::TfrmFEI020>();
    QTest::keyClick(bus, Qt::Key_F3);
    QTest::qWait(200);
    ok = bus->rgrGrid->rowCount() >= 3 && grab(bus, out + QStringLiteral("/fei020-bus-counts.png")) && ok;
    delete bus;

    auto *lot = showScreen<customers::TfrmFEI040>();
    QTest::keyClick(lot, Qt::Key_F3);
    QTest::qWait(200);
    QTest::mouseClick(lot->bbt_LotSave, Qt::LeftButton);
    QTest::qWait(500);
    ok = lot->bbt_LotSave->text() == customers::TfrmFEI040::kRedraw &&
         grab(lot, out + QStringLiteral("/fei040-ski-lottery.png")) && ok;
    delete lot;

    auto *daily = showScreen<customers::TfrmFES012>();
    QTest::mouseClick(daily->bbSearch, Qt::LeftButton);
    QTest::qWait(500);
    ok = grab(daily, out + QStringLiteral("/fes012-day-ski-daily-report.png")) && ok;
    delete daily;

    auto *rooms = showScreen<customers::TfrmFES043>();
    QTest::keyClick(rooms, Qt::Key_F3);
    QTest::qWait(200);
    ok = rooms->rgrGrid->rowCount() >= 1 && grab(rooms, out + QStringLiteral("/fes043-dealer-rooms.png")) && ok;
    delete rooms;

    auto *camps = showScreen<customers::TfrmFES050>();
    QTest::keyClick(camps, Qt::Key_F3);
    QTest::qWait(200);
    ok = camps->rgrGrid->rowCount() >= 2 && grab(camps, out + QStringLiteral("/fes050-ski-camp-seasons.png")) && ok;
    delete camps;
    platform::Prompts::install(nullptr);
    return ok ? 0 : 1;
}
