#pragma once
// The reads of the contract screen's information pages: the change history
// of each kind of line ("REVISE 정보"), the approvals ("결재정보"), the
// reference lines ("계약서Reference") and the event results ("행사결과").
// Each list is one query for the event; its rows come back in the column
// order of the page's grid, cells as texts (NULL as empty). Nothing here
// touches a widget and nothing is written.
#include "contracts/fai010_contract_data.h"
#include "platform/grid/grid_column.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace contracts::fai010 {

// ---------------------------------------------------------------- line history

// The history of one kind of line: the snapshots of the event in FA011MH
// (rooms), FA014MH (golf), FA013MH with FUNC_CODE "1", "2", "3" (food and
// beverage, ancillary, sports) or FA012MH (seminar), grouped by the shown
// values and the employee who wrote them, each group with its latest
// U_DATE, ordered by that date. The employee is shown by his ZA010MS name
// (his number when he has none). Codes are shown decoded: the hotel and
// outlet names, the room type name of "DA009", the rate kind as 일반,
// 패키지, 가이드 and the outlet's answer as 승인, 거부, 보류.
//
// Columns: rooms 수정자, 수정일자, 순번, 사용, 입실일자, 박수, 호텔구분,
// 객실타입, 구분, 객실수, 정상단가, 판매단가, 예약번호, 비고, 업장확인;
// golf 수정자, 수정일자, 순번, 사용, 내장일자, 코스, 티업시간, 예약번호,
// 그린피, 카트료, 인원, 비고, 업장확인; the outlet kinds and seminar
// 수정자, 수정일자, 순번, 사용, 시작일자, 시작시간, 영업장, 메뉴명, 정상단가,
// 판매단가, 인원수, 비고, 업장확인.
QList<QStringList> loadLineHistory(db::Connection &c, LineKind kind, const QString &eventNo);
// The SQL text of a kind's history (binds :event_no, and :Head or
// :Func_Code where the kind needs them).
QString historyQuerySql(LineKind kind);
QList<platform::GridColumn> historyColumns(LineKind kind);

// ---------------------------------------------------------------- approvals

// Every earlier approval of the event (FA010MH) and then the approval the
// header holds now (FA010MS), where an approver is recorded: row number
// from 1, the approver's ZA010MS name (his number when he has none), the
// approval date (YYYYMMDD; for an FA010MH row without one, the day the row
// was written) and the approver's remark. Earlier approvals come in the
// order they were written.
QList<QStringList> loadApprovals(db::Connection &c, const QString &eventNo);
QList<platform::GridColumn> approvalColumns();

// ---------------------------------------------------------------- reference lines

// FA018MT SEQ_NO, ORDER_CONTENTS of the event, by SEQ_NO.
QList<QStringList> loadReferenceLines(db::Connection &c, const QString &eventNo);
QList<platform::GridColumn> referenceColumns();

// ---------------------------------------------------------------- event results

// FA019MS of the event: the name of ORDER_CODE in ZX010MS head "F0031"
// (empty when the code has none), KEY_SEQ, ORDER_CONTENTS; by ORDER_CODE
// and KEY_SEQ.
QList<QStringList> loadEventResults(db::Connection &c, const QString &eventNo);
QList<platform::GridColumn> resultColumns();

} // namespace contracts::fai010
