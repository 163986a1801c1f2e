#pragma once
// TfrmFAI009 ("동계 일일스키 연회등록"): day-ski groups booked on the banquet
// contract. It is the contract screen run with the daily-ski profile
// (contracts/contract_profile.h): the header and the sports lines are worked
// on, every other kind of line is loaded and written back as stored, and
// the save writes the same contract through the same procedures.
#include "contracts/fai010_screen.h"

namespace contracts {

class TfrmFAI009 : public TfrmFAI010 {
    Q_OBJECT
public:
    explicit TfrmFAI009(QWidget *parent = nullptr);
};

} // namespace contracts
