// The dialogs the contract screen opens on its shown contract: the
// reference lines and event orders (beside their grids on the information
// pages) and the gondola slot picker and reservation dialog (on the sports
// page).
#include "contracts/fai010_screen.h"

#include "contracts/fah018_event_line_dialogs.h"
#include "contracts/fah021_gondola_dialogs.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QPushButton>

namespace contracts {

void TfrmFAI010::bbt_referenceClick() {
    app::guardButton(bbt_reference);
    TfrmFAH018 dialog(this);
    dialog.EventNo = shownEventNo();
    dialog.ShowModal();
}

void TfrmFAI010::bbt_Order_registClick() {
    app::guardButton(bbt_Order_regist);
    TfrmFAH019 dialog(this);
    dialog.EventNo = shownEventNo();
    dialog.ShowModal();
}

void TfrmFAI010::bbt_GonRsvClick() {
    app::guardButton(bbt_GonRsv);
    const QString useDate = sports.useDate->value();
    if (useDate.isEmpty()) {
        platform::ErrorBox(QStringLiteral("사용일자가 입력되지 않았습니다."));
        focusLater(sports.useDate);
        return;
    }
    {
        TfrmFAH021 picker(this);
        picker.UseDate = useDate;
        picker.SlotTime = m_gondolaSlotTime;
        picker.ShowModal();
        m_gondolaSlotTime = picker.SlotTime;
    }
    // The start time runs the capacity checks of a typed one. With no time
    // picked yet the line keeps the time typed into it.
    if (!m_gondolaSlotTime.isEmpty())
        sports.startTime->setValue(m_gondolaSlotTime);
}

void TfrmFAI010::bbt_GonRsvNoSearchClick() {
    app::guardButton(bbt_GonRsvNoSearch);
    if (wedt_Cust_Mobile_No->text().size() <= 10) {
        platform::ErrorBox(QStringLiteral("곤도라예약 SMS를 발송할 핸드폰번호가 입력되지 않았습니다\r"
                                          "확인하시고 입력해주세요"));
        focusLater(wedt_Cust_Mobile_No);
        return;
    }
    if (msk_Confirm_Date->value().size() != 8) {
        platform::ErrorBox(QStringLiteral("곤도라예약은 단체계약 확정시 가능합니다\r확인하시기 바랍니다."));
        return;
    }
    {
        TfrmFAH022 dialog(this);
        dialog.EventNo = shownEventNo();
        dialog.ShowModal();
    }
    m_gondolaSlotTime.clear();
}

} // namespace contracts
