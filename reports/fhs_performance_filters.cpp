/*
 * Builds the reusable filter fields of the performance reports. Each is a SearchField made by
 * report::Code, report::Date or report::Year under one of the header's parameter names. A code
 * field pairs a lookup query, which lists codes with their names, with a name query that fills its
 * label from :param; the two helpers below build both queries over the ZX010MS common codes. Where
 * a field sets lookupParam, the lookup's :param comes from it and not from the field: today's date
 * for the staff and group fields, a fixed code head for the term.
 */
#include "reports/fhs_performance_filters.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/report_declaration.h"

namespace reports::filters {

namespace report = app::report;

namespace fhs_filters_detail {

QString s(const char *text) { return QString::fromUtf8(text); }

// A code head of ZX010MS as a lookup: the title row, then the details
// matching the typed text by code or name (`filtered`), in code order.
QString codeLookup(const QStringList &titles, const char *head, const char *extra, bool filtered = true) {
    // TRIM(DETAIL) <> '' drops blank details. Example: head "F0009" with extra "LENGTH(DETAIL) >=
    // 3" gives "FROM ZX010MS WHERE HEAD = 'F0009' AND TRIM(DETAIL) <> '' AND LENGTH(DETAIL) >= 3
    // AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)".
    QString where = QStringLiteral("FROM ZX010MS WHERE HEAD = '%1' AND TRIM(DETAIL) <> ''").arg(QLatin1String(head));
    // An empty extra adds no condition.
    if (*extra)
        where += QStringLiteral(" AND ") + QLatin1String(extra);
    // Without this condition the lookup lists the whole head, whatever the user typed.
    if (filtered)
        where += QStringLiteral(" AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)");
    return app::TitledLookupSql(titles, {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")}, where,
                                QStringLiteral("C0"));
}

// The label's query gives the detail name of the typed code under the head, with the optional
// extra condition ANDed on.
QString codeName(const char *head, const char *extra = "") {
    QString sql = QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = :param")
                      .arg(QLatin1String(head));
    if (*extra)
        sql += QStringLiteral(" AND ") + QLatin1String(extra);
    return sql;
}

} // namespace fhs_filters_detail

using namespace fhs_filters_detail;

QList<app::list::SearchField> Period(const QString &caption, const QString &fromInitial) {
    // An empty fromInitial gives today as the start; the end field is given only its caption here.
    return {report::Date(QLatin1String(kFrom), caption, fromInitial.isEmpty() ? app::TodayYmd() : fromInitial),
            report::Date(QLatin1String(kTo), QStringLiteral("~"))};
}

app::list::SearchField ContractStaff(const QString &caption, const QString &param, const QString &lookupTitle) {
    // The lookup offers staff numbers starting "10" whose kind is not '003' (a null kind counts as
    // not '003') and whose END_DATE lies after :param. It passes C1 as the ordering, where the
    // code lookups pass C0. Several numbers can share the first eight characters; the name query
    // returns them in number order.
    app::list::SearchField f = report::Code(
        param, caption, lookupTitle,
        app::TitledLookupSql({s("사원번호"), s("사원명")}, {QStringLiteral("SALES_EMP_NO"), QStringLiteral("SALES_EMP_NAME")},
                             QStringLiteral("FROM AD010MS WHERE COALESCE(SALES_EMP_CODE, ' ') <> '003' "
                                            "AND SALES_EMP_NO LIKE '10%' AND END_DATE > :param "
                                            "AND (SALES_EMP_NO LIKE :aParam OR SALES_EMP_NAME LIKE :aParam)"),
                             QStringLiteral("C1")),
        QStringLiteral("SELECT SALES_EMP_NAME AS name FROM AD010MS "
                       "WHERE SUBSTR(SALES_EMP_NO, 1, 8) = SUBSTR(:param, 1, 8) ORDER BY SALES_EMP_NO"),
        90);
    f.lookupParam = [] { return app::TodayYmd(); };   // staff whose end lies after today
    return f;
}

app::list::SearchField Office(const QString &caption) {
    return report::Code(QLatin1String(kOffice), caption, s("영업소"), codeLookup({s("영업소"), s("영업소명칭")}, "A0020", ""),
                        codeName("A0020"), 50);
}

app::list::SearchField Group(const QString &caption, const QString &param) {
    app::list::SearchField f =
        report::Code(param, caption, s("단체번호"), app::StandardGroupLookupSql(),
                     QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param"), 90);
    // The group lookup's :param is today's date.
    f.lookupParam = [] { return app::TodayYmd(); };
    return f;
}

app::list::SearchField StaffKind(const QString &caption, const QString &initial) {
    app::list::SearchField f = report::Code(QLatin1String(kStaffKind), caption, s("직원구분"),
                                            codeLookup({s("코드"), s("직원구분명")}, "F0009", "LENGTH(DETAIL) >= 3"),
                                            codeName("F0009", "LENGTH(DETAIL) = 3"), 50);
    // This is the only field here that takes an initial code from its caller.
    f.initial = initial;
    return f;
}

app::list::SearchField BusinessType(const QString &caption) {
    // The business type is stored under the kGroup parameter name.
    return report::Code(QLatin1String(kGroup), caption, s("업종구분"), codeLookup({s("업종코드"), s("업종명")}, "F0013", ""),
                        codeName("F0013"), 50);
}

app::list::SearchField EventKind(const QString &caption) {
    return report::Code(QLatin1String(kEventKind), caption, s("행사구분"),
                        codeLookup({s("행사구분"), s("행사구분명")}, "F0001", "", false), codeName("F0001"), 50);
}

app::list::SearchField Hotel(const QString &caption) {
    // Only outlets with USE_YN 'Y' and a code starting "1" are offered, matched by code or name.
    return report::Code(QLatin1String(kHotel), caption, s("영업소"),
                        app::TitledLookupSql({s("코드"), s("코드명")}, {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                             QStringLiteral("FROM JA010MS WHERE USE_YN = 'Y' AND UPJANG_CODE LIKE '1%' "
                                                            "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                             QStringLiteral("C0")),
                        QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"), 50);
}

app::list::SearchField Term(const QString &caption) {
    // The lookup filters on HEAD = :param, and lookupParam supplies 'C0018'. The lookup therefore
    // lists that head's two-character details, with ITEM1 || '-' || ITEM2 as the second column.
    // The field is given an empty name query.
    app::list::SearchField f = report::Code(
        QLatin1String(kTerm), caption, s("기수"),
        app::TitledLookupSql({s("기수"), s("일자(기간)")}, {QStringLiteral("DETAIL"), QStringLiteral("ITEM1 || '-' || ITEM2")},
                             QStringLiteral("FROM ZX010MS WHERE HEAD = :param AND LENGTH(DETAIL) = 2 "
                                            "AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
                             QStringLiteral("C0")),
        QString(), 40);
    f.lookupParam = [] { return QStringLiteral("C0018"); };
    return f;
}

app::list::SearchField Employee(const QString &caption, const QString &param) {
    // Employees whose stay code is not '02' (a null code counts as not '02'), ordered by C1. The
    // label uses the first eight characters of the number, the same way as ContractStaff.
    return report::Code(
        param, caption, s("계약직원"),
        app::TitledLookupSql({s("사원번호"), s("사원명")}, {QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME")},
                             QStringLiteral("FROM QA010MS WHERE COALESCE(EMP_STAY_CODE, ' ') <> '02' "
                                            "AND (EMP_NO LIKE :aParam OR EMP_K_NAME LIKE :aParam)"),
                             QStringLiteral("C1")),
        QStringLiteral("SELECT EMP_K_NAME AS name FROM QA010MS WHERE SUBSTR(EMP_NO, 1, 8) = SUBSTR(:param, 1, 8) "
                       "ORDER BY EMP_NO"),
        90);
}

app::list::SearchField Year(const QString &caption) { return report::Year(QLatin1String(kYear), caption); }

} // namespace reports::filters
