#pragma once
// The program menus of an employee, read from the suite's menu and rights
// tables: ZA040MS (menus of a project), ZA050MS (programs of a menu),
// ZA130MS (an employee's level), ZA140MS (programs of a level) and ZA150MS
// (per-employee exceptions: 'Y' grants, 'N' withdraws).
#include <QList>
#include <QSet>
#include <QString>

namespace db {
class Connection;
}

namespace app {

struct ProgramMenuItem {
    QString programId;
    QString caption;       // PROGRAM_NAME as stored ("&" marks the hot key)
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct ProgramMenu {
    QString menuId;
    QString caption;       // MENU_NAME as stored
    QList<ProgramMenuItem> items;
};

// DETAIL_NAME of ZX010MS head 'Z9999' for the database user (upper-cased);
// empty when there is none. Throws db::DbError.
QString ReadDbDisplayName(db::Connection &connection, const QString &dbUser);

// The menus with DISPLAY_SEQ above 0, in DISPLAY_SEQ order, each with its
// granted programs of DISPLAY_SEQ above 0 in DISPLAY_SEQ order; menus without
// a granted program are left out. Throws db::DbError.
QList<ProgramMenu> ReadProgramMenus(db::Connection &connection, const QString &projectId, const QString &empNo);

// The employee's granted set: level programs and 'Y' exceptions, less the
// 'N' exceptions. Throws db::DbError.
QSet<QString> ReadGrantedPrograms(db::Connection &connection, const QString &projectId, const QString &empNo);

} // namespace app
