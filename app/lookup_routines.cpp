/*
 * Lookup helpers that run a screen's SQL and hand back text. The modal lookup dialog fills a code
 * and a name. The fetch routines open a query through openRoutineQuery, bind the parameter names
 * they recognise and read fields of the first row. The SQL builders put a title row first, which
 * the dialog uses as its column titles. Each fetch routine builds its own local query on the
 * module connection, so no query state passes from one call to the next.
 */
#include "app/lookup_routines.h"

#include "app/fah010_lookup_dialog.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <initializer_list>
#include <utility>

namespace app {

namespace lookup_detail {

// The dialog lives on the stack with no parent widget, so it is destroyed when this returns; its
// chosen values are copied out before that.
void openLookup(const QString &title, const QString &sql, QString &code, QString &name, const QString &paramValue) {
    TfrmFAH010 dialog;   // no owner
    dialog.title = title;
    dialog.sqlText = sql;
    dialog.paramValue = paramValue;
    dialog.edtR_Help_Form->setText(Running().LookupSearchText);
    if (dialog.exec() == QDialog::Accepted)
        code = dialog.chosenCode;
    name = dialog.chosenName;
}

// Opens the query of a lookup routine on the module's connection, with the
// parameters that its SQL names bound by name.
void openRoutineQuery(db::Query &q, const QString &sql,
                      std::initializer_list<std::pair<const char *, QString>> params) {
    // A closed module connection is reopened with its own stored parameters, so the query below
    // never opens on a closed connection.
    db::Connection &c = Db();
    if (!c.isOpen())
        c.open(c.params());
    // Closing first lets a query object that is already open take new SQL.
    if (q.isOpen())
        q.close();
    q.setSql(sql);
    // Only parameters the SQL actually names are bound, matched without regard to case, so :PARAM
    // and :param both receive the value. A pair the SQL does not name is ignored, and a name the
    // SQL uses that no pair matches stays unbound.
    for (const QString &name : q.paramNames())
        for (const auto &p : params)
            if (name.compare(QLatin1String(p.first), Qt::CaseInsensitive) == 0)
                q.setParam(name, p.second);
    q.open();
}

// Every read comes from the first row; on an empty result (eof right after open) each field gives
// an empty text rather than an error.
QString firstRowText(const db::Query &q, const char *field) {
    return q.eof() ? QString() : q.str(QLatin1String(field));
}

} // namespace lookup_detail

// OpenLookup and OpenLookup2 both forward unchanged to the same dialog routine.
void OpenLookup(const QString &title, const QString &sql, QString &code, QString &name, const QString &paramValue) {
    lookup_detail::openLookup(title, sql, code, name, paramValue);
}

void OpenLookup2(const QString &title, const QString &sql, QString &code, QString &name, const QString &paramValue) {
    lookup_detail::openLookup(title, sql, code, name, paramValue);
}

// A null label still runs the query; only the display is skipped.
void LookupNameToLabel(QLabel *label, const QString &sql, const QString &paramValue) {
    db::Query q(Db());
    lookup_detail::openRoutineQuery(q, sql, {{"param", paramValue}});
    const QString name = lookup_detail::firstRowText(q, "name");
    if (label)
        label->setText(name);
}

// Both :param and :param1 are offered, so SQL that names only one of them simply leaves the other
// unused.
void LookupName(QString &name, const QString &sql, const QString &paramValue, const QString &paramValue1) {
    db::Query q(Db());
    lookup_detail::openRoutineQuery(q, sql, {{"param", paramValue}, {"param1", paramValue1}});
    name = lookup_detail::firstRowText(q, "name");
}

// With no row the defaults come back: every text empty and sparePoint "0". spare_point is read as
// a 64-bit integer and turned into decimal text, so 1500 gives "1500".
CustomerLookup LookupCustomer(const QString &sql, const QString &paramValue) {
    db::Query q(Db());
    lookup_detail::openRoutineQuery(q, sql, {{"param", paramValue}});
    CustomerLookup c;
    if (q.eof())
        return c;
    c.sphere = q.str(QStringLiteral("sphere"));
    c.market1 = q.str(QStringLiteral("market1"));
    c.market2 = q.str(QStringLiteral("market2"));
    c.area = q.str(QStringLiteral("area"));
    c.name = q.str(QStringLiteral("name"));
    c.tel = q.str(QStringLiteral("tel"));
    c.mobil = q.str(QStringLiteral("mobil"));
    c.fax = q.str(QStringLiteral("fax"));
    c.email = q.str(QStringLiteral("email"));
    c.sparePoint = QString::number(q.int64(QStringLiteral("spare_point")));
    return c;
}

// Every output is overwritten from the struct form, so with no row they all become empty and
// sparePoint becomes "0".
void LookupCustomer(QString &sphere, QString &market1, QString &market2, QString &area, QString &name,
                    QString &tel, QString &mobil, QString &fax, QString &email, QString &sparePoint,
                    const QString &sql, const QString &paramValue) {
    const CustomerLookup c = LookupCustomer(sql, paramValue);
    sphere = c.sphere;
    market1 = c.market1;
    market2 = c.market2;
    area = c.area;
    name = c.name;
    tel = c.tel;
    mobil = c.mobil;
    fax = c.fax;
    email = c.email;
    sparePoint = c.sparePoint;
}

// All six fields are read from the same first row; with no row all six outputs become empty.
void LookupCompany(QString &company, QString &name, QString &tel, QString &mobil, QString &fax, QString &email,
                   const QString &sql, const QString &paramValue) {
    db::Query q(Db());
    lookup_detail::openRoutineQuery(q, sql, {{"param", paramValue}});
    company = lookup_detail::firstRowText(q, "company");
    name = lookup_detail::firstRowText(q, "name");
    tel = lookup_detail::firstRowText(q, "tel");
    mobil = lookup_detail::firstRowText(q, "mobil");
    fax = lookup_detail::firstRowText(q, "fax");
    email = lookup_detail::firstRowText(q, "email");
}

// MEMBER_NO >= '40' AND < '41' is a text range that holds the numbers beginning with "40". :param
// is compared with USE_DATE_TO, :aParam filters by number or name, and C0 orders the rows by
// number.
QString StandardGroupLookupSql() {
    return TitledLookupSql({QStringLiteral("단체번호"), QStringLiteral("단체명"), QStringLiteral("지역코드")},
                           {QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NAME"), QStringLiteral("NATION_CODE")},
                           QStringLiteral("FROM BA040MS WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND USE_DATE_TO > :param "
                                          "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)"),
                           QStringLiteral("C0"));
}

QString EventNoLookupSql() {
    // By number and name: the number is the table's key, so no two rows
    // share one and the name never decides; ordered by the number alone, the
    // rows come in the key's index order without a sort (the same order).
    return TitledLookupSql({QStringLiteral("연회번호"), QStringLiteral("연회명"), QStringLiteral("단체번호")},
                           {QStringLiteral("EVENT_NO"), QStringLiteral("EVENT_NAME"), QStringLiteral("MEMBER_NO")},
                           QStringLiteral("FROM FA010MS WHERE (EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam)"),
                           QStringLiteral("C0"));
}

QString TitledLookupSql(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
                        const QString &orderBy) {
    // The title row is a branch of its own, and the data rows are ordered in
    // their own select: nothing sorts the title row together with the data,
    // so an order that an index of the table gives (its key) is read in
    // that index's order without a sort of every row. Both engines return a
    // UNION ALL's branches one after the other, each in its own order.
    QStringList titleCols, dataCols, outer;
    // The title row and the inner select get one alias per title. For example, titles {"A","B"},
    // columns {"X","Y"}, fromWhere "FROM T" and orderBy "C0" give: SELECT 'A' AS C0, 'B' AS C1
    // FROM DUAL UNION ALL SELECT C0, C1 FROM (SELECT X AS C0, Y AS C1 FROM T ORDER BY C0) L.
    for (int i = 0; i < titles.size(); ++i) {
        const QString alias = QStringLiteral("C%1").arg(i);
        titleCols << QStringLiteral("'%1' AS %2").arg(titles[i], alias);
        dataCols << QStringLiteral("%1 AS %2").arg(columns.value(i), alias);
        outer << alias;
    }
    QString data = QStringLiteral("SELECT %1 %2").arg(dataCols.join(QStringLiteral(", ")), fromWhere);
    // An empty orderBy leaves the data rows in whatever order the engine returns.
    if (!orderBy.isEmpty())
        data += QStringLiteral(" ORDER BY ") + orderBy;
    return QStringLiteral("SELECT %1 FROM DUAL UNION ALL SELECT %2 FROM (%3) L")
        .arg(titleCols.join(QStringLiteral(", ")), outer.join(QStringLiteral(", ")), data);
}

// C1, C0 orders by name and, among equal names, by number. COALESCE makes a null SALES_EMP_CODE
// count as a kind other than "003"; without it, the comparison with null would drop the row.
QString ContractStaffLookupSql() {
    return TitledLookupSql({QStringLiteral("사원번호"), QStringLiteral("사원명")},
                           {QStringLiteral("SALES_EMP_NO"), QStringLiteral("SALES_EMP_NAME")},
                           QStringLiteral("FROM AD010MS WHERE COALESCE(SALES_EMP_CODE, ' ') <> '003' "
                                          "AND SALES_EMP_NO LIKE '10%' AND END_DATE > :param "
                                          "AND (SALES_EMP_NO LIKE :aParam OR SALES_EMP_NAME LIKE :aParam)"),
                           QStringLiteral("C1, C0"));
}

// Both sides are cut to eight characters, so a longer code still matches. With several matches,
// ORDER BY makes the lowest number the first row, which is the one the name routines read.
QString ContractStaffNameSql() {
    return QStringLiteral("SELECT SALES_EMP_NAME AS name FROM AD010MS WHERE SUBSTR(SALES_EMP_NO, 1, 8) = "
                          "SUBSTR(:param, 1, 8) ORDER BY SALES_EMP_NO");
}

// The database's today goes in as :param, so only staff whose END_DATE lies after it are listed.
// field is dereferenced and must not be null. Choosing nothing leaves the field and label
// untouched, but the focus still returns to the field.
void PickContractStaff(QLineEdit *field, QLabel *label) {
    QString code, name;
    OpenLookup(QStringLiteral("계약직원"), ContractStaffLookupSql(), code, name, DbTodayYmd());
    if (!code.isEmpty()) {
        field->setText(code);
        if (label)
            label->setText(name);
    }
    field->setFocus();
}

} // namespace app
