// The banquet result notice of a large banquet beside its bare queries.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fds010_notice [--lines=N] [--rounds=N]
//
// A banquet of 500 contract lines (100 of each kind the notice shows) and 500
// payments (100 bills of five outlet types, each a 150 and a 110 line, and the
// counter's). Program figures: F3 in the number field of FDS010 up to every
// cell placed (header, ten sections, settlement), and the print of the same
// notice to a PDF (TfrmFDP010: the queries, the layout in rows, the pages
// painted). The bare twin runs the notice's eleven section queries and the
// header query with the same values through db::Query on the same
// connection and reads every value as text; nothing is shown. A search that
// does not place every cell ends the program with code 1.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fdp010_result_notice_print.h"
#include "reports/fds010_result_notice.h"
#include "reports/result_notice_queries.h"
#include "schema/schema.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace fds010_bench {

int g_lines = 100;
int g_rounds = 0;
const QString kEventNo = QStringLiteral("4126110790");

// Print and preview go to one PDF file.
class PdfPrint : public platform::print::PrintService {
public:
    explicit PdfPrint(QString path) : m_path(std::move(path)) {}
    void preview(platform::print::Report &r, QWidget *) override { r.printToPdf(m_path); }
    void print(platform::print::Report &r) override { r.printToPdf(m_path); }

private:
    QString m_path;
};

void seed(db::Connection &c) {
    const auto exec = [&c](const QString &sql) {
        db::Query q(c, sql);
        q.exec();
    };
    c.begin();
    exec(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, EMP_CONTRACT_NO, "
                        "EMP_FACING_NO, CONFIRM_DATE, CONTRACT_TOT_AMT, PRE_ACCEPT_AMT) VALUES ('%1', '대형 연회', "
                        "'4000100100', '20261120', '20261122', '1010001000', '1010002000', '20261105', 987654321, "
                        "1000000)")
             .arg(kEventNo));
    for (int i = 1; i <= g_lines; ++i) {
        exec(QStringLiteral("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                            "ROOM_TYPE, ROOM_CNT, SALE_AMT, SALE_AMT_TOT) VALUES ('%1', %2, 'Y', '20261120', 2, "
                            "'1001', '01', 10, 150000, 3000000)")
                 .arg(kEventNo)
                 .arg(i));
        for (const char *func : {"1", "2", "3"})
            exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                "START_TIME, UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES ('%1', '%2', %3, "
                                "'Y', '20261120', '1830', '3002', 'F2001', 50000, 120)")
                     .arg(kEventNo, QLatin1String(func))
                     .arg(i));
        exec(QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                            "UPJANG_CODE, MENU_CODE, PERSON_CNT, SALE_AMT) VALUES ('%1', %2, 'Y', '20261120', '1400', "
                            "'1800', '6002', 'R0101', 120, 1200000)")
                 .arg(kEventNo)
                 .arg(i));
        // One bill a line at an outlet of each type, charged and paid on the spot.
        const char *outlets[] = {"1001", "3002", "4053", "5001", "6001"};
        for (const char *outlet : outlets) {
            for (const char *code : {"150", "110"})
                exec(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                    "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) VALUES ('%1', '%2', '01', %3, "
                                    "'%4', 1, '%5', '4000100100', 100000, 'Y', '0')")
                         .arg(QStringLiteral("2026%1").arg(1101 + (i % 28), 4, 10, QLatin1Char('0')),
                              QLatin1String(outlet))
                         .arg(7000 + i)
                         .arg(QLatin1String(code), kEventNo));
        }
    }
    c.commit();
}

bool runEngine(const char *name, db::Connection &c, const QString &folder) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    seed(c);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    reports::TfrmFDS010 screen;
    screen.resize(1024, 746);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not exposed\n");
    screen.edt_Event_No->setText(kEventNo);
    const auto program = [&] {
        screen.bbtCancelClick();
        QTest::keyClick(screen.edt_Event_No, Qt::Key_F3);
    };
    PdfPrint pdf(folder + QStringLiteral("/notice.pdf"));
    platform::print::PrintService::install(&pdf);
    const auto print = [&] {
        reports::TfrmFDP010 form;
        form.ensureCreated();
        form.qrl_Event_No->text = kEventNo;
        form.print();
    };
    namespace rn = reports::result_notice;
    QList<const rn::SectionSpec *> specs;
    for (const rn::SectionSpec &s : rn::contractSpecs())
        specs << &s;
    for (const rn::SectionSpec &s : rn::salesSpecs())
        specs << &s;
    specs << &rn::settlementSpec();
    size_t bytes = 0;
    const auto bare = [&] {
        const auto readAll = [&](db::Query &q) {
            for (q.open(); !q.eof(); q.next())
                for (int f = 0; f < q.fieldCount(); ++f)
                    bytes += size_t(q.value(f).toString().size());
        };
        db::Query h(c, rn::headerSql());
        h.setParam(QStringLiteral("event_no"), kEventNo);
        readAll(h);
        for (const rn::SectionSpec *s : specs) {
            db::Query q(c, s->sql);
            q.setParam(QStringLiteral("event_no"), kEventNo);
            if (!s->upjangType.isEmpty())
                q.setParam(QStringLiteral("upjang_type"), s->upjangType);
            readAll(q);
        }
    };
    program();
    // Contract sections: 5 x (title + 7 headers + 7 x lines); sales: the
    // distinct (date, outlet) rows of each type; settlement: 1 + 13 + 13.
    const int cells = int(screen.cells().size());
    bool good = cells > 5 * (1 + 7 + 7 * g_lines) && screen.isResultMode();
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d cells placed\n", name, cells);
    char label[96], printLabel[96], bareLabel[64];
    std::snprintf(label, sizeof label, "%s: F3 to every cell (%d lines, %d payments)", name, 5 * g_lines,
                  10 * g_lines);
    std::snprintf(printLabel, sizeof printLabel, "%s: the print to PDF", name);
    std::snprintf(bareLabel, sizeof bareLabel, "%s: the same queries", name);
    bench_ratio::run({{label, bareLabel, program, bare, false}, {printLabel, bareLabel, print, bare, false}},
                     g_rounds);
    platform::print::PrintService::install(nullptr);
    app::InstallDb(nullptr);
    return good && bytes > 0;
}

} // namespace fds010_bench

int main(int argc, char **argv) {
    using namespace fds010_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_lines = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    bench_support::SilentPrompts prompts;
    return bench_support::runOnEngines(argc, argv, "bench_fds010_notice", QStringLiteral("pilo_fds010bench"), prompts,
                                       [](const char *name, db::Connection &c) {
                                           return runEngine(name, c, qEnvironmentVariable("PILO_HOME"));
                                       });
}
