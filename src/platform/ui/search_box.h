#pragma once

class QLineEdit;

namespace tcerj {

// What is typed (or set) in the box becomes upper case.
void maiusculas(QLineEdit *caixa);
// The Down arrow moves the focus to the next control and the Up arrow to the
// previous one, as in the search boxes above a grid.
void setasMovemFoco(QLineEdit *caixa);

} // namespace tcerj
