/*
 * Builds the contract screen with the daily-ski profile and adds nothing else.
 */
#include "contracts/fai009_daily_ski_screen.h"

namespace contracts {

TfrmFAI009::TfrmFAI009(QWidget *parent) : TfrmFAI010(dailySkiProfile(), parent) {}

} // namespace contracts
