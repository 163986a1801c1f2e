/*
 * Gives the registration tests their database helpers, a seeded world and a dialog fixture.
 * regExec and regCell run one statement, and regCell returns the first cell of the first row.
 * insertRow builds a parameterized INSERT and passes chosen non-empty values through
 * schema::protectColumn. seedRegistration fills the code lists, the group range counter, the BA_01
 * series, postal codes, groups, employees and staff. RegistrationDialogTest::SetUp seeds first,
 * then installs the connection and running values, and starts recording boxes last; TearDown
 * undoes the last two in reverse order.
 */
#include "tests/contracts/registration_fixture.h"

#include "db/query.h"
#include "schema/protect.h"

#include <QStringList>

namespace registration_test {

void regExec(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

// The value is bound as :p only when param is not null, so queries without :p can use the default
// argument. A query that finds no row gives a null QString.
QString regCell(db::Connection &c, const QString &sql, const QString &param) {
    db::Query q(c, sql);
    if (!param.isNull())
        q.setParam(QStringLiteral("p"), param);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// The column, table and key column are spliced into the SQL text, and only the key is bound. For
// example, ("BA040MS", "MEMBER_NO", no, "ID_NO") gives "SELECT FN_ZA010MS_04(ID_NO) FROM BA040MS
// WHERE MEMBER_NO = :p".
QString decoded(db::Connection &c, const QString &table, const QString &keyColumn, const QString &key,
                const QString &column) {
    return regCell(
        c, QStringLiteral("SELECT FN_ZA010MS_04(%1) FROM %2 WHERE %3 = :p").arg(column, table, keyColumn),
        key);
}

namespace {

// One placeholder per column, so three columns give "INSERT INTO T (A, B, C) VALUES (:p0, :p1,
// :p2)".
void insertRow(db::Connection &c, const QString &table, const QStringList &columns, const QStringList &values,
               const QStringList &protectedColumns = {}) {
    QStringList params;
    for (int i = 0; i < columns.size(); ++i)
        params << QStringLiteral(":p%1").arg(i);
    db::Query q(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (int i = 0; i < columns.size(); ++i) {
        // QList::value returns an empty string past the end, so a row shorter than its columns
        // binds empties for the rest.
        QString v = values.value(i);
        // Only non-empty values in protected columns are protected; an empty value is stored
        // empty.
        if (protectedColumns.contains(columns[i]) && !v.isEmpty())
            v = schema::protectColumn(c, v);
        q.setParam(QStringLiteral("p%1").arg(i), v);
    }
    q.exec();
}

} // namespace

void seedRegistration(db::Connection &c) {
    // Each string is split on '|' into the five fields named in the comment. split keeps empty
    // parts, so "F0026|G|단체||" still yields five values. The B0001 row's ITEM3 '001000' is what
    // the procedures test changes to make the range unregistered.
    const QStringList codes = {
        // head | detail | name | item3 | item4
        "F0026|G|단체||",      "F0026|P|개인||",        "F0027|001|기업||G",       "F0027|002|공공기관||G",
        "F0027|003|동호회||P", "F0004|001|대기업||001", "F0004|002|중소기업||001", "F0004|003|중앙부처||002",
        "F0002|001|서울||",    "F0002|002|경기||",      "F0002|003|강원||",        "F0013|001|제조업||",
        "F0013|002|건설업||",  "A0020|001|본사||",      "A0020|002|서울영업소||",  "B0001|40|단체|001000|",
    };
    for (const QString &row : codes) {
        const QStringList f = row.split(QLatin1Char('|'));
        insertRow(c, QStringLiteral("ZX010MS"), {"HEAD", "DETAIL", "DETAIL_NAME", "ITEM3", "ITEM4"}, f);
    }
    // The group range starts at LAST_NO 1009. The procedures test expects 4000101000 from it next
    // and restores 1009 after each refusal case.
    regExec(c, QStringLiteral(
                   "INSERT INTO AX010MS (MEMBER_NO_CODE, BEGIN_NO, LAST_NO) VALUES ('40', '001000', 1009)"));
    // The BA_01 series starts at '00005', so the first general group gets 000-00-00005 and the
    // counter moves to 00006.
    regExec(c,
            QStringLiteral(
                "INSERT INTO ZX040MS (SEQ_GROUP, SEQ_NAME, SEQ_NO) VALUES ('BA_01', '일반단체', '00005')"));
    // The two postal codes used by the seeded groups, employees and staff.
    regExec(c,
            QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, ZIP_SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) "
                           "VALUES ('135080', 1, '서울', '강남구', '역삼동', NULL)"));
    regExec(c,
            QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, ZIP_SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) "
                           "VALUES ('215800', 1, '강원', '홍천군', '서면 팔봉리', '산1~산99')"));

    // Twenty columns shared by the group and employee rows; every row lists its values in this
    // order.
    const QStringList groupCols = {
        "MEMBER_NO",       "MEMBER_GROUP_CODE", "MEMBER_NAME",   "USE_DATE_FROM",   "USE_DATE_TO",
        "ID_NO",           "COMPANY_NAME",      "POST_NAME",     "JOB_CODE",        "NATION_CODE",
        "E_MAIL",          "OFFICE_TEL",        "MOBILE_TEL",    "OFFICE_FAX",      "OFFICE_POST",
        "OFFICE_ADDRESS1", "OFFICE_ADDRESS2",   "MEMBER_REMARK", "OFFICE_POSITION", "HOME_FAX"};
    const QStringList prot = {"ID_NO", "E_MAIL", "OFFICE_TEL", "MOBILE_TEL"};
    // Four groups with group code "40". kEndsToday ends on 20261215, the fixed today, and kEnded
    // ends on 20261214, the day before.
    const QList<QStringList> groups = {
        {kPointGroup,
         "40",
         "한빛전자",
         "20200101",
         "99991231",
         "123-45-67890",
         "001",
         "001",
         "G",
         "001",
         "event@hanbit.example",
         "02-555-0101",
         "010-1234-5678",
         "02-555-0102",
         "135080",
         "서울 강남구 역삼동",
         "한빛빌딩 5층",
         "우수 고객",
         "김담당",
         "Y"},
        {kPlainGroup,
         "40",
         "대한건설",
         "20200101",
         "99991231",
         "234-56-78901",
         "002",
         "",
         "G",
         "002",
         "hr@daehan.example",
         "031-700-2000",
         "",
         "",
         "",
         "",
         "",
         "",
         "오총무",
         ""},
        {kEndsToday, "40", "한빛산악회", "20200101", "20261215", "000-00-00001",
         "003",      "",   "P",          "001",      "",         "",
         "",         "",   "",           "",         "",         "",
         "",         "N"},
        {kEnded,     "40",       "해산된 동호회",
         "20100101", "20261214", "000-00-00002",
         "003",      "",         "P",
         "001",      "",         "",
         "",         "",         "",
         "",         "",         "",
         "",         "N"},
    };
    for (const QStringList &g : groups)
        insertRow(c, QStringLiteral("BA040MS"), groupCols, g, prot);

    // Employees go into the same BA040MS table with group code "11". Their numbers begin with
    // 1010, so counts of MEMBER_NO LIKE '40%' leave them out.
    const QList<QStringList> employees = {
        {kStaff,
         "11",
         "박판촉",
         "20210301",
         "99991231",
         "800101-1234567",
         "",
         "",
         "",
         "",
         "park@pilo.example",
         "02-555-2001",
         "010-5550-2001",
         "02-555-2099",
         "135080",
         "서울 강남구 역삼동",
         "필로빌딩 3층",
         "",
         "",
         ""},
        {kEmployee,
         "11",
         "문신입",
         "20260301",
         "99991231",
         "990303-2345678",
         "",
         "",
         "",
         "",
         "moon@pilo.example",
         "033-330-1007",
         "010-3300-1007",
         "033-330-1099",
         "215800",
         "강원 홍천군 서면 팔봉리",
         "필로리조트 본관",
         "",
         "",
         ""},
    };
    for (const QStringList &e : employees)
        insertRow(c, QStringLiteral("BA040MS"), groupCols, e, prot);

    // Twenty AD010MS columns, in the order of every staff row.
    const QStringList staffCols = {"SALES_EMP_NO",  "SALES_EMP_NAME",  "ID_NO",          "COMPANY_CODE",
                                   "POST_NAME",     "OFFICE_POSITION", "SALES_EMP_CODE", "LEVEL_CODE",
                                   "OFFICE_TEL_NO", "MOBIL_TEL_NO",    "FAX_NO",         "EMAIL_ADRESS",
                                   "BEGIN_DATE",    "END_DATE",        "POST_NO",        "ADDRESS1",
                                   "ADDRESS2",      "GUEST_TYPE",      "GOLF_CODE",      "USE_ROOM_TYPE"};
    // Unlike the group rows, the two address columns are protected here too.
    const QStringList staffProt = {"ID_NO",        "OFFICE_TEL_NO", "MOBIL_TEL_NO",
                                   "EMAIL_ADRESS", "ADDRESS1",      "ADDRESS2"};
    // Five staff rows. kEmployee is not among them, so the seeded AD010MS holds five rows.
    const QList<QStringList> staff = {
        {kStaff,
         "박판촉",
         "800101-1234567",
         "002",
         "판촉팀",
         "대리",
         "001",
         "002",
         "02-555-2001",
         "010-5550-2001",
         "02-555-2099",
         "park@pilo.example",
         "20210301",
         "99991231",
         "135080",
         "서울 강남구 역삼동",
         "필로빌딩 3층",
         "100",
         "03",
         "99"},
        {kCreditManager,
         "윤여신",
         "",
         "001",
         "여신관리팀",
         "과장",
         "001",
         "005",
         "033-330-1006",
         "",
         "",
         "",
         "20120101",
         "99991231",
         "",
         "",
         "",
         "100",
         "03",
         "99"},
        {kEndedStaff, "고퇴직", "",         "001",      "판촉팀", "사원", "001", "002", "",   "",
         "",          "",       "20100101", "20261214", "",       "",     "",    "100", "03", "99"},
        {kOtherKind, "정객실", "",         "001",      "객실팀", "사원", "003", "002", "",   "",
         "",         "",       "20190101", "99991231", "",       "",     "",    "100", "03", "99"},
        {kDealer, "동해여행 딜러", "",         "002", "", "", "002", "002", "",  "", "",
         "",      "20230101",      "99991231", "",    "", "", "102", "03",  "99"},
    };
    for (const QStringList &s : staff)
        insertRow(c, QStringLiteral("AD010MS"), staffCols, s, staffProt);
}

} // namespace registration_test

#include "app/running_values.h"

namespace registration_test {

// A skipped run returns before seeding, so nothing else is set up.
void RegistrationDialogTest::SetUp() {
    test_support::DbTest::SetUp();
    if (IsSkipped())
        return;
    seedRegistration(db());
    app::InstallDb(&db());
    app::Running().LoginEmpNo = QStringLiteral("10123456");
    app::Running().LocalIp = QStringLiteral("10.0.0.5");
    // Cleared so that no lookup search text from an earlier test carries over.
    app::Running().LookupSearchText.clear();
    // Made last, so boxes raised while seeding and installing are not recorded.
    scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
}

void RegistrationDialogTest::TearDown() {
    scope.reset();
    app::InstallDb(nullptr);
    test_support::DbTest::TearDown();
}

// Waits up to 2000 ms for the dialog to become active, then handles pending events before the test
// types.
void RegistrationDialogTest::showDialog(QDialog *d) {
    d->show();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d, 2000));
    QCoreApplication::processEvents();
}

// Focus is set first so the Tab key event goes to this field; processEvents lets the handling of
// leaving the field run before the caller types on.
void RegistrationDialogTest::tabFrom(QWidget *field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace registration_test
