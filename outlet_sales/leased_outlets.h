#pragma once
// What the leased-outlet screens share: the name of a leased outlet in use
// and the outlet lookup "코드분류" over them.
#include <QString>

class QLineEdit;

namespace outlet_sales {

// UPJANG_NAME of a leased outlet in use (code "4…" of four characters); empty
// when the code names none.
QString LeasedOutletName(const QString &code);
// The lookup "코드분류" (columns "코드", "코드명") over the leased outlets in
// use; a chosen code goes into the field, which then gets the focus.
void OpenLeasedOutletLookup(QLineEdit *field);

} // namespace outlet_sales
