#pragma once
// FES050 "스키캠프 일자별 집계 (3개년)": the ski-camp lift sales (outlet 5001,
// point-of-sale lines charged to a ski-camp contract, market '024') per day
// of the season, beside the same days of the two seasons before. A season
// runs from 1 December to 1 March by default; the earlier seasons are the
// period moved back one and two years. Per season and day: the weekday,
// adults' and children's quantities, their shares of the day's quantity in
// tenths of a percent (half up; empty when the day sold nothing) and
// amounts, and the totals. Rows in season order (December, January,
// February, then other months) by "MM-DD". Excel.
#include "app/zzs020_list_screen.h"

#include <QDate>
#include <QString>

namespace db {
class Query;
}
namespace platform {
class TwMaskEdit;
}

namespace customers {

namespace fes050 {
// The bounds of season s (0 current, 1 previous, 2 the one before) of the
// period: its first and last day and the earliest contract start counted.
struct SeasonBounds {
    QString from, to, campFrom;
};
SeasonBounds seasonBounds(const QDate &from, const QDate &to, int season);
// The default period of a day: 1 December of the year 120 days before, to
// 1 March of the year 60 days after.
QString defaultFrom(const QDate &today);
QString defaultTo(const QDate &today);
// The list's SQL: :from_date and :to_date (the search fields) for the
// current season, :from_s, :to_s (s = 1, 2) and :camp_s (s = 0, 1, 2).
QString seasonsSql();
// Binds the earlier seasons' bounds and every season's earliest contract
// start of the period (dates "YYYYMMDD").
void bindSeasonBounds(db::Query &q, const QString &fromYmd, const QString &toYmd);
} // namespace fes050

class TfrmFES050 : public app::TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFES050(QWidget *parent = nullptr);

    platform::TwMaskEdit *wedt_Date_From = nullptr;
    platform::TwMaskEdit *wedt_Date_To = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;

private:
    void bindSeasons(db::Query &q) const;
};

} // namespace customers
