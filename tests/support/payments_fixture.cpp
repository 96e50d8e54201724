/*
 * Fills an empty database with a small, hand-checked set of March 2010 payments for the annex
 * tests. Contracting entities, suppliers, programmes, funding sources, links and bank accounts
 * come first, then budget lines, commitments, their payments and the cheque records of the payment
 * orders. The single function runs each statement in list order on one query and reports the first
 * that fails.
 */
#include "support/payments_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tcerj::test {

// Takes the database by value; a QSqlDatabase handle only names a connection, so the inserts go to
// whatever connection the caller passed.
QString gravaPagamentosDeTeste(QSqlDatabase db) {
  // PKEMP is the row key that DESSUB uses, and NEMPG is the commitment number the header speaks
  // of: 100 is commitment 5, 101 is 6, 102 is 7, 103 is 8 and 105 is 10. Commitment 5 is worth
  // 1000,00 less 10,00 of discounts. In March it is paid 300 + 200 + 100 = 600,00, and another
  // 400,00 falls in April. OP1's two cheques of 150,00 add up to its 300,00. OP3 and OP7 have no
  // cheque record. Account 33333-3 appears only in cheque records and has no DESCON row.
  const QStringList comandos = {
      QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, PRE, PREN, CON, CONN, EMPRESA) VALUES "
                     "(2010, 'MUNICÍPIO DE SÃO TESTE', 'Prefeita Municipal', 'ANA PREFEITA', "
                     "'Contador CRC-RJ 1234', 'CARLOS CONTADOR', 1)"),
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"),
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'FUNDO DE EDUCAÇÃO')"),
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (123, 'AUTARQUIA CENTO E VINTE E TRÊS')"),
      QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR ALFA LTDA')"),
      QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BETA SERVIÇOS ME')"),
      QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'ENSINO FUNDAMENTAL')"),
      QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('003', 'EDUCAÇÃO')"),
      QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO) VALUES ('0004', 'FUNDEB 60%', 'D')"),
      QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'FUNDEB')"),
      QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, RECUR) VALUES ('11111-1', 1, 'RECURSO PRÓPRIO')"),
      QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, RECUR) VALUES ('22222-2', 1, 'FUNDEB')"),
      // Budget lines.
      QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, PROGRAMA, FONGRUPO, FONCODIGO, VINGRUPO, "
                     "VINCODIGO, TIPO, EXTRA) VALUES (10, 1, '12', '0010', '003', '0004', '001', '002', 'fm', 'N')"),
      QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, PROGRAMA, EXTRA) VALUES (20, 7, '12', '0010', 'N')"),
      QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA) VALUES (30, 123, '04', 'S')"),
      QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA) VALUES (40, 1, '04', 'N')"),
      QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA) VALUES (50, 123, '12', 'S')"),
      // Commitments.
      QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, DESCO, PRODU, "
                     "VINGRUPO, VINCODIGO) VALUES (100, 1, 5, 10, 1, '2010-03-01', 1000.00, 10.00, "
                     "'Aquisição de material didático para as escolas da rede municipal de ensino fundamental, "
                     "conforme pregão presencial nº 12/2010, com entrega parcelada ao longo do primeiro semestre "
                     "e garantia de substituição dos itens com defeito - FIM DO OBJETO', '001', '002')"),
      QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, DESCO, PRODU, "
                     "VINGRUPO, VINCODIGO) VALUES (101, 7, 6, 20, 2, '2010-03-02', 500.00, 0, "
                     "'Transporte escolar', '002', '010')"),
      QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, DESCO, "
                     "VINGRUPO, VINCODIGO) VALUES (102, 123, 7, 30, 1, '2010-03-03', 300.00, 0, '001', '003')"),
      QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, DESCO) "
                     "VALUES (103, 1, 8, 40, 2, '2010-03-04', 200.00, 0)"),
      QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, DESCO, PRODU) "
                     "VALUES (105, 123, 10, 50, 2, '2010-03-05', 80.00, 0, 'Merenda')"),
      // Payments.
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 1, '2010-03-10', 300.00, 'OP1')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 2, '2010-03-10', 200.00, 'OP2')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 3, '2010-03-20', 100.00, 'OP3')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (100, 4, '2010-04-05', 400.00, 'OP7')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (101, 1, '2010-03-15', 500.00, 'OP4')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (102, 1, '2010-03-16', 300.00, 'OP5')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (103, 1, '2010-03-17', 200.00, 'OP6')"),
      QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG, ORDPG) VALUES (105, 1, '2010-03-25', 50.00, 'OP8')"),
      // Cheque records: OP1's second record was written first, so the index
      // on ORDPG meets it first; the first registered (REG 3) is the one taken.
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (7, 'OP1', '22222-2', '900007', 150.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (3, 'OP1', '11111-1', '900003', 150.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (4, 'OP2', '11111-1', '900004', 200.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (8, 'OP4', '22222-2', '900008', 500.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (9, 'OP5', '33333-3', '900009', 300.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (10, 'OP6', '11111-1', '900010', 200.00)"),
      QStringLiteral("INSERT INTO CHEQORD (REG, ORDPG, CONTA, CHEQN, VALOR) VALUES (11, 'OP8', '33333-3', '900011', 50.00)"),
  };
  // The query object is reused for every statement. On a failure the text returned is the
  // statement itself followed by the driver's error. Rows inserted by earlier statements are not
  // removed here.
  QSqlQuery q(db);
  for (const QString &c : comandos)
    if (!q.exec(c))
      return c + QStringLiteral(": ") + q.lastError().text();
  // A null text means every statement ran; the header's contract is that callers test it for
  // emptiness.
  return QString();
}

} // namespace tcerj::test
