#pragma once
// TfrmFAS011 ("연회수신"): one outlet team acknowledges the changes of a
// banquet. The team's lines as they stood when the team last acknowledged
// (the latest snapshot of each line taken at or before that time; none
// before the first acknowledgement) stand on the left, the lines as they are
// on the right. OK checks the logged-in user's password and records the
// acknowledgement (PR_FAS010_02) in a transaction of its own; a failure
// keeps the dialog open.
#include "app/zzh000_dialog_base.h"

#include <QList>

class QLabel;

namespace platform {
class Grid;
class TwEdit;
} // namespace platform

namespace operations {

class TfrmFAS011 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS011(QWidget *parent = nullptr);

    // Inputs: "객실", "골프", "식음료", "부대업장", "스포츠" or "세미나"; the
    // team's code "10" .. "60"; the banquet.
    QString TeamName;
    QString TeamCode;
    QString EventNo;

    QLabel *pan_Title = nullptr;
    platform::Grid *rgr_Before_Hotel = nullptr, *rgr_After_Hotel = nullptr;
    platform::Grid *rgr_Before_Golf = nullptr, *rgr_After_Golf = nullptr;
    platform::Grid *rgr_Before_FB = nullptr, *rgr_After_FB = nullptr;
    platform::Grid *rgr_Before_AddUpjang = nullptr, *rgr_After_AddUpjang = nullptr;
    platform::Grid *rgr_Before_Sports = nullptr, *rgr_After_Sports = nullptr;
    platform::Grid *rgr_Before_Marketing = nullptr, *rgr_After_Marketing = nullptr;
    platform::TwEdit *edt_Pass = nullptr;
    platform::TwEdit *edt_Confirm_Remarks = nullptr;

    // The left and right grid of the team shown.
    platform::Grid *beforeGrid() const;
    platform::Grid *afterGrid() const;

    // The remarks of a history text "<employee>(<remarks>)": the text between
    // its first "(" and its last ")"; empty without both.
    static QString remarksOfHistory(const QString &history);

    void FormShow() override;
    void bbtOKClick() override;

private:
    struct Pair {
        QString hint;
        platform::Grid *before, *after;
    };
    QList<Pair> m_pairs;
    void load(const Pair &pair);
};

} // namespace operations
