#pragma once
// FEI040 "일일스키 경품 추첨": the day-ski prize lottery of a day. The base
// data (entries, prizes of the three kinds) are proposed from the calendar
// and the day's tickets, or shown as stored; the regional minimums start
// from the common codes (F0033). "기초등록 저장" stores the base data
// (PR_FEI040MS_01), "추첨하기" stores them and has the database draw each
// kind (PR_FEI040MS_02) in one transaction; only once the draw is committed
// is it announced and its list asked of the report server. A drawn day is
// drawn again only with a reason.
#include "app/zzi090_grid_edit.h"

class QCheckBox;
class QLabel;

namespace platform {
class Grid;
class Panel;
class ReportViewer;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFEI040 : public app::TfrmZZI090 {
    Q_OBJECT
public:
    explicit TfrmFEI040(QWidget *parent = nullptr);

    platform::TwMaskEdit *edtLotDate = nullptr;
    QPushButton *bbt_BasicSave = nullptr;
    QPushButton *bbt_LotSave = nullptr;
    QCheckBox *chkminWinning = nullptr;
    platform::Panel *panMinWinning = nullptr;
    platform::Grid *rgrMinWinning = nullptr;
    platform::Panel *panReLot = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    QPushButton *bbt_ReCancel = nullptr;
    QPushButton *bbt_Confirm = nullptr;
    QLabel *lblMethod = nullptr;
    platform::ReportViewer *Rdviewer401 = nullptr;

    static const QString kDraw;     // "추첨하기"
    static const QString kRedraw;   // "재추첨하기"

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbt_BasicSaveClick();
    void bbt_LotSaveClick();
    void bbt_ConfirmClick();
    void ReportShow();

private:
    void buildLayout();
    void proposeBaseData(const QString &day);
    void fillMinimums();
    // The draw button's caption from what is stored for the day.
    void refreshDrawCaption();
    // Checks and stores the base data; false (after its message) when refused or failed.
    bool storeBaseData(const QString &reason);
    void draw(const QString &reason);
    void callPerKind(const QString &procedure, const QString &reason);
    QString lotDate() const;
};

} // namespace customers
