#pragma once
// Values of the running instance: set once at start, read by every screen.
#include <QString>

namespace db {
class Connection;
}

namespace app {

struct RunningValues {
    QString ExeFolder;        // settings folder, ending with '/'
    QString LocalIp;
    QString LoginEmpNo;
    QString LoginUserName;
    QString DbUser;           // launch parameter 2, upper-cased
    QString DbDisplayName;
    QString RoleSiteCode, RoleSiteName;
    QString RoleTeamCode, RoleTeamName;
    QString RoleOutletCode, RoleOutletName;
    QString RfidCardNo;
    QString SaveDeclinedFlag;
    QString LookupSearchText;
};

RunningValues &Running();

// The module's one database connection (owned by the data module; tests
// install their own). Throws std::logic_error when none is installed.
db::Connection &Db();
bool HasDb();
void InstallDb(db::Connection *connection);   // not owned; nullptr removes

} // namespace app
