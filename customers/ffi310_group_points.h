#pragma once
// FFI310 "단체 포인트 관리": the groups' point balances (earned in FF010MS,
// used in FF020MS), the earning banquets and the uses of the selected group,
// and the registration of new uses through PR_FF020MS_01. FFS330 is the same
// screen without the registration, with the contracting staff member and the
// banquet's contact in the earning list and a preview of the group's report
// in a window of its own (TfrmFFR330, one per press).
//
// The registration panel writes only into a new, unsaved use; a saved use
// selected in the list fills it read-only. A new use's 순번 shows the next
// number after the saved and the pending uses of the banquet; the procedure
// draws the stored one. A save re-reads the three lists, the group still
// selected.
#include "app/fzp010_report_popup.h"
#include "app/zzi090_grid_edit.h"

#include <QHash>
#include <QList>

class QLabel;
class QPushButton;

namespace platform {
class Grid;
class TwEdit;
class TwLabel;
} // namespace platform

namespace customers {

class TfrmFFI310 : public app::TfrmZZI090 {
    Q_OBJECT
public:
    explicit TfrmFFI310(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *wedt_Member_No = nullptr;
    QPushButton *bbt_Member_No = nullptr;
    platform::TwLabel *wlbl_Member_Name = nullptr;
    platform::TwEdit *wedt_MemName = nullptr;
    // The lists.
    platform::Grid *rgrGridPointSum = nullptr;
    platform::Grid *rgrGridDetail = nullptr;
    // The registration panel (FFI310).
    QWidget *panRegister = nullptr;
    platform::TwEdit *edt_EventNo = nullptr;
    QPushButton *bbt_EventNo = nullptr;
    platform::TwLabel *wlbl_Event_No = nullptr;
    platform::TwEdit *edt_SeqNo = nullptr;
    platform::TwEdit *edt_upjang_code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    platform::TwLabel *lbl_upjang_name = nullptr;
    platform::TwEdit *edt_menu_code = nullptr;
    QPushButton *bbt_help_menu_code = nullptr;
    platform::TwLabel *lbl_menu_name = nullptr;
    platform::TwEdit *edt_PointAmt = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;
    // FFS330.
    QPushButton *bbtPreview = nullptr;

    // Columns of the use grid (rgrGrid), in the order of its query.
    enum UseColumn {
        UseDate, UseMember, UseEvent, UseSeq, UseEventName, UseOutlet, UseOutletName,
        UseMenu, UseMenuName, UsePoints, UseRemarks, UseMenuItem3
    };

    void bbtSearchClick() override;
    void bbtAddClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtPreviewClick();
    void rgrGridPointSumRowChange();
    // The selected balance row's group ("" with none).
    QString selectedGroup() const;

    // The statements of the three lists (:MEMBER_NO, the balances also
    // :MEMBER_NAME as a LIKE pattern), for the figures' bare twin.
    static QString balanceSql();
    static QString earningListSql();
    static QString useListSql();

protected:
    // The list twin (FFS330).
    TfrmFFI310(bool listOnly, QWidget *parent);

private:
    void buildLayout();
    void bindPanel();
    // Loads the balance list; true when it has rows. Selects `keep` when listed.
    bool loadBalances(const QString &keep);
    void loadGroupLists();
    // A new use typed into the use list and not yet in the change log (a
    // reload of the list would drop it).
    bool typedUsePending() const;
    // Asked when the balance list leaves the group a new use is typed for:
    // true when it may (the use saved or dropped).
    bool mayLeaveGroup();
    void clearPanel();
    void fillPanelFromRow();
    // A panel field's change goes into the selected new use.
    void panelChanged(QWidget *field);
    bool currentUseIsNew() const;
    QString nextSeqFor(const QString &member, const QString &eventNo) const;
    void checkPendingUses();
    void askAboutShortfalls();
    void SaveAll() override;
    void ExecuteProc() override;

    bool m_listOnly = false;
    bool m_loading = false;
    bool m_fillingPanel = false;
    bool m_leavingGroup = false;    // a save on the way to another group
    bool m_balancesStale = false;   // that save changed the balances listed
    // The save's view of the balances: per group as read before the save,
    // per change-log entry the points it uses more (less), and as the rows
    // are sent.
    QHash<QString, qint64> m_seenBalance;
    QList<qint64> m_entryChange;
    QHash<QString, qint64> m_runningBalance;
    int m_saveIndex = 0;
};

class TfrmFFS330 : public TfrmFFI310 {
    Q_OBJECT
public:
    explicit TfrmFFS330(QWidget *parent = nullptr);
};

// The group's point report, "/rp [group]".
class TfrmFFR330 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFFR330(const QString &memberNo);
};

} // namespace customers
