// Court layouts 1 to 13: contract and agreement amendments, budget changes,
// revenue forecast updates, travel tickets and the bank reconciliation.
#include "formatting/field_rules.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// Wraps a fixed record width in the form `Layout::largura` takes, ignoring the context; layout 15
// in the next group shows a width that does depend on the context.
int fixa(int largura, const ContextoGeracao &) { return largura; }

// 1. ADITIVO DE CONTRATO
Layout aditivoContrato() {
  Layout l;
  l.numero = 1;
  l.chave = {QStringLiteral("CONTRATO"), QStringLiteral("TERMO")};
  l.largura = [](const ContextoGeracao &c) { return fixa(460, c); };
  // DISTINCT folds the repeats made by joining every commitment of the contract: amendments whose
  // commitments share one budget classification give one line, and different classifications give
  // separate lines. The INNER JOIN with DESPES drops an amendment whose contract has no
  // commitment. `DD.EMPRESA IS NULL` keeps a commitment with no DESDIS row, which the LEFT JOIN
  // would otherwise leave out under the entity filter.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT DISTINCT
   DD.EMPRESA, AD.CONTRATO, AD.TERMO, AD.DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO,
   CO.VEICPUB, CO.DTPUBL, COALESCE(AD.VALOR, 0) AS "VALOR",
   DD.ORGAO, DD.CODLO, DD.PROGRAMA, TP.PROJATIV,
   CO.FLEGAL,
   DD.ACAO, DD.FUNCAO, DD.CATEC, DD.SUBFUNCAO,
   EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM AD.DTLAN) AS MES
FROM CONTRATOSADITAMENTO AD
  INNER JOIN CONTRATOS      CO ON CO.CODIGO = AD.CONTRATO
  INNER JOIN DESPES DP      ON DP.CONTRATO  = CO.CODIGO
  LEFT  JOIN DESDIS DD      ON DD.FICHA     = DP.FICHA
  LEFT  JOIN TABPROJATIV TP ON TP.PROJATIV  = DD.PROJATIV
  LEFT  JOIN TABUNIDADE TU  ON TU.CODLO     = DD.CODLO
WHERE
  (DD.EMPRESA = :EMPRESA OR DD.EMPRESA IS NULL) AND   AD.DTLAN >= :DTINI AND AD.DTLAN <= :DTFIM)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // Only the first four characters of the unit code are used, and they fill two separate
    // 4-character fields of the line.
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    // The list order is the order of the fields in the output line. The 6-character period field
    // is ANO followed by MES made two characters by PREENCHE_ZEROS. The date of entry DTLAN is
    // written twice.
    return {
        unidade(c),
        texto(26, r.texto(QStringLiteral("CONTRATO"))),
        limpo(16, r.texto(QStringLiteral("TERMO"))),
        limpo(50, r.texto(QStringLiteral("DESCRICAO"))),
        branco(50),
        data(r, QStringLiteral("DTLAN")),
        data(r, QStringLiteral("DATAENCERRAMENTO")),
        limpo(50, r.texto(QStringLiteral("VEICPUB"))),
        data(r, QStringLiteral("DTPUBL")),
        valor(r, QStringLiteral("VALOR")),
        branco(120),
        texto(6, r.texto(QStringLiteral("ANO")) + PREENCHE_ZEROS(r.texto(QStringLiteral("MES")), 2)),
        data(r, QStringLiteral("DTLAN")),
        limpo(4, codlo),
        limpo(4, codlo),
        limpo(4, r.texto(QStringLiteral("PROGRAMA"))),
        texto(1, tipoProjAtiv(r.texto(QStringLiteral("PROJATIV")))),
        limpo(4, r.texto(QStringLiteral("PROJATIV"))),
        limpo(50, r.texto(QStringLiteral("FLEGAL"))),
        texto(1, QStringLiteral("S")),
        texto(4, r.texto(QStringLiteral("ANO"))),
        texto(4, QStringLiteral("00")),
        limpo(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(8, catec8(r)),
        limpo(4, r.texto(QStringLiteral("SUBFUNCAO"))),
    };
  };
  return l;
}

// 2. ADITIVO DE CONVENIO
Layout aditivoConvenio() {
  Layout l;
  l.numero = 2;
  l.chave = {QStringLiteral("CONVENIO"), QStringLiteral("TERMO")};
  l.largura = [](const ContextoGeracao &c) { return fixa(805, c); };
  // An agreement reaches its commitments through the VINGRUPO and VINCODIGO pair rather than a
  // single key. As in layout 1, the INNER JOIN with DESPES drops an amendment whose agreement has
  // no commitment.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT DISTINCT
  DD.EMPRESA, AD.CONVENIO, AD.TERMO, AD.DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO,
  CO.LEGISLACAONUM, CO.DTPUB, AD.VALOR,
  DD.ORGAO, DD.CODLO, DD.PROGRAMA, TP.PROJATIV,
  CO.FONCODIGO, DD.FUNCAO, DD.CATEC, DD.SUBFUNCAO,
  EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM AD.DTLAN) AS MES
FROM CADCONVADITAMENTO AD
  INNER JOIN CADCONV CO    ON CO.CONVENIO = AD.CONVENIO
  INNER JOIN DESPES DP     ON DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO
  LEFT JOIN DESDIS DD      ON DD.FICHA    = DP.FICHA
  LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV
  LEFT JOIN TABUNIDADE TU  ON TU.CODLO    = DD.CODLO
WHERE
  (DD.EMPRESA = :EMPRESA OR DD.EMPRESA IS NULL) AND   AD.DTLAN >= :DTINI AND AD.DTLAN <= :DTFIM)SQL");
  };
  // Unlike layout 1, ORGAO is written here in its own field. The unit code takes only the second
  // 4-character slot.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    return {
        unidade(c),
        limpo(16, r.texto(QStringLiteral("CONVENIO"))),
        limpo(16, r.texto(QStringLiteral("TERMO"))),
        branco(16),
        limpo(300, r.texto(QStringLiteral("DESCRICAO"))),
        branco(50),
        data(r, QStringLiteral("DTLAN")),
        // Day and month of the end date, always with the exercise year.
        texto(8, FORMATA_NUMERO(r.texto(QStringLiteral("DATAENCERRAMENTO")), 4) + QString::number(c.mexer)),
        limpo(100, r.texto(QStringLiteral("LEGISLACAONUM"))),
        branco(8),
        branco(50),
        data(r, QStringLiteral("DTPUB")),
        valor(r, QStringLiteral("VALOR")),
        texto(2, QStringLiteral("1")),
        branco(30),
        competencia(r),
        data(r, QStringLiteral("DTLAN")),
        branco(120),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
        numero(4, codlo),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        texto(1, tipoProjAtiv(r.texto(QStringLiteral("PROJATIV")))),
        numero(4, r.texto(QStringLiteral("PROJATIV"))),
        numero(8, catec8(r)),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
    };
  };
  return l;
}

// Change type of a budget change, by kind, appropriation and amount. An
// unknown kind has no code: the field stays blank.
QString tipoAlteracao(const QString &ie, double dotac, double valor) {
  // The appropriation test is an exact comparison with zero, so any nonzero DOTAC counts as "with
  // appropriation". For kind "1", the amount decides first: dotac 0 and valor 500 give "4", dotac
  // 1000 and valor 500 give "6", and any valor of zero or less gives "19" whatever the
  // appropriation. Kind "5" always gives "12", the same code as kind "3" with an appropriation.
  const bool semDotacao = dotac == 0;
  if (ie == QLatin1String("1"))
    return valor > 0 ? (semDotacao ? QStringLiteral("4") : QStringLiteral("6")) : QStringLiteral("19");
  if (ie == QLatin1String("2"))
    return semDotacao ? QStringLiteral("7") : QStringLiteral("9");
  if (ie == QLatin1String("3"))
    return semDotacao ? QStringLiteral("10") : QStringLiteral("12");
  if (ie == QLatin1String("4"))
    return semDotacao ? QStringLiteral("13") : QStringLiteral("15");
  if (ie == QLatin1String("5"))
    return QStringLiteral("12");
  return {};
}

// 3. ALTERAÇÃO ORÇAMENTARIA
Layout alteracaoOrcamentaria() {
  Layout l;
  l.numero = 3;
  l.chave = {QStringLiteral("DECRETO"), QStringLiteral("CATEC")};
  l.largura = [](const ContextoGeracao &c) { return fixa(226, c); };
  // SUM folds the entries of one decree, budget line and date into one amount. B.DECRETO and
  // B.DTLAN are also selected under the aliases LEI, ALT and DTLEI, so the record can read each
  // output field by its own column name.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT
  C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CODLO, C.CATEC, C.FONCODIGO, C.FUNCAO,
  C.SUBFUNCAO, C.PROGRAMA, B.DTLAN AS ALT, SUM((B.VALOR)) AS VALOR, C.DOTAC, C.FICHA,
  D.DTLAN, D.HISTORICO, B.DECRETO AS LEI, B.DTLAN AS DTLEI,
  C.ORGAO, C.PODER, D.DTLAN AS PUBLICACAO, EXTRACT(YEAR FROM B.DTLAN) AS ANO, EXTRACT(MONTH FROM B.DTLAN) AS MES
    FROM DESDIS C
    INNER JOIN DESALD     B ON B.FICHA   = C.FICHA
    INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO
    WHERE
         (C.EMPRESA = :EMPRESA) AND           (B.DTLAN >= :DTINI AND B.DTLAN <= :DTFIM)
    GROUP BY C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CODLO, C.CATEC, C.FONCODIGO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, B.DTLAN, D.DTLAN, C.DOTAC, C.FICHA, D.HISTORICO, B.DECRETO, B.DTLAN, C.ORGAO, C.PODER)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    // The amount is parsed after a decimal comma is turned into a point. For "-150,75", v is
    // -150.75. v keeps its sign so that tipoAlteracao can tell a reduction of kind "1" ("19") from
    // an increase.
    QString valorTexto = c.numeroObrigatorio(r.valor(QStringLiteral("VALOR")), QStringLiteral("VALOR"));
    const double v = QString(valorTexto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // The amount is written without its sign.
    if (valorTexto.startsWith(QLatin1Char('-')))
      valorTexto = valorTexto.mid(1);
    // The unsigned text is wrapped in a QVariant so valorDe writes it the same way as a column
    // value. "-150,75" goes out as "150,75".
    const QVariant valorAbs(valorTexto);
    return {
        unidade(c),
        numero(4, r.texto(QStringLiteral("PROJATIV"))),
        numero(1, tipoProjAtiv(r.texto(QStringLiteral("PROJATIV")))),
        numero(1, QStringLiteral("1")),
        numero(2, tipoAlteracao(r.texto(QStringLiteral("IE")),
                                r.valor(QStringLiteral("DOTAC")).toDouble(), v)),
        numero(16, r.texto(QStringLiteral("DECRETO"))),
        numero(4, codlo),
        numero(8, catec8(r)),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        data(r, QStringLiteral("ALT")),
        valorDe(valorAbs),
        competencia(r),
        data(r, QStringLiteral("DTLAN")),
        limpo(100, TIRA_QUEBRA(r.texto(QStringLiteral("HISTORICO")))),
        limpo(10, r.texto(QStringLiteral("LEI"))),
        data(r, QStringLiteral("DTLEI")),
        numero(4, codlo),
        data(r, QStringLiteral("PUBLICACAO")),
    };
  };
  return l;
}

// 5. ATUALIZAÇÃO PREVISTA RECEITA
Layout atualizacaoPrevisao() {
  Layout l;
  l.numero = 5;
  l.chave = {QStringLiteral("CODRE")};
  l.largura = [](const ContextoGeracao &c) { return fixa(39, c); };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT A.DTLAN, A.VALOR, B.EMPRESA, B.CODRE,
  EXTRACT(YEAR FROM A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES
FROM RECALP A
  INNER JOIN RECDIS B ON A.FICHA = B.FICHA
WHERE
  (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND   A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM)SQL");
  };
  // The kind field is "1" only for a positive amount. Zero and negative updates both give "2".
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const double v = r.valor(QStringLiteral("VALOR")).toString().toDouble();
    // Only the digits of CODRE are kept, cut to the first eight, so punctuation in the revenue
    // code never takes up field width.
    return {
        anoReferencia(c),
        unidade(c),
        texto(8, SO_NUMEROS(r.texto(QStringLiteral("CODRE"))).left(8)),
        texto(1, v > 0 ? QStringLiteral("1") : QStringLiteral("2")),
        valor(r, QStringLiteral("VALOR")),
        competencia(r),
    };
  };
  return l;
}

// 7. BILHETE PASSAGEM
Layout bilhete() {
  Layout l;
  l.numero = 7;
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("NUMBILH")};
  l.largura = [](const ContextoGeracao &c) { return fixa(589, c); };
  l.sql = [](const ContextoGeracao &) {
    // Only commitment details of kind 'V' are read, and they are filtered by ticket date. ANO and
    // MES come from that date, not from the payment date. The INNER JOIN with DESFOR selects no
    // column, but it drops rows whose payment has no supplier row.
    return QStringLiteral(R"SQL( SELECT C.EMPRESA, C.CODLO,
    EXTRACT(YEAR FROM A.DATABILH) AS ANO, EXTRACT(MONTH FROM A.DATABILH) AS MES,
    B.NEMPG, B.DTPAG, A.NUMBILH, A.CNPJEMI, A.NOMEEMI, A.DATABILH, A.MOTIVO,
    A.DESTINO, A.DATASAI, A.HORASAI, A.DATACHE, A.HORACHE, A.MATRICULA, A.NOMESERV,
    A.VALORBILH, C.ORGAO, D.SUBEM, D.TPEM
    FROM DESPESAD A
    INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP
    INNER JOIN DESPES D ON D.PKEMP = B.PKEMP
    INNER JOIN DESDIS C ON C.FICHA = B.FICHA
    INNER JOIN DESFOR F ON F.CODIF = B.CODIF
    WHERE
    C.EMPRESA = :EMPRESA
   AND (A.TIPO = 'V')
    AND (A.DATABILH >= :DTINI AND A.DATABILH <= :DTFIM) )SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // The 4-character unit code appears twice in the line: once after the entity unit and again
    // near the end.
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    return {
        unidade(c),
        numero(4, codlo),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        data(r, QStringLiteral("DTPAG")),
        limpo(15, r.texto(QStringLiteral("NUMBILH"))),
        limpo(14, r.texto(QStringLiteral("CNPJEMI"))),
        limpo(100, r.texto(QStringLiteral("NOMEEMI"))),
        data(r, QStringLiteral("DATABILH")),
        texto(200, LIMPA_TEXTO(TIRA_QUEBRA(r.texto(QStringLiteral("MOTIVO")))).left(200)),
        limpo(100, r.texto(QStringLiteral("DESTINO"))),
        data(r, QStringLiteral("DATASAI")),
        limpo(5, r.texto(QStringLiteral("HORASAI")).left(5)),
        data(r, QStringLiteral("DATACHE")),
        limpo(5, r.texto(QStringLiteral("HORACHE")).left(5)),
        limpo(10, r.texto(QStringLiteral("MATRICULA"))),
        limpo(50, r.texto(QStringLiteral("NOMESERV"))),
        valor(r, QStringLiteral("VALORBILH")),
        competencia(r),
        numero(4, codlo),
        subempenho(r),
    };
  };
  return l;
}

// Group code of a reconciliation item; a group outside 0..4 has none.
QString codigoGrupo(int grupo) {
  // The array is indexed by the accounting group. Group 0 gives "3", 1 gives "1", 2 gives "4", 3
  // gives "5" and 4 gives "2". A negative group yields an empty code, and so does any group the
  // SQL's `GRUPO < 5` filter would let through.
  static const char *const codigos[] = {"3", "1", "4", "5", "2"};
  return grupo >= 0 && grupo <= 4 ? QString::fromLatin1(codigos[grupo]) : QString();
}

// 13. CONCILIAÇÃO
Layout conciliacao() {
  Layout l;
  l.numero = 13;
  l.chave = {QStringLiteral("BALCO"), QStringLiteral("DTLAN")};
  l.largura = [](const ContextoGeracao &c) { return fixa(182, c); };
  l.sql = [](const ContextoGeracao &c) {
    // CONCILIA is evaluated at the period's end date. VALOR adds credit and debit with nulls taken
    // as zero. Items whose balance rounds to zero at two decimals are dropped, and so are accounts
    // starting with 3111. When c.ignorarContas is set, the extra clause follows the closed
    // condition with AND and keeps only accounts with a SEQ_TCE in the chart.
    return QStringLiteral(R"SQL(SELECT B.BALCO, A.GRUPO, A.NOME, A.DTLAN, A.CHEQN, (COALESCE(A.CREDI,0)+ COALESCE(A.DEBIT,0)) AS VALOR, A.SALDO, B.EMPRESA, A.ORIGEM_LANCAMENTO
     FROM CONCILIA(:DTFIM) A
     INNER JOIN DESCON      B ON B.CONTA = A.CONTA
     INNER JOIN CONPLA_KVOR P ON P.BALCO = B.BALCO AND P.EMPRESA = B.EMPRESA
     WHERE
        (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)
    AND (A.GRUPO < 5)
    AND (B.BALCO NOT LIKE '3111%')
    AND (CAST(A.SALDO AS NUMERIC(14,2)) <> 0) )SQL")
           + (c.ignorarContas ? QStringLiteral(R"SQL(        AND P.SEQ_TCE IS NOT NULL)SQL") : QString());
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // An item without a valid date takes the period end date. Characters 5–8 and 3–4 of this
    // 8-character text feed the year field and the 6-character period. For "31122015", those are
    // "2015" and "201512".
    const QString dataLinha = DATA_VALIDA(r.valor(QStringLiteral("DTLAN")))
                                  ? FORMATA_DATA(r.valor(QStringLiteral("DTLAN")))
                                  : FORMATA_NUMERO(c.sDtFim, 8);
    const int grupo = r.valor(QStringLiteral("GRUPO")).toInt();
    const QString codigo = codigoGrupo(grupo);
    const QString origem = r.texto(QStringLiteral("ORIGEM_LANCAMENTO"));
    const QString cheque = r.texto(QStringLiteral("CHEQN"));

    // The document number stays "0" for codes "3" and "5" (groups 0 and 3) and for items without
    // an origin or cheque. Group 1, for example, gives code "1" and is looked up when it has both.
    QString documento = QStringLiteral("0");
    if (codigo != QLatin1String("3") && codigo != QLatin1String("5") && !origem.isEmpty()
        && !cheque.isEmpty()) {
      // The posting is looked up on the item's own date (day zero when empty).
      QDate dia = r.data(QStringLiteral("DTLAN"));
      if (!dia.isValid())
        dia = QDate(1899, 12, 30);
      // Origin "O" searches the books (ORDCAI). Any other non-empty origin searches the bank
      // statement. Cheque and date are bound in the order of the query's two placeholders.
      const Linha achado = c.consulta(sqlDocumentoConciliacao(origem != QLatin1String("O")), {cheque, dia});
      documento = achado.vazia() ? QStringLiteral("0") : achado.texto(QStringLiteral("LANC"));
    }
    // Group 0 writes the item's balance, and every other group writes credit plus debit.
    return {
        numero(4, dataLinha.mid(4, 4)),
        unidade(c),
        texto(34, SO_NUMEROS(r.texto(QStringLiteral("BALCO")))),
        numero(6, dataLinha.mid(4, 4) + dataLinha.mid(2, 2)),
        texto(1, QStringLiteral("0")),
        numero(1, codigo),
        limpo(100, r.texto(QStringLiteral("NOME"))),
        texto(8, dataLinha),
        valor(r, grupo > 0 ? QStringLiteral("VALOR") : QStringLiteral("SALDO")),
        numero(8, documento),
    };
  };
  return l;
}

} // namespace

// The query aggregates without GROUP BY, so it returns exactly one row. Through COALESCE, that row
// holds 0 when no entry matches. Several matches give the highest entry number.
QString sqlDocumentoConciliacao(bool doExtrato) {
  return doExtrato ? QStringLiteral(R"SQL(SELECT COALESCE( MAX(ORDCAIBANCO.NLANC), 0) AS LANC
 FROM ORDCAIBANCO
WHERE ORDCAIBANCO.CHEQN = ? AND ORDCAIBANCO.DTCONTABILIZADO = ?)SQL")
                   : QStringLiteral(R"SQL(SELECT COALESCE( MAX(ORDCAI.REG), 0) AS LANC
FROM ORDCAI
WHERE ORDCAI.CHEQN = ? AND ORDCAI.DTLAN = ?)SQL");
}

// The six layouts are passed in court-number order. comTituloEArquivo fills in the heading and
// file of each from its registry row and throws std::logic_error for a number the table lacks or a
// mismatch.
QList<Layout> layouts_01_13() {
  return comTituloEArquivo(
      {aditivoContrato(), aditivoConvenio(), alteracaoOrcamentaria(), atualizacaoPrevisao(), bilhete(), conciliacao()});
}

} // namespace tcerj
