#pragma once
// The demo database of CustomersTest (today 2026-12-15) with a loopback
// report server named as both report servers, and what it was asked.
#include "tests/customers/customers_fixture.h"
#include "tests/support/http_server.h"

#include <QFile>
#include <QUrlQuery>

namespace customers_test {

class SalesReportTest : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Security]\nPasswordKey=demo-key\n[Server]\nReportServerUrl=%1\n"
                                 "SecondReportServerUrl=%1/second\n")
                      .arg(server.baseUrl())
                      .toUtf8());
    }
    // The one request since the last call: its path and parameter string.
    QString asked() {
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        QTest::qWait(20);
        const auto all = server.requests();
        server.clearRequests();
        if (all.size() != 1)
            return QStringLiteral("%1 requests").arg(all.size());
        return all[0].path + QLatin1Char(' ') + all[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    }
    const QString kFolder = QStringLiteral("/REPORT/단체관리/");
    test_support::HttpServer server;
};

} // namespace customers_test
