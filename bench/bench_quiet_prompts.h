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

// The prompts of a figure's run that should meet no box: every box counted
// (the last one's text kept), every question answered No, no file chosen or
// opened.
class SilentPrompts : public platform::Prompts {
public:
    int boxes = 0;
    QString last;
    void message(platform::BoxKind, const QString &text) override {
        ++boxes;
        last = text;
    }
    bool confirmYesNo(const QString &) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

} // namespace bench_support
