#pragma once
// TfrmFCI020 ("기타업장(임대업장포함) 매출등록"): the outlet sales entry for
// the staff of leased outlets. The outlet is not chosen from a list: the
// tenant's staff number (or a staff name of eight code page 949 bytes, four
// Korean syllables) typed into "* 임대사번" is looked up in FC020MS at the
// key that follows its eighth byte, which fills the staff number and name
// and the outlet and moves to "조회(F3)". Everything else is TfrmFCI010.
//
// A name that several staff members share fills nothing, as an unknown one
// does; typing into the field again empties the outlet it had filled.
#include "outlet_sales/fci010_sales_entry.h"

namespace outlet_sales {

class TfrmFCI020 : public TfrmFCI010 {
    Q_OBJECT
public:
    explicit TfrmFCI020(QWidget *parent = nullptr);

    // The staff lookup; true when one staff member was found.
    bool edtGUBUNKeyDown();
    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;

private:
    bool m_filling = false;
};

} // namespace outlet_sales
