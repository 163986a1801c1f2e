#pragma once
// What the event statement reads of one banquet: its state with the
// approval names, the header (group, customer contact, the contract and
// facing staff), the attachment names, the six kinds of lines with the
// texts row, and the event's memo. Only reads; every value bound.
#include "operations/fas020_event_sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace operations::fas020 {

struct StatementState {
    QString text;            // "계약 취소건", "계약 마감건", "결재건", "미결재건"
    QString contractName;    // 담당
    QString midConfirmName;  // 소장
    QString confirmName;     // 확인
    QString totalAmount;     // formatted with thousands separators
    bool showsNames = false; // approved or awaiting approval
};
StatementState loadState(db::Connection &c, const QString &eventNo);

struct StatementHeader {
    bool found = false;
    QString eventNo, eventName, memberNo, memberName, period, personCount, chargeName, admitComment, revise;
    QString custBuseo, custName, custTel, custMobile, custFax, custEmail;
    QString facingName, contractName, companyName, empTel, empMobile, empFax, empEmail;
};
StatementHeader loadHeader(db::Connection &c, const QString &eventNo);

QStringList loadAttachmentNames(db::Connection &c, const QString &eventNo);

// The event's texts row of FA010HH, when there is one.
struct EventTexts {
    bool exists = false;
    QString hotel, golf, fb, addUpjang, sports, marketing, memo;
};
EventTexts loadTexts(db::Connection &c, const QString &eventNo);

// The six sections in sheet order, each with its lines in use (by line
// number) and the texts row's remarks.
QList<SheetSection> loadSections(db::Connection &c, const QString &eventNo, const EventTexts &texts);

// The search's queries in the order it runs them (each binds :aEventNo; a
// line query of the outlet items also :aFuncCode, given here).
struct SearchQuery {
    QString sql;
    QString funcCode;
};
QList<SearchQuery> searchQueries();

// The banquet-number lookup: title row, then number, name and group of
// every banquet whose number or name is like the typed text; for the
// restricted employee (settings [Lookup]) only the listed groups' banquets.
QString eventLookupSql();
// The :param of that lookup for the employee: the listed groups joined by
// "," for the restricted employee, else empty (no limit).
QString eventLookupParam(const QString &loginEmpNo, const QString &restrictedEmpNo,
                         const QStringList &members);

} // namespace operations::fas020
