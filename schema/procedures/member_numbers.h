#pragma once
// Member numbers drawn from the member-number ranges of AX010MS: the kind's
// range in use is named by ZX010MS head B0001, detail = the kind ("40"
// groups, "46" travel-agency coupons, "50" gondola vouchers), ITEM3 = its
// BEGIN_NO. A number is the kind, the next free number of the range as six
// digits and "00"; a number some member already holds is passed over, and
// the range's LAST_NO moves to the number given. Drawn under the allocation
// lock of the caller's transaction.
#include "db/connection.h"
#include "schema/procedures/contract_common.h"

#include <QString>

namespace schema::procedures {

// `kindName` names the numbers in the refusals ("단체" -> "단체번호 범위...").
QString drawMemberNumber(db::Connection &c, const QString &kind, const QString &kindName,
                         const contract_detail::Values &audit);

} // namespace schema::procedures
