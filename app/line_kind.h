#pragma once
// The kinds of a banquet contract's lines, declared once. Everything
// that differs between the kinds as data stands in one LineKindSpec row:
// the stored table and its history, the FUNC_CODE of the outlet kinds, the
// amount rule, the grid's columns and the cells a line must fill, the page
// and history captions, the section of the header's section texts, the
// names of the kind's controls, and the procedure that writes a line with
// the source of each of its parameters.
//
//   const app::LineKindSpec &s = app::lineKindSpec(app::LineKind::Golf);
//   s.table            // "FA014MS"
//   s.procedure        // "PR_FA014MS_01"
//   s.requiredCells    // 12: Seq .. 인원 must not be empty
//
// Code that differs in more than data (an SQL text with other joins, the
// widgets of an edit panel) switches on `shape`, of which the three outlet
// kinds share one: the contract screen keeps one panel of that shape per
// kind, and reads the line date, the remark, the codes with their names and
// look-ups and the line amount of any kind through the row and the panel's
// bindings.
//
// Adding a kind: a new enumerator in its place in the contract's order (the
// last one names kLineKindCount), its row in line_kind.cpp in the same place
// (the unit test of the table names what the row must hold), and, when it
// has a shape of its own, the switches on LineShape. A kind of the outlet
// shape is one `outletKind({...})` row.
#include <QList>
#include <QString>

#include <array>

namespace app {

// In the contract's order: the line pages, the save, the section texts.
// kLineKindCount counts the enumerators; lineKinds() lists them in order.
enum class LineKind { Rooms = 0, Golf, FoodBeverage, Ancillary, Sports, Seminar };
inline constexpr int kLineKindCount = int(LineKind::Seminar) + 1;
const std::array<LineKind, kLineKindCount> &lineKinds();

// The layouts of line a kind can have; the outlet kinds share one.
enum class LineShape { Rooms, Golf, Outlet, Seminar };

// How a line's amount follows from its stored figures.
enum class AmountRule {
    StoredTotal,   // the stored line total (rooms: SALE_AMT_TOT)
    StoredAmount,  // the stored SALE_AMT (golf: players x green fee + cart fee; seminar)
    PerPerson,     // SALE_AMT x PERSON_CNT, computed, never stored
};

// The kinds of cells of a line grid.
enum class CellType { Seq, Use, Text, Money, Count, Date, Time };

// One column of a kind's line grid, in the order the line query reads it.
struct LineColumnSpec {
    const char *name;    // the query's column
    const char *title;   // the caption; the edit-panel field with this hint binds to it
    CellType type;
    int width;
    bool hidden;
    bool amount;         // the line amount, summed in the grid's footer
};

// The list a code of a line is named from and chosen in (its look-up).
enum class CodeList {
    Hotels,        // outlets of UPJANG_TYPE `listParam` (no text filter), named as outlets
    RoomTypes,     // the room types of the hotel in `paramColumn` (no text filter), named by head "DA009"
    CommonCodes,   // the details of common-code head `listParam`, named by the same head
    Outlets,       // outlets of UPJANG_TYPE `listParam` in use, named as outlets
    Menus,         // the menus of the outlet in `paramColumn`, named as that outlet's menus
};

// What an outlet kind's look-up lists instead where the site does not list
// outlets and menus by their type.
enum class OwnList {
    None,                // the list of `list` in every case
    DirectFoodOutlets,   // outlets of type "30" the resort runs itself
    AncillaryOutlets,    // outlets whose code begins with "4", run by others
    ListedMenus,         // as Menus; for outlet "5097" only the menus listed for it
};

// A code field of a kind's line with the label that shows its name.
struct LineCodeSpec {
    const char *column;                // the code's query column
    const char *nameColumn;            // its name's query column
    CodeList list;
    const char *listParam = "";        // the common-code head, the outlets' type
    const char *paramColumn = nullptr; // the code the list depends on (a menu's outlet)
    const char *title = "";            // the look-up's title
    OwnList ownList = OwnList::None;
    const char *button = nullptr;      // the look-up button's name, where it is not the shape's
};

// Where a line procedure's parameter takes its value from.
enum class ParamSource {
    Cell,            // the grid cell `cell` as it stands
    Fixed,           // the text `fixed`
    FuncCode,        // the kind's FUNC_CODE
    GuestTypeCode,   // the rooms' 구분 text of `cell` as its code ("일반" -> "310"; other text empty)
    ReservationNo,   // "99" followed by the cell, or empty for an empty cell
    EventName,       // the header's event name
    PointFlagYN,     // "Y" when the cell is "Y", else "N"
    ConfirmDate,     // the header's approval date as the save sends it
};

// A parameter of the kind's line procedure beyond the ones every line sends
// (AEVENT_NO, AKEY_SEQ, ASTATUS_CODE, ACONFIRM, AREVISE, AU_EMP_NO, AU_IP).
struct LineParamSpec {
    const char *name;
    ParamSource source;
    int cell = -1;
    const char *fixed = nullptr;
    bool pointsOnly = false;   // sent only where the site keeps point flags on lines
};

struct LineKindSpec {
    LineKind kind;
    LineShape shape;
    const char *table;          // FA011MS ...
    const char *historyTable;   // FA011MH ...
    const char *funcCode;       // "1", "2", "3" for the outlet kinds, else ""
    AmountRule amountRule;
    const char *amountColumn;   // the stored column the amount rule reads
    const char *procedure;      // PR_FA011MS_01 ...
    QList<LineParamSpec> params;
    QList<LineColumnSpec> columns;
    int requiredCells;          // the first cells of a line the save requires filled
    int appendRequiredTo;       // the last cell that must be filled before a line is appended
    int lastCopiedCell;         // a line copy takes the cells from 사용 up to this one
    int overviewColumns;        // the overview page shows this many first columns
    int amountCell;             // the grid column of the line amount
    int confirmCell;            // 업장확인
    int reviseCell;             // REVISE
    const char *pageCaption;    // the line page of pgc_Main
    const char *historyCaption; // the history page of pgc_Sub
    const char *section;        // FA010HH section: HOTEL_REMARKS, BHOTEL_REVISE, ...
    int sectionRemarkLength;    // the section remark's length
    const char *controlName;    // the stem of the kind's control names: rgr_Hotel, pan_Hotel_Top, ...
    const char *remarksControl; // the hidden field of the line remark (REMARKS): edt_Hotel_Remarks, wEdit11, ...
    // The code fields of the edit panel, each with its name label and look-up.
    QList<LineCodeSpec> codes;
    // The field whose exit fetches the line's normal price (rooms: the room
    // type, the outlet kinds and seminar: the menu; golf: none), and whether
    // it is fetched on every exit of that field rather than only when it
    // brings a new value (sports: its own price field, every time).
    const char *priceFetchColumn = nullptr;
    bool priceFetchedEveryExit = false;
    // The fields a contract copy empties besides the outlet's answer (the
    // reservation and its remark belong to the contract copied from).
    QList<const char *> copyClearedColumns;

    bool hasFuncCode() const { return funcCode[0] != '\0'; }
    QString tableName() const { return QString::fromLatin1(table); }
    QString funcCodeText() const { return QString::fromLatin1(funcCode); }
    // The grid column that reads the query's column `name`; -1 for none.
    int columnOf(const char *name) const;
    // The first grid column of the type (the line date, the start time); -1 for none.
    int firstColumnOf(CellType type) const;
    // The section note in a message: the page caption without its blanks
    // and "비고" ("객실 비고").
    QString sectionRemarksCaption() const;
    // The code whose code or name column is `name`; null for none.
    const LineCodeSpec *codeOf(const char *name) const;
};

const LineKindSpec &lineKindSpec(LineKind kind);

} // namespace app
