/*
 * Builds the settings of two contract screens, each made once on first call by a lambda that fills
 * a function-local static, and handed out by const reference. The first profile sets only the
 * program id, caption, the two team messages and the seminar-exempt outlet, and leaves every other
 * field at the defaults of ContractProfile. The second, for the daily ski screen, narrows the
 * screen to the sports line. It hides master tabs, line pages, header controls, header parameters
 * and buttons, replaces captions and lookup titles, and turns behaviour flags on or off. C++
 * initializes each static only once, even when the first calls come from several threads.
 */
#include "contracts/contract_profile.h"

#include "contracts/fai010_contract_data.h"

namespace contracts {

const ContractProfile &contractProfile() {
    // The lambda runs only on the first call; later calls return the same object.
    static const ContractProfile profile = [] {
        ContractProfile p;
        p.programId = QStringLiteral("FAI010");
        p.caption = QStringLiteral("연회계약등록");
        p.freezeTeam = QStringLiteral("필로판촉파트에 문의하세요");
        p.seminarTeam = QStringLiteral("필로판촉파트로 문의하세요.");
        // The outlet code is kept as a string, as the profile compares it.
        p.seminarExemptOutlet = QStringLiteral("6008");
        return p;
    }();
    return profile;
}

const ContractProfile &dailySkiProfile() {
    static const ContractProfile profile = [] {
        ContractProfile p;
        p.programId = QStringLiteral("FAI009");
        p.caption = QStringLiteral("동계 일일스키 연회등록");
        // Only "연회계약" above and "스포츠" below.
        p.hiddenMasterTabs = {1, 2, 3, 4};
        // Page 0 is the overview; a kind's page is its enumerator + 1.
        p.hiddenLineTabs = {0};
        // Each line kind other than Sports hides its own page, so for example a kind with
        // enumerator 2 hides page 3. With page 0 also hidden, the Sports page is the only one
        // left.
        for (fai010::LineKind kind : fai010::lineKinds())
            if (kind != fai010::LineKind::Sports)
                p.hiddenLineTabs << int(kind) + 1;
        // The screen opens on the one line page that is not hidden.
        p.startLinePage = int(fai010::LineKind::Sports) + 1;
        // These header controls are named by their object names and are treated as absent on this
        // screen.
        p.absentHeaderControls = {QStringLiteral("wedt_sphere_gubun"),   QStringLiteral("wedt_Market_Gubun1"),
                                  QStringLiteral("wedt_Emp_Operating_No"), QStringLiteral("edt_GuestType"),
                                  QStringLiteral("cmb_Ticket_Chk"),      QStringLiteral("chkYusNotax"),
                                  QStringLiteral("edt_Block_CancelDate"), QStringLiteral("BitBtn7")};
        p.admissionShown = true;
        p.admitCommentChars = 20;
        p.admitCommentItem = 2;
        p.englishNameCaption = QStringLiteral("부서명");
        p.hiddenButtons = {QStringLiteral("BitBtn1"), QStringLiteral("bbtEventMobileCoupon"),
                           QStringLiteral("bbtMobileCoupon"), QStringLiteral("bbt_GonRsv"),
                           QStringLiteral("bbt_GonRsvNoSearch")};
        p.attachmentLabel = QStringLiteral("[ 첨부파일 있읍니다. ]");
        p.customerBlockCaption = QStringLiteral("[ 계약 업체정보 ]");
        p.personsTotalFirst = true;
        p.chargeCaption = QStringLiteral("* 결재방법");
        p.market2Caption = QStringLiteral("* 시장구분");
        p.dateRows = {{QStringLiteral("최초접수"), QStringLiteral("msk_Accept_Date")},
                      {QStringLiteral("취소일자"), QStringLiteral("msk_Cancel_Date")},
                      {QStringLiteral("정산일자"), QStringLiteral("msk_Finish_Date")},
                      {QStringLiteral("최종변경"), QStringLiteral("msk_Change_Date")},
                      {QStringLiteral("확정일자"), QStringLiteral("msk_Confirm_Date")}};
        p.remainingCaption = QStringLiteral("정산예상");
        // Tab texts are keyed by tab index; the value replaces the caption of that tab.
        p.masterTabTexts = {{3, QStringLiteral("행사 참고자료")}};
        p.lineTabTexts = {{3, QStringLiteral("식음료")}};
        // There are seven captions for the sports columns, in the order from date to persons.
        p.sportsCaptions = {QStringLiteral("* 사용일자"), QStringLiteral("* 시     간"), QStringLiteral("* 영 업 장"),
                            QStringLiteral("* 메     뉴"), QStringLiteral("* 정상단가"), QStringLiteral("* 판촉단가"),
                            QStringLiteral("* 인     원")};
        p.sportsRemarksCaption = QStringLiteral("스포츠비고");
        p.sportsPersonsChars = 3;
        p.areaLookupTitles = {QStringLiteral("지역구분"), QStringLiteral("지역구분명")};
        p.eventKindLookupTitles = {QStringLiteral("행사구분"), QStringLiteral("행사구분명")};
        p.marketLookupTitles = {QStringLiteral("시장구분"), QStringLiteral("시장구분명")};
        p.levelCount = 3;
        // There are three level texts, as levelCount says; each is written as a code followed by
        // its name.
        p.levelTexts = {QStringLiteral("001 - 견적중"), QStringLiteral("002 - 파트장결재요청"),
                        QStringLiteral("003 - 팀장결재요청")};

        // From here to the next blank line, the flags turn on behaviour this screen adds,
        // including the forced event and market codes and today's date as the default for new
        // contracts and sports dates.
        p.numberOnShow = true;
        p.askTakeOver = true;
        p.cancelKeepsNumber = true;
        p.allPayMethods = true;
        p.forcedEventCode = QStringLiteral("002");
        p.forcedMarketCode = QStringLiteral("010");
        p.sportsDateToday = true;
        p.newContractToday = true;

        // These flags switch off rules that the other screen applies.
        p.groupFill = false;
        p.sphereCascade = false;
        p.skiCampRule = false;
        p.groupLookupBuildsEventName = true;
        p.groupDialogHandsBack = true;
        p.staffDialog = true;
        p.startDateRule = false;
        p.admissionFollowsLines = true;
        p.lineTimeMessages = true;

        p.outletLookupsByType = true;
        p.youthHostel = false;
        p.roomBlockCheck = false;
        p.reservationRemovalGuards = false;
        p.pageChangeSetsDefaults = false;

        // These are header parameter names that this screen does not pass.
        p.absentHeaderParams = {QStringLiteral("AEMP_OPERATING_NO"), QStringLiteral("ABLOCK_CANCELDATE"),
                                QStringLiteral("AYUS_NOTAX"),        QStringLiteral("ARETURNAMT_YN"),
                                QStringLiteral("ASPHERE_CODE"),      QStringLiteral("AMARKET_CODE1"),
                                QStringLiteral("AMID_CONFIRM_NO"),   QStringLiteral("AMID_CONFIRM_DATE"),
                                QStringLiteral("APOINT_CHK"),        QStringLiteral("ATICKET_CHK"),
                                QStringLiteral("AGUEST_TYPE")};
        p.linePointFlags = false;
        p.referenceCall = false;
        p.englishNameRequired = false;
        p.creditDetailsRequired = false;
        p.roomBlockSaveCheck = false;
        p.reapprovalFallback = false;
        // The team messages override the default ones, so the prompts name other teams than on the
        // contract screen.
        p.freezeTeam = QStringLiteral("담당 코디파트에 문의하세요");
        p.seminarTeam = QStringLiteral("케이터링파트로 문의하세요.");

        p.creditAndInterimApproval = false;
        // This is the last setting, read at cancel time; the profile is then returned by value
        // into the static.
        p.cancelUntilFreeze = true;
        return p;
    }();
    return profile;
}

} // namespace contracts
