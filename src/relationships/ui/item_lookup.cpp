#include "relationships/ui/item_lookup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "data/ui/data_grid.h"
#include "reports/ui/report_preview.h"
#include "platform/ui/search_box.h"
#include "relationships/court_tables.h"
#include "relationships/item_table_report.h"
#include "relationships/ui/lookup_parts.h"

namespace tcerj {

// Implements the item lookup for both revenue and expense specifications, chosen by the tag. The
// first show loads the matching court table, limits revenue rows with filtroEdicaoReceita, and
// applies any preset search text. Typing refilters by code prefix, and Imprimir previews the
// table's rows as a report. Enter and double click accept only when m_devolve is "SIM" and a row
// is current. abreConsultaItens sets titles by mode, opens the window modally and ignores the
// result.
TFLReceita::TFLReceita(QWidget *parent) : QDialog(parent), m_tabela(new MemTable(this)) {
  setObjectName(QStringLiteral("FLReceita"));
  resize(760, 520);

  pnlTitulo = criaPainelTitulo(this);
  edPesquisa = new QLineEdit(this);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  edPesquisa->setPlaceholderText(QStringLiteral("(Digite o Código para Localizar o Item)"));
  setasMovemFoco(edPesquisa);

  m_modelo = new MemTableModel(m_tabela,
                               {{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")},
                                {QStringLiteral("TIPO"), QStringLiteral("LANÇ."), Qt::AlignCenter}},
                               this);
  // Rows whose TIPO is "0" are shown as title rows.
  m_modelo->setLinhaTitulo(
      [](const DataPacketRow &l) { return l.value(QStringLiteral("TIPO")) == QLatin1String("0"); });
  grdDados = criaGrade(this, m_modelo);
  ajustaColunas(grdDados, 1);

  btnOK = criaBotao(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btnImprimir = criaBotao(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
  btnVoltar = criaBotao(this, QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
  auto *barra = new QHBoxLayout;
  barra->addStretch();
  barra->addWidget(btnOK);
  barra->addWidget(btnImprimir);
  barra->addWidget(btnVoltar);
  stbStatus = criaBarraStatus(this, &pnlRegistros);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTitulo);
  layout->addWidget(edPesquisa);
  layout->addWidget(grdDados, 1);
  layout->addLayout(barra);
  layout->addWidget(stbStatus);

  connect(edPesquisa, &QLineEdit::textChanged, this, [this] { pesquisa(); });
  // OK accepts directly, without the m_devolve check that escolhe applies.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnImprimir, &QPushButton::clicked, this, [this] { imprime(); });
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdDados, &QTableView::doubleClicked, this, [this] { escolhe(); });
  edPesquisa->installEventFilter(this);
  grdDados->installEventFilter(this);
}

void TFLReceita::setTitulo(const QString &titulo) { pnlTitulo->setText(titulo); }
// Text set before the first show triggers pesquisa, which returns early; carrega then applies it
// once the table is loaded.
void TFLReceita::setPesquisa(const QString &texto) { edPesquisa->setText(texto); }

QString TFLReceita::codigo() const { return m_tabela->valorAtual(QStringLiteral("CODIGO")); }
DataPacketRow TFLReceita::linhaAtual() const { return m_tabela->linhaAtual(); }

void TFLReceita::showEvent(QShowEvent *ev) {
  QDialog::showEvent(ev);
  if (!m_carregada) {
    m_carregada = true;
    carrega();
  }
}

void TFLReceita::carrega() {
  // Any tag other than Despesa loads the revenue table.
  const TabelaTribunal t = m_tag == Despesa ? TabelaTribunal::EspDespesa : TabelaTribunal::EspReceita;
  // When the load fails, no filter is applied and the count is shown as is.
  if (carregaParaConsulta(t, *m_tabela)) {
    // Revenue is limited to its edition even with no search text, so an unfiltered view never
    // shows other editions.
    if (m_tag != Despesa)
      m_tabela->filtra(filtroEdicaoReceita());
    if (!edPesquisa->text().isEmpty())
      pesquisa();
  }
  mostraContagem();
}

// Revenue: the codes that begin with the text, of the 2008 edition only.
// Expense: the codes that begin with the text (the table has one edition).
void TFLReceita::pesquisa() {
  // Also returns when the load failed and the table is not active.
  if (!m_carregada || !m_tabela->ativa())
    return;
  const QString t = edPesquisa->text();
  RowFilter f;
  // Empty text leaves f default; for revenue only the edition filter then applies. With "1.1",
  // only codes starting with "1.1" stay.
  if (!t.isEmpty())
    f = RowFilter::comecaCom(QStringLiteral("CODIGO"), t);
  if (m_tag != Despesa)
    f = f && filtroEdicaoReceita();
  m_tabela->filtra(f);
  mostraContagem();
}

void TFLReceita::escolhe() {
  // Without m_devolve equal to "SIM", Enter and double click never close the window.
  if (m_devolve == QLatin1String("SIM") && m_tabela->atual() >= 0)
    accept();
}

bool TFLReceita::eventFilter(QObject *obj, QEvent *ev) {
  if (ehEnter(ev)) {
    if (obj == grdDados) {
      escolhe();
      return true;
    }
    // Enter in the search box is swallowed, so it cannot trigger the dialog's default button.
    if (obj == edPesquisa)
      return true; // Enter in the search box does nothing
  }
  return QDialog::eventFilter(obj, ev);
}

void TFLReceita::imprime() {
  ReportRowTable linhas = linhasTabelaItens(*m_tabela);
  PreviewOptions opcoes;
  // The preview opens maximized and fitted to page width.
  opcoes.zoom = PreviewOptions::Zoom::PageWidth;
  opcoes.maximized = true;
  mostraRelatorio(relatorioTabelaItens(m_tag), linhas, opcoes, this);
}

void TFLReceita::mostraContagem() { pnlRegistros->setText(textoRegistros(m_tabela->quantidade())); }

void abreConsultaItens(int modo, QWidget *parent) {
  TFLReceita janela(parent);
  janela.setTag(modo);
  // Any mode other than Despesa gets the revenue titles, matching carrega's choice of table.
  if (modo == TFLReceita::Despesa) {
    janela.setWindowTitle(QStringLiteral("SIGFIS - Especificação Despesa"));
    janela.setTitulo(QStringLiteral("ITENS DE DESPESA TCE - RJ"));
  } else {
    janela.setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
    janela.setTitulo(QStringLiteral("ITENS DE RECEITA TCE - RJ"));
  }
  janela.exec();
}

} // namespace tcerj
