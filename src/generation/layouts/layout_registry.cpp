/*
 * Binds each built layout to its row in a fixed table of 44 court rows, which sets the order of
 * the run. tabela() checks the table once and counts how often each number occurs. montaRegistro
 * gives every row an entry and finds each layout's row by number and occurrence. It checks that
 * row, then attaches a copy of the layout carrying the row's heading and file. The registry and
 * the run order are built in function-local statics, so any mismatch throws std::logic_error the
 * first time they are asked for. Rows without a layout stay in the registry with a null layout and
 * are left out of layoutsDaGeracao.
 */
#include "generation/layouts/layout_registry.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

// The court's layouts in the order a run writes them: position, heading as
// the window shows it, file, court number. The number alone is not a key: the
// reversals file carries 19 like the bid invitees, so a layout names its row
// by its number and the occurrence of that number in the table.
struct Linha44 {
  // Must run 1, 2, 3… in array order; tabela() rejects any gap or swap.
  int posicao;
  const char *titulo;
  const char *arquivo;
  int numero;
};
// The order of rows decides occurrences: 19 appears at positions 10 and 17, so the invitees are
// occurrence 1 and the reversals occurrence 2.
const Linha44 kTabela[] = {
    {1, "1. ADITIVO DE CONTRATO", "AdCont.txt", 1},
    {2, "2. ADITIVO DE CONVENIO", "AdConv.txt", 2},
    {3, "3. ALTERAÇÃO ORÇAMENTARIA", "AltOrc.txt", 3},
    {4, "5. ATUALIZAÇÃO PREVISTA RECEITA", "APrevRec.txt", 5},
    {5, "7. BILHETE PASSAGEM", "Bilhete.txt", 7},
    {6, "13. CONCILIAÇÃO", "Concilia.txt", 13},
    {7, "15. CONTA CONTÁBIL", "ContaCont.txt", 15},
    {8, "16. CONTRATOS", "Contrato.txt", 16},
    {9, "18. CONVENIOS", "Convenio.txt", 18},
    {10, "19. CONVIDADOS LICITAÇÃO", "ConvLict.txt", 19},
    {11, "20. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO", "Cotacao.txt", 20},
    {12, "21. DIARIA", "Diaria.txt", 21},
    {13, "25. DOTAÇÃO ORÇAMENTÁRIA", "Dotacao.txt", 25},
    {14, "26. EMPENHOS", "Empenho.txt", 26},
    {15, "27. ESPECIFICAÇÃO DESPESA", "EspDesp.txt", 27},
    {16, "28. ESPECIFICAÇÕES RECEITA", "EspRec.txt", 28},
    {17, "19. ESTORNO DE EMPENHOS", "EstorEmp.txt", 19},
    {18, "30. FISCAL DE OBRA", "Fiscal.txt", 30},
    {19, "31. FOLHA DE PAGAMENTO", "FolhaPgt.txt", 31},
    {20, "32. FONTE DE RECURSO", "Fonte.txt", 32},
    {21, "33. ITENS LICITAÇÃO", "ItemLic.txt", 33},
    {22, "34. LIQUIDAÇÃO DESPESA", "LiqEmp.txt", 34},
    {23, "35. MOVIMENTO CONTABIL MENSAL", "MovConta.txt", 35},
    {24, "37. NOTA FISCAL", "NotaFiscal.txt", 37},
    {25, "38. OBRAS", "Obra.txt", 38},
    {26, "39. OBRA CONTRATO", "ObraContrato.txt", 39},
    {27, "40. OBRA FISCAL", "ObraFis.txt", 40},
    {28, "41. OBRA MEDIÇÃO", "ObraMed.txt", 41},
    {29, "42. ORGÃO", "Orgao.txt", 42},
    {30, "43. PAGAMENTO DE EMPENHOS", "PagEmp.txt", 43},
    {31, "44. PARTICIPANTES DE CONVENIO", "PartConv.txt", 44},
    {32, "45. PARTICIPANTES DE LICITAÇÃO", "PartLic.txt", 45},
    {33, "47. PREVISÃO DE RECEITA", "PrevRec.txt", 47},
    {34, "48. PROCESSO PAGAMENTO", "Processo.txt", 48},
    {35, "49. PRCESSO LICITARIO", "Licitaca.txt", 49},
    {36, "50. PROGRAMAS PPA", "Programappa.txt", 50},
    {37, "51. PROGRAMA", "Programa.txt", 51},
    {38, "53. PROJETO ATIVIDADE", "ProjAtv.txt", 53},
    {39, "55. PUBLICIDADE LICITAÇÃO", "PubLic.txt", 55},
    {40, "56. RECEITA ARRECADADA", "RecLanc.txt", 56},
    {41, "58. REGULARIZAÇÃO", "Regulariza.txt", 58},
    {42, "61. RETENÇÃO EMPENHO", "Retencao.txt", 61},
    {43, "67. UNIDADE ORÇAMENTARIA", "UnidOrca.txt", 67},
    {44, "68. RESTOS A PAGAR - PAGAMENTOS / CANCELAMENTOS", "Restosap.txt", 68},
};

// Every group of built layouts.
QList<QList<Layout>> grupos() {
  // The order of the groups does not decide the run order: each layout is placed at its table row.
  return {
      layouts_01_13(),
      layouts_15_21(),
      layouts_25_30(),
      layouts_31_35(),
      layouts_37_41(),
      layouts_42_48(),
      layouts_49_56(),
      layouts_58_68(),
  };
}

[[noreturn]] void falhaRegistro(const QString &texto) {
  // std::logic_error rather than ErroGeracao: the table and the layouts are program data, so a
  // mismatch is a program fault.
  throw std::logic_error(("Registro de layouts: " + texto).toStdString());
}

// The table read once and checked: positions in order, no file twice, and
// each row's number and occurrence of that number (the key a layout names).
struct LinhaDaTabela {
  EntradaRegistro entrada;
  int ocorrencia = 1;
};

const QList<LinhaDaTabela> &tabela() {
  // If the lambda throws, the static stays uninitialised, so every later call repeats the check
  // and throws again.
  static const QList<LinhaDaTabela> linhas = [] {
    QList<LinhaDaTabela> r;
    QHash<int, int> vezesDoNumero;
    QSet<QString> arquivos;
    int posicaoEsperada = 1;
    for (const Linha44 &t : kTabela) {
      // Post-increment: compares with the expected position, then advances it.
      if (t.posicao != posicaoEsperada++)
        falhaRegistro(QStringLiteral("posição %1 fora de ordem").arg(t.posicao));
      // The counter gives 1 to a number's first row and 2 to its second. The layout is left empty
      // here. Headings are read as UTF-8 because they carry accents; file names are read as
      // Latin-1.
      LinhaDaTabela l{{t.posicao, QString::fromUtf8(t.titulo), QString::fromLatin1(t.arquivo), t.numero, {}},
                      ++vezesDoNumero[t.numero]};
      if (arquivos.contains(l.entrada.arquivo))
        falhaRegistro(QStringLiteral("arquivo %1 repetido na tabela").arg(l.entrada.arquivo));
      arquivos.insert(l.entrada.arquivo);
      r << l;
    }
    return r;
  }();
  return linhas;
}

// The index of the layout's row. A number (and occurrence) the table lacks,
// or a heading or file the layout names that differs from its row, throws.
int linhaDoLayout(const Layout &l) {
  const QList<LinhaDaTabela> &t = tabela();
  for (int i = 0; i < t.size(); ++i) {
    const EntradaRegistro &e = t[i].entrada;
    // Both the number and the occurrence must match; a layout left at the default occurrence 1
    // never reaches the reversals row.
    if (e.numero != l.numero || t[i].ocorrencia != l.ocorrencia)
      continue;
    // A layout may leave its heading or file empty and take the row's; a text it does set must
    // match the row exactly.
    if ((!l.titulo.isEmpty() && l.titulo != e.titulo) || (!l.arquivo.isEmpty() && l.arquivo != e.arquivo))
      falhaRegistro(QStringLiteral("layout %1: título \"%2\" e arquivo %3 diferem da tabela (\"%4\", %5)")
                        .arg(l.numero)
                        .arg(l.titulo, l.arquivo, e.titulo, e.arquivo));
    return i;
  }
  // Reached only when no row matched; the function is noreturn, so no value is returned.
  falhaRegistro(QStringLiteral("layout desconhecido: número %1 (ocorrência %2) %3")
                    .arg(l.numero)
                    .arg(l.ocorrencia)
                    .arg(l.titulo)
                    .trimmed());
}

QList<EntradaRegistro> montaRegistro(const QList<QList<Layout>> &construidos) {
  QList<EntradaRegistro> registro;
  for (const LinhaDaTabela &t : tabela())
    registro << t.entrada;
  for (const QList<Layout> &grupo : construidos) {
    for (const Layout &l : grupo) {
      EntradaRegistro &e = registro[linhaDoLayout(l)];
      // A second layout matching the same row is refused.
      if (e.layout)
        falhaRegistro(QStringLiteral("layout repetido: %1").arg(e.arquivo));
      // Only largura, sql and registro are required; the other functions may be empty.
      if (!l.largura || !l.sql || !l.registro)
        falhaRegistro(QStringLiteral("%1: layout incompleto").arg(e.arquivo));
      // A copy, so the heading and file from the table replace the built layout's without touching
      // the caller's list.
      auto comNome = std::make_shared<Layout>(l);
      comNome->titulo = e.titulo;
      comNome->arquivo = e.arquivo;
      e.layout = std::move(comNome);
    }
  }
  return registro;
}

} // namespace

QList<EntradaRegistro> registroDe(const QList<QList<Layout>> &construidos) {
  return montaRegistro(construidos);
}

// Uses the same row matching and checks as the registry, but without its duplicate and
// completeness checks.
QList<Layout> comTituloEArquivo(QList<Layout> grupo) {
  for (Layout &l : grupo) {
    const EntradaRegistro &e = tabela()[linhaDoLayout(l)].entrada;
    l.titulo = e.titulo;
    l.arquivo = e.arquivo;
  }
  return grupo;
}

const EntradaRegistro &linhaDoRegistro(int numero, int ocorrencia) {
  for (const LinhaDaTabela &t : tabela())
    if (t.entrada.numero == numero && t.ocorrencia == ocorrencia)
      return t.entrada;
  falhaRegistro(QStringLiteral("layout desconhecido: número %1 (ocorrência %2)").arg(numero).arg(ocorrencia));
}

const QList<EntradaRegistro> &registroDeLayouts() {
  // Built on the first call, from every group.
  static const QList<EntradaRegistro> registro = montaRegistro(grupos());
  return registro;
}

const QList<Layout> &layoutsDaGeracao() {
  // Follows table positions and skips rows with no layout; each element is a copy of the attached
  // Layout.
  static const QList<Layout> ordem = [] {
    QList<Layout> l;
    for (const EntradaRegistro &e : registroDeLayouts())
      if (e.layout)
        l << *e.layout;
    return l;
  }();
  return ordem;
}

} // namespace tcerj
