#pragma once
#include <QString>

namespace platform {
// The folder of the settings files (Main.ini, pilo_f.ini, ZEDoreze.ini,
// databases.ini, log/): PILO_HOME when set, else the executable's folder.
// Always ends with '/'.
QString settingsFolder();
// The executable's folder, ending with '/'.
QString executableFolder();
// The executable's file name without folder and extension ("pilo_f").
QString executableBaseName();
} // namespace platform
