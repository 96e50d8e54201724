// Court layouts 42 to 48: organs, payments, participants, revenue forecast and
// payment processes.
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"
#include "relationships/court_tables.h"

namespace tcerj {
namespace {

using namespace campo;

// Codes handed to TIPO_PESSOA by layouts 44, 45 and 48, so all three build the person-type field
// from the same two values.
const QString kUm = QStringLiteral("1");
const QString kDois = QStringLiteral("2");

// 42. ORGÃO
Layout orgao() {
  Layout l;
  l.numero = 42;
  l.largura = [](const ContextoGeracao &) { return 89; };
  // The join matches on PODER alone, so an organ repeats once for every budget line of its power
  // in the entity; DISTINCT folds those repeats into one row per organ. ORGAO is PODER followed by
  // the organ code.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME
FROM TABORGAO A
 INNER JOIN DESORC B ON B.PODER = A.PODER
WHERE  (B.EMPRESA = :EMPRESA))SQL");
  };
  // Apart from the organ's code and name, each record carries only fixed fillers and context
  // values: the responsible CPF and the start date, both cut down to their digits.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        anoReferencia(c),
        unidade(c),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        texto(6, QStringLiteral("000000")),
        texto(11, SO_NUMEROS(c.cpf)),
        texto(1, QStringLiteral("1")),
        texto(8, SO_NUMEROS(c.dataInicio)),
        texto(1, QStringLiteral("1")),
    };
  };
  return l;
}

// The shares of the month's payments with their bank accounts. With
// "Ignorar Contas Sem Relacionamento" ticked, accounts without court sequence
// stay out. The accounting system asks for one commitment's shares at a time
// (porEmpenho); the run reads the month's shares once (doMes).
QString sqlContasPagadoras(bool soRelacionadas, bool porEmpenho) {
  // Fragments appended only on request. Each one starts with AND, so each can follow any condition
  // of the base WHERE.
  const QString doEmpenho = QStringLiteral(R"SQL(
            AND (A.NEMPG = :NEMPG))SQL");
  const QString comSequencia = QStringLiteral(R"SQL(
            AND P.SEQ_TCE IS NOT NULL)SQL");
  // Column order matters: doMes and doEmpenho read BALCO, REG and NEMPG by position 0, 1 and 2.
  // The inner join with CONPLA_KVOR already drops accounts with no plan entry for the entity. The
  // optional sequence filter goes last, after the closing conditions.
  return QStringLiteral(R"SQL(SELECT     E.BALCO, A.REG, A.NEMPG      FROM RATEIO_PAGAMENTO A          INNER JOIN DESPES      B ON B.PKEMP = A.PKEMP          INNER JOIN DESFOR      D ON D.CODIF = B.CODIF          INNER JOIN DESDIS      C ON C.FICHA = B.FICHA          INNER JOIN DESCON      E ON E.CONTA = A.CONTA          INNER JOIN CONPLA_KVOR P ON P.BALCO = E.BALCO AND P.EMPRESA = E.EMPRESA         WHERE                 (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL))SQL")
         + (porEmpenho ? doEmpenho : QString())
         + QStringLiteral(R"SQL(
            AND (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM)
            AND (C.EXTRA = 'N')
            AND (NOT D.INSMF IS NULL OR D.INSMF <> '')
            AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0)) )SQL")
         + (soRelacionadas ? comSequencia : QString());
}

} // namespace

// Keeps, for each commitment, the accounts of the three shares with the lowest REG. Worked
// example: REGs 7, 3, 9 and 5 arrive in that order. They give [7], then [3,7], then [3,7,9]. Then
// 5 takes slot 2, 7 shifts into it, and the result is [3,5,7].
void ContasPagadoras::inclui(const QVariant &nempg, qlonglong reg, const QString &balco) {
  if (nempg.isNull())
    return; // a share without commitment number pays no commitment of the file
  // operator[] inserts a default entry the first time a commitment is seen.
  Primeiras &p = m_porEmpenho[nempg.toLongLong()];
  // The three lowest entry numbers, in order; an equal number keeps the one read first.
  int i = p.quantas;
  // Full list: a REG equal to or above the third is dropped, so a tie never displaces an account
  // read earlier. Otherwise the new share starts at the last slot.
  if (i == 3) {
    if (reg >= p.contas[2].first)
      return;
    i = 2;
  } else {
    ++p.quantas;
  }
  // Insertion step. The strict comparison stops at an equal REG, so the newer share lands after
  // the older one.
  while (i > 0 && reg < p.contas[i - 1].first) {
    p.contas[i] = p.contas[i - 1];
    --i;
  }
  p.contas[i] = {reg, balco};
}

// Always returns exactly three strings. A null or unknown commitment gives three empty strings,
// and fewer than three shares are padded with empty strings.
QStringList ContasPagadoras::de(const QVariant &nempg) const {
  QStringList contas;
  if (!nempg.isNull()) {
    const auto it = m_porEmpenho.constFind(nempg.toLongLong());
    if (it != m_porEmpenho.constEnd())
      for (int i = 0; i < it->quantas; ++i)
        contas << it->contas[i].second;
  }
  while (contas.size() < 3)
    contas << QString();
  return contas;
}

// Runs the month's query once, without the commitment filter. inclui then groups the rows in
// memory, so each record of layout 43 needs no query of its own.
ContasPagadoras ContasPagadoras::doMes(ContextoGeracao &c) {
  if (c.descricao)
    return {}; // the field table is described without the database
  QSqlQuery q(c.db);
  QString erro;
  // Error messages carry the current layout's title, or layout 43's title when no layout is
  // current.
  const QString titulo = c.layoutAtual ? c.layoutAtual->titulo : linhaDoRegistro(43).titulo;
  if (!abreComParametros(q, sqlContasPagadoras(c.ignorarContas, false), c, &erro))
    throw ErroGeracao(titulo + QStringLiteral(": ") + erro);
  ContasPagadoras contas;
  while (q.next())
    contas.inclui(q.value(2), q.value(1).toLongLong(), q.value(0).isNull() ? QString() : q.value(0).toString());
  // A failed fetch also ends next(), so the loop alone cannot tell an error from the end of the
  // data.
  if (q.lastError().isValid())
    throw ErroGeracao(titulo + QStringLiteral(": ") + q.lastError().text());
  return contas;
}

// Queries one commitment and binds all four parameters here. Its errors carry no layout title. The
// choice matches inclui: rows are stable-sorted by REG, so equal REGs keep fetch order, and the
// first three are taken.
QStringList ContasPagadoras::doEmpenho(ContextoGeracao &c, const QVariant &nempg) {
  QSqlQuery q(c.db);
  q.setForwardOnly(true);
  // High precision keeps numeric values in exact form. Only REG and BALCO are read, and REG is
  // then converted to a 64-bit integer.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  QString sql = sqlContasPagadoras(c.ignorarContas, true);
  if (!q.prepare(sql))
    throw ErroGeracao(q.lastError().text());
  q.bindValue(QStringLiteral(":EMPRESA"), c.empresa);
  q.bindValue(QStringLiteral(":NEMPG"), nempg);
  q.bindValue(QStringLiteral(":DTINI"), c.dtIni);
  q.bindValue(QStringLiteral(":DTFIM"), c.dtFim);
  if (!q.exec())
    throw ErroGeracao(q.lastError().text());
  // In the order the shares were entered; the query has no ORDER BY, which
  // would make Firebird walk the whole primary key.
  QList<std::pair<qlonglong, QString>> linhas;
  while (q.next())
    linhas.append({q.value(1).toLongLong(), q.value(0).isNull() ? QString() : q.value(0).toString()});
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  QStringList contas;
  // mid takes at most three entries. A commitment with fewer shares is padded with empty strings
  // below.
  for (const auto &l : linhas.mid(0, 3))
    contas << l.second;
  while (contas.size() < 3)
    contas << QString();
  return contas;
}

namespace {

// 43. PAGAMENTO DE EMPENHOS
Layout pagamentoEmpenhos() {
  Layout l;
  l.numero = 43;
  // One payment per commitment and payment date, matching the GROUP BY below.
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("DTPAG")};
  l.largura = [](const ContextoGeracao &) { return 209; };
  l.sql = [](const ContextoGeracao &) {
    // VAPAG is summed per entity, location, commitment and payment date. B.DATAE is in the
    // grouping so that ANO, the commitment's year, can be selected. COMP and MES come from the
    // payment date.
    return QStringLiteral(R"SQL(SELECT C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG, SUM(A.VAPAG) AS VALOR, EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES  FROM VIEWVAPAG A      INNER JOIN DESPES B ON B.PKEMP = A.PKEMP      INNER JOIN DESFOR D ON D.CODIF = B.CODIF      INNER JOIN DESDIS C ON C.FICHA = B.FICHA      WHERE         (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND
        (A.DTPAG >= :DTINI AND A.DTPAG <= :DTFIM)
        AND C.EXTRA = 'N'
     AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))
GROUP BY
C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG, B.DATAE)SQL");
  };
  // The paying accounts of the month's commitments, read once before the records.
  l.sqlPrevio = [](const ContextoGeracao &c) { return sqlContasPagadoras(c.ignorarContas, false); };
  // Stores the accounts in the context's std::any slot. The record callback reads them back for
  // every row.
  l.prepara = [](ContextoGeracao &c) { c.dadosDoLayout = ContasPagadoras::doMes(c); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // A pointer-form any_cast returns null when prepara did not run or stored another type. That
    // case stops the run instead of writing blank accounts.
    const auto *pagadoras = std::any_cast<ContasPagadoras>(&c.dadosDoLayout);
    if (!pagadoras)
      throw ErroGeracao(QStringLiteral("43. PAGAMENTO DE EMPENHOS: contas pagadoras não lidas (erro do programa)"));
    const QStringList contas = pagadoras->de(r.valor(QStringLiteral("NEMPG")));
    // Only the first four characters of the location are kept. The same value fills both location
    // fields of the record.
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    return {
        unidade(c),
        numero(4, codlo),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        data(r, QStringLiteral("DTPAG")),
        numero(4, r.texto(QStringLiteral("ANO"))),
        valor(r, QStringLiteral("VALOR")),
        limpo(34, contas[0]),
        limpo(34, contas[1]),
        limpo(34, contas[2]),
        branco(41),
        competencia(r, QStringLiteral("COMP"), QStringLiteral("MES")),
        numero(4, codlo),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// 44. PARTICIPANTES DE CONVENIO
Layout participantesConvenio() {
  Layout l;
  l.numero = 44;
  l.chave = {QStringLiteral("NUMCONV"), QStringLiteral("INSMF")};
  l.largura = [](const ContextoGeracao &) { return 275; };
  l.sql = [](const ContextoGeracao &) {
    // Rows are limited to the entity through the revenue line linked by VINGRUPO/VINCODIGO, and to
    // agreements dated within the month.
    return QStringLiteral(R"SQL(SELECT   A.NUMCONV, C.EMPRESA, B.INSMF, B.NOME, A.VALOR, A.DATA,   EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES,   A.DTVENC, A.NOME AS FUNCAO FROM CADCONV A   INNER JOIN DESFOR B ON A.CODIF = B.CODIF   INNER JOIN RECDIS C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO WHERE  (C.EMPRESA = :EMPRESA) AND
 (A.DATA >= :DTINI And A.DATA <= :DTFIM))SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // TIPO_PESSOA gets the document as typed. Only the written field is reduced to digits.
    const QString documento = r.texto(QStringLiteral("INSMF"));
    return {
        limpo(16, r.texto(QStringLiteral("NUMCONV"))),
        unidade(c),
        numero(1, TIPO_PESSOA(documento, kUm, kDois)),
        // The document's digits: a CNPJ typed with its points would lose its
        // last digits in 14 characters.
        texto(14, SO_NUMEROS(documento)),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        valor(r, QStringLiteral("VALOR")),
        branco(112),
        competencia(r),
        limpo(40, r.texto(QStringLiteral("FUNCAO"))),
        data(r, QStringLiteral("DATA")),
        data(r, QStringLiteral("DTVENC")),
    };
  };
  return l;
}

// 45. PARTICIPANTES DE LICITAÇÃO
Layout participantesLicitacao() {
  Layout l;
  l.numero = 45;
  l.chave = {QStringLiteral("NUMLIC"), QStringLiteral("CODIF")};
  l.largura = [](const ContextoGeracao &) { return 127; };
  l.sql = [](const ContextoGeracao &) {
    // PARTC is always '3', as text, so numero(1) pads a constant. Unlike layout 44, this query has
    // no entity filter. Its ORDER BY follows the key.
    return QStringLiteral(R"SQL(SELECT   PROLIC.NUMLIC,   DESFOR.INSMF, CAST('3' AS VARCHAR(1)) AS PARTC,   PROLIC.NOME,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,   PROLIC.STATUS, DESFOR.CODIF FROM  PROLIC   INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC   INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF WHERE   (CADLIC.DTHOM IS NOT NULL) AND   (CADLIC.DTHOM >= :DTINI AND CADLIC.DTHOM<= :DTFIM)
ORDER BY PROLIC.NUMLIC, DESFOR.CODIF)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString documento = r.texto(QStringLiteral("INSMF"));
    // Only an upper-case "A" marks the winner.
    const QString vencedor =
        r.texto(QStringLiteral("STATUS")) == QLatin1String("A") ? QStringLiteral("S") : QStringLiteral("N");
    // The record is still written, with whatever digits the document has. The log names the
    // supplier's code so the entry can be found.
    if (!VALIDA_CPF_CNPJ(documento)) {
      // Logged for correction; the file keeps its status.
      const QString codif = r.texto(QStringLiteral("CODIF"));
      c.ESCREVE_ERRO_SEM_STATUS(
          45, QStringLiteral("MODULO"), codif, QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + codif + QLatin1Char(')'),
          QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));
    }
    return {
        texto(36, r.texto(QStringLiteral("NUMLIC"))),
        unidade(c),
        numero(1, TIPO_PESSOA(documento, kUm, kDois)),
        texto(14, SO_NUMEROS(documento)),
        numero(1, r.texto(QStringLiteral("PARTC"))),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        branco(14),
        competencia(r),
        texto(1, vencedor),
    };
  };
  return l;
}

// 47. PREVISÃO DE RECEITA
Layout previsaoReceita() {
  Layout l;
  l.numero = 47;
  l.chave = {QStringLiteral("CODRE")};
  l.largura = [](const ContextoGeracao &) { return 32; };
  // A deduction item (forecast adding up to less than zero) comes with its
  // sign changed; an item adding up to zero is left out.
  l.sql = [](const ContextoGeracao &) {
    // Each CODRE lands in exactly one half, since its sum is either above or below zero. Worked
    // example: entries of 100 and -150 add up to -50, and the second half returns 50.
    return QStringLiteral(R"SQL(SELECT B.EMPRESA, B.CODRE, SUM(B.TOTOR) AS TOTOR FROM RECDIS B   WHERE B.EMPRESA = :EMPRESA
 AND B.EXTRA = 'N'
GROUP BY B.EMPRESA, B.CODRE
HAVING SUM(B.TOTOR) > 0
UNION
SELECT
B.EMPRESA, B.CODRE, (SUM(B.TOTOR)*-1) AS TOTOR
FROM RECDIS B
  WHERE B.EMPRESA = :EMPRESA
 AND B.EXTRA = 'N'
GROUP BY B.EMPRESA, B.CODRE
HAVING SUM(B.TOTOR) < 0)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codre = r.texto(QStringLiteral("CODRE"));
    // The record carries the accounting code; the court's item only decides
    // whether the forecast sits on an item that takes no forecast. The court
    // table is read at the first line: a year without forecast needs none.
    const ItemTable &itens = c.tabelaReceita();
    // DEVOLVE_ITEM maps the accounting code to the court's item, and its first eight digits are
    // looked up. When no type is found there is no warning. Any type other than "1" logs an error,
    // but the record is still returned.
    const auto tipo = itens.tipoDe(SO_NUMEROS(DEVOLVE_ITEM(codre, itens).left(8)));
    if (tipo && *tipo != QLatin1String("1"))
      c.ESCREVE_ERRO(47, QStringLiteral("PREVEISAO DA RECEITA"), codre,
                     QStringLiteral("PREVEISAO DA RECEITA == CODIGO INVALIDO (") + codre + QLatin1Char(')'),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                                    "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
    return {
        anoReferencia(c),
        unidade(c),
        comTipo(texto(8, SO_NUMEROS(codre)), FieldKind::RevenueCode),
        valor(r, QStringLiteral("TOTOR")),
    };
  };
  return l;
}

// 48. PROCESSO PAGAMENTO
Layout processoPagamento() {
  Layout l;
  l.numero = 48;
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("ORDPG")};
  l.largura = [](const ContextoGeracao &) { return 215; };
  l.sql = [](const ContextoGeracao &) {
    // Only commitments with VADEM above zero are read here. The join with DESCON adds no columns,
    // but it drops shares whose account has no DESCON row. Values are summed per commitment,
    // order, sub-number and entry date.
    return QStringLiteral(R"SQL(SELECT   C.EMPRESA, A.NEMPG, C.CODLO, B.DATAE, A.ORDPG, D.INSMF, D.NOME,   EXTRACT(YEAR FROM A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES,   A.NUMSUB, A.DTLAN, B.TPEM, SUM(A.VALOR) AS VALOR FROM RATEIO_PAGAMENTO A      INNER JOIN DESPES B ON B.PKEMP = A.PKEMP      INNER JOIN DESFOR D ON D.CODIF = B.CODIF      INNER JOIN DESDIS C ON C.FICHA = B.FICHA      INNER JOIN DESCON E ON E.CONTA = A.CONTA      WHERE         (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND
        (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM) AND
        (C.EXTRA = 'N') AND
        (B.VADEM > 0)
  GROUP BY
    C.EMPRESA, A.NEMPG, C.CODLO, B.DATAE, A.ORDPG, D.INSMF, D.NOME,
      A.NUMSUB, A.DTLAN, B.TPEM
  ORDER BY A.NEMPG)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // Unlike layouts 44 and 45, the digits are computed first, and TIPO_PESSOA receives them
    // rather than the typed text.
    const QString documento = SO_NUMEROS(r.texto(QStringLiteral("INSMF")));
    const QString codlo = r.texto(QStringLiteral("CODLO"));
    return {
        unidade(c),
        numero(4, codlo),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        data(r, QStringLiteral("DTLAN")),
        limpo(20, r.texto(QStringLiteral("ORDPG"))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        texto(1, TIPO_PESSOA(documento, kUm, kDois)),
        texto(20, documento),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        branco(50),
        data(r, QStringLiteral("DTLAN")),
        valor(r, QStringLiteral("VALOR")),
        competencia(r),
        numero(4, codlo),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

} // namespace

// The six layouts, in number order, passed through comTituloEArquivo before they are returned.
QList<Layout> layouts_42_48() {
  return comTituloEArquivo({orgao(), pagamentoEmpenhos(), participantesConvenio(), participantesLicitacao(),
                            previsaoReceita(), processoPagamento()});
}

} // namespace tcerj
