#pragma once
// The travel-agency screens on a fresh database of either engine: the clocks
// fixed at 2026-12-16 10:00 (a Wednesday), a private settings folder, the
// prompt recorder, the areas of the agencies (F0011), the lottery's prize
// kinds (F0033) and three agencies: one of 서울 (01), one of an area without
// a code row (99), one whose contract ended in 2023.
#include "tests/support/screen_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace agency_test {

using test_support::cellOf;
using test_support::execOn;
using test_support::rowsOf;

// Types the text into the widget as key events carrying it (Hangul too).
inline void typeText(QWidget *w, const QString &text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

class AgencyTest : public test_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        for (const char *sql : {
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '01', '서울')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '03', '충청')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0011', '05', '경상')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '01', '리프트', '5', '10', '1', '1', '0', '1')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '02', '렌탈', '3', '6', '1', '0', '0', '1')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6) "
                 "VALUES ('F0033', '03', '식사권', '2', '4', '0', '0', '0', '0')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM) "
                 "VALUES ('4224110101', '한빛여행사', '김한빛', '01', '20241101')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM) "
                 "VALUES ('4224110104', '바다버스여행', '최바다', '99', '20241101')",
                 "INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, OWNER, REASON, DATE_FROM, DATE_TO) "
                 "VALUES ('4223010101', '옛날여행사', '정옛날', '01', '20230101', '20231231')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4224110101', '42', '한빛여행사', '20241101', '99991231', '2')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4224110104', '42', '바다버스여행', '20241101', '99991231', '1')",
                 "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                 "NATION_CODE) VALUES ('4223010101', '42', '옛날여행사', '20230101', '20231231', '3')",
                 "INSERT INTO ZX030MS (ZIP_CODE, ZIP_SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) "
                 "VALUES ('135080', 1, '서울', '강남구', '역삼동', NULL)",
                 "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, SKI_MENU_ITEM2) VALUES ('20261216', '4', '1')",
                 "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, SKI_MENU_ITEM2) VALUES ('20261219', '7', '2')",
             })
            execOn(db(), QString::fromUtf8(sql));
    }
    template <class S>
    S *show() {
        return showWindow(new S);
    }
    // A loopback report server named as both report servers in pilo_f.ini.
    void startReportServer(test_support::HttpServer &server) { ScreenTest::startReportServer(server, true); }
    // The one request since the last call: its path and parameter string.
    static QString askedOf(test_support::HttpServer &server) { return ScreenTest::askedOf(server, 20); }
};

} // namespace agency_test
