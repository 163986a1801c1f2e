#pragma once
// The report-server versions of the boards, each in a window of its own:
// TfrmFAR040 the booking board of one day, outlet and hour, TfrmFAR041 the
// whole period of an outlet, TfrmFAR061 the rooms used by one banquet. The
// opener creates one, gives its values and shows it without waiting.
#include "app/fzp010_report_popup.h"

namespace operations {

class TfrmFAR040 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    // "/rp [day] [outlet] [hour]"
    TfrmFAR040(const QString &day, const QString &outlet, const QString &hour);
};

class TfrmFAR041 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    // "/rp [outlet] [from] [to]"
    TfrmFAR041(const QString &outlet, const QString &from, const QString &to);
};

class TfrmFAR061 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    // "/rp [event]"
    explicit TfrmFAR061(const QString &eventNo);
};

} // namespace operations
