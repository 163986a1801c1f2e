#pragma once
// The demo database with the clocks fixed at 2026-12-16 10:00, a private
// settings folder naming a loopback report server as both report servers
// (the second under "/second"), and the prompt recorder, for the
// performance report tabs, grids and pop-ups driven as a user would.
#include "reports/fhs_report_viewers.h"
#include "reports/fhs_staff_grids.h"
#include "schema/schema.h"
#include "tests/support/screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace performance_test {

class PerformanceTest : public test_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::RunningValues &r = app::Running();
        r.LoginUserName = QStringLiteral("홍길동");
        r.LookupSearchText.clear();
        startReportServer(server, true);
    }

    // Shows a screen at the frame's smallest size as the window under test,
    // the one before it deleted.
    template <class S>
    S *show(S *s) {
        delete window;
        return showWindow(s);
    }
    template <class S>
    S *show() {
        return show(new S);
    }

    static void typeInto(QLineEdit *field, const QString &text) { ScreenTest::typeInto(field, text, true); }
    // The one request since the last call: path and parameter string.
    QString asked() { return askedOf(server, 30); }
    // A grid's search as a user makes it: Cancel when a result is shown, the
    // filters typed, Search (F3).
    void searchGrid(reports::PerformanceGrid *s, const QList<QPair<const char *, QString>> &filters) {
        QApplication::setActiveWindow(s);
        if (!s->isSearchMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        for (const auto &[param, value] : filters)
            typeInto(s->filterEdit(param), value);
        QTest::keyClick(s, Qt::Key_F3);
    }
    // A list's search as a user makes it: the filters typed, Search (F3);
    // the list keeps its search panel open beside the result.
    void searchGrid(reports::PerformanceList *s, const QList<QPair<const char *, QString>> &filters) {
        QApplication::setActiveWindow(s);
        for (const auto &[param, value] : filters)
            typeInto(s->filterEdit(param), value);
        QTest::keyClick(s, Qt::Key_F3);
    }
    // The request of the pop-up the last button opened; the pop-ups closed.
    QString popupAsked() {
        QString r = asked();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::PerformancePopup *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
    bool nothingAsked() {
        QTest::qWait(50);
        return server.requests().isEmpty();
    }

    test_support::HttpServer server;
};

} // namespace performance_test
