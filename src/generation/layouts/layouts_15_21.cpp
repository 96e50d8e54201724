// Court layouts 15 to 21: chart of accounts, contracts, agreements, bid
// invitees and their quotes, daily allowances.
#include <QSqlError>
#include <QSqlQuery>

#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// The funding-source field exists from the 2009 exercise on.
bool temFonteNaConta(const ContextoGeracao &c) { return c.mexer > 2008; }

// Nature of an account: only an exact "C" or "D" is a side; anything else is mixed.
QString natureza(const QString &dc) {
  // The match is exact and case-sensitive: "c", " C" or an empty D_C all give "M".
  return dc == QLatin1String("C") || dc == QLatin1String("D") ? dc : QStringLiteral("M");
}

// 15. CONTA CONTÁBIL
Layout contaContabil() {
  Layout l;
  l.numero = 15;
  // The 4 extra characters from the 2009 exercise on are the funding-source field appended at the
  // end of the record. 173 + 4 gives 177.
  l.largura = [](const ContextoGeracao &c) { return temFonteNaConta(c) ? 177 : 173; };
  // The entity's accounts with movement, plus every title account ("00" in
  // characters 5 and 6) of the general chart, moved or not.
  l.sqlDescrito = [](const ContextoGeracao &) {
    // SUBSTRING is 1-based here: ESCRITURADA holds characters 5–6 of the account code and CONTABIL
    // its first character. UNION merges only rows identical in every column, so a title account
    // that also has movement appears once only when both halves give the same values. ORDER BY 1
    // sorts by BALCO.
    return QStringLiteral(R"SQL(SELECT DISTINCT
    CONPLA_KVOR.BALCO,
    CONPLA_KVOR.CODIGO_TCE,
    CONPLA_KVOR.SEQ_TCE,
    CONPLA_KVOR.TITCO,
    CONPLA_KVOR.D_C,
    SUBSTRING(CONPLA_KVOR.BALCO FROM 5 FOR 2) AS ESCRITURADA,
    SUBSTRING(CONPLA_KVOR.BALCO FROM 1 FOR 1) AS CONTABIL,
    DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.FONCODIGO
FROM CONPLA_KVOR
    INNER JOIN CONDIA ON CONDIA.BALCO = CONPLA_KVOR.BALCO AND CONDIA.EMPRESA = CONPLA_KVOR.EMPRESA
    LEFT  JOIN DESCON ON DESCON.BALCO = CONPLA_KVOR.BALCO
    WHERE (CONPLA_KVOR.EMPRESA = :EMPRESA OR CONPLA_KVOR.EMPRESA IS NULL)
UNION  SELECT DISTINCT
    CONPLA.BALCO,
    CONPLA.CODIGO_TCE,
    CONPLA.SEQ_TCE,
    CONPLA.TITCO,
    CONPLA.D_C,
    SUBSTRING(CONPLA.BALCO FROM 5 FOR 2) AS ESCRITURADA,
    SUBSTRING(CONPLA.BALCO FROM 1 FOR 1) AS CONTABIL,
    DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.FONCODIGO
FROM CONPLA
   LEFT JOIN DESCON ON DESCON.BALCO = CONPLA.BALCO
   WHERE  SUBSTRING(CONPLA.BALCO FROM 5 FOR 2) = '00'
ORDER BY 1)SQL");
  };
  // The same rows: "has an entry" is an existence test per account, not a
  // join with every entry of the exercise that DISTINCT then folds back.
  l.sql = [](const ContextoGeracao &) {
    // The column list and order must stay identical to sqlDescrito, or the two queries would no
    // longer give the same rows. The UNION also requires both halves to select matching columns.
    return QStringLiteral(R"SQL(
SELECT DISTINCT CONPLA_KVOR.BALCO, CONPLA_KVOR.CODIGO_TCE, CONPLA_KVOR.SEQ_TCE, CONPLA_KVOR.TITCO,
       CONPLA_KVOR.D_C, SUBSTRING(CONPLA_KVOR.BALCO FROM 5 FOR 2) AS ESCRITURADA,
       SUBSTRING(CONPLA_KVOR.BALCO FROM 1 FOR 1) AS CONTABIL,
       DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.FONCODIGO
FROM CONPLA_KVOR
LEFT JOIN DESCON ON DESCON.BALCO = CONPLA_KVOR.BALCO
WHERE (CONPLA_KVOR.EMPRESA = :EMPRESA OR CONPLA_KVOR.EMPRESA IS NULL)
  AND EXISTS (SELECT 1 FROM CONDIA
              WHERE CONDIA.BALCO = CONPLA_KVOR.BALCO AND CONDIA.EMPRESA = CONPLA_KVOR.EMPRESA)
UNION
SELECT DISTINCT CONPLA.BALCO, CONPLA.CODIGO_TCE, CONPLA.SEQ_TCE, CONPLA.TITCO, CONPLA.D_C,
       SUBSTRING(CONPLA.BALCO FROM 5 FOR 2) AS ESCRITURADA,
       SUBSTRING(CONPLA.BALCO FROM 1 FOR 1) AS CONTABIL,
       DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.FONCODIGO
FROM CONPLA
LEFT JOIN DESCON ON DESCON.BALCO = CONPLA.BALCO
WHERE SUBSTRING(CONPLA.BALCO FROM 5 FOR 2) = '00'
ORDER BY 1)SQL");
  };
  // The funding field is appended after the fixed list, so it is the last field, which keeps the
  // width in step with largura.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString balco = r.texto(QStringLiteral("BALCO"));
    const QString seqTce = r.texto(QStringLiteral("SEQ_TCE"));
    QList<Field> campos = {
        anoReferencia(c),
        unidade(c),
        limpo(34, balco),
        numero(1, CLASSE_CONTA(balco)),
        periodoReferencia(c),
        branco(34),
        limpo(4, seqTce),
        branco(4),
        limpo(50, r.texto(QStringLiteral("TITCO"))),
        branco(4),
        texto(1, natureza(r.texto(QStringLiteral("D_C")))),
        texto(1, QStringLiteral("1")),
        numero(4, r.texto(QStringLiteral("BANCO"))),
        limpo(12, r.texto(QStringLiteral("AGENCIA"))),
        limpo(10, r.texto(QStringLiteral("CONTA"))),
    };
    if (temFonteNaConta(c))
      campos.append(numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))));

    // A code of blanks is no relationship either: the field goes out empty.
    if (seqTce.trimmed().isEmpty())
      c.ESCREVE_ERRO(15, QStringLiteral("CONTA CONTABIL"), balco,
                     QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. ")
                         + balco + QStringLiteral(")"),
                     QStringLiteral("INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - "
                                    "\"RELACIONAMENTO DO PLANO DE CONTAS\""));
    // The line is returned even after the error is recorded, so the account is still exported with
    // an empty relationship field.
    return campos;
  };
  return l;
}

// Court code of the contract type, from the accounting system's TIPOCO.
QString tipoContrato(const QString &tipoco) {
  // Any TIPOCO not in the table, including an empty one, gives "17". For example, "4" gives "9"
  // and "5" gives "17".
  static const QHash<QString, QString> codigos = {
      {QStringLiteral("1"), QStringLiteral("2")},  {QStringLiteral("2"), QStringLiteral("14")},
      {QStringLiteral("3"), QStringLiteral("15")}, {QStringLiteral("4"), QStringLiteral("9")},
      {QStringLiteral("6"), QStringLiteral("4")},  {QStringLiteral("8"), QStringLiteral("3")},
  };
  return codigos.value(tipoco, QStringLiteral("17"));
}

// 16. CONTRATOS
Layout contrato() {
  Layout l;
  l.numero = 16;
  l.chave = {QStringLiteral("CODIGO")};
  l.largura = [](const ContextoGeracao &) { return 419; };
  l.sql = [](const ContextoGeracao &) {
    // One line per distinct budget classification of the contract's
    // commitments; a contract without commitments still gives one line.
    return QStringLiteral(R"SQL(SELECT DISTINCT
  A.EMPRESA, A.NPROLI, A.CODIGO, A.OBJETO, B.INSMF, B.NOME, A.DTASSI,
  A.VIGENF, A.VEICPUB, A.DTPUBL, A.VALCON, A.VIGENI, A.TIPOCO, A.FLEGAL,
  D.ORGAO, D.CODLO, D.PROGRAMA, D.PROJATIV, D.ELEMENTO, D.FONCODIGO, D.FUNCAO, D.SUBFUNCAO,
  EXTRACT(YEAR FROM A.VIGENI) AS ANO, EXTRACT(MONTH FROM A.VIGENI) AS MES
FROM CONTRATOS A
  INNER JOIN DESFOR B ON B.CODIF    = A.CODIF
  LEFT  JOIN DESPES C ON C.CONTRATO = A.CODIGO
  LEFT  JOIN DESDIS D ON D.FICHA    = C.FICHA
WHERE
  (A.EMPRESA = :EMPRESA OR D.EMPRESA IS NULL) AND   (A.VIGENI >= :DTINI AND A.VIGENI <= :DTFIM))SQL");
  };
  // The start of validity VIGENI both filters the contracts in the SQL and supplies ANO and MES
  // for the period. The unit code is written twice.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    // The tax document is used twice: TIPO_PESSOA picks "1" or "2" from it, and only its digits go
    // into the 14-character field.
    const QString insmf = r.texto(QStringLiteral("INSMF"));
    return {
        unidade(c),
        limpo(36, r.texto(QStringLiteral("NPROLI"))),
        texto(16, r.texto(QStringLiteral("CODIGO"))),
        numero(2, QStringLiteral("1")),
        limpo(100, r.texto(QStringLiteral("OBJETO"))),
        limpo(1, TIPO_PESSOA(insmf, QStringLiteral("1"), QStringLiteral("2"))),
        texto(14, SO_NUMEROS(insmf)),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        data(r, QStringLiteral("DTASSI")),
        data(r, QStringLiteral("VIGENF")),
        limpo(50, r.texto(QStringLiteral("VEICPUB"))),
        data(r, QStringLiteral("DTPUBL")),
        valor(r, QStringLiteral("VALCON")),
        competencia(r),
        branco(30),
        data(r, QStringLiteral("VIGENI")),
        branco(16),
        numero(4, codlo),
        numero(4, codlo),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        numero(1, tipoProjAtiv(r.texto(QStringLiteral("PROJATIV")))),
        branco(1),
        numero(4, r.texto(QStringLiteral("PROJATIV"))),
        branco(1),
        numero(8, r.texto(QStringLiteral("ELEMENTO"))),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
        texto(1, QStringLiteral("2")),
        numero(2, tipoContrato(r.texto(QStringLiteral("TIPOCO")))),
        texto(1, QStringLiteral("N")),
        texto(1, QStringLiteral("N")),
    };
  };
  return l;
}

// 18. CONVENIOS
Layout convenio() {
  Layout l;
  l.numero = 18;
  l.chave = {QStringLiteral("NUMCONV")};
  l.largura = [](const ContextoGeracao &) { return 354; };
  l.sql = [](const ContextoGeracao &) {
    // No DISTINCT: each commitment of the agreement is a line of its own.
    return QStringLiteral(R"SQL(SELECT
  D.EMPRESA, A.NUMCONV, A.ESPECIF, A.DATA, A.DTVENC, A.LEGISLACAONUM, A.VALOR, A.DTPUB,
  EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES,
  D.ORGAO, D.CODLO, D.PROGRAMA, D.PROJATIV, D.CATEC, D.FONCODIGO, D.FUNCAO, D.SUBFUNCAO
FROM CADCONV A
  INNER JOIN DESFOR B ON B.CODIF    = A.CODIF
  LEFT  JOIN DESPES C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO
  LEFT  JOIN DESDIS D ON D.FICHA    = C.FICHA
WHERE
    (D.EMPRESA = :EMPRESA OR D.EMPRESA IS NULL) AND     (A.DATA >= :DTINI AND A.DATA <= :DTFIM))SQL");
  };
  // ORGAO and the unit code go into separate fields here. The first four characters of CODLO are
  // used directly.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        unidade(c),
        limpo(16, r.texto(QStringLiteral("NUMCONV"))),
        branco(16),
        limpo(60, TIRA_QUEBRA(r.texto(QStringLiteral("ESPECIF")))),
        branco(50),
        data(r, QStringLiteral("DATA")),
        data(r, QStringLiteral("DTVENC")),
        limpo(26, r.texto(QStringLiteral("LEGISLACAONUM"))),
        branco(8),
        branco(50),
        data(r, QStringLiteral("DTPUB")),
        valor(r, QStringLiteral("VALOR")),
        texto(2, QStringLiteral("1")),
        branco(30),
        competencia(r),
        data(r, QStringLiteral("DATA")),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
        numero(4, r.texto(QStringLiteral("CODLO")).left(4)),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        numero(1, tipoProjAtiv(r.texto(QStringLiteral("PROJATIV")))),
        numero(4, r.texto(QStringLiteral("PROJATIV"))),
        numero(8, r.texto(QStringLiteral("CATEC"))),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        numero(2, r.texto(QStringLiteral("ANO"))), // the century: 20 for 2015
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
        branco(1),
    };
  };
  return l;
}

// 19. CONVIDADOS LICITAÇÃO
Layout convidadosLicitacao() {
  Layout l;
  l.numero = 19;
  l.largura = [](const ContextoGeracao &) { return 119; };
  l.sql = [](const ContextoGeracao &) {
    // One line per bidding and supplier. The budget line's entity only
    // filters: selected, it would split a supplier whose items are partly
    // without a budget line into two equal lines.
    return QStringLiteral(R"SQL(SELECT
  DISTINCT CADPRO.NUMLIC, DESFOR.INSMF, DESFOR.NOME, CADLIC.DTPUB,
  EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,
  DESFOR.CODIF
FROM CADPRO
  INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO
  INNER JOIN DESFOR ON DESFOR.CODIF  = CADPRO.CODIF
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC
  LEFT  JOIN DESDIS ON DESDIS.FICHA  = CADPRO.FICHA
WHERE
  (DESDIS.EMPRESA = :EMPRESA OR DESDIS.EMPRESA IS NULL) AND   (CADLIC.DTADJ IS NOT NULL) AND   (CADLIC.DTHOM >= :DTINI AND CADLIC.DTHOM <= :DTFIM)
ORDER BY CADPRO.NUMLIC, DESFOR.CODIF)SQL");
  };
  // An invalid CPF/CNPJ is only recorded through ESCREVE_ERRO, with the supplier code as the key.
  // The line is still written with whatever digits the document has.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString insmf = r.texto(QStringLiteral("INSMF"));
    if (!VALIDA_CPF_CNPJ(insmf)) {
      const QString codif = r.texto(QStringLiteral("CODIF"));
      c.ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), codif,
                     QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + codif + QStringLiteral(")"),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"));
    }
    return {
        texto(36, r.texto(QStringLiteral("NUMLIC"))),
        unidade(c),
        numero(1, TIPO_PESSOA(insmf, QStringLiteral("1"), QStringLiteral("2"))),
        texto(14, SO_NUMEROS(insmf)),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        data(r, QStringLiteral("DTPUB")),
        competencia(r),
    };
  };
  return l;
}

// Participant status of a quoted item: "1" for the winner, "6" when the
// supplier quoted no price, "2" otherwise.
QString situacaoParticipante(const Linha &r) {
  // The winner test comes first, so a winning supplier with a price of zero still gets "1". VAUN1
  // arrives as 0 rather than null because the SQL coalesces it. For example, SUBEM 0 with VAUN1 0
  // gives "6", and SUBEM 0 with VAUN1 12.5 gives "2".
  if (r.valor(QStringLiteral("SUBEM")).toInt() == 1)
    return QStringLiteral("1");
  if (r.valor(QStringLiteral("VAUN1")).toDouble() == 0)
    return QStringLiteral("6");
  return QStringLiteral("2");
}

// 20. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO
Layout cotacao() {
  Layout l;
  l.numero = 20;
  l.chave = {QStringLiteral("NUMLIC"), QStringLiteral("ITEM")};
  l.largura = [](const ContextoGeracao &) { return 115; };
  // SUBEM and VAUN1 are coalesced to zero so that situacaoParticipante and the value field never
  // see null. Rows come ordered by bidding, supplier and item.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT
  CADPRO.NUMLIC, DESDIS.EMPRESA, DESFOR.INSMF, CADPRO.ITEM, COALESCE(CADPRO.SUBEM,0) AS SUBEM,
  EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,
  COALESCE(CADPRO.VAUN1,0) AS VAUN1
FROM CADPRO
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC
  INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO
  INNER JOIN DESFOR ON DESFOR.CODIF  = CADPRO.CODIF
  LEFT  JOIN DESDIS ON DESDIS.FICHA  = CADPRO.FICHA
WHERE
  (DESDIS.EMPRESA = :EMPRESA OR DESDIS.EMPRESA IS NULL) AND   (CADLIC.DTADJ IS NOT NULL) AND   (CADLIC.DTHOM >= :DTINI AND CADLIC.DTHOM <= :DTFIM)
ORDER BY CADPRO.NUMLIC, DESFOR.CODIF, CADPRO.ITEM)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        texto(36, r.texto(QStringLiteral("NUMLIC"))),
        unidade(c),
        texto(14, SO_NUMEROS(r.texto(QStringLiteral("INSMF")))),
        numero(6, r.texto(QStringLiteral("ITEM"))),
        branco(32),
        texto(1, situacaoParticipante(r)),
        competencia(r),
        valor(r, QStringLiteral("VAUN1")),
    };
  };
  return l;
}

// Allowances through liquidation (CADCLI.OBRIG_DIARIA_LIQ "S"): registered
// against a liquidation, in the month of their payment.
const QString kDiariaLiquidacao = QStringLiteral(R"SQL(SELECT
   C.EMPRESA, C.CODLO,
   EXTRACT(YEAR FROM P.DTPAG) AS ANO, EXTRACT(MONTH FROM P.DTPAG) AS MES,
   B.NEMPG, P.DTPAG, D.MATRICULA, D.NOME AS "NOMESERV", D.MOTIVO, D.DT_SAIDA AS "DATASAI", D.DT_CHEGADA AS "DATACHE",
   C.ORGAO, B.SUBEM, B.TPEM, SUM(P.VAPAG) AS "VAPAG"
FROM TCMCE_DIARIA D
   INNER JOIN VIEWLIQ A  ON A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB
   INNER JOIN DESSUB  P  ON P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB
   INNER JOIN DESPES  B  ON B.PKEMP = A.PKEMP
   INNER JOIN DESDIS  C  ON C.FICHA = B.FICHA
WHERE
    (C.EMPRESA = :EMPRESA) AND (P.DTPAG >=  :DTINI AND P.DTPAG <= :DTFIM)
GROUP BY    C.EMPRESA, C.CODLO, P.DTPAG,
   B.NEMPG, P.DTPAG, D.MATRICULA, D.NOME, D.MOTIVO, D.DT_SAIDA, D.DT_CHEGADA,
   C.ORGAO, B.SUBEM, B.TPEM)SQL");

// Otherwise: the commitment details of kind "D", in the month they were accounted for.
const QString kDiariaPrestacao = QStringLiteral(R"SQL(SELECT
    C.EMPRESA, C.CODLO,
    EXTRACT(YEAR FROM A.DTPRESTACAO) AS ANO, EXTRACT(MONTH FROM A.DTPRESTACAO) AS MES,
    B.NEMPG, B.DTPAG, A.MATRICULA, A.NOMESERV, A.MOTIVO, A.DATASAI, A.DATACHE,
    C.ORGAO, D.SUBEM, D.TPEM, SUM(B.VAPAG) AS "VAPAG"
FROM DESPESAD A
    INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP
    INNER JOIN DESPES D ON D.PKEMP = B.PKEMP
    INNER JOIN DESDIS C ON C.FICHA = B.FICHA
    INNER JOIN DESFOR F ON F.CODIF = B.CODIF
WHERE
    C.EMPRESA = :EMPRESA
   AND (A.TIPO = 'D')
    AND (A.DTPRESTACAO >= :DTINI AND A.DTPRESTACAO <= :DTFIM)
GROUP BY     C.EMPRESA, C.CODLO, A.DTPRESTACAO, B.NEMPG, B.DTPAG, A.MATRICULA,
    A.NOMESERV, A.MOTIVO, A.DATASAI, A.DATACHE, C.ORGAO, D.SUBEM, D.TPEM)SQL");

// The client's setting that decides how allowances are exported.
bool diariasPorLiquidacao(const ContextoGeracao &c) {
  // Only the first row of CADCLI is read. With no row or with any value other than exactly "S",
  // the result is false and the accounting query is used. A failing query stops the run with
  // ErroGeracao, naming layout 21.
  QSqlQuery q(c.db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral(R"SQL(SELECT OBRIG_DIARIA_LIQ
FROM CADCLI)SQL")))
    throw ErroGeracao(QStringLiteral("21. DIARIA: ") + q.lastError().text());
  return q.next() && q.value(0).toString() == QLatin1String("S");
}

// 21. DIARIA
Layout diaria() {
  Layout l;
  l.numero = 21;
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("MATRICULA")};
  l.largura = [](const ContextoGeracao &) { return 464; };
  // The client setting is read again each time the SQL is built. Both queries alias their columns
  // to the same names (NOMESERV, DATASAI, DATACHE, VAPAG), because one record function reads
  // either result. The amounts paid are summed per commitment and employee.
  l.sql = [](const ContextoGeracao &c) {
    return diariasPorLiquidacao(c) ? kDiariaLiquidacao : kDiariaPrestacao;
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // The departure and arrival times are written blank here, unlike layout 7. The number of
    // allowances is always written as 1.
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    return {
        unidade(c),
        numero(4, codlo),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        data(r, QStringLiteral("DTPAG")),
        limpo(10, r.texto(QStringLiteral("MATRICULA"))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        limpo(50, r.texto(QStringLiteral("NOMESERV"))),
        branco(100),
        texto(200, LIMPA_TEXTO(TIRA_QUEBRA(r.texto(QStringLiteral("MOTIVO")))).left(200)),
        data(r, QStringLiteral("DATASAI")),
        branco(5),
        data(r, QStringLiteral("DATACHE")),
        branco(5),
        numero(3, QStringLiteral("1")),
        valor(r, QStringLiteral("VAPAG")),
        competencia(r),
        numero(4, codlo),
        subempenho(r),
        numero(9, QStringLiteral("1")),
    };
  };
  return l;
}

} // namespace

// The six layouts are checked against the registry in the same way as layouts_01_13:
// comTituloEArquivo throws std::logic_error for a court number the table lacks.
QList<Layout> layouts_15_21() {
  return comTituloEArquivo({contaContabil(), contrato(), convenio(), convidadosLicitacao(), cotacao(), diaria()});
}

} // namespace tcerj
