#pragma once
// FFI320 "단체 포인트 적용 기준": how many group points one use of a room or
// seminar-room menu costs, per outlet and kind of day (FF030MS). The outlets
// are the site's point-rate outlets; the rates of the chosen one and the
// kind of day of the last search are listed, and only their points are
// changed (PR_FF030MS_01): rates are never added or removed here. Each rate
// row carries its own kind of day, so a change made before the kind was
// switched is written under the kind it was loaded with.
#include "app/zzi090_grid_edit.h"

class QComboBox;

namespace platform {
class Grid;
}

namespace customers {

class TfrmFFI320 : public app::TfrmZZI090 {
    Q_OBJECT
public:
    explicit TfrmFFI320(QWidget *parent = nullptr);

    QComboBox *cmb_WeekGubun = nullptr;
    platform::Grid *rgrPointUpjang = nullptr;

    enum RateColumn { RateOutlet, RateMenu, RateMenuName, RateRoomType, RatePoints, RateDayKind };

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void rgrPointUpjangRowChange();
    // The kind of day the rate grid was last loaded with ("1" weekday, "2" weekend).
    QString dayKind() const { return m_dayKind; }

private:
    void buildLayout();
    void loadRates();

    QString m_dayKind;
    bool m_loading = false;
};

} // namespace customers
