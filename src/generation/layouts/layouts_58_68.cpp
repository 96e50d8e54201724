// Court layouts 58 to 68: regularizations, retentions, budget units and
// payments and cancellations of commitments carried over.
#include "formatting/field_rules.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// "yyyymm" of a date column, for the fields that carry the month of a date.
QString anoMes(const Linha &r, const QString &coluna) {
  const QDate d = r.data(coluna);
  return isNullDate(d) ? QString() : d.toString(QStringLiteral("yyyyMM"));
}

// 58. REGULARIZAÇÃO: cash-book entries of earlier months reconciled in the month.
Layout regulariza() {
  Layout l;
  l.numero = 58;
  l.tipoErro = QStringLiteral("REGULARIZACAO");
  l.chave = {QStringLiteral("REG")};
  l.largura = [](const ContextoGeracao &) { return 196; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT   A.REG, A.DTLAN, A.CHEQN, A.NOME, (A.CREDI+A.DEBIT) AS VALOR, A.CONCILIADO, A.DTCONCILIA,   B.BALCO, B.EMPRESA, A.CONTA FROM ORDCAI A          INNER JOIN DESCON      B ON B.CONTA = A.CONTA          INNER JOIN CONPLA_KVOR P ON P.BALCO = B.BALCO AND P.EMPRESA = B.EMPRESA WHERE         (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)
    AND (B.BALCO NOT LIKE '3111%')
    AND (A.DTLAN < :DTINI)
    AND (A.DTCONCILIA >= :DTINI And A.DTCONCILIA <= :DTFIM))SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        texto(4, QString::number(c.mexer)),            // the exercise, not the entry's year
        unidade(c),
        limpo(34, r.texto(QStringLiteral("BALCO"))),
        numero(6, anoMes(r, QStringLiteral("DTLAN"))),
        numero(2, QStringLiteral("04")),
        data(r, QStringLiteral("DTLAN")),
        data(r, QStringLiteral("DTCONCILIA")),
        numero(8, r.texto(QStringLiteral("REG"))),
        numero(6, anoMes(r, QStringLiteral("DTCONCILIA"))),
        limpo(100, r.texto(QStringLiteral("NOME"))),
        valor(r, QStringLiteral("VALOR")),
    };
  };
  return l;
}

// 61. RETENÇÃO EMPENHO: the day's retentions per commitment and account.
Layout retencao() {
  Layout l;
  l.numero = 61;
  l.tipoErro = QStringLiteral("RETENCAO EMPENHO");
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("DTLAN")};
  l.largura = [](const ContextoGeracao &) { return 104; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT    C.EMPRESA, C.CODLO, B.NEMPG, A.DTLAN, B.DATAE,    B.DTPAG, P.BALCO, C.ORGAO, B.TPEM,    EXTRACT(YEAR FROM A.DTLAN) AS ANO,    EXTRACT(MONTH FROM A.DTLAN) AS MES,    EXTRACT(YEAR FROM B.DATAE) AS EXERCICIO,    SUM(A.VAREC) AS "VAREC" FROM RECEIT A    INNER JOIN DESPES B ON B.PKEMP = A.PKEMP    INNER JOIN DESFOR E ON E.CODIF = B.CODIF    INNER JOIN DESDIS C ON C.FICHA = B.FICHA LEFT  JOIN DESCON P ON P.CONTA = A.CONTA WHERE   (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND
  (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM) AND
  (C.EXTRA = 'N')
GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        unidade(c),
        numero(4, r.texto(QStringLiteral("CODLO")).left(4)),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(4, r.texto(QStringLiteral("EXERCICIO"))),
        data(r, QStringLiteral("DTPAG")),
        limpo(34, r.texto(QStringLiteral("BALCO"))),  // blank for a retention without bank account
        valor(r, QStringLiteral("VAREC")),
        competencia(r),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// 67. UNIDADE ORÇAMENTARIA: the budget units with initial budget lines of the entity.
Layout unidadeOrcamentaria() {
  Layout l;
  l.numero = 67;
  l.tipoErro = QStringLiteral("UNIDADE ORCAMENTARIA");
  l.chave = {QStringLiteral("ORGAO")};
  l.largura = [](const ContextoGeracao &) { return 72; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT   DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME, A.UNIDADE FROM TABUNIDADE A  INNER JOIN DESORC B ON B.CODLO = A.CODLO    WHERE    (B.EMPRESA = :EMPRESA))SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString orgao = r.texto(QStringLiteral("ORGAO"));
    return {
        anoReferencia(c),
        unidade(c),
        numero(4, orgao),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        texto(6, PREENCHE_ZEROS(QStringLiteral("0"), 6)),
        // The other files name a budget unit by its power and organ (the first
        // four characters of CODLO); the unit's own code would match none of them.
        numero(4, orgao),
    };
  };
  return l;
}

// Restos a pagar: the cancellations (negative amounts) and the payments
// of the period of commitments carried over, processed (RPROC 'S') and not.
// The union takes the first part's names: in a payment row DATAE is the
// payment date and VADEM the day's total paid. `aoPeriodo` follows every date
// column compared with the period.
QString sqlRestosAPagar(const QString &aoPeriodo) {
  return QStringLiteral(R"SQL(SELECT     B.EMPRESA, B.CODLO, A.NEMPG, A.DATAE,     EXTRACT(YEAR FROM A.DATAE) AS ANO,     EXTRACT(MONTH FROM A.DATAE) AS MES,     A.VADEM, CAST('C' AS VARCHAR(1)) AS "TIPO", CAST('S' AS VARCHAR(1)) AS "PROCESSADO" FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE  (B.RPROC = 'S')    AND (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)
   AND (A.DATAE%1 >= :DTINI AND A.DATAE%1 <= :DTFIM)
   AND (B.BALCO LIKE '3211%')
   AND (A.VADEM < 0)
UNION ALL SELECT
    B.EMPRESA, B.CODLO, A.NEMPG, A.DATAE,
    EXTRACT(YEAR FROM A.DATAE) AS ANO,
    EXTRACT(MONTH FROM A.DATAE) AS MES,
    A.VADEM, CAST('C' AS VARCHAR(1)) AS "TIPO", CAST('N' AS VARCHAR(1)) AS "PROCESSADO"
FROM DESPES A
INNER JOIN DESDIS B ON B.FICHA = A.FICHA
WHERE  (B.RPROC = 'N')
   AND (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)
   AND (A.DATAE%1 >= :DTINI AND A.DATAE%1 <= :DTFIM)
   AND (B.BALCO LIKE '3211%')
   AND (A.VADEM < 0)
UNION ALL SELECT
    C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG,
    EXTRACT(YEAR FROM A.DTPAG) AS ANO,
    EXTRACT(MONTH FROM A.DTPAG) AS MES,
    SUM(A.VAPAG) AS VALOR, CAST('P' AS VARCHAR(1)) AS "TIPO", CAST('S' AS VARCHAR(1)) AS "PROCESSADO"
FROM VIEWVAPAG A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESFOR D ON D.CODIF = B.CODIF
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
WHERE  (C.RPROC = 'S')
   AND (C.EMPRESA =  :EMPRESA OR C.EMPRESA IS NULL)
   AND (A.DTPAG%1 >= :DTINI AND A.DTPAG%1 <= :DTFIM)
   AND (C.BALCO LIKE '3211%')
   AND (B.VADEM > 0)
GROUP BY C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG
UNION ALL SELECT
    C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG,
    EXTRACT(YEAR FROM A.DTPAG) AS ANO,
    EXTRACT(MONTH FROM A.DTPAG) AS MES,
    SUM(A.VAPAG) AS VALOR, CAST('P' AS VARCHAR(1)) AS "TIPO", CAST('N' AS VARCHAR(1)) AS "PROCESSADO"
FROM VIEWVAPAG A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESFOR D ON D.CODIF = B.CODIF
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
WHERE  (C.RPROC = 'N')
   AND (C.EMPRESA =  :EMPRESA OR C.EMPRESA IS NULL)
   AND (A.DTPAG%1 >= :DTINI AND A.DTPAG%1 <= :DTFIM)
   AND (C.BALCO LIKE '3211%')
   AND (B.VADEM > 0)
GROUP BY C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG)SQL")
      .arg(aoPeriodo);
}

// 68. RESTOS A PAGAR, from the 2009 exercise on.
Layout restosAPagar() {
  Layout l;
  l.numero = 68;
  l.tipoErro = QStringLiteral("RESTOS A PAGAR");
  l.chave = {QStringLiteral("TIPO"), QStringLiteral("NEMPG"), QStringLiteral("DATAE")};
  l.existe = [](const ContextoGeracao &c) { return c.mexer > 2008; };
  l.largura = [](const ContextoGeracao &) { return 73; };
  // As the accounting system has always run it.
  l.sqlDescrito = [](const ContextoGeracao &) { return sqlRestosAPagar(QString()); };
  // The same rows in the same order. The period is compared as "+ 0", which
  // keeps Firebird from the date indexes: with them it builds the month's
  // bitmap of commitments for every budget line of the entity, and reads
  // every payment of the month, where the few lines of commitments carried
  // over (3211...) lead to their few commitments.
  l.sql = [](const ContextoGeracao &) { return sqlRestosAPagar(QStringLiteral(" + 0")); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    const bool processado = r.texto(QStringLiteral("PROCESSADO")) == QLatin1String("S");
    const Field montante = valor(r, QStringLiteral("VADEM"));
    const Field zero = valorDe(0);
    return {
        unidade(c),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        numero(4, codlo),
        numero(4, codlo),
        data(r, QStringLiteral("DATAE")),
        competencia(r),
        texto(1, r.texto(QStringLiteral("TIPO"))),
        processado ? montante : zero,
        processado ? zero : montante,
    };
  };
  return l;
}

} // namespace

QList<Layout> layouts_58_68() {
  return comTituloEArquivo({regulariza(), retencao(), unidadeOrcamentaria(), restosAPagar()});
}

} // namespace tcerj
