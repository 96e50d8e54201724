// Court layouts 31 to 35: payroll payments, funding sources, bid items,
// liquidations and the month's movement of the chart of accounts.
#include "formatting/field_rules.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// This column name is shared by layouts 31 and 34, which each cut CODLO to its first four
// characters.
const QString kCodlo = QStringLiteral("CODLO");

// 31. FOLHA DE PAGAMENTO
Layout folhaPagamento() {
  Layout l;
  l.numero = 31;
  l.tipoErro = QStringLiteral("FOLHA DE PAGAMENTO");
  l.chave = {QStringLiteral("NEMPG")};
  l.largura = [](const ContextoGeracao &) { return 192; };
  l.sql = [](const ContextoGeracao &) {
    // Only payments of the month with a positive VAPAG are selected, and only when the
    // commitment's CATEC begins with "3.1". ANO comes from the commitment date, COMP and MES from
    // the payment date. A commitment of 2023 paid in March 2024 gives ANO 2023, COMP 2024 and MES
    // 3.
    return QStringLiteral(R"SQL(SELECT     B.EMPRESA, B.CODLO, A.NEMPG, A.DTPAG, EXTRACT(YEAR FROM D.DATAE) AS ANO,     EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES,     D.PRODU, A.VAPAG, A.NUMSUB, A.TPEM FROM VIEWVAPAG A     INNER JOIN DESPES D ON D.PKEMP = A.PKEMP     INNER JOIN DESDIS B ON B.FICHA = A.FICHA     INNER JOIN DESFOR F ON F.CODIF = A.CODIF WHERE     (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND     (A.VAPAG > 0 AND B.EXTRA = 'N')  AND     (A.DTPAG >= :DTINI AND A.DTPAG <=:DTFIM) AND
    (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1')
    ORDER BY A.NEMPG)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(kCodlo).left(4);
    const QString ano = r.texto(QStringLiteral("ANO"));
    // The commitment year fills two fields here. competencia is given COMP and MES explicitly
    // because ANO in this row is not the payment year.
    return {
        unidade(c),
        numero(4, codlo),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        data(r, QStringLiteral("DTPAG")),
        numero(4, ano),                                  // year of the commitment
        numero(2, r.texto(QStringLiteral("MES"))),       // month of the payment, " 3"
        numero(4, ano),
        texto(120, LIMPA_TEXTO(TIRA_QUEBRA(r.texto(QStringLiteral("PRODU")))).left(120)),
        valor(r, QStringLiteral("VAPAG")),
        competencia(r, QStringLiteral("COMP"), QStringLiteral("MES")), // year of the payment
        numero(4, codlo),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// The message ends on an opening quote; the caller appends the code and the closing quote.
const QString kErroFonte =
    QStringLiteral("NÃO EXISTE RELACIONAMENTO ENTRE OS COGIDOS DO \"KVOR\" COM O \"SIGFIS\" ( COD. \"");
const QString kSolucaoFonte = QStringLiteral(
    "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO DAS FONTES DE RECURSO\"");

// 32. FONTE DE RECURSO
Layout fonteRecurso() {
  Layout l;
  l.numero = 32;
  l.tipoErro = QStringLiteral("FONTE DE RECURSO");
  l.chave = {QStringLiteral("FONCODIGO")};
  l.largura = [](const ContextoGeracao &) { return 96; };
  // Every relationship row, whatever the entity or the month.
  l.sql = [](const ContextoGeracao &) { return QStringLiteral(R"SQL(SELECT * FROM FONCODIGO)SQL"); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codigo = r.texto(QStringLiteral("FONCODIGO"));
    // The court code FONCODIGOTCE comes first in the record, ahead of the system's own FONCODIGO.
    const QString codigoTce = r.texto(QStringLiteral("FONCODIGOTCE"));
    // A code of blanks relates no more than an empty one.
    if (codigoTce.trimmed().isEmpty())
      c.ESCREVE_ERRO(32, QStringLiteral("FONTE DE RECURSO"), codigo,
                     kErroFonte + codigo + QLatin1Char('"'), kSolucaoFonte);
    // The record is built even when the relationship is missing, so a blank court code still goes
    // to its 4-digit field next to the logged error.
    return {
        unidade(c),
        numero(4, codigoTce),
        numero(4, codigo),
        limpo(80, r.texto(QStringLiteral("FONCODIGODESC"))),
        anoReferencia(c),
    };
  };
  return l;
}

// 33. ITENS LICITAÇÃO
Layout itensLicitacao() {
  Layout l;
  l.numero = 33;
  l.tipoErro = QStringLiteral("ITENS LICITACAO");
  l.chave = {QStringLiteral("NUMLIC"), QStringLiteral("ITEM")};
  l.largura = [](const ContextoGeracao &) { return 139; };
  l.sql = [](const ContextoGeracao &) {
    // The LEFT JOIN keeps items with no matching FICHA. Their D.EMPRESA is then null and passes
    // the filter for any :EMPRESA. DISTINCT folds identical lines that the join may repeat. Only
    // bids whose DTHOM falls in the month are sent.
    return QStringLiteral(R"SQL(SELECT DISTINCT   D.EMPRESA, A.NUMLIC, A.ITEM, E.DISC1,   L.DTHOM, A.QUAN1, E.UNID1,   EXTRACT(YEAR FROM L.DTHOM) AS ANO, EXTRACT(MONTH FROM L.DTHOM) AS MES FROM CADPRO A   INNER JOIN CADEST E ON E.CADPRO = A.CADPRO   INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC   LEFT  JOIN DESDIS D ON D.FICHA  = A.FICHA WHERE   (D.EMPRESA = :EMPRESA OR D.EMPRESA IS NULL) AND
  (L.DTHOM IS NOT NULL) AND
  (L.DTHOM >= :DTINI AND L.DTHOM<= :DTFIM))SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // NUMLIC keeps the same 36-character width it has in layout 26.
    return {
        unidade(c),
        texto(36, r.texto(QStringLiteral("NUMLIC"))),
        numero(6, r.texto(QStringLiteral("ITEM"))),
        limpo(60, r.texto(QStringLiteral("DISC1"))),
        data(r, QStringLiteral("DTHOM")),
        valor(r, QStringLiteral("QUAN1")),                // the quantity, in hundredths
        competencia(r),
        limpo(3, r.texto(QStringLiteral("UNID1"))),
    };
  };
  return l;
}

// 34. LIQUIDAÇÃO DESPESA
Layout liquidacao() {
  Layout l;
  l.numero = 34;
  l.tipoErro = QStringLiteral("LIQUIDACAO DESPESA");
  l.chave = {QStringLiteral("NEMPG")};
  l.largura = [](const ContextoGeracao &) { return 66; };
  l.sql = [](const ContextoGeracao &) {
    // Liquidations are summed per location, commitment and day. Two liquidations of one commitment
    // on the same date make one line, while different dates make separate lines. ANO and MES come
    // from the grouped date.
    return QStringLiteral(R"SQL(SELECT  B.CODLO, DESPES.NEMPG, A.DATAE, B.EMPRESA,  EXTRACT(YEAR FROM A.DATAE) AS ANO,  EXTRACT(MONTH FROM A.DATAE) AS MES,  SUM(A.VADEM) AS VADEM    FROM VIEWLIQ A     INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP     INNER JOIN DESDIS B ON B.FICHA = DESPES.FICHA     INNER JOIN DESFOR C ON C.CODIF = DESPES.CODIF     WHERE     (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND
    (A.DATAE >= :DTINI AND A.DATAE <= :DTFIM)
    AND B.EXTRA = 'N'
 GROUP BY B.CODLO, DESPES.NEMPG, A.DATAE, B.EMPRESA)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(kCodlo).left(4);
    // The order differs from the other layouts: location and commitment come first and the unit
    // third.
    return {
        numero(4, codlo),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        unidade(c),                                        // third here, not first
        data(r, QStringLiteral("DATAE")),
        valor(r, QStringLiteral("VADEM")),
        numero(4, r.texto(QStringLiteral("ANO"))),
        competencia(r),
        numero(4, codlo),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// 35. MOVIMENTO CONTABIL MENSAL
Layout movimentoContabil() {
  Layout l;
  l.numero = 35;
  l.tipoErro = QStringLiteral("MOVIMENTO CONTABIL MENSAL");
  l.chave = {QStringLiteral("BALCO"), QStringLiteral("IE")};
  l.largura = [](const ContextoGeracao &) { return 81; };
  // One grouped query over the month's entries: it streams, however large
  // the chart.
  l.sql = [](const ContextoGeracao &c) {
    // IE codes 1 and 2 become '1', 35 and 36 become '2', and any other becomes '3'. GROUP BY
    // 1,2,3,4 groups by account, mapped IE, year and month, and ORDER BY 3,2 sorts by year, then
    // mapped IE. Every fragment after the first opens with blanks, so the words stay apart. With
    // ignorarContas set, accounts without SEQ_TCE are left out.
    return QStringLiteral(R"SQL(SELECT   A.BALCO,   CASE   WHEN (A.IE IN (1,2)) THEN '1'   WHEN (A.IE IN (35,36)) THEN '2'   ELSE '3' END AS IE,   EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES,   SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI FROM CONDIA A   INNER JOIN CONPLA_KVOR B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA WHERE          (A.DATAE >= :DTINI AND A.DATAE <= :DTFIM) )SQL")
           + QStringLiteral(R"SQL(     AND (A.EMPRESA = :EMPRESA OR A.EMPRESA IS NULL) )SQL")
           + (c.ignorarContas ? QStringLiteral(R"SQL( AND (B.SEQ_TCE IS NOT NULL) )SQL") : QString())
           + QStringLiteral(R"SQL(GROUP BY  1,2,3,4 ORDER BY 3,2 )SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // The year comes first and the unit second in this record. BALCO keeps only its digits, in a
    // 34-character text field.
    return {
        numero(4, r.texto(QStringLiteral("ANO"))),
        unidade(c),
        texto(34, SO_NUMEROS(r.texto(QStringLiteral("BALCO")))),
        texto(1, r.texto(QStringLiteral("IE"))),
        competencia(r),
        valor(r, QStringLiteral("DEBIT")),
        valor(r, QStringLiteral("CREDI")),
    };
  };
  return l;
}

} // namespace

QList<Layout> layouts_31_35() {
  // Five layouts are returned in this order, passed through comTituloEArquivo together.
  return comTituloEArquivo({folhaPagamento(), fonteRecurso(), itensLicitacao(), liquidacao(), movimentoContabil()});
}

} // namespace tcerj
