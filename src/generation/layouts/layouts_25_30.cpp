// Court layouts 25 to 30: budget appropriations, commitments, the expense and
// revenue items with their court codes, commitment reversals and the register
// of works inspectors.
#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"
#include "relationships/court_tables.h"

namespace tcerj {
namespace {

using namespace campo;

// The project/activity type from the digits of PROJATIV: "3" for a leading 0,
// otherwise that digit; empty when there is no digit at all.
QString tipoProjAtivDigito(const QString &projativ) {
  // Only the first digit counts: a PROJATIV of "2015" yields "2" and one of "0001" yields "3". A
  // text with no digit leaves d empty, and that empty text is returned unchanged.
  const QString d = SO_NUMEROS(projativ).left(1);
  return d == QLatin1String("0") ? QStringLiteral("3") : d;
}

// Layouts 25, 26 and 19 take the location code from here, and 26 and 19 use it twice per record. A
// CODLO shorter than four characters comes back whole, since left never pads.
QString codlo4(const Linha &r) { return r.texto(QStringLiteral("CODLO")).left(4); }

// 25. DOTAÇÃO ORÇAMENTÁRIA
// January sends the whole budget (lines inserted by the end of January or
// never dated); every later month sends the lines inserted in it.
const QString kDotacaoInicio = QStringLiteral(R"SQL(SELECT   A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO,   A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, (A.PODER||A.ORGAO) AS ORGAO, SUM(A.DOTAC) AS DOTAC FROM DESDIS A   WHERE   A.EMPRESA = :EMPRESA
 AND A.EXTRA = 'N' )SQL");
// The filter takes lines dated up to the end of the period, or never dated. It has no lower bound,
// so a line inserted in any earlier month also goes in the January file.
const QString kDotacaoJaneiro = QStringLiteral(R"SQL(
 AND ((A.DT_INSERIR <= :DTFIM) OR (A.DT_INSERIR IS NULL)) )SQL");
// A line with a null DT_INSERIR fails both comparisons here, so undated lines are sent only in
// January.
const QString kDotacaoDoMes = QStringLiteral(R"SQL(
 AND (A.DT_INSERIR >= :DTINI AND A.DT_INSERIR <= :DTFIM))SQL");
// The grouping must repeat every non-summed column of kDotacaoInicio. PODER and ORGAO are grouped
// separately because the selected ORGAO is their concatenation. The head ends inside the WHERE and
// each date fragment opens with AND, so the query is valid only when joined as head, date filter,
// grouping.
const QString kDotacaoGrupos = QStringLiteral(R"SQL(
  GROUP BY
    A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO,
    A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PODER, A.ORGAO )SQL");

// January is recognised by the start date alone. A period starting on the first of January of the
// year in c.mexer takes the whole-budget filter. A period starting on any other day, even later in
// January, takes the monthly one.
bool mesDeJaneiro(const ContextoGeracao &c) { return c.dtIni == QDate(c.mexer, 1, 1); }

Layout dotacao() {
  Layout l;
  l.numero = 25;
  // A summed line has no FICHA: its classification names it.
  l.chave = {QStringLiteral("ORGAO"),    QStringLiteral("CODLO"),    QStringLiteral("FUNCAO"),
             QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
             QStringLiteral("CATEC"),    QStringLiteral("FONCODIGO")};
  l.largura = [](const ContextoGeracao &) { return 72; };
  l.sql = [](const ContextoGeracao &c) {
    // The fragment is chosen each time the query text is asked for, from the context passed in, so
    // one Layout serves January and every other month.
    return kDotacaoInicio + (mesDeJaneiro(c) ? kDotacaoJaneiro : kDotacaoDoMes) + kDotacaoGrupos;
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // PROJATIV is read once because it feeds two fields: the one-character type and the four-digit
    // number.
    const QString projativ = r.texto(QStringLiteral("PROJATIV"));
    return {
        unidade(c),
        numero(8, catec8(r)),
        numero(4, codlo4(r)),
        anoReferencia(c),
        texto(1, tipoProjAtivDigito(projativ)),
        numero(4, projativ),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        valor(r, QStringLiteral("DOTAC")),
        texto(1, QStringLiteral("1")),
        texto(6, QStringLiteral("000000")),
        texto(6, QStringLiteral("000000")),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
    };
  };
  return l;
}

// 26. EMPENHOS
const QString kEmpenho = QStringLiteral(R"SQL(SELECT   B.EMPRESA, B.CODLO, A.NEMPG, A.NUMLIC,   B.PROJATIV, B.FONCODIGO, B.CATEC, A.VADEM, A.PRODU, A.TPEM, A.DATAE,   A.CONTRATO, C.NOME, EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES,   C.INSMF, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, C.CODIF FROM DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE      (B.EMPRESA = :EMPRESA
 OR B.EMPRESA IS NULL)
 AND (A.VADEM > 0) AND (B.EXTRA = 'N')
 AND (A.DATAE >= :DTINI
 AND A.DATAE <= :DTFIM
)
ORDER BY A.NEMPG)SQL");

const QString kExisteContrato =
    QStringLiteral(R"SQL(SELECT CONTRATOS.CODIGO FROM CONTRATOS WHERE CONTRATOS.CODIGO = ?)SQL");
const QString kExisteLicitacao =
    QStringLiteral(R"SQL(SELECT CADLIC.NUMLIC FROM CADLIC WHERE CADLIC.NUMLIC = ?)SQL");

// Court code of the commitment type: ordinary "3", global "2", any other "1".
QString tipoEmpenho(const QString &tpem) {
  // The match is exact and case-sensitive: "OR" gives "3" and "GL" gives "2", while "or", " OR" or
  // an empty TPEM fall through to "1".
  if (tpem == QLatin1String("OR"))
    return QStringLiteral("3");
  if (tpem == QLatin1String("GL"))
    return QStringLiteral("2");
  return QStringLiteral("1");
}

// This only reports. Each of the three checks independently writes a line through ESCREVE_ERRO,
// under layout 26 and type EMPENHOS, and nothing here changes the record.
void verificaEmpenho(const Linha &r, ContextoGeracao &c) {
  const QString tipo = QStringLiteral("EMPENHOS");
  const QString nempg = r.texto(QStringLiteral("NEMPG"));
  const QString codif = r.texto(QStringLiteral("CODIF"));
  // The CPF/CNPJ fault is keyed by the supplier code CODIF, so it points at the supplier register
  // rather than at the commitment.
  if (!VALIDA_CPF_CNPJ(r.texto(QStringLiteral("INSMF"))))
    c.ESCREVE_ERRO(26, tipo, codif, QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + codif + QStringLiteral(")"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "));

  const QString contrato = r.texto(QStringLiteral("CONTRATO"));
  // An empty CONTRATO skips the lookup. Otherwise one query per row checks the code against
  // CONTRATOS, and both key and message name the contract and the commitment, as in "COD. 0012 -
  // EMP. 345".
  if (!contrato.isEmpty() && !c.existe(kExisteContrato, contrato)) {
    const QString ref = contrato + QStringLiteral(" - EMP. ") + nempg;
    c.ESCREVE_ERRO(26, tipo, QStringLiteral("COD. ") + ref,
                   QStringLiteral("NUMERO DO CONTRATO NAO ENCONTRADO (COD. ") + ref + QStringLiteral(")"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "));
  }

  const QString numlic = r.texto(QStringLiteral("NUMLIC"));
  // The bid number is checked the same way against CADLIC. An empty NUMLIC is not an error here
  // and shows as "N" in the last field of the record.
  if (!numlic.isEmpty() && !c.existe(kExisteLicitacao, numlic)) {
    const QString ref = numlic + QStringLiteral(" - EMP. ") + nempg;
    c.ESCREVE_ERRO(26, tipo, QStringLiteral("COD. ") + ref,
                   QStringLiteral("NUMERO DA LICITACAO NAO ENCONTRADO (COD. ") + ref + QStringLiteral(")"),
                   QStringLiteral("INFORME NO MODULO COMPRAS MENU \"LICITACOES\""));
  }
}

Layout empenho() {
  Layout l;
  l.numero = 26;
  l.chave = {QStringLiteral("NEMPG")};
  l.largura = [](const ContextoGeracao &) { return 489; };
  l.sql = [](const ContextoGeracao &) { return kEmpenho; };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString projativ = r.texto(QStringLiteral("PROJATIV"));
    const QString numlic = r.texto(QStringLiteral("NUMLIC"));
    // INSMF feeds two fields: its digits fill the 14-character document field, and TIPO_PESSOA
    // picks "1" or "2" from it.
    const QString insmf = r.texto(QStringLiteral("INSMF"));
    QList<Field> campos = {
        unidade(c),
        numero(4, codlo4(r)),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        texto(36, numlic),
        numero(4, r.texto(QStringLiteral("ANO"))),
        texto(1, tipoProjAtivDigito(projativ)),
        numero(4, projativ),
        numero(4, c.DEVOLVE_FONTE(r.texto(QStringLiteral("FONCODIGO")))),
        branco(14),
        numero(8, r.texto(QStringLiteral("CATEC"))),
        valor(r, QStringLiteral("VADEM")),
        // At most 250 characters in a field of 255: the last five stay blank.
        texto(255, LIMPA_TEXTO(TIRA_QUEBRA(r.texto(QStringLiteral("PRODU")))).left(250)),
        texto(1, tipoEmpenho(r.texto(QStringLiteral("TPEM")))),
        data(r, QStringLiteral("DATAE")),
        branco(16),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        competencia(r),
        texto(14, SO_NUMEROS(insmf)),
        texto(1, TIPO_PESSOA(insmf, QStringLiteral("1"), QStringLiteral("2"))),
        numero(4, codlo4(r)),
        branco(16),
        texto(1, QStringLiteral("0")),
        numero(2, r.texto(QStringLiteral("FUNCAO"))),
        numero(4, r.texto(QStringLiteral("SUBFUNCAO"))),
        numero(4, r.texto(QStringLiteral("PROGRAMA"))),
        texto(1, QStringLiteral("N")),
        texto(1, numlic.isEmpty() ? QStringLiteral("N") : QStringLiteral("S")),
    };
    // The checks run after the field list is complete and take no part in it, so a row with a bad
    // document, contract or bid still yields its record alongside the logged errors.
    verificaEmpenho(r, c);
    return campos;
  };
  return l;
}

// Layouts 27 and 28 report an item without court code under one TIPO, so an
// ID already reported by one of them is not reported again by the other.
const QString kTipoEspecificacao = QStringLiteral("ESPECIFICACAO DA RECEITA");

// 27. ESPECIFICAÇÃO DESPESA
const QString kEspDesp = QStringLiteral(R"SQL(SELECT DISTINCT A.CATEC, B.NOME FROM DESDIS A INNER JOIN TABCATEC B ON A.CATEC = B.CATEC WHERE A.EMPRESA =:EMPRESA)SQL");

Layout especificacaoDespesa() {
  Layout l;
  l.numero = 27;
  l.largura = [](const ContextoGeracao &) { return 125; };
  l.sql = [](const ContextoGeracao &) { return kEspDesp; };
  // The returned table is discarded here; the call only runs tabelaDespesa once before any row is
  // formatted. registro then takes the table by reference from the same call.
  l.prepara = [](ContextoGeracao &c) { c.tabelaDespesa(); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const ItemTable &tabela = c.tabelaDespesa();
    const QString catec = r.texto(QStringLiteral("CATEC"));
    // DEVOLVE_ITEM turns the budget CATEC into the court item through the table. The result fills
    // the 8-character item field and is checked again below.
    const QString item = DEVOLVE_ITEM(catec, tabela);
    QList<Field> campos = {
        unidade(c),
        numero(8, catec8(r)),
        comTipo(texto(8, item), FieldKind::ExpenseItem),
        limpo(100, r.texto(QStringLiteral("NOME"))),
        anoReferencia(c),
        texto(1, QStringLiteral("1")),
    };
    // Only the digits of the first eight characters of the item are looked up. The error is keyed
    // by the budget CATEC, not by the court code that failed, and the record is returned either
    // way.
    if (!tabela.tipoDe(SO_NUMEROS(item.left(8))))
      c.ESCREVE_ERRO(27, kTipoEspecificacao, catec,
                     QStringLiteral("CODIGO INVALIDO (") + catec + QStringLiteral(")"),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - "
                                    "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
    return campos;
  };
  return l;
}

// 28. ESPECIFICAÇÕES RECEITA
const QString kEspRec = QStringLiteral(R"SQL(SELECT DISTINCT A.CODRE, B.NOMRE, A.BALCO_TCE FROM RECDIS A  INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA='N' AND A.EMPRESA = :EMPRESA)SQL");

Layout especificacaoReceita() {
  Layout l;
  l.numero = 28;
  l.largura = [](const ContextoGeracao &) { return 75; };
  l.sql = [](const ContextoGeracao &) { return kEspRec; };
  l.prepara = [](ContextoGeracao &c) { c.tabelaReceita(); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const ItemTable &tabela = c.tabelaReceita();
    const QString balcoTce = r.texto(QStringLiteral("BALCO_TCE"));
    // Kind "1" only for an item that the court's table marks with TIPO "1".
    const auto tipo = tabela.tipoDe(SO_NUMEROS(balcoTce.left(8)));
    // The kind uses the digits of the first eight characters of BALCO_TCE, while the check below
    // looks up the text as stored. A TIPO of "3", or no entry at all, gives "2".
    const QString especie = tipo && *tipo == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    QList<Field> campos = {
        unidade(c),
        numero(8, SO_NUMEROS(r.texto(QStringLiteral("CODRE")))),
        limpo(50, r.texto(QStringLiteral("NOMRE"))),
        comTipo(texto(8, balcoTce), FieldKind::RevenueItem),
        anoReferencia(c),
        texto(1, especie),
    };
    // The whole stored text must be a code of the table: an empty or
    // decorated code is reported too.
    if (!tabela.tipoDe(balcoTce))
      c.ESCREVE_ERRO(28, kTipoEspecificacao, balcoTce,
                     QStringLiteral("CODIGO INVALIDO (") + balcoTce + QStringLiteral(")"),
                     QStringLiteral("INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\", "
                                    "\"RELACIONAMENTO DA RECEITA ORÇAMENTÁRIA"));
    return campos;
  };
  return l;
}

// 19. ESTORNO DE EMPENHOS: the reversals of the month, each with the number
// of the commitment it reverses.
const QString kEstorno = QStringLiteral(R"SQL(SELECT B.EMPRESA, B.CODLO, (SELECT DD.NEMPG FROM DESPES DD WHERE DD.PKEMP = A.PKEMPA) AS NEMPG, EXTRACT(YEAR FROM A.DATAE) ANO, A.PKEMP AS NUMEST, A.DATAE, A.PRODU, A.VADEM, A.DTLIQ, EXTRACT(MONTH FROM A.DATAE) AS MES, B.ORGAO      FROM DESPES A      INNER JOIN DESDIS B ON B.FICHA = A.FICHA      INNER JOIN DESFOR C ON C.CODIF = A.CODIF      WHERE      (B.EMPRESA = :EMPRESA
 OR B.EMPRESA IS NULL) AND
     A.VADEM < 0 AND B.EXTRA = 'N'
     AND (A.DATAE >= :DTINI
 AND A.DATAE <= :DTFIM
))SQL");

// The decimal text with its sign turned over ("-150.00" -> "150.00").
QString simetrico(const QString &decimal) {
  // The text is trimmed first, then only a leading sign is flipped: "-150.00" becomes "150.00",
  // "+3" becomes "-3" and "42" becomes "-42".
  const QString t = decimal.trimmed();
  if (t.startsWith(QLatin1Char('-')))
    return t.mid(1);
  if (t.startsWith(QLatin1Char('+')))
    return QLatin1Char('-') + t.mid(1);
  return QLatin1Char('-') + t;
}

Layout estornoEmpenho() {
  Layout l;
  l.numero = 19;
  l.ocorrencia = 2; // the bid invitees are the first 19
  // NUMEST is the reversal's own PKEMP, so each reversal is its own line even when several undo
  // one commitment.
  l.chave = {QStringLiteral("NUMEST")};
  l.largura = [](const ContextoGeracao &) { return 193; };
  l.sql = [](const ContextoGeracao &) { return kEstorno; };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // The reversal is negative; the court reads the amount reversed.
    const QString vadem = c.numeroObrigatorio(r.valor(QStringLiteral("VADEM")), QStringLiteral("VADEM"));
    // NEMPG is the number of the commitment whose PKEMP equals the reversal's PKEMPA. The flag
    // after the amount is "1" when DTLIQ is a valid date and "2" otherwise.
    return {
        unidade(c),
        numero(4, codlo4(r)),
        numero(10, r.texto(QStringLiteral("NEMPG"))),
        numero(4, r.texto(QStringLiteral("ANO"))),
        numero(6, r.texto(QStringLiteral("NUMEST"))),
        data(r, QStringLiteral("DATAE")),
        texto(120, LIMPA_TEXTO(TIRA_QUEBRA(r.texto(QStringLiteral("PRODU")))).left(120)),
        valorDe(simetrico(vadem)),
        texto(1, DATA_VALIDA(r.valor(QStringLiteral("DTLIQ"))) ? QStringLiteral("1") : QStringLiteral("2")),
        competencia(r),
        numero(4, codlo4(r)),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// 30. FISCAL DE OBRA: the whole register, whatever the entity or the month.
Layout fiscal() {
  Layout l;
  l.numero = 30;
  l.largura = [](const ContextoGeracao &) { return 100; };
  // Every column is fetched, but registro reads only CODIGO, NOME, CREA and CPF. The CPF keeps
  // only its digits, in a 20-character field.
  l.sql = [](const ContextoGeracao &) { return QStringLiteral(R"SQL(SELECT * FROM CADFISCAL)SQL"); };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        unidade(c),
        limpo(10, r.texto(QStringLiteral("CODIGO"))),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        limpo(16, r.texto(QStringLiteral("CREA"))),
        texto(20, SO_NUMEROS(r.texto(QStringLiteral("CPF")))),
    };
  };
  return l;
}

} // namespace

QList<Layout> layouts_25_30() {
  // Six layouts are returned in this order, including 19 for the reversals, and comTituloEArquivo
  // is applied to the whole list at once.
  return comTituloEArquivo(
      {dotacao(), empenho(), especificacaoDespesa(), especificacaoReceita(), estornoEmpenho(), fiscal()});
}

} // namespace tcerj
