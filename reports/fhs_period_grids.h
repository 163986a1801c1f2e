#pragma once
// The banquet period, market and order grids: the counted payments of a
// period per banquet and sale day by outlet class (FHS015, footer sums,
// Excel, its report pop-up on the second server), the same summed by market
// code 1, market code 2 or event kind (FHS035, the choice only changes the
// grouping, with the pop-up of that grouping), and the food-and-beverage and
// seminar-room lines to order from the outlets in a period (FHS080, Excel).
// Payments follow the one money rule (app/money_rule.h).
#include "reports/fhs_staff_grids.h"

class QRadioButton;
class QGroupBox;

namespace reports {

class TfrmFHS015 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS015(QWidget *parent = nullptr);
};

class TfrmFHS035 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS035(QWidget *parent = nullptr);
    QGroupBox *rdo_Level = nullptr;
    QList<QRadioButton *> rdo_LevelItems;   // 시장구분1, 시장구분2, 행사구분
    // The chosen item, 0 to 2.
    int level() const;
    // The query of a grouping (0 market code 1, 1 market code 2, 2 event kind).
    static QString GroupingSql(int level);

protected:
    void bindSearch(db::Query &q) override;
    QString popupFormId() const override;
};

class TfrmFHS080 : public PerformanceGrid {
    Q_OBJECT
public:
    explicit TfrmFHS080(QWidget *parent = nullptr);
};

} // namespace reports
