#include "customers/fei100_web_members.h"

#include "app/module_routines.h"
#include "db/query.h"
#include "platform/grid/grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace customers {

namespace cols = platform::cols;

namespace fei100_detail {

// Resident numbers are compared inside the query only; none is selected.
// The season mark: a season-pass applicant of the season year with the
// member's name whose registration number begins with the member's first
// half and the first digit of the second.
app::GridEditDecl memberList() {
    return {.sql = QStringLiteral(
                "SELECT m_id, m_name, m_phone, m_level, m_season, m_logcount FROM ("
                "SELECT FN_ZA010MS_04(a.M_ID) AS m_id, FN_ZA010MS_04(a.M_NAME) AS m_name, "
                "FN_ZA010MS_04(a.M_PHONE) AS m_phone, a.M_LEVEL AS m_level, "
                "CASE WHEN EXISTS (SELECT 1 FROM KG220MS k WHERE k.SEASON_YEAR = :aSeasonYear "
                "AND k.APPLICANT_NAME = FN_ZA010MS_04(a.M_NAME) "
                "AND SUBSTR(FN_ZA010MS_04(k.ID_NO), 1, 7) = "
                "FN_ZA010MS_04(a.M_JUMIN1) || SUBSTR(FN_ZA010MS_04(a.M_JUMIN2), 1, 1)) "
                "THEN '시즌권' ELSE NULL END AS m_season, a.M_LOGCOUNT AS m_logcount "
                "FROM tmember a WHERE a.M_LOGCOUNT > 2 AND a.M_LIFEMAIL = 'yes' "
                "AND COALESCE(FN_ZA010MS_04(a.M_NAME), '') <> 'B') t "
                "WHERE (:aLevel IS NULL OR m_level = :aLevel) AND (:aSeason IS NULL OR m_season = :aSeason) "
                "ORDER BY m_logcount DESC, m_id"),
            .columns = {cols::Text("m_id", QStringLiteral("아이디"), 110),
                        cols::Text("m_name", QStringLiteral("회원명"), 100),
                        cols::Text("m_phone", QStringLiteral("핸드폰번호"), 120),
                        cols::Text("m_level", QStringLiteral("회원구분"), 80),
                        cols::Text("m_season", QStringLiteral("시즌권구분"), 80),
                        cols::Integer("m_logcount", QStringLiteral("로그인 횟수"), 80)},
            .procName = QString()};
}

} // namespace fei100_detail

TfrmFEI100::TfrmFEI100(QWidget *parent) : TfrmZZI080(fei100_detail::memberList(), parent) {
    setObjectName(QStringLiteral("frmFEI100"));
    setWindowTitle(QStringLiteral("웹회원 문자발송 대상"));
    // Nothing is saved here: Save, New and Delete are not offered.
    offerSearchOnly({bbtSave});
    auto *caption = new QLabel(QStringLiteral("[필로타모산 홈페이지 사이버회원 3회이상 접속한 회원 중 문자수신가능회원]"));
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    rbt_Member = new QRadioButton(QStringLiteral("정회원"));
    rbt_Member->setObjectName(QStringLiteral("rbt_Member"));
    rbt_Ilban = new QRadioButton(QStringLiteral("일반"));
    rbt_Ilban->setObjectName(QStringLiteral("rbt_Ilban"));
    rbt_total = new QRadioButton(QStringLiteral("전체"));
    rbt_total->setObjectName(QStringLiteral("rbt_total"));
    rbt_total->setChecked(true);
    auto *group = new QButtonGroup(this);
    for (QRadioButton *b : {rbt_Member, rbt_Ilban, rbt_total})
        group->addButton(b);
    chk_season = new QCheckBox(QStringLiteral("시즌권자"));
    chk_season->setObjectName(QStringLiteral("chk_season"));
    addSearchField(caption);
    addSearchField(rbt_Member);
    addSearchField(rbt_Ilban);
    addSearchField(rbt_total);
    addSearchField(chk_season);
    setTabOrder(rbt_Member, rbt_Ilban);
    setTabOrder(rbt_Ilban, rbt_total);
    setTabOrder(rbt_total, chk_season);
}

void TfrmFEI100::bbtSearchClick() {
    // Only the choices of this moment restrict the list.
    QString level;
    if (rbt_Member->isChecked())
        level = QStringLiteral("정회원");
    else if (rbt_Ilban->isChecked())
        level = QStringLiteral("일반");
    const QDateTime now = app::DbNow();
    qryQuery().setParam(QStringLiteral("aSeasonYear"), QString::number(now.date().addDays(-150).year()));
    qryQuery().setParam(QStringLiteral("aLevel"), level);
    qryQuery().setParam(QStringLiteral("aSeason"), chk_season->isChecked() ? QStringLiteral("시즌권") : QString());
    TfrmZZI080::bbtSearchClick();
}

void TfrmFEI100::bbtSaveClick() {
    // Nothing to save; the key does nothing.
}

} // namespace customers
