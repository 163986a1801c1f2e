#pragma once
// A list screen declared on the module's list base, as the subsystems write
// them: its SQL text with named parameters, its search fields, its typed
// columns with footers, its Excel name. Search, totals, Excel, print and
// preview are the base's. Reads the test table ZT_LIST_SALE.
#include "app/fzs010_list_screen.h"

namespace sample {

class TfrmFXS991 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFXS991(QWidget *parent = nullptr);
};

// A list over ZT_LIST_SALE with a combo of fixed items (aBand: "S" under
// 30,000, "L" from 30,000), a combo filled by SQL (aDate: the event dates)
// and a code field with its lookup and name label (aPersons: the persons,
// named by the first group with that many). Declared once, it makes a
// data-bound list (TfrmZZS020) and a master/detail list (TfrmFZS040).
app::list::Declaration saleBands();

// Creates ZT_LIST_SALE with `rows` rows: EVENT_NO 1..rows, EVENT_DATE
// 2026-12-01 + (no % 28), GROUP_NAME "단체<no>", SALE_AMT no * 1000,
// PERSONS no % 50.
void createSaleTable(int rows);

} // namespace sample
