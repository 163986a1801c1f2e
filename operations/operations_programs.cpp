/*
 * Registers the banquet-operations screens with the program registry. Each form ID is paired with
 * a lambda that builds its window under the given parent. Four report windows are registered as
 * startup forms, built without a parent. One form, TfrmFAS012, is registered by class name so that
 * other folders' screens can run it with a map of inputs. registerPrograms is the only entry point
 * a caller needs, because it ends by calling registerForms itself. Nothing is built here: each
 * lambda builds its window only when the registry calls it.
 */
#include "operations/operations_programs.h"

#include "app/program_registry.h"
#include "operations/fai020_outlet_confirmation.h"
#include "operations/fai090_vip_list.h"
#include "operations/fai091_report_flags.h"
#include "operations/far040_board_reports.h"
#include "operations/fas010_status_list.h"
#include "operations/fas012_attachment_list.h"
#include "operations/fas020_event_statement.h"
#include "operations/fas030_outlet_reservations.h"
#include "operations/fas040_booking_board.h"
#include "operations/fas050_today_groups.h"
#include "operations/fas060_group_rooms.h"
#include "operations/fas070_remaining_rooms.h"
#include "operations/fas080_seminar_board.h"
#include "operations/fas086_board_list.h"
#include "operations/fas088_seminar_usage.h"
#include "operations/fas_report_viewers.h"

#include <QVariantMap>

namespace operations {

namespace operations_programs_detail {

// The forms of this folder that other folders' screens open by class name.
void registerForms(app::ProgramRegistry &registry) {
    // The attachment download the contract screens run from their list.
    registry.registerForm(QStringLiteral("TfrmFAS012"), [](QWidget *caller, const QVariantMap &inputs) {
        // Turns the registry's input map into the download call. FileNames becomes the list and
        // CurrentRow the index, which is 0 when absent, as QVariant::toInt gives. The last
        // argument is true only when TransferType is exactly "아스키"; any other value, or none,
        // gives false.
        DownloadAttachment(caller, inputs.value(QStringLiteral("FileNames")).toStringList(),
                           inputs.value(QStringLiteral("CurrentRow")).toInt(),
                           inputs.value(QStringLiteral("TransferType")).toString() ==
                               QStringLiteral("아스키"));
    });
}

} // namespace operations_programs_detail
using namespace operations_programs_detail;

// One line per program, in the order of their form IDs.
void registerPrograms(app::ProgramRegistry &registry) {
    // Each lambda returns a new window on every call, so each opening of a form ID is its own
    // instance owned by the given parent.
    registry.registerProgram(QStringLiteral("FAI020"), [](QWidget *parent) { return new TfrmFAI020(parent); });
    registry.registerProgram(QStringLiteral("FAI030"), [](QWidget *p) { return new TfrmFAI030(p); });
    registry.registerProgram(QStringLiteral("FAI090"), [](QWidget *p) { return new TfrmFAI090(p); });
    registry.registerProgram(QStringLiteral("FAI091"), [](QWidget *p) { return new TfrmFAI091(p); });
    registry.registerProgram(QStringLiteral("FAS010"), [](QWidget *parent) { return new TfrmFAS010(parent); });
    registry.registerProgram(QStringLiteral("FAS020"), [](QWidget *parent) { return new TfrmFAS020(parent); });
    registry.registerProgram(QStringLiteral("FAS030"), [](QWidget *parent) { return new TfrmFAS030(parent); });
    registry.registerProgram(QStringLiteral("FAS040"), [](QWidget *parent) { return new TfrmFAS040(parent); });
    registry.registerProgram(QStringLiteral("FAS050"), [](QWidget *parent) { return new TfrmFAS050(parent); });
    registry.registerProgram(QStringLiteral("FAS060"), [](QWidget *parent) { return new TfrmFAS060(parent); });
    registry.registerProgram(QStringLiteral("FAS070"), [](QWidget *parent) { return new TfrmFAS070(parent); });
    registry.registerProgram(QStringLiteral("FAS080"), [](QWidget *parent) { return new TfrmFAS080(parent); });
    // The class keeps its own spelling TfrmFas086, while the key it is registered under is still
    // "FAS086".
    registry.registerProgram(QStringLiteral("FAS086"), [](QWidget *parent) { return new TfrmFas086(parent); });
    registry.registerProgram(QStringLiteral("FAS088"), [](QWidget *parent) { return new TfrmFAS088(parent); });
    registry.registerProgram(QStringLiteral("FAS089"), [](QWidget *parent) { return new TfrmFAS089(parent); });
    registry.registerProgram(QStringLiteral("FAS110"), [](QWidget *p) { return new TfrmFAS110(p); });
    registry.registerProgram(QStringLiteral("FAS120"), [](QWidget *p) { return new TfrmFAS120(p); });
    registry.registerProgram(QStringLiteral("FAS130"), [](QWidget *p) { return new TfrmFAS130(p); });
    registry.registerProgram(QStringLiteral("FAS140"), [](QWidget *p) { return new TfrmFAS140(p); });
    // The boards' and the seminar statistics' report windows are also
    // created hidden at start (each opening creates its own window).
    registry.registerStartupForm(QStringLiteral("TfrmFAR040"),
                                 [] { return new TfrmFAR040(QString(), QString(), QString()); });
    // Like TfrmFAR040 above, it is built with three default-constructed QStrings, while TfrmFAR088
    // and TfrmFAR089 below take no arguments.
    registry.registerStartupForm(QStringLiteral("TfrmFAR041"),
                                 [] { return new TfrmFAR041(QString(), QString(), QString()); });
    registry.registerStartupForm(QStringLiteral("TfrmFAR088"), [] { return new TfrmFAR088; });
    registry.registerStartupForm(QStringLiteral("TfrmFAR089"), [] { return new TfrmFAR089; });
    // Registered after every program and startup form, into the same registry, so one call to
    // registerPrograms sets up both kinds of entry.
    registerForms(registry);
}

} // namespace operations
