/*
 * Sets up what the payment dialogs' screenshot programs need in one object: constructing a Bench
 * opens a new SQLite file in its temporary folder, creates the schema, installs the connection and
 * the login values, seeds one contract and one terminal row, and points the dialog's card client
 * factory, prompts and print service at the bench's own loopback server and stubs. Its destructor
 * undoes those four installs, so a Bench has to outlive every dialog it serves. grab captures the
 * window frame from the screen and prints the outcome.
 */
#pragma once
// What the payment dialogs' screenshot programs share: a fresh SQLite
// database with one contract and the settlement counter's terminal, a
// loopback card server behind the dialogs' card client, every question
// answered No (boxes printed) and card slips printed nowhere.
#include "app/running_values.h"
#include "platform/print/print_form.h"
#include "platform/prompts.h"
#include "schema/schema.h"
#include "settlement/fdh010_payment_dialog.h"
#include "tests/support/card_server.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace payment_shot {

class NoPrompts : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &text) override { std::printf("box: %s\n", qPrintable(text)); }
    bool confirmYesNo(const QString &) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

class NoPrinter : public platform::print::PrintService {
public:
    void preview(platform::print::Report &, QWidget *) override {}
    void print(platform::print::Report &) override {}
};

class Bench {
public:
    Bench() {
        schema::registerAll();
        db::ConnectionParams params;
        params.path = m_dir.filePath(QStringLiteral("shot.sqlite"));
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
        settlement::TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(m_server.port());
            return card;
        });
        platform::Prompts::install(&m_prompts);
        platform::print::PrintService::install(&m_printer);
    }
    ~Bench() {
        settlement::TfrmFDH010::setCardClientFactory(nullptr);
        platform::print::PrintService::install(nullptr);
        platform::Prompts::install(nullptr);
        app::InstallDb(nullptr);
    }

    // The window's frame as on screen, written to `path` when `ready`.
    static bool grab(QWidget *w, const QString &path, bool ready) {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect r = w->frameGeometry();
        // When ready is false the grab is skipped but the line is still printed as FAILED with the
        // size; grabWindow(0, ...) copies the screen area under the frame, title bar included, so
        // whatever overlaps it is captured as well.
        const bool ok = ready && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
        std::printf("%s %s (dialog %dx%d on a %dx%d screen)\n", ok ? "wrote" : "FAILED", qPrintable(path), r.width(),
                    r.height(), screen->size().width(), screen->size().height());
        return ok;
    }

    // Public so a screenshot program can run its own statements on the same database the dialogs
    // use.
    db::Connection conn;

private:
    QTemporaryDir m_dir;
    // The loopback card server; its port is read each time the factory makes a client.
    test_support::CardServer m_server;
    NoPrompts m_prompts;
    NoPrinter m_printer;
};

} // namespace payment_shot
