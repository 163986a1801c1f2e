/*
 * Helpers that let the contract tests call stored procedures directly, without the screens.
 * runProc binds a parameter map onto a db::StoredProc, executes it, and collects the procedure's
 * parameters. saveHeader builds on runProc: it adds the row version and runs the header procedure
 * in a transaction of its own, committing only when no message comes back. newHeader and the line
 * builders return fixed maps that vary only by event number, sequence or function code, and
 * callers may change entries before passing them on. cell reads one value from an ad-hoc query.
 */
#include "tests/contracts/contract_test_support.h"

#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"

namespace contract_tests {

// Only keys present in params are set, so a procedure parameter missing from the map is not passed
// at all. After exec, every name from paramNames() is read back, input parameters included. Each
// is stored under its lower-cased name, so callers look up "out_message" whatever case the
// procedure declares it in. If two names differ only by case, the later one overwrites the earlier
// in the map.
QMap<QString, QVariant> runProc(db::Connection &c, const QString &name, const Params &params) {
    db::StoredProc p(c, name);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        p.setParam(it.key(), it.value());
    p.exec();
    QMap<QString, QVariant> out;
    for (const QString &n : p.paramNames())
        out.insert(n.toLower(), p.output(n));
    return out;
}

// Every header parameter has a fixed value; only the event number varies, and empty strings stand
// for unset fields. AROW_VERSION is absent here and is added by saveHeader, so this map passed
// straight to runProc carries no version parameter at all.
Params newHeader(const QString &eventNo) {
    return {
        {"AEVENT_NO", eventNo},
        {"AEVENT_NAME", QStringLiteral("한빛전자 하계 워크숍")},
        {"AEVENT_CODE", "001"},
        {"AAREA_CODE", "001"},
        {"AMARKET_CODE", "001"},
        {"AMEMBER_NO", "4000100100"},
        {"ADATE_FROM", "20260710"},
        {"ADATE_TO", "20260712"},
        {"ACUST_BUSEO_NAME", "HANBIT WORKSHOP"},
        {"ACUST_EMP_NAME", QStringLiteral("김담당")},
        {"ACUST_TEL_NO", "02-555-0101"},
        {"ACUST_MOBILE_NO", "010-1234-5678"},
        {"ACUST_FAX_NO", "02-555-0102"},
        {"ACUST_EMAIL", "kim@hanbit.example"},
        {"AADULT_CNT", "120"},
        {"ACHILD_CNT", "5"},
        {"AADMIT_PAY_CODE", "001"},
        {"AADMIT_PAY_CODE_COMMANT", ""},
        {"AADMIT_AMT", "0"},
        {"ATOT_ADMIT_AMT", "0"},
        {"ACONTRACT_TOT_AMT", "45600000"},
        {"APRE_ACCEPT_AMT", "5000000"},
        {"AACCEPT_DATE", "20260601"},
        {"ACONFIRM_DATE", ""},
        {"ACANCEL_DATE", ""},
        {"AFINISH_DATE", ""},
        {"ACHANGE_DATE", "20260601"},
        {"ACHARGE_CODE", "001"},
        {"AREMARKS", QStringLiteral("최초 견적")},
        {"AEMP_CONTRACT_NO", "1020240010"},
        {"AEMP_FACING_NO", "1020240020"},
        {"AEMP_OPERATING_NO", "20240010"},
        {"ABLOCK_CANCELDATE", ""},
        {"AYUS_NOTAX", ""},
        {"ARETURNAMT_YN", ""},
        {"ALEVEL_APPROVE", "002"},
        {"ACONFIRM_EMP_NO", ""},
        {"ACONFIRM_REMARKS", ""},
        {"ASAVE_CNT", ""},
        {"AMARKET_CONFIRM_EMP", ""},
        {"AU_EMP_NO", "20240010"},
        {"AU_IP", "10.0.0.15"},
        {"ASPHERE_CODE", "G"},
        {"AMARKET_CODE1", "001"},
        {"AMID_CONFIRM_NO", ""},
        {"AMID_CONFIRM_DATE", ""},
        {"APOINT_CHK", ""},
        {"ATICKET_CHK", "N"},
        {"AGUEST_TYPE", "310"},
        {"BHOTEL_REVISE", ""},
        {"BGOLF_REVISE", ""},
        {"BFB_REVISE", ""},
        {"BADDUPJANG_REVISE", ""},
        {"BSPORTS_REVISE", ""},
        {"BMARKETING_REVISE", ""},
        {"BHOTEL_HISTORY", ""},
        {"BGOLF_HISTORY", ""},
        {"BFB_HISTORY", ""},
        {"BADDUPJANG_HISTORY", ""},
        {"BSPORTS_HISTORY", ""},
        {"BMARKETING_HISTORY", ""},
        {"BHOTEL_REMARKS", QStringLiteral("본관 우선 배정")},
        {"BGOLF_REMARKS", ""},
        {"BFB_REMARKS", QStringLiteral("채식 10명")},
        {"BADDUPJANG_REMARKS", ""},
        {"BSPORTS_REMARKS", ""},
        {"BMARKETING_REMARKS", QStringLiteral("빔프로젝터 2대")},
        {"BREMARKS_INFO", QStringLiteral("1일차 세미나\n2일차 골프")},
    };
}

QString saveHeader(db::Connection &c, Params params, qint64 version, qint64 *newVersion) {
    // A version of 0 or less is sent as an empty string, which stores the contract as new; version
    // 7 is sent as "7". params is taken by value, so the caller's map never gains AROW_VERSION and
    // can be reused for another save.
    params.insert(QStringLiteral("AROW_VERSION"), version > 0 ? QString::number(version) : QString());
    // The transaction lives only for this call and is committed only below, so a save that returns
    // a message leaves it uncommitted when t goes out of scope.
    db::Transaction t(c, true);
    const auto out = runProc(c, QStringLiteral("PR_FA010MS_01"), params);
    const QString message = out.value(QStringLiteral("out_message")).toString();
    // An empty out_message is taken as success. Any other text leaves the work uncommitted and is
    // returned for the test to compare.
    if (message.isEmpty())
        t.commit();
    // The version is read whether or not the save succeeded. A missing vrow_version output gives
    // an empty QVariant, which converts to 0.
    if (newVersion)
        *newVersion = out.value(QStringLiteral("vrow_version")).toLongLong();
    return message;
}

// Only the event number and the key sequence vary; seq is sent as text, so 2 becomes "2". Every
// other value is fixed, so two lines differ only by sequence.
Params roomLine(const QString &eventNo, int seq) {
    return {{"AEVENT_NO", eventNo},       {"AKEY_SEQ", QString::number(seq)},
            {"ASTATUS_CODE", "Y"},        {"ACHECKIN_DATE", "20260710"},
            {"ANIGHTS", "2"},             {"AHOTEL_CODE", "1001"},
            {"AROOM_TYPE", "01"},         {"AMENU_GUEST_TYPE", "310"},
            {"AROOM_CNT", "30"},          {"AUNIT_AMT", "180000"},
            {"ASALE_AMT", "150000"},      {"ASALE_AMT_WEEKEND", "170000"},
            {"ASALE_AMT_TOT", "10200000"}, {"ARSV_NO", ""},
            {"AREMARKS", QStringLiteral("오션뷰")}, {"ACONFIRM", "3"},
            {"AREVISE", "1"},             {"APOINT_CHK", "N"},
            {"AU_EMP_NO", "20240010"},    {"AU_IP", "10.0.0.15"},
            {"ACONFIRM_DATE", ""}};
}

// Built the same way as roomLine: one golf line whose only varying fields are the event number and
// the sequence.
Params golfLine(const QString &eventNo, int seq) {
    return {{"AEVENT_NO", eventNo},   {"AKEY_SEQ", QString::number(seq)}, {"ASTATUS_CODE", "Y"},
            {"ACOME_DATE", "20260711"}, {"ACOME_TIME", "0730"},           {"AUPJANG_CODE", "2001"},
            {"ACOURSE_CODE", "001"},  {"AROUND_GUBUN", "001"},            {"ACHARGE_GUBUN", "001"},
            {"ARATE_GUBUN", "00"},    {"AGREEN_FEE", "100000"},           {"ACART_FEE", "80000"},
            {"AUNIT_AMT", "0"},       {"ASALE_AMT", "480000"},            {"APERSON_CNT", "4"},
            {"ARSV_NO", ""},          {"AREMARKS", ""},                    {"ACONFIRM", "3"},
            {"AREVISE", "1"},         {"AU_EMP_NO", "20240010"},          {"AU_IP", "10.0.0.15"}};
}

// funcCode picks the outlet: "1" and "2" each have their own code, and any other value, empty
// included, falls to the third. The menu code is "M0" followed by funcCode, so "2" gives "M02".
Params outletLine(const QString &eventNo, int seq, const QString &funcCode) {
    const QString outlet = funcCode == QLatin1String("1") ? QStringLiteral("3001")
                         : funcCode == QLatin1String("2") ? QStringLiteral("4001")
                                                          : QStringLiteral("5001");
    return {{"AEVENT_NO", eventNo},   {"AKEY_SEQ", QString::number(seq)}, {"ASTATUS_CODE", "Y"},
            {"ASTART_DATE", "20260710"}, {"ASTART_TIME", "1830"},         {"AFUNC_CODE", funcCode},
            {"AUPJANG_CODE", outlet}, {"AMENU_CODE", "M0" + funcCode},    {"AUNIT_AMT", "30000"},
            {"ASALE_AMT", "25000"},   {"APERSON_CNT", "12"},              {"APLAN_AMT", "0"},
            {"AREMARKS", ""},         {"ACONFIRM", "3"},                  {"AREVISE", "1"},
            {"AU_EMP_NO", "20240010"}, {"AU_IP", "10.0.0.15"}};
}

// Unlike the other line builders, this one also sends the event name, with the same fixed value
// newHeader uses.
Params seminarLine(const QString &eventNo, int seq) {
    return {{"AEVENT_NO", eventNo},     {"AEVENT_NAME", QStringLiteral("한빛전자 하계 워크숍")},
            {"AKEY_SEQ", QString::number(seq)}, {"ASTATUS_CODE", "Y"},
            {"ASTART_DATE", "20260710"}, {"ASTART_TIME", "0900"},
            {"AEND_TIME", "1200"},      {"AUPJANG_CODE", "6002"},
            {"AMENU_CODE", "S01"},      {"APERSON_CNT", "120"},
            {"AUNIT_AMT", "1500000"},   {"ASALE_AMT", "1200000"},
            {"AYAEYAK_STATUS", "Y"},    {"ATABLE_SET", QStringLiteral("강의식")},
            {"AREMARKS", ""},           {"ACONFIRM", "3"},
            {"AREVISE", "1"},           {"APOINT_CHK", "N"},
            {"AU_EMP_NO", "20240010"},  {"AU_IP", "10.0.0.15"},
            {"ACONFIRM_DATE", ""}};
}

// Binds every entry of params, opens the query and reads only column 0 of the first row. No row
// and a NULL value both give an empty string, so the two cannot be told apart; a COUNT query
// always returns a row.
QString cell(db::Connection &c, const QString &sql, const Params &params) {
    db::Query q(c, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (q.eof())
        return QString();
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

} // namespace contract_tests
