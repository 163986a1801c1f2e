#pragma once
// The lookup routines: the lookup dialog for a code field, and the routines
// that fetch a name or contact data for a code straight into a label or into
// variables. Field names are matched without regard to case; with no row the
// texts come back empty.
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace app {

// Shows the lookup dialog modally. On OK, code := column 0 of the chosen row;
// name := column 1 of the row chosen with OK, otherwise empty. The search box
// opens with LookupSearchText of the running values.
void OpenLookup(const QString &title, const QString &sql, QString &code, QString &name,
                const QString &paramValue = QString());
// The same, for the callers that use the second name.
void OpenLookup2(const QString &title, const QString &sql, QString &code, QString &name,
                 const QString &paramValue = QString());

// A lookup's SQL: the title row first (the dialog's column titles), then the
// data rows of `fromWhere` ordered by `orderBy` (the columns are C0, C1, ...):
//   TitledLookupSql({"영업장 코드", "영업장 명"}, {"UPJANG_CODE", "UPJANG_NAME"},
//                   "FROM JA010MS WHERE UPJANG_NAME LIKE :aParam", "C0")
QString TitledLookupSql(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
                        const QString &orderBy);

// The banquet number lookup every screen asking for a banquet opens (titled
// "연회번호"): EVENT_NO, EVENT_NAME, MEMBER_NO of every FA010MS row whose
// number or name is LIKE :aParam, by number and name; columns "연회번호",
// "연회명", "단체번호".
QString EventNoLookupSql();

// The standard group lookup every screen asking for a group opens (titled
// "단체번호"): the groups of BA040MS whose validity ends after :param
// (today, "YYYYMMDD"), by number or name LIKE :aParam, in number order;
// columns "단체번호", "단체명", "지역코드".
QString StandardGroupLookupSql();

// The "계약직원" staff lookup that every screen choosing a sales staff member
// opens: the AD010MS staff of any kind but "003" whose number begins "10"
// and whose period ends after :param (today, "YYYYMMDD"), by number or name
// LIKE :aParam, in name order; columns "사원번호", "사원명".
QString ContractStaffLookupSql();
// A staff member's name ("name") by the first eight characters of :param.
QString ContractStaffNameSql();
// Opens "계약직원" with the database's today; a chosen number goes into the
// field and its name into the label (when given); the focus returns to the
// field.
void PickContractStaff(QLineEdit *field, QLabel *label = nullptr);

// Runs the SQL with :param = the value; the label shows the field "name" of
// the first row (empty when there is none). Throws db::DbError on failure.
void LookupNameToLabel(QLabel *label, const QString &sql, const QString &paramValue);
// Runs the SQL with :param and :param1; name := the field "name" of the
// first row.
void LookupName(QString &name, const QString &sql, const QString &paramValue, const QString &paramValue1);

struct CustomerLookup {
    QString sphere, market1, market2, area, name, tel, mobil, fax, email;
    QString sparePoint = QStringLiteral("0");   // decimal text of an integer
};
// Runs the SQL with :param; the fields "sphere", "market1", "market2",
// "area", "name", "tel", "mobil", "fax", "email" and "spare_point" of the
// first row.
void LookupCustomer(QString &sphere, QString &market1, QString &market2, QString &area, QString &name,
                    QString &tel, QString &mobil, QString &fax, QString &email, QString &sparePoint,
                    const QString &sql, const QString &paramValue);
CustomerLookup LookupCustomer(const QString &sql, const QString &paramValue);

// Runs the SQL with :param; the fields "company", "name", "tel", "mobil",
// "fax", "email" of the first row.
void LookupCompany(QString &company, QString &name, QString &tel, QString &mobil, QString &fax, QString &email,
                   const QString &sql, const QString &paramValue);

} // namespace app
