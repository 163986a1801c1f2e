#pragma once
// The database of a screenshot program: a fresh SQLite file with the schema
// (and the demo data when asked) in a private settings folder (PILO_HOME),
// installed as the module's connection for the program's lifetime.
#include "app/running_values.h"
#include "db/connection.h"
#include "schema/schema.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace screenshots {

class ScreenshotDb {
public:
    enum class Data { SchemaOnly, Demo };
    explicit ScreenshotDb(Data data, const QString &fileName = QStringLiteral("demo.db")) {
        qputenv("PILO_HOME", m_dir.path().toUtf8());
        schema::registerAll();
        db::ConnectionParams params;
        params.driver = db::Driver::Sqlite;
        params.path = m_dir.path() + QLatin1Char('/') + fileName;
        // Screens that store personal data (coupons, vouchers) protect it.
        params.protectKey = QStringLiteral("screenshot-key");
        m_connection.open(params);
        schema::create(m_connection);
        if (data == Data::Demo)
            schema::loadDemo(m_connection, QStringLiteral("demo"));
        app::InstallDb(&m_connection);
    }
    ~ScreenshotDb() { app::InstallDb(nullptr); }
    ScreenshotDb(const ScreenshotDb &) = delete;
    ScreenshotDb &operator=(const ScreenshotDb &) = delete;

    db::Connection &connection() { return m_connection; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};

// The window hosts the screen as the main frame does: the frame's font, a
// menu bar, the screen in a tab; shown at the size, active.
inline QTabWidget *hostLikeTheFrame(QMainWindow &window, QWidget *screen, const QString &caption, const QSize &size) {
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")});
    f.setPixelSize(12);
    window.setFont(f);
    window.menuBar()->addMenu(QStringLiteral("단체관리(&A)"));
    window.menuBar()->addMenu(QStringLiteral("창(&W)"));
    auto *tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    window.setCentralWidget(tabs);
    tabs->addTab(screen, caption);
    window.resize(size);
    window.move(0, 0);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window, 2000))
        std::printf("the frame did not become active\n");
    QTest::qWait(200);
    return tabs;
}

} // namespace screenshots
