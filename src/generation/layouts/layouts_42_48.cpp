// Court layouts 42 to 48: organs, payments, participants, revenue forecast and
// payment processes.
#include <algorithm>

#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/layouts/layouts.h"
#include "relationships/court_tables.h"

namespace tcerj {
namespace {

using namespace campo;

const QString kUm = QStringLiteral("1");
const QString kDois = QStringLiteral("2");

// 42. ORGÃO
Layout orgao() {
  Layout l;
  l.numero = 42;
  l.titulo = QStringLiteral("42. ORGÃO");
  l.arquivo = QStringLiteral("Orgao.txt");
  l.largura = [](const ContextoGeracao &) { return 89; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral("SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME FROM TABORGAO A  "
                          "INNER JOIN DESORC B ON B.PODER = A.PODER WHERE  (B.EMPRESA = :EMPRESA)");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        numero(4, c.anoReferencia()),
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

// The bank accounts that paid a commitment in the month, with the entry
// number of each share. With "Ignorar Contas Sem Relacionamento" ticked,
// accounts without court sequence stay out.
const QString &sqlContasPagadoras(bool soRelacionadas) {
  static const QString todas = QStringLiteral(R"SQL(SELECT     E.BALCO, A.REG      FROM RATEIO_PAGAMENTO A          INNER JOIN DESPES      B ON B.PKEMP = A.PKEMP          INNER JOIN DESFOR      D ON D.CODIF = B.CODIF          INNER JOIN DESDIS      C ON C.FICHA = B.FICHA          INNER JOIN DESCON      E ON E.CONTA = A.CONTA          INNER JOIN CONPLA_KVOR P ON P.BALCO = E.BALCO AND P.EMPRESA = E.EMPRESA         WHERE                 (C.EMPRESA = ? OR C.EMPRESA IS NULL)
            AND (A.NEMPG = ?)
            AND (A.DTLAN >= ? AND A.DTLAN <= ?)
            AND (C.EXTRA = 'N')
            AND (NOT D.INSMF IS NULL OR D.INSMF <> '')
            AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0)) )SQL");
  static const QString relacionadas = todas + QStringLiteral(R"SQL(
            AND P.SEQ_TCE IS NOT NULL)SQL");
  return soRelacionadas ? relacionadas : todas;
}

// The first three paying accounts in the order their shares were entered, so
// that a run gives the same fields every time. The order is applied here: an
// ORDER BY makes Firebird walk the whole primary key instead of the
// commitment's few entries.
QStringList contasPagadoras(const Linha &r, ContextoGeracao &c) {
  QList<Linha> linhas = c.consultaTodas(sqlContasPagadoras(c.ignorarContas),
                                        {c.empresa, r.valor(QStringLiteral("NEMPG")), c.dtIni, c.dtFim});
  std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
    return a.valor(QStringLiteral("REG")).toLongLong() < b.valor(QStringLiteral("REG")).toLongLong();
  });
  QStringList contas;
  for (const Linha &l : linhas.mid(0, 3))
    contas << l.texto(QStringLiteral("BALCO"));
  while (contas.size() < 3)
    contas << QString();
  return contas;
}

// 43. PAGAMENTO DE EMPENHOS
Layout pagamentoEmpenhos() {
  Layout l;
  l.numero = 43;
  l.titulo = QStringLiteral("43. PAGAMENTO DE EMPENHOS");
  l.arquivo = QStringLiteral("PagEmp.txt");
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("DTPAG")};
  l.largura = [](const ContextoGeracao &) { return 209; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG, SUM(A.VAPAG) AS VALOR, EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES  FROM VIEWVAPAG A      INNER JOIN DESPES B ON B.PKEMP = A.PKEMP      INNER JOIN DESFOR D ON D.CODIF = B.CODIF      INNER JOIN DESDIS C ON C.FICHA = B.FICHA      WHERE         (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND
        (A.DTPAG >= :DTINI AND A.DTPAG <= :DTFIM)
        AND C.EXTRA = 'N'
     AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))
GROUP BY
C.EMPRESA, C.CODLO, A.NEMPG, A.DTPAG, B.DATAE)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QStringList contas = contasPagadoras(r, c);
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
  l.titulo = QStringLiteral("44. PARTICIPANTES DE CONVENIO");
  l.arquivo = QStringLiteral("PartConv.txt");
  l.chave = {QStringLiteral("NUMCONV"), QStringLiteral("INSMF")};
  l.largura = [](const ContextoGeracao &) { return 275; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT   A.NUMCONV, C.EMPRESA, B.INSMF, B.NOME, A.VALOR, A.DATA,   EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES,   A.DTVENC, A.NOME AS FUNCAO FROM CADCONV A   INNER JOIN DESFOR B ON A.CODIF = B.CODIF   INNER JOIN RECDIS C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO WHERE  (C.EMPRESA = :EMPRESA) AND
 (A.DATA >= :DTINI And A.DATA <= :DTFIM))SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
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
  l.titulo = QStringLiteral("45. PARTICIPANTES DE LICITAÇÃO");
  l.arquivo = QStringLiteral("PartLic.txt");
  l.chave = {QStringLiteral("NUMLIC"), QStringLiteral("CODIF")};
  l.largura = [](const ContextoGeracao &) { return 127; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT   PROLIC.NUMLIC,   DESFOR.INSMF, CAST('3' AS VARCHAR(1)) AS PARTC,   PROLIC.NOME,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,   PROLIC.STATUS, DESFOR.CODIF FROM  PROLIC   INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC   INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF WHERE   (CADLIC.DTHOM IS NOT NULL) AND   (CADLIC.DTHOM >= :DTINI AND CADLIC.DTHOM<= :DTFIM)
ORDER BY PROLIC.NUMLIC, DESFOR.CODIF)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString documento = r.texto(QStringLiteral("INSMF"));
    // Only an upper-case "A" marks the winner.
    const QString vencedor =
        r.texto(QStringLiteral("STATUS")) == QLatin1String("A") ? QStringLiteral("S") : QStringLiteral("N");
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
  l.titulo = QStringLiteral("47. PREVISÃO DE RECEITA");
  l.arquivo = QStringLiteral("PrevRec.txt");
  l.chave = {QStringLiteral("CODRE")};
  l.largura = [](const ContextoGeracao &) { return 32; };
  // A deduction item (forecast adding up to less than zero) comes with its
  // sign changed; an item adding up to zero is left out.
  l.sql = [](const ContextoGeracao &) {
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
    const auto tipo = itens.tipoDe(SO_NUMEROS(DEVOLVE_ITEM(codre, itens).left(8)));
    if (tipo && *tipo != QLatin1String("1"))
      c.ESCREVE_ERRO(47, QStringLiteral("PREVEISAO DA RECEITA"), codre,
                     QStringLiteral("PREVEISAO DA RECEITA == CODIGO INVALIDO (") + codre + QLatin1Char(')'),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                                    "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
    return {
        numero(4, c.anoReferencia()),
        unidade(c),
        texto(8, SO_NUMEROS(codre)),
        valor(r, QStringLiteral("TOTOR")),
    };
  };
  return l;
}

// 48. PROCESSO PAGAMENTO
Layout processoPagamento() {
  Layout l;
  l.numero = 48;
  l.titulo = QStringLiteral("48. PROCESSO PAGAMENTO");
  l.arquivo = QStringLiteral("Processo.txt");
  l.chave = {QStringLiteral("NEMPG"), QStringLiteral("ORDPG")};
  l.largura = [](const ContextoGeracao &) { return 215; };
  l.sql = [](const ContextoGeracao &) {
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

QList<Layout> layouts_42_48() {
  return {orgao(), pagamentoEmpenhos(), participantesConvenio(), participantesLicitacao(), previsaoReceita(),
          processoPagamento()};
}

} // namespace tcerj
