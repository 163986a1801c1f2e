#pragma once
// TfrmFEI100: the members of the resort's web site who may receive text
// messages (more than two log-ins, consent given), as the target list of a
// message campaign: all of them, the full or the ordinary members, and
// optionally only the season-pass holders of the season that ended within
// the last 150 days' year. Nothing of the list is saved.
//
// The message panel beside the list composes a text for the listed members:
// its sending date and sequence, two title lines and the text. "기존
// 발송내역 불러오기" loads an earlier send of the date (the one of the
// sequence typed, else the date's last). "발송" puts one message per listed
// member into the message outbox (PR_FEI100MS_01, one transaction, the
// sequence drawn there); the suite's message sender delivers them, this
// screen never says they were delivered.
#include "db/commit_check.h"
#include "app/zzi080_grid_edit.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Panel;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI100 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFEI100(QWidget *parent = nullptr);

    QRadioButton *rbt_Member = nullptr;
    QRadioButton *rbt_Ilban = nullptr;
    QRadioButton *rbt_total = nullptr;
    QCheckBox *chk_season = nullptr;

    // The message panel.
    platform::Panel *pan_Message = nullptr;
    platform::TwMaskEdit *msk_Send_Date = nullptr;
    platform::TwEdit *edt_Send_Seq = nullptr;
    QPushButton *bbt_Load = nullptr;
    platform::TwEdit *edt_Title1 = nullptr;
    platform::TwEdit *edt_Title2 = nullptr;
    QPlainTextEdit *mem_Send_Text = nullptr;
    QPushButton *bbt_Send = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbt_LoadClick();
    void bbt_SendClick();

private:
    db::UnsettledSave m_unsettled;   // a send that could not be told
    void buildMessagePanel();
    // The sending date when it is a date; else the refusal shown, the focus on it.
    QString sendDate();
};

} // namespace customers
