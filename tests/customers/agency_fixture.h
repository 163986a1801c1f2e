#pragma once
// The travel-agency screens on a fresh database of either engine: the clocks
// fixed at 2026-12-16 10:00 (a Wednesday), a private settings folder, the
// prompt recorder, the areas of the agencies (F0011), the lottery's prize
// kinds (F0033) and three agencies: one of 서울 (01), one of an area without
// a code row (99), one whose contract ended in 2023.
#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace agency_test {

inline QString cellOf(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

inline QStringList rowsOf(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline void execOn(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

// Types the text into the widget as key events carrying it (Hangul too).
inline void typeText(QWidget *w, const QString &text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

class AgencyTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LocalIp = QStringLiteral("10.1.2.3");
        scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
        for (const char *sql : {
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '01', '서울')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '03', '충청')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '05', '경상')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '01', '리프트', '5', '10', '1', '1', '0', '1')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '02', '렌탈', '3', '6', '1', '0', '0', '1')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '03', '식사권', '2', '4', '0', '0', '0', '0')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM) "
                 "VALUES ('4224110101', '한빛여행사', '김한빛', '01', '20241101')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM) "
                 "VALUES ('4224110104', '바다버스여행', '최바다', '99', '20241101')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM, DATE_TO) "
                 "VALUES ('4223010101', '옛날여행사', '정옛날', '01', '20230101', '20231231')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4224110101', '42', '한빛여행사', '20241101', '99991231', '2')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4224110104', '42', '바다버스여행', '20241101', '99991231', '1')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4223010101', '42', '옛날여행사', '20230101', '20231231', '3')",
                 "INSERT INTO ZX030MS (ZIP_CODE, ZIP_SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) "
                 "VALUES ('135080', 1, '서울', '강남구', '역삼동', NULL)",
                 "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, SKI_MENU_ITEM2) VALUES ('20261216', '4', '1')",
                 "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, SKI_MENU_ITEM2) VALUES ('20261219', '7', '2')",
             })
            execOn(db(), QString::fromUtf8(sql));
    }
    void TearDown() override {
        delete window;
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        DbTest::TearDown();
    }
    template <class S>
    S *show() {
        auto *s = new S;
        window = s;
        s->resize(1024, 746);
        s->show();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        QCoreApplication::processEvents();
        return s;
    }
    // A loopback report server named as both report servers in pilo_f.ini.
    void startReportServer(test_support::HttpServer &server) {
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        QFile ini(home.path() + QStringLiteral("/pilo_f.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\nSecondReportServerUrl=%1/second\r\n")
                      .arg(server.baseUrl())
                      .toUtf8());
    }
    // The one request since the last call: its path and parameter string.
    static QString askedOf(test_support::HttpServer &server) {
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        QTest::qWait(20);
        const auto all = server.requests();
        server.clearRequests();
        if (all.size() != 1)
            return QStringLiteral("%1 requests").arg(all.size());
        return all[0].path + QLatin1Char(' ') + all[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    }
    QString cell(const QString &sql) { return cellOf(db(), sql); }
    QStringList rows(const QString &sql) { return rowsOf(db(), sql); }
    void exec(const QString &sql) { execOn(db(), sql); }

    QTemporaryDir home;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    QWidget *window = nullptr;
};

} // namespace agency_test
