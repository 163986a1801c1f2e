// The edit panels of the contract screen against the line-kind table, on
// the demo database and both profiles: every code field of every kind
// looks up, takes and names its code from the list its row names (a site
// that lists outlets and menus by their type offers those instead of a
// kind's own list), each kind's append goes to its line date and its line
// remark is its row's hidden field, and the outlet kinds have a panel each.
#include "contracts/contract_profile.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/qstring_print.h"

namespace fai010_line_kinds_test {
using namespace fai010_demo_screen;
using namespace lookup_driver;

class Fai010LineKindsTest : public Fai010DemoScreenTest {
protected:
    // The screen of the profile with the contract searched.
    TfrmFAI010 *openWith(const contracts::ContractProfile &profile, const QString &eventNo) {
        screen = new TfrmFAI010(profile, nullptr);
        screen->resize(1280, 900);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        settle();
        screen->wedt_Event_No->setText(eventNo);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        settle();
        return screen;
    }
    template <class W> W *named(const char *name) const {
        W *w = screen->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

// A code field of a panel: its button, label and look-up's title, the code
// the list depends on (typed first), what the look-up offers on the screen's
// own profile and on the daily-ski one (outlets and menus by type), the code
// chosen and its name.
struct CodeCase {
    LineKind kind;
    const char *field, *button, *label, *title;
    const char *dependsOn, *dependsOnCode;
    QStringList offered, offeredByType;
    const char *chosen, *name;
};

const QList<CodeCase> &codeCases() {
    static const QList<CodeCase> cases = {
        {LineKind::Rooms,
         "edt_Hotel_Gubun",
         "bbt_Hotel_Gubun",
         "wlbl_Hotel_Gubun",
         "호텔구분",
         nullptr,
         nullptr,
         {"1001", "1002", "1004"},
         {"1001", "1002", "1004"},
         "1002",
         "콘도 동관"},
        {LineKind::Rooms,
         "edt_Hotel_Type",
         "bbt_Hotel_Type",
         "wlbl_Hotel_Type",
         "객실타입",
         "edt_Hotel_Gubun",
         "1002",
         {"01", "04"},
         {"01", "04"},
         "04",
         "패밀리"},
        {LineKind::Golf,
         "edt_Golf_Course",
         "bbt_Golg_Course",
         "wlbl_Golf_Course",
         "코스구분",
         nullptr,
         nullptr,
         {"001", "002", "003"},
         {"001", "002", "003"},
         "002",
         "서코스"},
        {LineKind::Golf,
         "edt_Golf_Round",
         "bbt_Golg_Round",
         "wlbl_Golf_Round",
         "라운드구분",
         nullptr,
         nullptr,
         {"001", "002", "003"},
         {"001", "002", "003"},
         "002",
         "9홀"},
        {LineKind::Golf,
         "edt_Golf_Charge",
         "bbt_Golg_Charge",
         "wlbl_Golf_Charge",
         "요금구분",
         nullptr,
         nullptr,
         {"001", "002", "003"},
         {"001", "002", "003"},
         "003",
         "단체할인"},
        // The resort's own restaurants; by type every restaurant in use.
        {LineKind::FoodBeverage,
         "edt_FB_Upjang",
         "bbt_FB_Upjang",
         "wlbl_FB_Upjang",
         "영업장",
         nullptr,
         nullptr,
         {"3001", "3002"},
         {"3001", "3002"},
         "3002",
         "그랜드 연회장"},
        {LineKind::FoodBeverage,
         "edt_FB_Menu",
         "bbt_FB_Menu",
         "wlbl_FB_Menu",
         "메뉴",
         "edt_FB_Upjang",
         "3002",
         {"BD02", "F2001", "F2002"},
         {"BD02", "F2001", "F2002"},
         "F2002",
         "바비큐 파티"},
        // The outlets of code "4..." the resort does not run; by type every outlet of type "40".
        {LineKind::Ancillary,
         "edt_AddUpjang_Upjang",
         "bbt_AddUpjang_Upjang",
         "wlbl_AddUpjang_Upjang",
         "영업장",
         nullptr,
         nullptr,
         {"4001", "4002", "4110"},
         {"2002", "4001", "4002", "4053", "4058", "4110"},
         "4002",
         "노래방(임대)"},
        {LineKind::Ancillary,
         "edt_AddUpjang_Menu",
         "bbt_AddUpjang_Menu",
         "wlbl_AddUpjang_Menu",
         "메뉴",
         "edt_AddUpjang_Upjang",
         "4002",
         {"A2001"},
         {"A2001"},
         "A2001",
         "노래방 2시간"},
        {LineKind::Sports,
         "edt_Sports_Upjang",
         "bbt_Sprots_Upjang",
         "wlbl_Sports_Upjang",
         "영업장",
         nullptr,
         nullptr,
         {"5001", "5002", "5097"},
         {"5001", "5002", "5097"},
         "5097",
         "레저체험"},
        // Of the leisure outlet only the menus listed for it; by type all of them.
        {LineKind::Sports,
         "edt_Sports_Menu",
         "bbt_Sports_Menu",
         "wlbl_Sports_Menu",
         "메뉴",
         "edt_Sports_Upjang",
         "5097",
         {"S9701"},
         {"S9701", "S9702"},
         "S9701",
         "래프팅"},
        {LineKind::Seminar,
         "edt_Marketing_Upjang",
         "bbt_Marketing_Upjang",
         "wlbl_Marketing_Upjang",
         "영업장",
         nullptr,
         nullptr,
         {"6001", "6002", "6003", "6004", "6005", "6007", "6008", "6009"},
         {"6001", "6002", "6003", "6004", "6005", "6007", "6008", "6009"},
         "6003",
         "그랜드세미나"},
        {LineKind::Seminar,
         "edt_Marketing_Menu",
         "bbt_Marketing_Menu",
         "wlbl_Marketing_Menu",
         "메뉴",
         "edt_Marketing_Upjang",
         "6003",
         {"R0201", "R0202"},
         {"R0201", "R0202"},
         "R0201",
         "그랜드볼룸"},
    };
    return cases;
}

TEST_P(Fai010LineKindsTest, EveryCodeOfEveryPanelIsLookedUpAndNamedFromItsRowsList) {
    for (const contracts::ContractProfile *profile :
         {&contracts::contractProfile(), &contracts::dailySkiProfile()}) {
        SCOPED_TRACE(profile->programId.toStdString());
        const bool byType = profile->outletLookupsByType;
        openWith(*profile, kAwaiting);
        ASSERT_FALSE(screen->isSearchMode()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        for (const CodeCase &c : codeCases()) {
            SCOPED_TRACE(c.field);
            auto *field = named<platform::TwEdit>(c.field);
            auto *button = named<QPushButton>(c.button);
            auto *label = named<QLabel>(c.label);
            ASSERT_TRUE(field && button && label);
            // The field and its label are of the kind's panel.
            EXPECT_EQ(screen->panelKindOf(field), int(c.kind));
            EXPECT_EQ(screen->panelKindOf(label), int(c.kind));
            if (c.dependsOn)
                named<platform::TwEdit>(c.dependsOn)->setText(QLatin1String(c.dependsOnCode));
            field->clear();
            withLookup([&] { button->click(); },
                       [&](app::TfrmFAH010 &d) {
                           EXPECT_EQ(d.lbl_Help_Form->text(), QString::fromUtf8(c.title));
                           EXPECT_EQ(codes(d.grdR_Help), byType ? c.offeredByType : c.offered);
                           choose(d, QLatin1String(c.chosen));
                       });
            QApplication::setActiveWindow(screen);
            settle();
            EXPECT_EQ(field->text(), QLatin1String(c.chosen));
            EXPECT_EQ(label->text(), QString::fromUtf8(c.name));
            // Typed, the code names itself from the same list.
            field->clear();
            EXPECT_EQ(label->text(), QString());
            field->setText(QLatin1String(c.chosen));
            EXPECT_EQ(label->text(), QString::fromUtf8(c.name));
        }
        delete screen;
        screen = nullptr;
        settle();
    }
}

// Each kind's append puts the contract's first day into its line date and
// the focus there; its line remark is the row's hidden field; the outlet
// kinds have a panel each, the others none.
TEST_P(Fai010LineKindsTest, EachKindsLineDateRemarkAndPanelAreItsOwn) {
    TfrmFAI010 *s = open(kAwaiting);
    const struct {
        LineKind kind;
        const char *date, *remarks;
    } cases[] = {
        {LineKind::Rooms, "edt_Checkin_Date", "edt_Hotel_Remarks"},
        {LineKind::Golf, "edt_Golf_Admit_Date", "wEdit11"},
        {LineKind::FoodBeverage, "edt_FB_Use_Date", "wEdit16"},
        {LineKind::Ancillary, "edt_AddUpjang_Use_Date", "wEdit21"},
        {LineKind::Sports, "edt_Sports_Use_Date", "wEdit26"},
        {LineKind::Seminar, "edt_Marketing_Use_Date", "wEdit31"},
    };
    QSet<const void *> outletPanels;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        page(c.kind);
        const int before = grid(c.kind)->rowCount();
        pressKey(Qt::Key_F7);
        ASSERT_EQ(grid(c.kind)->rowCount(), before + 1);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QLatin1String(c.date));
        EXPECT_EQ(static_cast<platform::TwMaskEdit *>(focus)->value(), QStringLiteral("20270318"));
        QWidget *remarks = s->editorByHint(c.kind, QStringLiteral("비고"));
        ASSERT_NE(remarks, nullptr);
        EXPECT_EQ(remarks->objectName(), QLatin1String(c.remarks));
        EXPECT_TRUE(remarks->isHidden());
        EXPECT_EQ(remarks->parentWidget(), s->editPanels[int(c.kind)]);
        const bool outlet = contracts::fai010::lineKindSpec(c.kind).shape == app::LineShape::Outlet;
        const TfrmFAI010::OutletPanel &p = s->outletPanels[std::size_t(c.kind)];
        EXPECT_EQ(p.useDate != nullptr, outlet);
        if (outlet) {
            EXPECT_EQ(&s->outletPanel(c.kind), &p);
            EXPECT_EQ(p.useDate, focus);
            EXPECT_EQ(p.remarks, remarks);
            // A panel of its own, on the kind's page.
            EXPECT_FALSE(outletPanels.contains(&p));
            outletPanels.insert(&p);
            for (QWidget *w : std::initializer_list<QWidget *>{
                     p.useDate, p.startTime, p.upjang, p.upjangButton, p.upjangName, p.menu, p.menuButton,
                     p.menuName, p.normalAmt, p.saleAmt, p.personCnt, p.panAmt})
                EXPECT_EQ(w->parentWidget(), s->editPanels[int(c.kind)]);
        }
    }
    EXPECT_EQ(outletPanels.size(), 3);
    EXPECT_EQ(&s->fb, &s->outletPanel(LineKind::FoodBeverage));
    EXPECT_EQ(&s->addUpjang, &s->outletPanel(LineKind::Ancillary));
    EXPECT_EQ(&s->sports, &s->outletPanel(LineKind::Sports));
}

PILO_DB_TEST_SUITE(Fai010LineKindsTest);

} // namespace fai010_line_kinds_test
