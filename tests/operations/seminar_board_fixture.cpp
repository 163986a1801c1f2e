/*
 * Builds and removes the world the seminar-board tests run in. seedSeminar writes outlets, rooms,
 * staff with protected passwords and calendar days into the test database. SeminarTest::SetUp
 * points PILO_HOME at a temporary directory holding an ini with the password key, fixes both
 * clocks, seeds, installs the connection, logs in as kOrdinary and starts recording prompts.
 * TearDown undoes these steps in reverse order. The free helpers run plain SQL so tests can store
 * and read FA012HH board entries directly, without going through the screens.
 */
#include "tests/operations/seminar_board_fixture.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "schema/protect.h"

#include <QDate>
#include <QFile>

namespace seminar_test {

// Takes the last two characters of the number, so kOrdinary "10100010" gives "pw10".
QString passwordOf(const QString &empNo) {
    return QStringLiteral("pw") + empNo.right(2);
}

void exec(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

// Returns the first column of the first row as text, or a null QString when the query yields no
// row.
QString cell(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Rows come back ordered by KEY_SEQ, so tests can compare the whole list with an expected one.
QStringList entries(db::Connection &c, const QString &date, const QString &upjang, const QString &menu) {
    db::Query q(c, QStringLiteral("SELECT KEY_SEQ, START_TIME, END_TIME, STATUS, FACING_EMP_NO, REMARKS FROM FA012HH "
                                  "WHERE START_DATE = :d AND UPJANG_CODE = :u AND MENU_CODE = :m ORDER BY KEY_SEQ"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("m"), menu);
    QStringList out;
    // Each row becomes "KEY_SEQ|START_TIME-END_TIME|STATUS|FACING_EMP_NO|REMARKS"; an empty column
    // leaves its slot empty between the bars.
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1|%2-%3|%4|%5|%6")
                   .arg(q.str(QStringLiteral("KEY_SEQ")), q.str(QStringLiteral("START_TIME")),
                        q.str(QStringLiteral("END_TIME")), q.str(QStringLiteral("STATUS")),
                        q.str(QStringLiteral("FACING_EMP_NO")), q.str(QStringLiteral("REMARKS")));
    return out;
}

void putEntry(db::Connection &c, const QString &date, const QString &upjang, const QString &menu, int seq,
              const QString &start, const QString &end, const QString &status, const QString &emp,
              const QString &remarks) {
    // BLOCKDATE and THE_DATE are fixed literals, so every entry stored here carries the same
    // values whatever date is passed.
    db::Query q(c, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, "
                                  "END_TIME, STATUS, FACING_EMP_NO, REMARKS, BLOCKDATE, THE_DATE) "
                                  "VALUES (:d, :u, :m, :s, :b, :e, :st, :emp, :r, '20261230', '20261201090000')"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("m"), menu);
    q.setParam(QStringLiteral("s"), seq);
    q.setParam(QStringLiteral("b"), start);
    q.setParam(QStringLiteral("e"), end);
    q.setParam(QStringLiteral("st"), status);
    q.setParam(QStringLiteral("emp"), emp);
    q.setParam(QStringLiteral("r"), remarks);
    q.exec();
}

void seedSeminar(db::Connection &c) {
    // All six outlets share type '60'. Outlet 6002 has two rooms in use, R09 with USE_YN 'N', and
    // the '00000000' row with SET_MENU1 0, giving tests a closed room and a common row to skip.
    const QStringList statements = {
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6001', '판촉', '60', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6002', '벨타세미나', '60', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6003', '토르반세미나', '60', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6004', '캠프파이어', '60', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6005', '야외시설', '60', 'Y')",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6007', '부대업장', '60', 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6002', 'R01', '에이실', 'Y', 2)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6002', 'R02', '비실', 'Y', 1)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6002', 'R09', '폐쇄실', 'N', 3)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6002', '00000000', '공통', 'Y', 0)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6003', 'R03', '토르반실', 'Y', 1)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6004', 'R04', '캠프장', 'Y', 1)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6005', 'R05', '광장', 'Y', 1)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN, SET_MENU1) VALUES ('6007', 'R07', '노래방', 'Y', 1)",
    };
    for (const QString &s : statements)
        exec(c, s);
    struct Staff {
        QString no, name, kind, level, endDate;
        bool employee;
    };
    // kEnded's staff row ends on 20261201, before the fixed clock date. kNoEmployee gets only the
    // staff row, not a ZA010MS row.
    const QList<Staff> staff = {
        {kOrdinary, QStringLiteral("박판촉"), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("99991231"), true},
        {kOther, QStringLiteral("이대응"), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("99991231"), true},
        {kLeader, QStringLiteral("최팀장"), QStringLiteral("000"), QStringLiteral("004"), QStringLiteral("99991231"), true},
        {kConvention, QStringLiteral("서컨벤"), QStringLiteral("005"), QStringLiteral("002"), QStringLiteral("99991231"), true},
        {kEnded, QStringLiteral("한퇴직"), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("20261201"), true},
        {kNoEmployee, QStringLiteral("외부인"), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("99991231"), false},
    };
    for (const Staff &s : staff) {
        db::Query a(c, QStringLiteral("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, LEVEL_CODE, "
                                      "BEGIN_DATE, END_DATE) VALUES (:no, :name, :kind, :level, '20200101', :end)"));
        // The staff row's number is the employee number plus "00", e.g. 10100010 becomes
        // 1010001000. ZA010MS keeps the bare number.
        a.setParam(QStringLiteral("no"), s.no + QStringLiteral("00"));
        a.setParam(QStringLiteral("name"), s.name);
        a.setParam(QStringLiteral("kind"), s.kind);
        a.setParam(QStringLiteral("level"), s.level);
        a.setParam(QStringLiteral("end"), s.endDate);
        a.exec();
        if (!s.employee)
            continue;
        db::Query z(c, QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE, USE_YN) VALUES (:no, :name, :p, 'Y')"));
        z.setParam(QStringLiteral("no"), s.no);
        z.setParam(QStringLiteral("name"), s.name);
        // Protected with kPasswordKey, the same key SetUp writes into pilo_f.ini before seeding.
        z.setParam(QStringLiteral("p"), schema::protectText(kPasswordKey, passwordOf(s.no)));
        z.exec();
    }
    static const char *const kDays[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    // Covers 2026-11-25 through 2027-01-10 inclusive, one row per day in both calendar tables.
    for (QDate d(2026, 11, 25); d <= QDate(2027, 1, 10); d = d.addDays(1)) {
        db::Query q(c, QStringLiteral("INSERT INTO Fa_Caln (Caln_Date, Detail_Name) VALUES (:d, :n)"));
        q.setParam(QStringLiteral("d"), d.toString(QStringLiteral("yyyyMMdd")));
        // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 puts Sunday at index 0.
        // For example, 2026-12-15 is a Tuesday: 2 gives "화요일".
        q.setParam(QStringLiteral("n"), QString::fromUtf8(kDays[d.dayOfWeek() % 7]));
        q.exec();
        db::Query z(c, QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:d, :y)"));
        z.setParam(QStringLiteral("d"), d.toString(QStringLiteral("yyyyMMdd")));
        // Gives Sunday 1 through Saturday 7, so the Tuesday 2026-12-15 gets YOIL_CODE "3".
        z.setParam(QStringLiteral("y"), QString::number(d.dayOfWeek() % 7 + 1));
        z.exec();
    }
}

void SeminarTest::SetUp() {
    test_support::DbTest::SetUp();
    // When the base fixture skips, nothing below is installed, and TearDown checks the same flag
    // before undoing anything.
    if (IsSkipped())
        return;
    // Remembers whether PILO_HOME existed and its value, so TearDown can restore it or unset it.
    m_hadHome = qEnvironmentVariableIsSet("PILO_HOME");
    m_previousHome = qgetenv("PILO_HOME");
    qputenv("PILO_HOME", m_home.path().toLocal8Bit());
    QFile ini(m_home.filePath(QStringLiteral("pilo_f.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Security]\nPasswordKey=" + kPasswordKey.toUtf8() + "\n");
    ini.close();
    // Both clocks get the same FixedClock, so application time and database time agree on
    // 2026-12-15 10:00.
    platform::Clock::install(&clock);
    db::dialect::installDatabaseClock(&clock);
    seedSeminar(db());
    app::InstallDb(&db());
    // Must follow seedSeminar, because login reads the user's name from the seeded ZA010MS.
    login(kOrdinary);
    // Fixed values so each test starts from the same running state.
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    app::Running().LookupSearchText.clear();
    scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
}

void SeminarTest::login(const QString &empNo) {
    app::Running().LoginEmpNo = empNo;
    // An employee with no ZA010MS row, such as kNoEmployee, gets an empty name through cell.
    app::Running().LoginUserName = cell(db(), QStringLiteral("SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = '%1'").arg(empNo));
}

void SeminarTest::TearDown() {
    // Reset first and unconditionally; on a skipped run it is still empty, and reset does nothing.
    scope.reset();
    if (!IsSkipped()) {
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        if (m_hadHome)
            qputenv("PILO_HOME", m_previousHome);
        else
            qunsetenv("PILO_HOME");
    }
    test_support::DbTest::TearDown();
}

} // namespace seminar_test
