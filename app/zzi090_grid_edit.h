#pragma once
// TfrmZZI090: the grid-edit template whose Cancel asks before it discards
// changes and empties only the grid's rows.
#include "app/fzi020_grid_edit.h"

namespace app {

class TfrmZZI090 : public GridEditTemplate {
    Q_OBJECT
public:
    explicit TfrmZZI090(const GridEditDecl &decl = {}, QWidget *parent = nullptr);
    static GridEditVariant settings();
};

} // namespace app
