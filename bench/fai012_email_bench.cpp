// The contract e-mail on a contract of 504 lines (84 of each of the six
// kinds): opening the E-Mail dialog (the seven counts, the summary statement
// and the text into the text area) and sending the text to a loopback SMTP
// server (aiosmtpd under /usr/bin/python3), each beside a bare twin: the same
// statements on QSqlQuery with plain QString padding into a bare text area,
// and a plain libcurl send of the same bytes.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fai012_email
#include "app/running_values.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_sqlite_world.h"
#include "contracts/fai012_email.h"
#include "contracts/fai012_summary.h"
#include "db/connection.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/smtp_client.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/smtp_sink.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace fai012_bench {

const QString kEvent = QStringLiteral("4126120500");

using bench_support::SilentPrompts;

// One seeded SQLite world shared by all four benchmarks. Its constructor installs the connection
// and the silent prompts globally, starts the loopback SMTP sink and builds the mail body once, so
// none of this work lands inside a timed loop.
struct World : bench_support::SqliteWorld {
    SilentPrompts prompts;
    std::unique_ptr<fai010_test::FixedClocks> clocks;
    test_support::SmtpSink sink;
    QString body;
    World() {
        clocks = std::make_unique<fai010_test::FixedClocks>();
        fai010_test::seed(conn);
        fai010_test::seedLargeContract(conn, kEvent, 84);
        app::InstallDb(&conn);
        platform::Prompts::install(&prompts);
        // A sink that fails to start only prints its reason here; the send benchmarks then stop on
        // their own failure check with SkipWithError.
        if (!sink.start())
            std::fprintf(stderr, "%s\n", qPrintable(sink.failure()));
        // The summary lines joined by newlines; BM_Send and BM_BareCurlSend both send this same
        // text.
        body = contracts::fai012::buildSummary(conn, kEvent).join(QLatin1Char('\n'));
    }
    // The ini file's mail settings with the server redirected to the sink's loopback port.
    // BM_OpenDialog and BM_Send call this inside their loops, so its cost is timed with them.
    contracts::fai012::MailSettings settings() const {
        contracts::fai012::MailSettings s = contracts::fai012::mailSettings(platform::IniFile());
        s.server.host = QStringLiteral("127.0.0.1");
        s.server.port = sink.port();
        return s;
    }
};

// A function-local static, built on the first call and kept until exit. main calls it before the
// benchmarks run, so seeding is never timed.
World &world() {
    static World w;
    return w;
}

platform::MailMessage mail(const World &w) {
    platform::MailMessage m;
    m.from = QStringLiteral("kim@pilo.kr");
    // The same two recipients are given to curl's MAIL_RCPT, so both sends use one envelope.
    m.to = QStringList{QStringLiteral("lee@hanbit.kr"), QStringLiteral("jung@hanbit.kr")};
    m.subject = QStringLiteral("한빛상사 송년회 계약 내용 안내");
    m.body = w.body;
    return m;
}

void BM_OpenDialog(benchmark::State &state) {
    World &w = world();
    qsizetype chars = 0;
    for (auto _ : state) {
        contracts::TfrmFAI012 d(w.settings(), nullptr);
        d.EventNo = kEvent;
        d.show();
        // Read before hide; the counter reports only the last iteration's text length.
        chars = d.mmoBody->toPlainText().size();
        d.hide();
    }
    state.counters["chars"] = double(chars);
}
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMillisecond);

// The bare twin of the dialog open. The count statements run and their rows are stepped but
// discarded; only the summary statement's rows are formatted.
void BM_BareOpen(benchmark::State &state) {
    World &w = world();
    const contracts::fai012::SummaryStatements st = contracts::fai012::summaryStatements();
    QSqlDatabase &sql = w.conn.sql();
    qsizetype chars = 0;
    for (auto _ : state) {
        QPlainTextEdit edit;
        for (const QString &count : st.counts) {
            QSqlQuery q(sql);
            q.prepare(count);
            q.bindValue(QStringLiteral(":aEventNo"), kEvent);
            q.exec();
            q.next();
        }
        QSqlQuery q(sql);
        q.prepare(st.summary);
        q.bindValue(QStringLiteral(":aEventNo"), kEvent);
        if (!q.exec()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        QStringList lines;
        const int fields = q.record().count();
        while (q.next()) {
            // Column 3 is padded to 11 and each later column to 10, and leftJustified does not
            // truncate. For example, with 6 fields a row is at least 11 + 2×10 = 31 characters,
            // followed by a 68-dash rule.
            QString line = q.value(3).toString().leftJustified(11);
            for (int i = 4; i < fields; ++i)
                line += q.value(i).toString().leftJustified(10);
            lines << line << QString(68, QLatin1Char('-'));
        }
        edit.setPlainText(lines.join(QLatin1Char('\n')));
        edit.show();
        chars = edit.toPlainText().size();
    }
    state.counters["chars"] = double(chars);
}
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond);

void BM_Send(benchmark::State &state) {
    World &w = world();
    const platform::MailMessage m = mail(w);
    for (auto _ : state) {
        const platform::SmtpResult r = platform::sendMail(w.settings().server, m);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            break;
        }
    }
    // The message is rebuilt after the loop with the current time, purely to report its size, so
    // this is untimed.
    state.counters["bytes"] =
        double(platform::buildMailMessage(m, QStringLiteral("ZKT1.0"), QDateTime::currentDateTime()).size());
}
BENCHMARK(BM_Send)->Unit(benchmark::kMillisecond);

// A read cursor over the prepared message, which libcurl pulls through readUpload.
struct Upload {
    QByteArray data;
    qsizetype at = 0;
};
// Copies at most size×n bytes from the cursor and advances it. Once all bytes are gone it returns
// 0, which ends the upload. With a 1000-byte message and a 65536-byte buffer, the first call
// returns 1000 and the second returns 0.
size_t readUpload(char *buf, size_t size, size_t n, void *user) {
    auto *u = static_cast<Upload *>(user);
    const size_t left = size_t(u->data.size() - u->at);
    const size_t k = std::min(left, size * n);
    std::memcpy(buf, u->data.constData() + u->at, k);
    u->at += qsizetype(k);
    return k;
}

void BM_BareCurlSend(benchmark::State &state) {
    World &w = world();
    // Built once with the same builder and tag as BM_Send's counter, so only the transport is
    // timed.
    const QByteArray message = platform::buildMailMessage(mail(w), QStringLiteral("ZKT1.0"), QDateTime::currentDateTime());
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(w.sink.port());
    for (auto _ : state) {
        // A fresh easy handle per iteration, so connection setup is part of each timed send.
        CURL *c = curl_easy_init();
        curl_slist *rcpt = curl_slist_append(nullptr, "<lee@hanbit.kr>");
        rcpt = curl_slist_append(rcpt, "<jung@hanbit.kr>");
        // Recreated each iteration so the cursor starts at 0.
        Upload u{message};
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<kim@pilo.kr>");
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(c, CURLOPT_READDATA, &u);
        const CURLcode rc = curl_easy_perform(c);
        // Freed before rc is checked, so a skipped iteration leaks neither the list nor the
        // handle.
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(c);
        if (rc != CURLE_OK) {
            state.SkipWithError(curl_easy_strerror(rc));
            break;
        }
    }
    state.counters["bytes"] = double(message.size());
}
BENCHMARK(BM_BareCurlSend)->Unit(benchmark::kMillisecond);

} // namespace fai012_bench

// QApplication must exist before any widget. benchmark::Initialize removes its own flags from
// argv. The database and the prompts are uninstalled before the static world is destroyed at exit.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fai012_bench::world();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::InstallDb(nullptr);
    platform::Prompts::install(nullptr);
    return 0;
}
