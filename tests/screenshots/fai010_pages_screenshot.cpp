// Every page of the banquet contract screen at the frame's smallest size
// (1024 x 746), on both profiles, for comparing the screen before and after
// a change of its code: the header pages, the six history pages, the
// overview and each line page with the first demo contract, and each line
// page once more with a line added by F7 (its editor showing the new line).
// Run it under an X server:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai010_pages_screenshot OUTDIR
//
// (one command line). It writes <program>-<page>.png into OUTDIR (the
// banner stopped, so that its blink does not differ between two runs), and
// <program>-controls.txt: the focus chain after the search, then every named
// control with its class, parent, object tree position and state (shown,
// enabled, text length), and fails when the screen did not get where the
// picture shows it.
#include "app/running_values.h"
#include "contracts/contract_profile.h"
#include "contracts/fai010_banner.h"
#include "contracts/fai010_screen.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

using screenshots::Shots;

// The focus chain from the screen's first control, then every named child
// in the object tree's order.
void writeControls(QWidget *screen, const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    out << "focus chain\n";
    QWidget *w = screen;
    for (int i = 0; i < 2000; ++i) {
        w = w->nextInFocusChain();
        if (w == screen)
            break;
        if (!w->objectName().isEmpty() && screen->isAncestorOf(w))
            out << "  " << w->objectName() << "\n";
    }
    out << "controls\n";
    for (QWidget *c : screen->findChildren<QWidget *>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const auto *e = qobject_cast<QLineEdit *>(c);
        out << "  " << c->objectName() << " " << c->metaObject()->className() << " parent="
            << (c->parentWidget() ? c->parentWidget()->objectName() : QString()) << " visible=" << c->isVisible()
            << " enabled=" << c->isEnabled() << " focus=" << int(c->focusPolicy())
            << " max=" << (e ? e->maxLength() : -1) << " size=" << c->width() << "x" << c->height()
            << " pos=" << c->x() << "," << c->y() << "\n";
    }
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    Shots shots = Shots::intoFolderOf(argc, argv);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");
    const QString first =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
    using contracts::fai010::LineKind;

    for (const contracts::ContractProfile *profile : {&contracts::contractProfile(), &contracts::dailySkiProfile()}) {
        const QString stem = profile->programId.toLower();
        QMainWindow window;
        auto *s = new contracts::TfrmFAI010(*profile, nullptr);
        screenshots::hostLikeTheFrame(window, s, profile->caption, QSize(1024, 746));
        s->wedt_Event_No->setText(first);
        s->wedt_Event_No->setFocus();
        QTest::qWait(50);
        QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
        QTest::qWait(300);
        const bool found = !s->isSearchMode();
        s->banner()->stop();
        writeControls(s, QStringLiteral("%1/%2-controls.txt").arg(shots.out, stem));
        for (int i = 0; i < s->pgc_Master->count(); ++i) {
            s->pgc_Master->setCurrentIndex(i);
            shots.take(&window, QStringLiteral("%1-master-%2.png").arg(stem).arg(i), found);
        }
        s->pgc_Master->setCurrentIndex(1);
        for (int i = 0; i < s->pgc_Sub->count(); ++i) {
            s->pgc_Sub->setCurrentIndex(i);
            shots.take(&window, QStringLiteral("%1-history-%2.png").arg(stem).arg(i), found);
        }
        s->pgc_Master->setCurrentIndex(0);
        for (int i = 0; i < s->pgc_Main->count(); ++i) {
            s->pgc_Main->setCurrentIndex(i);
            shots.take(&window, QStringLiteral("%1-lines-%2.png").arg(stem).arg(i), found);
        }
        for (LineKind kind : contracts::fai010::lineKinds()) {
            s->pgc_Main->setCurrentIndex(int(kind) + 1);
            QTest::qWait(50);
            platform::Grid *g = s->lineGrid(kind);
            const int before = g->rowCount();
            QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7);
            QTest::qWait(100);
            s->banner()->stop();
            shots.take(&window, QStringLiteral("%1-added-%2.png").arg(stem).arg(int(kind) + 1),
                       g->rowCount() == before + 1);
        }
    }
    return shots.ok ? 0 : 1;
}
