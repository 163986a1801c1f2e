#pragma once
// The prompts of a figure's run: every box is kept as the last text (a run
// checks it stayed empty), every question answered Yes, no file chosen.
#include "platform/prompts.h"

namespace bench_support {

class QuietPrompts : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &text) override { last = text; }
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return true; }
    QString last;
};

} // namespace bench_support
