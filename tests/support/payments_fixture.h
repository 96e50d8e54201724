#pragma once
#include <QSqlDatabase>
#include <QString>

namespace tcerj::test {

// A few payments of March 2010 whose annex lines and totals were worked out by
// hand (see payments_fixture.cpp for the figures):
//   entities 1, 7 and 123; lines 10 (function 12, FUNDEB "FM", entity 1),
//   20 (function 12, entity 7), 30 (function 04, extra-budgetary, entity 123),
//   40 (function 04, entity 1), 50 (function 12, extra-budgetary, entity 123);
//   commitment 5 (line 10, link 001/002, discounts 10,00) paid 300,00 and
//   200,00 on 10/03 and 100,00 on 20/03 (that order has no cheque record),
//   its first order with two cheque records registered in the reverse order
//   of their numbers; commitment 6 (line 20, link 002/010) paid 500,00 on
//   15/03; 7 (line 30, link 001/003) 300,00 on 16/03; 8 (line 40, no link)
//   200,00 on 17/03; 10 (line 50, no link) 50,00 on 25/03; commitment 5 is
//   paid again on 05/04 (outside March).
// Returns an empty text on success, else what failed.
QString gravaPagamentosDeTeste(QSqlDatabase db);

} // namespace tcerj::test
