#pragma once
// The profiles of the banquet contract screen. One screen class and one
// save write the contract; a profile declares what a program built on them
// shows, searches, checks and sends differently. The banquet contract
// screen ("FAI010") runs with contractProfile(), the winter daily-ski
// registration ("FAI009") with dailySkiProfile(): only the header and the
// sports lines are worked on there, every other page is hidden but loaded,
// written back and brought forward by the save's line check.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace contracts {

struct ContractProfile {
    QString programId;
    QString caption;

    // ---- screen
    // Tabs of the header pages (pgc_Master) and of the line pages (pgc_Main)
    // that are hidden; their pages keep their contents.
    QList<int> hiddenMasterTabs;
    QList<int> hiddenLineTabs;
    // The line page shown when the screen opens and after Cancel (F8).
    int startLinePage = 0;
    // Header controls absent from the screen, by object name: the control
    // and its caption are hidden, and a search leaves them empty.
    QStringList absentHeaderControls;
    // The admission fields ("* 입장료", "* 입장료결제" and its comment) shown.
    bool admissionShown = false;
    // The comment beside the second pay list: its length, and the position
    // of the pay-list entry that shows it (-1: shown while the pay method is
    // credit, as the credit details).
    int admitCommentChars = 80;
    int admitCommentItem = -1;
    QString englishNameCaption = QStringLiteral("영문명");
    // Buttons absent from this screen, by object name (of the bar and of
    // the line pages).
    QStringList hiddenButtons;
    // How many of the approval levels the list offers ("001" ...).
    int levelCount = 8;
    // The list texts of those levels (empty: the contract screen's).
    QStringList levelTexts;

    // ---- texts of the screen (the contract screen's own unless a profile
    // declares its own)
    QString attachmentLabel = QStringLiteral("[ 첨부파일 있습니다. ]");
    // A caption over the customer's fields, which then follow the event's
    // (the English name among them); empty: they follow the persons.
    QString customerBlockCaption;
    // The persons row as "* 인 원" total "명" "(대:" adults "소:" children ")";
    // otherwise "대:" adults "소:" children "계:" total.
    bool personsTotalFirst = false;
    QString chargeCaption = QStringLiteral("결재방법");
    QString market2Caption = QStringLiteral("* 시장구분2");
    // The rows of "[ 일자 정보 ]": caption and the date field's object name.
    QList<QPair<QString, QString>> dateRows = {{QStringLiteral("등록일자"), QStringLiteral("msk_Accept_Date")},
                                               {QStringLiteral("확정일자"), QStringLiteral("msk_Confirm_Date")},
                                               {QStringLiteral("취소일자"), QStringLiteral("msk_Cancel_Date")},
                                               {QStringLiteral("최종변경"), QStringLiteral("msk_Change_Date")}};
    QString remainingCaption = QStringLiteral("잔액");
    // Tab texts by page index, where they differ from the contract screen's.
    QList<QPair<int, QString>> masterTabTexts;
    QList<QPair<int, QString>> lineTabTexts;
    // The captions of the sports editor: date, time, outlet, menu, normal
    // price, sale price, persons (empty: the contract screen's); the caption
    // of its section remark; how many characters its persons take.
    QStringList sportsCaptions;
    QString sportsRemarksCaption = QStringLiteral("비고");
    int sportsPersonsChars = 4;
    // The title rows of the code look-ups of area, event kind and market
    // (empty: "코드", "코드명").
    QStringList areaLookupTitles;
    QStringList eventKindLookupTitles;
    QStringList marketLookupTitles;

    // ---- search
    // A fresh number is drawn when the screen is shown.
    bool numberOnShow = false;
    // A number marked as in use elsewhere asks whether to take it over.
    bool askTakeOver = false;
    // Cancel (F8) leaves the number shown in its field (else it empties it).
    bool cancelKeepsNumber = false;
    // The pay lists take every pay method (by code), not only the offered ones.
    bool allPayMethods = false;
    // Values every search puts into the header (empty: none).
    QString forcedEventCode;
    QString forcedMarketCode;
    bool sportsDateToday = false;
    // A new contract's event dates start as today.
    bool newContractToday = false;

    // ---- header
    // The group fills the contact data and the classification from the
    // group; the event kind and market lookups cascade from the sphere.
    bool groupFill = true;
    bool sphereCascade = true;
    bool skiCampRule = true;
    // The group lookup builds the event name (group name, "일일스키", start
    // date) and adds a sports line at 09:00.
    bool groupLookupBuildsEventName = false;
    // "단체등록" opens the group dialog that hands the chosen group back.
    bool groupDialogHandsBack = false;
    // "직원등록" opens the staff dialog instead of handing over to FFI020.
    bool staffDialog = false;
    // The start-date rule of approved contracts.
    bool startDateRule = true;
    // The admission total follows every amount of a line editor.
    bool admissionFollowsLines = false;
    // Entering a line time shows how times are written.
    bool lineTimeMessages = false;

    // ---- lines
    // The outlet lookups of food and beverage and ancillary outlets by
    // outlet type ("30", "40") and one menu list for every sports outlet.
    bool outletLookupsByType = false;
    bool youthHostel = true;
    bool roomBlockCheck = true;
    // Rooms and golf lines with a reservation and gondola lines with
    // reservations cannot be removed.
    bool reservationRemovalGuards = true;
    // Showing a line page enables Save and puts 0 into the sports persons.
    bool pageChangeSetsDefaults = true;

    // ---- save
    // The header parameters this screen does not send (the procedure keeps
    // what is stored under them).
    QStringList absentHeaderParams;
    // Room and seminar lines carry the point flag and the approval date.
    bool linePointFlags = true;
    bool referenceCall = true;            // PR_FA018MS_02 before the header
    bool englishNameRequired = true;
    bool creditDetailsRequired = true;
    bool roomBlockSaveCheck = true;
    bool reapprovalFallback = true;       // saving an approved contract asks again
    QString freezeTeam;                   // the second line of the freeze refusal
    QString seminarTeam;                  // the second line of the board refusals
    QString seminarExemptOutlet;          // an outlet the board test skips

    // ---- commands
    // The approval: levels "004" (credit) and the interim approval.
    bool creditAndInterimApproval = true;
    // The contract cancel by any user until the freeze (else only by the
    // privileged staff).
    bool cancelUntilFreeze = false;
};

const ContractProfile &contractProfile();
const ContractProfile &dailySkiProfile();

} // namespace contracts
