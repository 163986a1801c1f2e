#pragma once
// TfrmZZI080: the grid-edit template whose Cancel discards without asking and
// empties only the grid's rows, and whose footers leave the last three
// visible columns as the grid computes them.
#include "app/fzi020_grid_edit.h"

namespace app {

class TfrmZZI080 : public GridEditTemplate {
    Q_OBJECT
public:
    explicit TfrmZZI080(const GridEditDecl &decl = {}, QWidget *parent = nullptr);
    static GridEditVariant settings();
};

} // namespace app
